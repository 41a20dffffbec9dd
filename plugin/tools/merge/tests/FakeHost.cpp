/*
 * Stands in for the host application in tests: it fills the global suite table with functions that
 * work on an in-memory document. Constructing a FakeHost installs the table and destroying it puts
 * the earlier one back; in between, the suite functions reach the document through
 * FakeHost::current. Art lives in a map by id, with a separate list for paint order, and the two
 * are changed together. Many calls are logged as text so a test can check their order, and
 * counters of live memory blocks and references expose leaks. Undo restores the state that
 * beginCommand captured.
 */
#include "FakeHost.h"

#include "ate/Suites.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

FakeHost *FakeHost::current = nullptr;

namespace sdk::ate {
// The fake's text-engine objects behind the opaque references.
struct TextFrameObject
{
    // The frame is held by id, not by pointer, so each use looks the art up again and notices when
    // it has been disposed of.
    int art = 0;
    int references = 1;
};
struct TextRangeObject
{
    int art = 0;
    // Half-open span in UTF-16 units, fixed when the range is made. Edits through this range move
    // its end, but edits through another range over the same text do not.
    std::int32_t start = 0;
    std::int32_t end = 0;
    int references = 1;
};
} // namespace sdk::ate

namespace sdk {
struct MemoryObject
{
    // A copy of the matches at the time of the call; getMemoryPointer hands out this vector's
    // storage, which stays valid until disposeMemory deletes the object.
    std::vector<ArtHandle> arts;
};
} // namespace sdk

