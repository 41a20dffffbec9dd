/*
 * Checks a document's list of artboards: inserting, deleting, replacing and validating boards by
 * index. Each test builds its own Document, edits it through the model's calls and reads the
 * boards back by name, index or whole value. The order of edits matters, since an insertion or
 * deletion shifts the indices after it, the active one included. Refused edits must throw
 * ModelError, and the deletion and position tests also check which fault it carries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "host/model/Model.h"

using namespace host::model;

namespace {

Artboard board(std::string name, Rect position)
{
    Artboard a;
    a.name = std::move(name);
    a.position = position;
    return a;
}

std::vector<std::string> names(const Document &doc)
{
    std::vector<std::string> out;
    for (const Artboard &a : doc.artboards())
        out.push_back(a.name);
    return out;
}

} // namespace

TEST(Artboards, InsertAtAnIndexWithDefaultNames)
{
    Document doc;
    EXPECT_EQ(names(doc), std::vector<std::string>{"Artboard 1"});
    doc.insertArtboard(Artboard{}, 1);
    doc.insertArtboard(board("Front", {0, 100, 50, 0}), 0);
    // The fourth board is named "Artboard 4" although none is called "Artboard 3": gaps in the
    // numbering are not filled.
    doc.insertArtboard(Artboard{}, 3);
    EXPECT_EQ(names(doc),
              (std::vector<std::string>{"Front", "Artboard 1", "Artboard 2", "Artboard 4"}));
    EXPECT_EQ(doc.artboardAt(0).position, (Rect{0, 100, 50, 0}));
    EXPECT_THROW(doc.insertArtboard(Artboard{}, 9), ModelError);
    // The active artboard stays the same board.
    EXPECT_EQ(doc.activeArtboard(), 1);
}

TEST(Artboards, DeleteAListOfIndicesInOneCall)
{
    Document doc;
    for (int i = 0; i < 4; ++i)
        doc.insertArtboard(board("N" + std::to_string(i), {0, 10, 10, 0}), doc.artboards().size());
    doc.setActiveArtboard(3);
    // Indices mean places in the list as it stood before the call, in whatever order they are
    // given. "Artboard 1", N0 and N1 go; deleting them one after another would have left N0 and
    // N3.
    doc.deleteArtboards({0, 2, 1});
    EXPECT_EQ(names(doc), (std::vector<std::string>{"N2", "N3"}));
    // N2 was active at index 3 and stays active at its new index 0.
    EXPECT_EQ(doc.activeArtboard(), 0);

    struct Case
    {
        std::vector<std::size_t> indices;
        Fault fault;
    };
    // Two boards are left. A repeated index and one past the end are bad parameters; valid indices
    // that would leave no board are not allowed.
    for (const Case &c : {Case{{0, 0}, Fault::BadParameter}, Case{{2}, Fault::BadParameter},
                          Case{{0, 1}, Fault::NotAllowed}}) {
        try {
            doc.deleteArtboards(c.indices);
            ADD_FAILURE() << "accepted";
        } catch (const ModelError &e) {
            EXPECT_EQ(e.fault(), c.fault) << e.what();
        }
    }
    EXPECT_EQ(doc.artboards().size(), 2u);
}

TEST(Artboards, PropertiesAreValuesAndUpdateReplacesThem)
{
    Document doc;
    Artboard copy = doc.artboardAt(0);
    copy.showCenter = true;
    copy.pixelAspectRatio = 2;
    copy.position = {1, 4, 3, 2};
    doc.insertArtboard(copy, 1);
    EXPECT_EQ(doc.artboardAt(1), copy);
    EXPECT_FALSE(doc.artboardAt(0).showCenter);

    Artboard renamed = doc.artboardAt(1);
    renamed.name = "Renamed";
    renamed.selected = true;
    doc.updateArtboard(1, renamed);
    EXPECT_EQ(doc.artboardAt(1).name, "Renamed");
    EXPECT_TRUE(doc.artboardAt(1).selected);
    EXPECT_THROW(doc.updateArtboard(2, renamed), ModelError);
}

// The document takes no artboard that is not a rectangle on its canvas, by insert or update.
TEST(Artboards, PositionsThatAreNoRectangleOnTheCanvasAreRefused)
{
    constexpr double edge = 16383.0 / 2;
    struct Case
    {
        const char *title;
        Rect position;
        bool accepted;
    };
    // Sides run left, top, right, bottom with y growing upwards, so "inverted" has its left past
    // its right and its bottom above its top. The last row is a one-unit square touching two
    // limits at -8191.5, so the limit itself counts as on the canvas.
    const Case cases[] = {
        {"empty", {0, 0, 0, 0}, false},
        {"inverted", {400, 380, 380, 440}, false},
        {"no number", {0, std::numeric_limits<double>::quiet_NaN(), 10, 0}, false},
        {"beyond the canvas", {0, 10, edge + 1, 0}, false},
        {"the canvas's corner", {-edge, -edge + 1, -edge + 1, -edge}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Document doc;
        const std::vector<Artboard> before = doc.artboards();
        EXPECT_EQ(isArtboardPosition(c.position), c.accepted);
        Artboard moved = doc.artboardAt(0);
        moved.position = c.position;
        if (c.accepted) {
            doc.insertArtboard(board("Corner", c.position), 1);
            doc.updateArtboard(0, moved);
            EXPECT_EQ(doc.artboards().size(), 2u);
            continue;
        }
        for (const auto &edit : std::vector<std::function<void()>>{
                 [&] { doc.insertArtboard(board("Bad", c.position), 1); },
                 [&] { doc.updateArtboard(0, moved); }}) {
            try {
                edit();
                ADD_FAILURE() << "accepted";
            } catch (const ModelError &e) {
                EXPECT_EQ(e.fault(), Fault::BadParameter) << e.what();
            }
        }
        // Whole boards are compared, so a refused edit that had changed some property before
        // throwing would show.
        EXPECT_EQ(doc.artboards(), before);
    }
}

// An artboard read as it was stored keeps its position through an edit of its other properties;
// only a new position is checked.
TEST(Artboards, AnUpdateThatKeepsThePositionIsNotChecked)
{
    Document doc;
    nlohmann::json file = DocumentFile::toJson(doc);
    file["artboards"][0]["position"] = {400, 380, 380, 440};
    auto stored = DocumentFile::fromText(file.dump(), "stored", std::make_shared<UndoJournal>());
    Artboard renamed = stored->artboardAt(0);
    renamed.name = "Renamed";
    stored->updateArtboard(0, renamed);
    EXPECT_EQ(stored->artboardAt(0), renamed);
    // Left and right are now in order, but the bottom (440) is still above the top (430), so the
    // changed position is refused.
    renamed.position = {380, 430, 400, 440};
    EXPECT_THROW(stored->updateArtboard(0, renamed), ModelError);
}
