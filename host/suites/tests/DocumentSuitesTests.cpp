/*
 * Tests the suites a plug-in calls for artboards, undo, documents and layers, checking both the
 * error code returned and the state of the model behind it. Calls go through the guarded suite
 * tables, or through the ai:: wrappers, which find the artboard table in a global that the fixture
 * fills in. The base fixture starts with an undo context open, so a test closes and reopens it
 * where it needs a step boundary. References obtained from the artboard suite are given back by
 * hand, and the host's count of outstanding ones must then be 0.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "ai/ArtboardList.h"
#include "ai/FilePath.h"
#include "host/suites/tests/SuiteFixture.h"
#include "sdk/SuiteList.h"

using namespace host;
using namespace host::test;
using model::ArtType;
using model::Placement;

namespace {

class DocumentSuites : public SuiteFixture
{
protected:
    // The artboard wrappers reach their suite through this global pointer, so it has to be set
    // before a test uses them. The destructor clears it, so that it does not stay set beyond the
    // test.
    DocumentSuites() { sdk::suites().artboard = &SuiteRegistry::guarded<sdk::ArtboardSuite>(); }
    ~DocumentSuites() override { sdk::suites().artboard = nullptr; }
};

std::vector<std::string> artboardNames(const model::Document &doc)
{
    std::vector<std::string> names;
    for (const auto &a : doc.artboards())
        names.push_back(a.name);
    return names;
}

} // namespace

// What a selection-to-artboards preview does, then its cancel.
TEST_F(DocumentSuites, ArtboardsReplacedThroughTheWrappersAndRolledBack)
{
    // The second artboard is inserted between two contexts. Made inside the one that is rolled
    // back later, it would disappear with the rest and the text taken here could not be matched.
    host.documents().journal().close();
    doc.insertArtboard(model::Artboard{"Second", {0, 10, 10, 0}}, 1);
    host.documents().journal().open();
    const std::string before = model::DocumentFile::toText(doc);

    ai::ArtboardList list;
    ai::ArtboardID count = 0;
    ASSERT_EQ(list.GetCount(count), sdk::kNoError);
    ASSERT_EQ(count, 2);
    ai::ArtboardProperties original;
    ASSERT_EQ(list.GetArtboardProperties(1, original), sdk::kNoError);
    // Each pass appends three artboards and then deletes the ones that were there. With 2 at the
    // start, the first pass inserts at 2, 3 and 4 and deletes 0 and 1; the second finds 3, inserts
    // at 3, 4 and 5 and deletes 0 to 2. Three remain both times.
    for (int pass = 0; pass < 2; ++pass) {
        ai::ArtboardID n = 0;
        list.GetCount(n);
        std::vector<ai::ArtboardProperties> made(3);
        made[0] = original;
        made[1].SetPosition(AIDoubleRect{-10, 70, 130, -40});
        made[1].SetName(ai::UnicodeString::FromUTF8("Element"));
        made[2].SetPosition(AIDoubleRect{0, 5, 5, 0});
        for (int j = 0; j < 3; ++j) {
            // Insert takes the index by reference and may change it, so it gets a variable of its
            // own. Here the index is the end of the list and must come back unchanged.
            ai::ArtboardID at = n + j;
            ASSERT_EQ(list.Insert(made[std::size_t(j)], at), sdk::kNoError);
            EXPECT_EQ(at, n + j);
        }
        std::vector<ai::ArtboardID> old;
        for (ai::ArtboardID i = 0; i < n; ++i)
            old.push_back(i);
        // Deleting comes after inserting because a document must keep at least one artboard. The
        // new ones were appended, so the old ones still have the indices 0 to n - 1.
        ASSERT_EQ(list.Delete(old), sdk::kNoError);
    }
    // Copies of the originals first, then the new ones; an unnamed one gets the host's name.
    auto names = artboardNames(doc);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Second");
    EXPECT_EQ(names[1], "Element");
    EXPECT_EQ(names[2].rfind("Artboard ", 0), 0u);
    EXPECT_EQ(doc.artboardAt(1).position, (model::Rect{-10, 70, 130, -40}));

    // Both passes ran in the same context, so one call takes back all of their inserts and
    // deletes. Comparing the whole document as text would also show a leftover outside the
    // artboards.
    ASSERT_EQ(SuiteRegistry::guarded<sdk::UndoSuite>().undoChanges(), sdk::kNoError);
    EXPECT_EQ(model::DocumentFile::toText(doc), before);
    EXPECT_EQ(SuiteRegistry::guarded<sdk::DocumentSuite>().syncDocument(), sdk::kNoError);
    host.documents().journal().close();
    // The context was emptied by the rollback, so closing it adds no step to the history.
    EXPECT_TRUE(doc.undoSteps().empty());
}

TEST_F(DocumentSuites, ArtboardSuiteChecksIndices)
{
    const auto &boards = SuiteRegistry::guarded<sdk::ArtboardSuite>();
    sdk::ArtboardListRef list = nullptr;
    ASSERT_EQ(boards.getArtboardList(&list), sdk::kNoError);
    sdk::ArtboardPropertiesRef props = nullptr;
    boards.newArtboardProperties(&props);
    EXPECT_EQ(boards.getArtboardProperties(list, 5, props), sdk::kBadParameterError);
    // Insert refuses a rectangle without width or height, so the properties get a proper one
    // before they are used.
    ASSERT_EQ(boards.setArtboardPosition(props, {0, 10, 10, 0}), sdk::kNoError);
    std::int32_t index = 99;
    EXPECT_EQ(boards.insertArtboard(list, props, &index), sdk::kNoError);
    EXPECT_EQ(index, 1); // clamped to the end of the list
    const std::int32_t both[] = {0, 1};
    // The two indices are valid, but together they name every artboard, and the last one may not
    // go. The refusal removes neither; the next call fails for another reason, an index that does
    // not exist.
    EXPECT_EQ(boards.deleteArtboards(list, both, 2), sdk::kCantHappenError);
    const std::int32_t bad[] = {7};
    EXPECT_EQ(boards.deleteArtboards(list, bad, 1), sdk::kBadParameterError);
    std::int32_t active = -1;
    EXPECT_EQ(boards.getActiveArtboard(list, &active), sdk::kNoError);
    EXPECT_EQ(active, 0);
    boards.disposeArtboardProperties(props);
    boards.releaseArtboardList(list);
    // The properties and the list were both given back, so nothing handed out by the suite remains
    // counted.
    EXPECT_EQ(host.outstanding(), 0u);
}

// A position the document file cannot hold is refused where it comes in, and one that single
// precision cannot hold is refused where it goes out; the properties keep their last position.
TEST_F(DocumentSuites, ArtboardPositionsOutOfRangeAreRefused)
{
    const auto &boards = SuiteRegistry::guarded<sdk::ArtboardSuite>();
    sdk::ArtboardPropertiesRef props = nullptr;
    ASSERT_EQ(boards.newArtboardProperties(&props), sdk::kNoError);
    ASSERT_EQ(boards.setArtboardPosition(props, {1, 20, 30, 4}), sdk::kNoError);
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Puts one bad number in each of the four fields in turn and leaves the other three good, so a
    // check that skips a field is found.
    for (const AIDoubleRect bad : {AIDoubleRect{nan, 20, 30, 4}, AIDoubleRect{1, inf, 30, 4},
                                   AIDoubleRect{1, 20, -inf, 4}, AIDoubleRect{1, 20, 30, nan}})
        EXPECT_EQ(boards.setArtboardPosition(props, bad), sdk::kBadParameterError);
    EXPECT_EQ(boards.setArtboardPositionSingle(props,
                                               {std::numeric_limits<float>::infinity(), 20, 30, 4}),
              sdk::kBadParameterError);
    // Reads the position back after five refused calls. It must still be the one set at the start,
    // with no field of a refused rectangle written into it.
    AIDoubleRect kept{};
    ASSERT_EQ(boards.getArtboardPosition(props, &kept), sdk::kNoError);
    EXPECT_EQ(kept.left, 1);
    EXPECT_EQ(kept.bottom, 4);

    // A double holds -1e300 but a float ends near 3.4e38, so setting it works and reading it in
    // single precision fails. At -1e30 both work, and the result is the nearest float, hence the f
    // in the comparison.
    ASSERT_EQ(boards.setArtboardPosition(props, {-1e300, 20, 30, 4}), sdk::kNoError);
    sdk::SingleRect single{};
    EXPECT_EQ(boards.getArtboardPositionSingle(props, &single), sdk::kBadParameterError);
    ASSERT_EQ(boards.setArtboardPosition(props, {-1e30, 20, 30, 4}), sdk::kNoError);
    EXPECT_EQ(boards.getArtboardPositionSingle(props, &single), sdk::kNoError);
    EXPECT_EQ(single.left, -1e30f);
    boards.disposeArtboardProperties(props);
    EXPECT_EQ(host.outstanding(), 0u);
}

// A rectangle that is no artboard is refused when it would enter the document, by insert and by
// update alike, and the document keeps its artboards as they were. The canvas is a square of
// 16383 points each way centred on the origin; its own edges are inside.
TEST_F(DocumentSuites, ArtboardsThatAreNoRectangleOnTheCanvasAreRefused)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Half of the side, 8191.5, because the canvas is centred on the origin and reaches equally
    // far in each direction.
    constexpr double edge = 16383.0 / 2;
    struct Case
    {
        const char *title;
        AIDoubleRect position; // left, top, right, bottom; y grows upward
        sdk::ErrorCode expected;
    };
    // Some cases need their exact numbers. "Huge" is finite in each field, but its width of 2e308
    // overflows to infinity. "Past the top edge" is over by about 0.000008, which single precision
    // would round away at this size, so the check has to be made in double and without tolerance.
    // The last case is a square of one point in the corner.
    const Case cases[] = {
        {"no width", {10, 50, 10, 0}, sdk::kBadParameterError},
        {"no height", {0, 40, 100, 40}, sdk::kBadParameterError},
        {"a point", {5, 5, 5, 5}, sdk::kBadParameterError},
        {"left beyond right", {400, 480, 380, 340}, sdk::kBadParameterError},
        {"bottom above top", {0, 380, 100, 440}, sdk::kBadParameterError},
        {"inverted both ways", {400, 380, 380, 440}, sdk::kBadParameterError},
        {"left no number", {nan, 50, 100, 0}, sdk::kBadParameterError},
        {"top infinite", {0, inf, 100, 0}, sdk::kBadParameterError},
        {"right infinite", {0, 50, inf, 0}, sdk::kBadParameterError},
        {"bottom below everything", {0, 50, 100, -inf}, sdk::kBadParameterError},
        {"huge", {-1e308, 1e308, 1e308, -1e308}, sdk::kBadParameterError},
        {"past the left edge", {-edge - 0.5, 50, 100, 0}, sdk::kBadParameterError},
        {"past the top edge", {0, edge + 1e-9 * edge, 100, 0}, sdk::kBadParameterError},
        {"past the right edge", {0, 50, edge + 1, 0}, sdk::kBadParameterError},
        {"past the bottom edge", {0, 50, 100, -edge - 1}, sdk::kBadParameterError},
        {"wholly off the canvas", {20000, 20100, 20100, 20000}, sdk::kBadParameterError},
        {"the whole canvas", {-edge, edge, edge, -edge}, sdk::kNoError},
        {"on the right and top edges", {edge - 1, edge, edge, edge - 1}, sdk::kNoError},
    };
    const auto &boards = SuiteRegistry::guarded<sdk::ArtboardSuite>();
    sdk::ArtboardListRef list = nullptr;
    ASSERT_EQ(boards.getArtboardList(&list), sdk::kNoError);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Taken anew for each case, since the two accepted rectangles at the end do change the
        // document and a single copy from before the loop would no longer fit.
        const std::vector<model::Artboard> before = doc.artboards();
        // Written past the properties' own check, which already refuses a non-finite one.
        sdk::ArtboardPropertiesRef props = nullptr;
        ASSERT_EQ(boards.newArtboardProperties(&props), sdk::kNoError);
        host.artboardProperties(props).position = {c.position.left, c.position.top,
                                                   c.position.right, c.position.bottom};
        std::int32_t at = 1;
        EXPECT_EQ(boards.insertArtboard(list, props, &at), c.expected);
        // The same properties are tried on an existing artboard. After a refused insert, the
        // comparison below covers both calls: no artboard added, and number 0 not altered.
        EXPECT_EQ(boards.updateArtboard(list, 0, props), c.expected);
        if (c.expected != sdk::kNoError) {
            EXPECT_EQ(doc.artboards(), before);
        }
        boards.disposeArtboardProperties(props);
    }
    boards.releaseArtboardList(list);
    EXPECT_EQ(host.outstanding(), 0u);
}

TEST_F(DocumentSuites, NamedStepAndSilentContext)
{
    const auto &undo = SuiteRegistry::guarded<sdk::UndoSuite>();
    sdk::ArtHandle frame = nullptr;
    SuiteRegistry::guarded<sdk::ArtSuite>().newArt(sdk::kTextFrameArt, sdk::kPlaceAboveAll, nullptr,
                                                   &frame);
    // The texts apply to the open context as a whole, so they may be set after the change they
    // describe. They become the step's name when the context closes.
    EXPECT_EQ(undo.setUndoTexts(ai::UnicodeString::FromUTF8("Undo Merge Texts"),
                                ai::UnicodeString::FromUTF8("Redo Merge Texts")),
              sdk::kNoError);
    host.documents().journal().close();
    ASSERT_EQ(doc.undoSteps().size(), 1u);
    EXPECT_EQ(doc.undoSteps()[0].undoText, "Undo Merge Texts");

    host.documents().journal().open();
    EXPECT_EQ(undo.setUndoContextKind(1), sdk::kNoError);
    EXPECT_EQ(undo.setSilent(true), sdk::kNoError);
    bool modified = false;
    SuiteRegistry::guarded<sdk::DocumentSuite>().getDocumentModified(&modified);
    // The flag is still set from the text frame made in the first context; closing a context does
    // not clear it. It is then cleared by hand, and closing the silent context neither sets it
    // again nor adds a second step.
    EXPECT_TRUE(modified);
    EXPECT_EQ(SuiteRegistry::guarded<sdk::DocumentSuite>().setDocumentModified(false),
              sdk::kNoError);
    host.documents().journal().close();
    EXPECT_EQ(doc.undoSteps().size(), 1u);
    EXPECT_FALSE(doc.modified());
}

TEST_F(DocumentSuites, DocumentFactsAndTheCurrentDocument)
{
    const auto &docs = SuiteRegistry::guarded<sdk::DocumentSuite>();
    sdk::DocumentHandle handle = nullptr;
    ASSERT_EQ(docs.getDocument(&handle), sdk::kNoError);
    EXPECT_EQ(handle, DocumentHost::handle(&doc));
    std::int16_t units = 0, colorModel = -1;
    docs.getRulerUnits(&units);
    docs.getDocumentColorModel(&colorModel);
    EXPECT_EQ(units, sdk::kPointUnits);
    EXPECT_EQ(colorModel, sdk::kDocumentCmykModel);
    ai::FilePath file;
    EXPECT_EQ(docs.getDocumentFileSpecification(&file), sdk::kNoError);
    // A document never saved has no file, which is an answer and not an error: the call succeeds
    // with an empty path.
    EXPECT_TRUE(file.IsEmpty());
    // Starts as true so that a call which writes nothing would fail the check.
    bool cloud = true;
    docs.isCloudDocument(&cloud);
    EXPECT_FALSE(cloud);
    sdk::ColorProfileRef rgb = nullptr, cmyk = nullptr, gray = nullptr;
    host.documents().journal().close();
    doc.setColorProfiles({"sRGB", "", "Gray"});
    EXPECT_EQ(docs.getDocumentColorProfiles(&rgb, &cmyk, &gray), sdk::kNoError);
    // A profile with an empty name counts as absent and comes back as a null reference, while the
    // call still succeeds and fills in the other two.
    EXPECT_EQ(cmyk, nullptr);
    ai::UnicodeString name;
    EXPECT_EQ(SuiteRegistry::guarded<sdk::ColorConversionSuite>().getProfileName(rgb, &name),
              sdk::kNoError);
    EXPECT_EQ(name.toUtf8(), "sRGB");
    EXPECT_EQ(docs.syncDocument(), sdk::kNoError);
    EXPECT_EQ(docs.redrawDocument(), sdk::kNoError);
    // Sync and redraw have no visible result here, so the document counts them and each must have
    // arrived once.
    EXPECT_EQ(doc.syncCount(), 1);
    EXPECT_EQ(doc.redrawCount(), 1);

    host.documents().close(doc);
    EXPECT_EQ(docs.getDocument(&handle), sdk::kNoDocumentError);
    // The handle held the document's value from the call further up. The failing call sets it to
    // null, so a caller that ignores the error does not go on with a closed document.
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(docs.syncDocument(), sdk::kNoDocumentError);
}

TEST_F(DocumentSuites, WriteOpenActivateAndClose)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("quillset-suites-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::string> notes;
    // Collects the notices the host sends, so that the write below can be checked for sending
    // exactly one, of the expected type.
    host.setNotifier([&](const std::string &type) { notes.push_back(type); });
    doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);

    const auto &docs = SuiteRegistry::guarded<sdk::DocumentSuite>();
    const auto &list = SuiteRegistry::guarded<sdk::DocumentListSuite>();
    ai::FilePath target = ai::FilePath::FromUTF8((dir / "Poster.ai").string());
    EXPECT_EQ(docs.writeDocument(target, "Adobe Illustrator Any Format Writer",
                                 sdk::kWriteCopyOption, false, false, nullptr),
              sdk::kNoError);
    EXPECT_EQ(notes, std::vector<std::string>{"AI Document Write Preprocess Notifier"});
    EXPECT_TRUE(doc.filePath().empty()); // a copy: the document keeps its own file
    // The writer's name is checked and an unknown one is refused, although the target is the same
    // as in the call that worked.
    EXPECT_EQ(docs.writeDocument(target, "Some Other Writer", 0, false, true, nullptr),
              sdk::kBadParameterError);

    sdk::DocumentHandle opened = nullptr;
    // Opening also makes the document current, which the following lines see through the other
    // suite. The fixture's document stays open beside it, hence the count of 2.
    ASSERT_EQ(list.openDocument(target, -1, 0, 0, &opened), sdk::kNoError);
    sdk::DocumentHandle current = nullptr;
    docs.getDocument(&current);
    EXPECT_EQ(current, opened);
    ai::UnicodeString name;
    docs.getDocumentFileName(&name);
    EXPECT_EQ(name.toUtf8(), "Poster.ai");
    std::int32_t count = 0;
    list.countDocuments(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list.activateDocument(DocumentHost::handle(&doc), true), sdk::kNoError);
    docs.getDocument(&current);
    EXPECT_EQ(current, DocumentHost::handle(&doc));
    EXPECT_EQ(list.closeDocument(opened), sdk::kNoError);
    // The handle still has its old value but no longer belongs to an open document. It is
    // recognised as stale and refused.
    EXPECT_EQ(list.closeDocument(opened), sdk::kBadHandleError);

    std::vector<std::string> reports;
    host.setReporter([&](const std::string &m) { reports.push_back(m); });
    std::ofstream(dir / "Broken.eps") << "not a document";
    // The failure is reported in three ways: the error code, a handle set to null in place of the
    // stale one it held, and one message to the user that names the file. The count below shows
    // that no document was left behind.
    EXPECT_EQ(
        list.openDocument(ai::FilePath::FromUTF8((dir / "Broken.eps").string()), -1, 0, 0, &opened),
        sdk::kFileError);
    EXPECT_EQ(opened, nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Broken.eps"), std::string::npos);
    list.countDocuments(&count);
    EXPECT_EQ(count, 1);
    fs::remove_all(dir);
}

TEST_F(DocumentSuites, LayersThroughTheLayerSuite)
{
    const auto &layers = SuiteRegistry::guarded<sdk::LayerSuite>();
    std::int32_t count = 0;
    layers.countLayers(&count);
    EXPECT_EQ(count, 1);
    sdk::LayerHandle first = nullptr, fresh = nullptr, current = nullptr;
    layers.getNthLayer(0, &first);
    // With one layer the only valid index is 0, so 1 is already past the end.
    EXPECT_EQ(layers.getNthLayer(1, &fresh), sdk::kBadParameterError);
    ai::UnicodeString title;
    layers.getLayerTitle(first, &title);
    EXPECT_EQ(title.toUtf8(), "Layer 1");
    ASSERT_EQ(layers.insertLayer(nullptr, sdk::kPlaceAboveAll, &fresh), sdk::kNoError);
    layers.getCurrentLayer(&current);
    // A newly inserted layer becomes the current one by itself, and it starts out visible and
    // editable.
    EXPECT_EQ(current, fresh);
    bool visible = false, editable = false;
    layers.getLayerVisible(fresh, &visible);
    layers.getLayerEditable(fresh, &editable);
    EXPECT_TRUE(visible && editable);
    // Makes the remaining layer current before the other is deleted, so the current layer is not
    // the one that goes.
    EXPECT_EQ(layers.setCurrentLayer(first), sdk::kNoError);
    EXPECT_EQ(layers.deleteLayer(fresh), sdk::kNoError);
    EXPECT_EQ(layers.getLayerTitle(fresh, &title), sdk::kBadHandleError);
    // A document keeps at least one layer, as it keeps at least one artboard. The handle is good
    // here, so the error differs from the one for the deleted layer above.
    EXPECT_EQ(layers.deleteLayer(first), sdk::kCantHappenError);
}