namespace {

FakeHost &host()
{
    return *FakeHost::current;
}

// Formats a number for the call log without trailing zeros: 100 becomes "100.000000", is cut to
// "100." and ends as "100", while 1.5 stays "1.5". The decimal point stops the cut, so zeros of
// the whole part survive. Values are rounded to six decimals by std::to_string.
std::string numberText(double value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

// Keeps the lookups and the suite functions together. The functions capture nothing and find their
// state through host(), so they need a living FakeHost.
struct FakeSuites
{
    static FakeArt *find(sdk::ArtHandle handle)
    {
        auto it = host().arts.find(FakeHost::idOf(handle));
        return it == host().arts.end() ? nullptr : &it->second;
    }

    // Gives null both for an unknown id and for art that is not a text frame, so callers need one
    // check for the two cases.
    static FakeText *textOf(int art)
    {
        auto it = host().arts.find(art);
        return it == host().arts.end() || it->second.type != sdk::kTextFrameArt ? nullptr
                                                                                : &it->second.text;
    }

    // The suite objects are static because the table keeps pointers to them after this function
    // returns. They hold functions and no document state, so consecutive hosts can share them.
    static void fill(sdk::SuitePointers &suites)
    {
        static sdk::MatchingArtSuite matchingArt;
        matchingArt.getSelectedArt = [](sdk::MemoryHandle *matches, std::int32_t *count) {
            // A forced error returns before anything is allocated, leaving the outputs and
            // liveMemory untouched.
            if (host().selectedArtError != sdk::kNoError)
                return host().selectedArtError;
            auto *memory = new sdk::MemoryObject;
            // Walks the paint order rather than the map, so matches come back in stacking order.
            // Testing kArtSelected alone includes partly selected frames too.
            for (int id : host().order)
                if (host().arts.at(id).attributes & sdk::kArtSelected)
                    memory->arts.push_back(FakeHost::handle(id));
            ++host().liveMemory;
            *matches = memory;
            *count = static_cast<std::int32_t>(memory->arts.size());
            return sdk::kNoError;
        };
        static sdk::MdMemorySuite mdMemory;
        mdMemory.getMemoryPointer = [](sdk::MemoryHandle memory, void **data) {
            *data = memory->arts.data();
            return sdk::kNoError;
        };
        mdMemory.disposeMemory = [](sdk::MemoryHandle memory) {
            delete memory;
            --host().liveMemory;
            return sdk::kNoError;
        };

        static sdk::ArtSuite art;
        art.getArtType = [](sdk::ArtHandle handle, std::int16_t *type) {
            FakeArt *a = find(handle);
            if (!a)
                return sdk::kBadHandleError;
            *type = a->type;
            return sdk::kNoError;
        };
        art.getArtUserAttributes = [](sdk::ArtHandle handle, std::int32_t mask,
                                      std::int32_t *value) {
            FakeArt *a = find(handle);
            if (!a)
                return sdk::kBadHandleError;
            *value = a->attributes & mask;
            return sdk::kNoError;
        };
        art.setArtUserAttributes = [](sdk::ArtHandle handle, std::int32_t mask,
                                      std::int32_t value) {
            FakeArt *a = find(handle);
            if (!a)
                return sdk::kBadHandleError;
            host().calls.push_back("setArtUserAttributes " +
                                   std::to_string(FakeHost::idOf(handle)) + " " +
                                   std::to_string(mask) + " " + std::to_string(value));
            // Changes just the bits in the mask: attributes 0b101 with mask 0b001 and value 0
            // become 0b100. Bits of value outside the mask are ignored.
            a->attributes = (a->attributes & ~mask) | (value & mask);
            return sdk::kNoError;
        };
        art.getArtBounds = [](sdk::ArtHandle handle, AIDoubleRect *bounds) {
            FakeArt *a = find(handle);
            if (!a)
                return sdk::kBadHandleError;
            *bounds = a->bounds;
            return sdk::kNoError;
        };
        art.disposeArt = [](sdk::ArtHandle handle) {
            const int id = FakeHost::idOf(handle);
            // Logged before the lookup, so a failed disposal of an unknown handle also shows in
            // the log.
            host().calls.push_back("disposeArt " + std::to_string(id));
            if (!host().arts.erase(id))
                return sdk::kBadHandleError;
            // The id must leave the paint order as well, since getSelectedArt looks up each listed
            // id with at(), which throws for a missing one.
            std::erase(host().order, id);
            return sdk::kNoError;
        };

        static sdk::ShapeConstructionSuite shapes;
        shapes.newRectangle = [](double top, double left, double width, double height,
                                 bool reversed, bool fromCenter, bool selectNew,
                                 sdk::ArtHandle *path) {
            // The two flags reversed and fromCenter are recorded but do not affect the shape. With
            // y growing upward the bottom is top minus height: top 100, left 10, width 80, height
            // 20 give {10, 100, 90, 80}.
            host().calls.push_back("newRectangle " + numberText(top) + " " + numberText(left) +
                                   " " + numberText(width) + " " + numberText(height) + " " +
                                   std::to_string(reversed) + std::to_string(fromCenter) +
                                   std::to_string(selectNew));
            if (host().newRectangleError != sdk::kNoError)
                return host().newRectangleError;
            *path = FakeHost::handle(
                host().addPath({left, top, left + width, top - height}, selectNew));
            return sdk::kNoError;
        };

        static sdk::TextFrameSuite textFrame;
        textFrame.getTextFrameRef = [](sdk::ArtHandle handle, sdk::ate::TextFrameRef *frame) {
            const int id = FakeHost::idOf(handle);
            // Lets a test make a real text frame refuse its text; this is checked first, so it
            // wins over the wrong-type error.
            if (host().framesWithoutText.count(id))
                return sdk::kCantHappenError;
            if (!textOf(id))
                return sdk::kWrongTypeError;
            *frame = new sdk::ate::TextFrameObject{id};
            // Counts references, not objects: the new object starts with one, addRef adds one and
            // release takes one away. A test that ends at zero has released everything it
            // obtained.
            ++host().liveReferences;
            return sdk::kNoError;
        };
        textFrame.newAreaText = [](std::int16_t placement, sdk::ArtHandle reference,
                                   std::int16_t orientation, sdk::ArtHandle path,
                                   sdk::ArtHandle baseFrame, bool append, sdk::ArtHandle *frame) {
            host().calls.push_back(
                "newAreaText " + std::to_string(placement) + " " +
                std::to_string(FakeHost::idOf(reference)) + " " + std::to_string(orientation) +
                " " + std::to_string(FakeHost::idOf(path)) + " " +
                std::to_string(FakeHost::idOf(baseFrame)) + " " + std::to_string(append));
            // Fails a set number of calls and then recovers: with newAreaTextFailures at 2, the
            // first two calls return newAreaTextError and the third goes on. Failed attempts are
            // already in the log by then.
            if (host().newAreaTextFailures > 0) {
                --host().newAreaTextFailures;
                return host().newAreaTextError;
            }
            FakeArt *shape = find(path);
            FakeArt *above = find(reference);
            if (!shape || !above || placement != sdk::kPlaceAbove)
                return sdk::kBadParameterError;
            FakeArt text;
            text.type = sdk::kTextFrameArt;
            text.bounds = shape->bounds;
            const int id = host().add(text);
            // Remembered separately from the art so createdTextFrame can tell the merged frame
            // from the source frames. Undo and disposal do not remove the id here.
            host().created.insert(id);
            // Just above the reference in the paint order.
            std::erase(host().order, id);
            // add() has put the new id at the end, so it is taken out before the search and
            // inserted after the reference: with order 3, 5, 7, reference 5 and new id 8, the
            // result is 3, 5, 8, 7. Searching after the erase matters because erasing can
            // invalidate iterators.
            auto at =
                std::find(host().order.begin(), host().order.end(), FakeHost::idOf(reference));
            host().order.insert(at + 1, id);
            *frame = FakeHost::handle(id);
            return sdk::kNoError;
        };

        static sdk::DocumentSuite document;
        document.redrawDocument = [] {
            host().calls.push_back("redrawDocument");
            return sdk::kNoError;
        };
        document.syncDocument = [] {
            host().calls.push_back("syncDocument");
            return sdk::kNoError;
        };

        static sdk::UndoSuite undo;
        undo.setUndoTexts = [](const ai::UnicodeString &undoText,
                               const ai::UnicodeString &redoText) {
            host().calls.push_back("setUndoTexts");
            host().undoText = undoText.toUtf8();
            host().redoText = redoText.toUtf8();
            return sdk::kNoError;
        };
        undo.undoChanges = [] {
            host().calls.push_back("undoChanges");
            // Puts back art and paint order together. The call log, the alerts, created and nextId
            // are not rewound, so a test can still see what happened before the undo and ids are
            // not reused.
            host().arts = host().snapshot;
            host().order = host().snapshotOrder;
            return sdk::kNoError;
        };

        static sdk::UserSuite user;
        user.errorAlert = [](const ai::UnicodeString &message) {
            // Kept in its own list as well as in the call log: beginCommand clears the log but
            // leaves the alerts.
            host().alerts.push_back(message.toUtf8());
            host().calls.push_back("errorAlert " + message.toUtf8());
            return sdk::kNoError;
        };

        static sdk::ate::TextFrameSuite ateFrame;
        ateFrame.addRef = [](sdk::ate::TextFrameRef frame) {
            ++frame->references;
            ++host().liveReferences;
            return sdk::kNoError;
        };
        ateFrame.release = [](sdk::ate::TextFrameRef frame) {
            --host().liveReferences;
            // The object goes with its last reference, so a handle must not be used after the
            // release that matches its creation.
            if (--frame->references == 0)
                delete frame;
            return sdk::kNoError;
        };
        ateFrame.getTextRange = [](sdk::ate::TextFrameRef frame, bool includeOverflow,
                                   sdk::ate::TextRangeRef *range) {
            FakeText *text = textOf(frame->art);
            // Accepts just requests that include overflow text, so code asking for the visible
            // part alone fails in tests instead of silently losing text.
            if (!text || !includeOverflow)
                return sdk::kBadParameterError;
            *range = new sdk::ate::TextRangeObject{frame->art, 0,
                                                   static_cast<std::int32_t>(text->chars.size())};
            ++host().liveReferences;
            return sdk::kNoError;
        };

        static sdk::ate::TextRangeSuite ateRange;
        ateRange.addRef = [](sdk::ate::TextRangeRef range) {
            ++range->references;
            ++host().liveReferences;
            return sdk::kNoError;
        };
        ateRange.release = [](sdk::ate::TextRangeRef range) {
            --host().liveReferences;
            if (--range->references == 0)
                delete range;
            return sdk::kNoError;
        };
        ateRange.getSize = [](sdk::ate::TextRangeRef range, std::int32_t *size) {
            *size = range->end - range->start;
            return sdk::kNoError;
        };
        ateRange.remove = [](sdk::ate::TextRangeRef range) {
            FakeText *text = textOf(range->art);
            if (!text)
                return sdk::kBadHandleError;
            // Characters and both style arrays are erased over the same span, because the arrays
            // hold one entry per UTF-16 unit and must keep equal lengths.
            text->chars.erase(range->start, range->end - range->start);
            text->charStyles.erase(text->charStyles.begin() + range->start,
                                   text->charStyles.begin() + range->end);
            text->paraStyles.erase(text->paraStyles.begin() + range->start,
                                   text->paraStyles.begin() + range->end);
            // Collapses the range onto its start, so a following insert lands where the removed
            // text stood: 0..5 becomes 0..0, and inserting two units then makes it 0..2.
            range->end = range->start;
            return sdk::kNoError;
        };
        ateRange.insertTextAfter = [](sdk::ate::TextRangeRef range, const char16_t *units,
                                      std::int32_t length) {
            FakeText *text = textOf(range->art);
            if (!text || length < 0)
                return sdk::kBadParameterError;
            text->chars.insert(range->end, units, length);
            // Plain units come in with style 0, the same value the clearLocal functions write, so
            // inserted delimiters carry no style of their neighbours.
            text->charStyles.insert(text->charStyles.begin() + range->end, length, 0);
            text->paraStyles.insert(text->paraStyles.begin() + range->end, length, 0);
            // The range grows over what was inserted, so repeated inserts through it append in
            // call order instead of piling up at one spot.
            range->end += length;
            return sdk::kNoError;
        };
        ateRange.insertRangeAfter = [](sdk::ate::TextRangeRef range,
                                       sdk::ate::TextRangeRef source) {
            FakeText *text = textOf(range->art);
            FakeText *from = textOf(source->art);
            // A text cannot be inserted into itself here: the style inserts below take iterators
            // from the source vectors, and std::vector forbids inserting a range of its own
            // elements.
            if (!text || !from || text == from)
                return sdk::kBadParameterError;
            const auto first = source->start;
            const auto count = source->end - source->start;
            text->chars.insert(range->end, from->chars, first, count);
            // Unlike insertTextAfter, this carries the source's styles along, which lets a test
            // see whether a merge kept or reset them.
            text->charStyles.insert(text->charStyles.begin() + range->end,
                                    from->charStyles.begin() + first,
                                    from->charStyles.begin() + first + count);
            text->paraStyles.insert(text->paraStyles.begin() + range->end,
                                    from->paraStyles.begin() + first,
                                    from->paraStyles.begin() + first + count);
            range->end += count;
            return sdk::kNoError;
        };
        ateRange.clearLocalCharFeatures = [](sdk::ate::TextRangeRef range) {
            FakeText *text = textOf(range->art);
            // Zeroes the styles within the range and leaves the characters and the paragraph
            // styles as they are; the paragraph counterpart below works the same way on its own
            // array.
            std::fill(text->charStyles.begin() + range->start,
                      text->charStyles.begin() + range->end, 0);
            host().calls.push_back("clearLocalCharFeatures");
            return sdk::kNoError;
        };
        ateRange.clearLocalParaFeatures = [](sdk::ate::TextRangeRef range) {
            FakeText *text = textOf(range->art);
            std::fill(text->paraStyles.begin() + range->start,
                      text->paraStyles.begin() + range->end, 0);
            host().calls.push_back("clearLocalParaFeatures");
            return sdk::kNoError;
        };

        suites.matchingArt = &matchingArt;
        suites.mdMemory = &mdMemory;
        suites.art = &art;
        suites.shapeConstruction = &shapes;
        suites.textFrame = &textFrame;
        suites.document = &document;
        suites.undo = &undo;
        suites.user = &user;
        suites.ateTextFrame = &ateFrame;
        suites.ateTextRange = &ateRange;
    }
};

FakeHost::FakeHost()
    : saved(sdk::suites())
{
    // Checked before the table is touched. As the constructor throws, this object's destructor
    // does not run, and the host already installed stays in force.
    if (current)
        throw std::logic_error("one fake host at a time");
    current = this;
    // Starts from an empty table so that no suite of the previous one remains reachable beside the
    // fakes.
    sdk::suites() = sdk::SuitePointers();
    FakeSuites::fill(sdk::suites());
}

FakeHost::~FakeHost()
{
    sdk::suites() = saved;
    current = nullptr;
}

// Encodes the id in the pointer value itself: id 1 becomes 0x10, and idOf shifts it back. Id 0
// maps to the null handle, so these handles must never be dereferenced.
sdk::ArtHandle FakeHost::handle(int id)
{
    return reinterpret_cast<sdk::ArtHandle>(static_cast<std::uintptr_t>(id) << 4);
}

int FakeHost::idOf(sdk::ArtHandle art)
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(art) >> 4);
}

