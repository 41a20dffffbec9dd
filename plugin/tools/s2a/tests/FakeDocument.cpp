/*
 * Captureless lambdas stand in for the host's suite functions and find their document through
 * FakeDocument::current. The constructor puts the tables built here into the global suite pointers
 * and the destructor puts the earlier ones back, so the code under test has to run within an
 * instance's life. Opaque handles and refs are plain addresses of the fake structs. Functions that
 * ask injected() first can be made to fail, and the allocating and disposing ones keep counts that
 * show a leak.
 */
#include "FakeDocument.h"

#include <algorithm>
#include <set>

namespace s2atest {
namespace {

// Needs a live FakeDocument: current is null before the first one is built and again after one is
// destroyed.
FakeDocument &doc()
{
    return *FakeDocument::current;
}

// A handle is the address of an element in the document's selection, so it goes stale once that
// vector reallocates.
FakeArt &art(sdk::ArtHandle handle)
{
    return *reinterpret_cast<FakeArt *>(handle);
}

FakeArtboard *properties(sdk::ArtboardPropertiesRef ref)
{
    return reinterpret_cast<FakeArtboard *>(ref);
}

// Returns from the enclosing function when a failure is due. It stands ahead of any write, so a
// failed call leaves the outputs and the document as they were.
#define INJECT(name)                                                                               \
    if (sdk::ErrorCode code = doc().injected(name))                                                \
    return code

const sdk::ArtSuite artSuite = [] {
    sdk::ArtSuite s;
    s.isArtLayerGroup = [](sdk::ArtHandle a, bool *layer) {
        INJECT("isArtLayerGroup");
        *layer = art(a).layer;
        return sdk::kNoError;
    };
    s.getArtName = [](sdk::ArtHandle a, ai::UnicodeString *name, bool *isDefault) {
        INJECT("getArtName");
        *name = ai::UnicodeString::FromUTF8(art(a).name);
        // The caller may pass null when it doesn't care whether the name is a default one.
        if (isDefault)
            *isDefault = false;
        return sdk::kNoError;
    };
    // Partly selected art still answers kArtSelected, so a caller has to look at the
    // kArtFullySelected bit to tell the two apart.
    s.getArtUserAttributes = [](sdk::ArtHandle a, std::int32_t mask, std::int32_t *value) {
        INJECT("getArtUserAttributes");
        *value = (art(a).fullySelected ? sdk::kArtFullySelected | sdk::kArtSelected
                                       : sdk::kArtSelected) &
                 mask;
        return sdk::kNoError;
    };
    s.getArtBounds = [](sdk::ArtHandle a, AIDoubleRect *bounds) {
        INJECT("getArtBounds");
        *bounds = art(a).bounds;
        return sdk::kNoError;
    };
    return s;
}();

const sdk::MatchingArtSuite matchingSuite = [] {
    sdk::MatchingArtSuite s;
    s.getSelectedArt = [](sdk::MemoryHandle *matches, std::int32_t *count) {
        INJECT("getSelectedArt");
        // The memory handle is really this vector. It is allocated for an empty selection too, so
        // the caller has to dispose of it even when the count is 0.
        auto *handles = new std::vector<sdk::ArtHandle>;
        for (FakeArt &a : doc().selection)
            handles->push_back(reinterpret_cast<sdk::ArtHandle>(&a));
        *count = static_cast<std::int32_t>(handles->size());
        *matches = reinterpret_cast<sdk::MemoryHandle>(handles);
        ++doc().liveMemory;
        return sdk::kNoError;
    };
    return s;
}();

const sdk::MdMemorySuite memorySuite = [] {
    sdk::MdMemorySuite s;
    // The pointer leads into the vector's own storage and is valid only until disposeMemory.
    s.getMemoryPointer = [](sdk::MemoryHandle memory, void **data) {
        INJECT("getMemoryPointer");
        *data = reinterpret_cast<std::vector<sdk::ArtHandle> *>(memory)->data();
        return sdk::kNoError;
    };
    // Takes no injected failure, so liveMemory is back at 0 once each list handed out has been
    // disposed of once.
    s.disposeMemory = [](sdk::MemoryHandle memory) {
        delete reinterpret_cast<std::vector<sdk::ArtHandle> *>(memory);
        --doc().liveMemory;
        return sdk::kNoError;
    };
    return s;
}();

const sdk::ArtboardSuite artboardSuite = [] {
    sdk::ArtboardSuite s;
    // The list ref is just the document's address; the functions below ignore it and go through
    // doc(), which leaves nothing to release.
    s.getArtboardList = [](sdk::ArtboardListRef *list) {
        *list = reinterpret_cast<sdk::ArtboardListRef>(&doc());
        return sdk::kNoError;
    };
    s.releaseArtboardList = [](sdk::ArtboardListRef) { return sdk::kNoError; };
    s.countArtboards = [](sdk::ArtboardListRef, std::int32_t *count) {
        INJECT("countArtboards");
        *count = static_cast<std::int32_t>(doc().artboards.size());
        return sdk::kNoError;
    };
    // Hands out a copy, so edits to the properties reach the document only through insertArtboard.
    // An index out of range, negative ones included, throws from at().
    s.getArtboardProperties = [](sdk::ArtboardListRef, std::int32_t index,
                                 sdk::ArtboardPropertiesRef out) {
        INJECT("getArtboardProperties");
        *properties(out) = doc().artboards.at(static_cast<std::size_t>(index));
        return sdk::kNoError;
    };
    s.insertArtboard = [](sdk::ArtboardListRef, sdk::ArtboardPropertiesRef in,
                          std::int32_t *index) {
        INJECT("insertArtboard");
        auto &list = doc().artboards;
        FakeArtboard board = *properties(in);
        // New properties carry id 0 and get a fresh id here. Properties read from an artboard keep
        // its id, so a reinserted copy still compares equal to the original.
        if (board.id == 0)
            board.id = doc().nextId++;
        // The counter isn't wound back by a deletion or an undo, so later default names go on from
        // the last number used.
        if (board.name.empty())
            board.name = "Artboard " + std::to_string(++doc().newArtboards);
        *index = std::clamp(*index, 0, static_cast<std::int32_t>(list.size()));
        // The index was clamped and written back for the caller: with two artboards, -1 becomes 0
        // and 7 becomes 2, which appends.
        list.insert(list.begin() + *index, board);
        return sdk::kNoError;
    };
    s.deleteArtboards = [](sdk::ArtboardListRef, const std::int32_t *indices, std::int32_t count) {
        INJECT("deleteArtboards");
        // Indices refer to the list before the deletion. The set makes their order and duplicates
        // irrelevant: 2, 0, 2 on four artboards leaves the second and the fourth.
        const std::set<std::int32_t> gone(indices, indices + count);
        std::vector<FakeArtboard> kept;
        for (std::size_t i = 0; i < doc().artboards.size(); ++i)
            if (!gone.count(static_cast<std::int32_t>(i)))
                kept.push_back(doc().artboards[i]);
        doc().artboards = kept;
        return sdk::kNoError;
    };
    s.newArtboardProperties = [](sdk::ArtboardPropertiesRef *out) {
        *out = reinterpret_cast<sdk::ArtboardPropertiesRef>(new FakeArtboard);
        ++doc().liveProperties;
        return sdk::kNoError;
    };
    s.copyArtboardProperties = [](sdk::ArtboardPropertiesRef source,
                                  sdk::ArtboardPropertiesRef *copy) {
        *copy = reinterpret_cast<sdk::ArtboardPropertiesRef>(new FakeArtboard(*properties(source)));
        ++doc().liveProperties;
        return sdk::kNoError;
    };
    s.disposeArtboardProperties = [](sdk::ArtboardPropertiesRef ref) {
        delete properties(ref);
        --doc().liveProperties;
        return sdk::kNoError;
    };
    s.setArtboardPosition = [](sdk::ArtboardPropertiesRef ref, const AIDoubleRect &rect) {
        INJECT("setArtboardPosition");
        properties(ref)->rect = rect;
        properties(ref)->singlePrecision = false;
        return sdk::kNoError;
    };
    s.setArtboardPositionSingle = [](sdk::ArtboardPropertiesRef ref, const sdk::SingleRect &rect) {
        // Shares its failure name with the double form, so one fail("setArtboardPosition") strikes
        // whichever form the code under test calls.
        INJECT("setArtboardPosition");
        properties(ref)->rect = {rect.left, rect.top, rect.right, rect.bottom};
        properties(ref)->singlePrecision = true;
        return sdk::kNoError;
    };
    s.setArtboardName = [](sdk::ArtboardPropertiesRef ref, const ai::UnicodeString &name) {
        INJECT("setArtboardName");
        properties(ref)->name = name.toUtf8();
        return sdk::kNoError;
    };
    return s;
}();

const sdk::DocumentSuite documentSuite = [] {
    sdk::DocumentSuite s;
    s.syncDocument = [] {
        doc().calls.push_back("sync");
        return sdk::kNoError;
    };
    s.redrawDocument = [] {
        doc().calls.push_back("redraw");
        return sdk::kNoError;
    };
    return s;
}();

const sdk::UndoSuite undoSuite = [] {
    sdk::UndoSuite s;
    s.setUndoTexts = [](const ai::UnicodeString &undo, const ai::UnicodeString &redo) {
        doc().calls.push_back("undo texts");
        doc().undoText = undo.toUtf8();
        doc().redoText = redo.toUtf8();
        return sdk::kNoError;
    };
    s.undoChanges = [] {
        doc().calls.push_back("undo changes");
        // Only the artboards go back; ids, name counter, undo texts and alerts stay. Without an
        // earlier beginContext() the start is empty, and so is the result.
        doc().artboards = doc().contextStart;
        return sdk::kNoError;
    };
    return s;
}();

const sdk::UserSuite userSuite = [] {
    sdk::UserSuite s;
    s.errorAlert = [](const ai::UnicodeString &message) {
        doc().alerts.push_back(message.toUtf8());
        return sdk::kNoError;
    };
    return s;
}();

#undef INJECT

} // namespace

FakeDocument *FakeDocument::current = nullptr;

// The initializer saves the suite pointers before the body overwrites them. Instances must not
// overlap, as the destructor sets current to null and not to an earlier document.
FakeDocument::FakeDocument()
    : saved(sdk::suites())
{
    current = this;
    sdk::SuitePointers &suites = sdk::suites();
    suites.art = &artSuite;
    suites.matchingArt = &matchingSuite;
    suites.mdMemory = &memorySuite;
    suites.artboard = &artboardSuite;
    suites.document = &documentSuite;
    suites.undo = &undoSuite;
    suites.user = &userSuite;
}

FakeDocument::~FakeDocument()
{
    sdk::suites() = saved;
    current = nullptr;
}

void FakeDocument::beginContext()
{
    // Ids come before the snapshot, so that artboards restored by an undo carry the same ids as
    // the ones the test started with.
    for (FakeArtboard &board : artboards)
        if (board.id == 0)
            board.id = nextId++;
    contextStart = artboards;
}

void FakeDocument::fail(const std::string &function, sdk::ErrorCode code, int times)
{
    // Replaces an earlier setting for the same function; a count of 0 switches the failure off.
    failures[function] = {code, times};
}

sdk::ErrorCode FakeDocument::injected(const std::string &function)
{
    auto found = failures.find(function);
    if (found == failures.end() || found->second.second == 0)
        return sdk::kNoError;
    // With times = 2, two calls get the code and the third succeeds again.
    --found->second.second;
    return found->second.first;
}

std::vector<FakeArtboard> artboardsOf(std::initializer_list<AIDoubleRect> rects)
{
    std::vector<FakeArtboard> boards;
    int n = 0;
    // Names run "Original 1", "Original 2" and so on; id 0 stays until beginContext() assigns one.
    for (const AIDoubleRect &rect : rects)
        boards.push_back({rect, "Original " + std::to_string(++n), false, 0});
    return boards;
}

} // namespace s2atest