// Appending puts new art at the top of the paint order; newAreaText then moves its frame to where
// it belongs.
int FakeHost::add(FakeArt art)
{
    const int id = nextId++;
    arts.emplace(id, std::move(art));
    order.push_back(id);
    return id;
}

// Gives every unit the same style value. Styles are sized by the converted UTF-16 text, not by the
// UTF-8 bytes, so non-ASCII text keeps the arrays in step.
int FakeHost::addText(const std::string &utf8, AIDoubleRect bounds, int style, bool partlySelected)
{
    FakeArt text;
    text.type = sdk::kTextFrameArt;
    text.attributes =
        partlySelected ? sdk::kArtSelected : sdk::kArtSelected | sdk::kArtFullySelected;
    text.bounds = bounds;
    text.text.chars = ai::UnicodeString::FromUTF8(utf8).as_ASUnicode();
    text.text.charStyles.assign(text.text.chars.size(), style);
    text.text.paraStyles.assign(text.text.chars.size(), style);
    return add(std::move(text));
}

int FakeHost::addPath(AIDoubleRect bounds, bool selected)
{
    FakeArt path;
    path.attributes = selected ? sdk::kArtSelected | sdk::kArtFullySelected : 0;
    path.bounds = bounds;
    return add(std::move(path));
}

// Must run before the command under test: undoChanges returns to exactly this state, and clearing
// the log leaves out calls made while setting up.
void FakeHost::beginCommand()
{
    snapshot = arts;
    snapshotOrder = order;
    calls.clear();
}

// An unknown or disposed id makes at() throw, so a test cannot mistake missing art for visible
// art.
bool FakeHost::hidden(int id) const
{
    return (arts.at(id).attributes & sdk::kArtHidden) != 0;
}

std::string FakeHost::textOf(int id) const
{
    return ai::UnicodeString(arts.at(id).text.chars).toUtf8();
}

// Skips ids whose art has since been disposed of or undone, and returns 0 when no created frame is
// left.
int FakeHost::createdTextFrame() const
{
    for (int id : created)
        if (arts.count(id))
            return id;
    return 0;
}
