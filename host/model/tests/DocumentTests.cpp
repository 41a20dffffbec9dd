/*
 * Exercises a Document through its edits and reads back what they leave behind: order in the tree,
 * names, bounds, layer state, dictionary entries, the modified flag and whether a handle is still
 * live. Each test builds its own Document, so no state passes between them, and art goes onto the
 * current layer unless a reference says otherwise. Refused edits are expected to throw ModelError,
 * and several tests then look at the tree or the handles to see what the refusal left. The last
 * test carries the limit on nesting through to the text form and back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/model/Model.h"
#include "host/model/tests/TestPayload.h"

using namespace host::model;

namespace {

// The order is left, top, right, bottom with y growing upwards, so top is normally the larger
// number: box(10, 50, 30, 20) is 20 wide and 30 high.
Rect box(double l, double t, double r, double b)
{
    return {l, t, r, b};
}

// Lists only direct children, topmost first, so an expected list reads from front to back of the
// stack.
std::vector<std::string> names(const Document &doc, const Art &container)
{
    std::vector<std::string> out;
    for (const ArtPtr &child : container.children())
        out.push_back(doc.name(*child));
    return out;
}

// Hands back the art it was given, so that creating and naming fit in one expression.
Art &named(Document &doc, Art &art, const std::string &name)
{
    doc.setName(art, name);
    return art;
}

} // namespace

TEST(Placement, PutsNewArtWhereItsCodeSays)
{
    Document doc;
    Art &layer = *doc.currentLayer()->group();
    // The layer's list grows from {a} to {g, a}, then to {g, above a, a} and {g, above a, a, below
    // a}; the last call adds "under all" at the end. The three calls that go inside g leave this
    // list alone.
    Art &a = named(doc, doc.newArt(ArtType::Path, Placement::AboveAll, nullptr), "a");
    Art &g = named(doc, doc.newArt(ArtType::Group, Placement::AboveAll, nullptr), "g");
    named(doc, doc.newArt(ArtType::Path, Placement::Above, &a), "above a");
    named(doc, doc.newArt(ArtType::Path, Placement::Below, &a), "below a");
    named(doc, doc.newArt(ArtType::Path, Placement::InsideOnTop, &g), "g top");
    named(doc, doc.newArt(ArtType::Path, Placement::InsideOnTop, &g), "g new top");
    named(doc, doc.newArt(ArtType::Path, Placement::InsideOnBottom, &g), "g bottom");
    named(doc, doc.newArt(ArtType::Path, Placement::BelowAll, nullptr), "under all");

    EXPECT_EQ(names(doc, layer),
              (std::vector<std::string>{"g", "above a", "a", "below a", "under all"}));
    EXPECT_EQ(names(doc, g), (std::vector<std::string>{"g new top", "g top", "g bottom"}));
    EXPECT_EQ(layer.firstChild(), &g);
    // Sibling links run downwards through the same order as children(): g, above a, a. From a, two
    // more steps reach "under all" and the third finds nothing.
    EXPECT_EQ(g.nextSibling()->nextSibling(), &a);
    EXPECT_EQ(a.nextSibling()->nextSibling()->nextSibling(), nullptr);
}

TEST(Placement, RefusesPlacementsThatDoNotFit)
{
    Document doc;
    Art &path = doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    Art &layerGroup = *doc.currentLayer()->group();
    struct Case
    {
        Placement placement;
        Art *reference;
    };
    // In turn: a relative placement with no reference, the inside of a path, which is no
    // container, both on top and at the bottom, and a place beside the layer's own group, which
    // would lie outside the layer.
    for (Case c : {Case{Placement::Above, nullptr}, Case{Placement::InsideOnTop, &path},
                   Case{Placement::InsideOnBottom, &path}, Case{Placement::Above, &layerGroup}}) {
        // The exception is caught by hand because the fault it carries is checked too, not just
        // that one was thrown.
        try {
            doc.newArt(ArtType::Path, c.placement, c.reference);
            ADD_FAILURE() << "placement " << int(c.placement) << " was accepted";
        } catch (const ModelError &e) {
            EXPECT_EQ(e.fault(), Fault::BadParameter);
        }
    }
    // Only the path made at the start is there, so a refused call leaves no half-placed art
    // behind.
    EXPECT_EQ(layerGroup.children().size(), 1u);
}

TEST(Placement, AboveAllNeedsAnEditableVisibleCurrentLayer)
{
    // One round locks the layer and the other hides it; either alone must be enough to refuse the
    // art.
    for (bool locked : {true, false}) {
        Document doc;
        Layer &layer = *doc.currentLayer();
        if (locked)
            doc.setLayerLocked(layer, true);
        else
            doc.setLayerVisible(layer, false);
        try {
            doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
            ADD_FAILURE() << "new art went onto an unusable layer";
        } catch (const ModelError &e) {
            EXPECT_EQ(e.fault(), Fault::NoEditableLayer);
        }
        // What the tools do then: a new layer, which becomes current, takes it.
        Layer &fresh = doc.insertLayer(Placement::AboveAll);
        EXPECT_EQ(doc.currentLayer(), &fresh);
        // Index 0 is the topmost layer.
        EXPECT_EQ(doc.layerAt(0), &fresh);
        EXPECT_EQ(fresh.title(), "Layer 2");
        Art &art = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
        EXPECT_EQ(art.parent(), fresh.group());
    }
}

TEST(Placement, MoveAndDuplicate)
{
    Document doc;
    Art &a = named(doc, doc.newArt(ArtType::Path, Placement::AboveAll, nullptr), "a");
    Art &b = named(doc, doc.newArt(ArtType::Path, Placement::AboveAll, nullptr), "b");
    Art &g = named(doc, doc.newArt(ArtType::Group, Placement::AboveAll, nullptr), "g");
    Art &layer = *doc.currentLayer()->group();
    EXPECT_EQ(names(doc, layer), (std::vector<std::string>{"g", "b", "a"}));

    // Moves are relative to the reference's present position: {g, b, a} becomes {g, a, b}, and
    // then g drops below b.
    doc.move(a, Placement::Above, &b);
    EXPECT_EQ(names(doc, layer), (std::vector<std::string>{"g", "a", "b"}));
    doc.move(g, Placement::Below, &b);
    EXPECT_EQ(names(doc, layer), (std::vector<std::string>{"a", "b", "g"}));
    doc.move(a, Placement::InsideOnTop, &g);
    EXPECT_EQ(a.parent(), &g);
    // A group inside itself would cut the branch off from the layer and make a loop.
    EXPECT_THROW(doc.move(g, Placement::InsideOnTop, &g), ModelError);

    doc.setDictionaryEntry(a, "k", UnicodeText{"v"});
    // The copy lands in the very group it is made from. It must hold g's content from before the
    // insertion, which is a alone, and not a copy of itself.
    Art &copy = doc.duplicate(g, Placement::InsideOnBottom, &g);
    EXPECT_NE(&copy, &g);
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_NE(copy.firstChild(), &a);
    EXPECT_EQ(doc.name(*copy.firstChild()), "a");
    // Entries are compared by value, so the copied art carries its dictionary along with its name.
    EXPECT_EQ(copy.firstChild()->dictionary(), a.dictionary());
    EXPECT_EQ(g.children().back().get(), &copy);
}

TEST(ArtNames, UnnamedArtReportsTheDefaultName)
{
    Document doc;
    Art &path = doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    Art &group = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    Art &text = doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
    // Set by each name() call below: true when the name was made up for unnamed art, false when it
    // was given.
    bool isDefault = false;
    EXPECT_EQ(doc.name(path, &isDefault), "Path");
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(doc.name(group, &isDefault), "Group");
    EXPECT_TRUE(isDefault);
    // Here the default comes from the payload's text instead of the type, and it still counts as a
    // default.
    doc.setPayload(text, std::make_shared<test::NotePayload>("Hello there"));
    EXPECT_EQ(doc.name(text, &isDefault), "Hello there");
    EXPECT_TRUE(isDefault);

    doc.setName(path, "Outline");
    EXPECT_EQ(doc.name(path, &isDefault), "Outline");
    EXPECT_FALSE(isDefault);
    doc.setName(path, "");
    EXPECT_EQ(doc.name(path, &isDefault), "Path");
    EXPECT_TRUE(isDefault);

    Art &layerGroup = *doc.currentLayer()->group();
    // A layer's own group answers with the layer's title, which counts as a given name.
    EXPECT_EQ(doc.name(layerGroup, &isDefault), "Layer 1");
    EXPECT_FALSE(isDefault);
}

TEST(Bounds, PathsGroupsClipsAndEmptyGroups)
{
    Document doc;
    Art &group = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    Rect empty = doc.bounds(group, 0x10);
    // An empty group has no extent, shown by a right edge that lies left of the left edge. A width
    // of zero would not do, since a vertical line has that.
    EXPECT_LT(empty.right - empty.left, 0);

    Art &r1 = doc.newRectangle(box(10, 50, 30, 20), Placement::InsideOnTop, &group);
    doc.newLine({-5, 0}, {15, 100}, Placement::InsideOnBottom, &group);
    EXPECT_EQ(doc.bounds(r1), box(10, 50, 30, 20));
    // The union of both children: left -5 and top 100 come from the line, right 30 from the
    // rectangle, bottom 0 from the line again.
    EXPECT_EQ(doc.bounds(group), box(-5, 100, 30, 0));

    // Both marks are set, on the path that clips and on the group that is clipped. The line then
    // no longer counts and the bounds shrink to the rectangle's.
    doc.setClippingPath(r1, true);
    doc.setClipsChildren(group, true);
    EXPECT_EQ(doc.bounds(group), box(10, 50, 30, 20));

    Art &round =
        doc.newRoundedRectangle(box(0, 0, 14.1732, 14.1732), 2, 2, Placement::AboveAll, nullptr);
    // The rectangle was given with top 0 and bottom 14.1732; its bounds come back with the larger
    // y as top.
    EXPECT_EQ(doc.bounds(round), box(0, 14.1732, 14.1732, 0));
    EXPECT_TRUE(round.closed());

    Art &text = doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
    // The payload supplies the bounds of a text frame, as it does its default name.
    doc.setPayload(text, std::make_shared<test::NotePayload>("x", box(1, 9, 5, 2)));
    EXPECT_EQ(doc.bounds(text), box(1, 9, 5, 2));
}

TEST(LayerGroup, MirrorsTheLayersLockAndVisibility)
{
    Document doc;
    Layer &layer = *doc.currentLayer();
    Art &group = *layer.group();
    EXPECT_EQ(doc.attributes(group) & (attr::Locked | attr::Hidden), 0u);
    doc.setLayerLocked(layer, true);
    doc.setLayerVisible(layer, false);
    EXPECT_EQ(doc.attributes(group) & (attr::Locked | attr::Hidden), attr::Locked | attr::Hidden);
    // The second argument picks the bits to change and the third gives their values, so this
    // clears both. The change goes the other way this time, from the group to its layer.
    doc.setAttributes(group, attr::Locked | attr::Hidden, 0);
    EXPECT_FALSE(layer.locked());
    EXPECT_TRUE(layer.visible());
    EXPECT_EQ(group.type(), ArtType::Group);
    EXPECT_EQ(group.layer(), &layer);
}

TEST(Layers, DeleteKeepsOneAndMovesTheCurrentLayer)
{
    Document doc;
    Layer &first = *doc.currentLayer();
    // A document keeps at least one layer, so deleting the only one is refused.
    EXPECT_THROW(doc.deleteLayer(first), ModelError);
    Layer &second = doc.insertLayer(Placement::AboveAll);
    EXPECT_EQ(doc.currentLayer(), &second);
    doc.deleteLayer(second);
    EXPECT_EQ(doc.currentLayer(), &first);
    EXPECT_EQ(doc.layers().size(), 1u);
}

TEST(Dictionaries, TypedEntriesSetAndErased)
{
    Document doc;
    Art &art = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    EXPECT_TRUE(art.dictionary().empty());
    doc.setDictionaryEntry(art, "com.example.text", UnicodeText{"line 1\nline 2\n"});
    // The cast settles which type of entry is stored, as a plain int is not the 64-bit type.
    doc.setDictionaryEntry(art, "com.example.count", std::int64_t(3));
    ASSERT_EQ(art.dictionary().size(), 2u);
    EXPECT_EQ(std::get<UnicodeText>(art.dictionary().at("com.example.text")).utf8,
              "line 1\nline 2\n");
    EXPECT_FALSE(std::holds_alternative<UnicodeText>(art.dictionary().at("com.example.count")));
    doc.eraseDictionaryEntry(art, "com.example.text");
    // Erasing a key that is absent is no error and changes nothing.
    doc.eraseDictionaryEntry(art, "not there");
    EXPECT_EQ(art.dictionary().size(), 1u);
}

TEST(ModifiedFlag, ContentChangesSetItSelectionDoesNot)
{
    Document doc;
    EXPECT_FALSE(doc.modified());
    Art &art = doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    EXPECT_TRUE(doc.modified());
    // Cleared again before each group of calls, so that the next check sees only what those calls
    // did.
    doc.setModified(false);
    doc.select(art, true);
    doc.deselectAll();
    doc.setActiveArtboard(0);
    EXPECT_FALSE(doc.modified());
    doc.setAttributes(art, attr::Hidden, attr::Hidden);
    EXPECT_TRUE(doc.modified());
    doc.setModified(false);
    doc.setDictionaryEntry(art, "k", true);
    EXPECT_TRUE(doc.modified());
}

TEST(Handles, ArtFromAnotherDocumentOrDisposedIsRefused)
{
    Document one;
    Document two;
    Art &art = one.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    EXPECT_THROW(two.setName(art, "x"), ModelError);
    EXPECT_THROW(two.newArt(ArtType::Path, Placement::Above, &art), ModelError);
    one.journal().open();
    one.dispose(art);
    // The open context holds the disposed art, so the handle still names it.
    EXPECT_TRUE(Art::isLive(&art));
    EXPECT_EQ(art.document(), nullptr);
    EXPECT_THROW(one.setName(art, "x"), ModelError);
    EXPECT_THROW(one.dispose(*one.currentLayer()->group()), ModelError);
    // The address is live but belongs to a Document, so being a valid pointer is not enough to
    // count as art.
    EXPECT_FALSE(Art::isLive(&one));
    one.journal().close();
    // Nothing keeps it after that: the handle is recognised as gone.
    one.undo();
    // Undo puts the same object back, not a copy, so the old reference works again.
    EXPECT_EQ(art.document(), &one);
    one.dispose(art);
    // Only the address is used here, because nothing may be read through the reference once the
    // art is gone.
    EXPECT_FALSE(Art::isLive(&art));
}

// Edits nest art no deeper than a document file holds, so every document saved opens again.
TEST(DocumentTest, ArtIsNestedNoDeeperThanADocumentFileHolds)
{
    Document doc;
    // Depth 1. The loop adds one group per level, so deepest ends at exactly kMaxNesting.
    Art *deepest = &doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    for (int depth = 2; depth <= DocumentFile::kMaxNesting; ++depth)
        deepest = &doc.newArt(ArtType::Group, Placement::InsideOnTop, deepest);
    Art &top = *doc.layers()[0]->group()->firstChild();
    Art &pair = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    doc.newArt(ArtType::Path, Placement::InsideOnTop, &pair);

    // Each edit goes one level too deep. With a limit of N: a path inside depth N; pair at N,
    // which puts its path at N + 1; the chain of N levels inside pair; and the layer's group as a
    // definition, which takes depth 1 itself and pushes the chain down.
    for (const auto &edit : std::vector<std::function<void()>>{
             [&] { doc.newArt(ArtType::Path, Placement::InsideOnTop, deepest); },
             [&] { doc.move(pair, Placement::InsideOnTop, deepest->parent()); },
             [&] { doc.duplicate(top, Placement::InsideOnTop, &pair); },
             [&] { doc.newSymbol(*doc.layers()[0]->group()); }}) {
        try {
            edit();
            ADD_FAILURE() << "art nested deeper than a file holds";
        } catch (const ModelError &e) {
            EXPECT_EQ(std::string(e.what()), "art cannot be nested more than " +
                                                 std::to_string(DocumentFile::kMaxNesting) +
                                                 " deep");
        }
    }
    // One level higher than the refused move: pair sits at N - 1 and its path at N, which just
    // fits.
    doc.move(pair, Placement::Above, deepest->parent());
    SymbolPtr symbol = doc.newSymbol(top);
    Art *deepestDefined = symbol->definition();
    // Following the last child matters: pair now lies above the chain's group at one level, and
    // the first child there would lead to a path instead of the deepest group.
    while (deepestDefined->hasChildren())
        deepestDefined = deepestDefined->children().back().get();
    EXPECT_THROW(doc.newArt(ArtType::Path, Placement::InsideOnTop, deepestDefined), ModelError)
        << "inside a definition, which is at depth 1 itself";
    // Art at the full depth must also get past the reader, and writing it again must give the same
    // text.
    const std::string text = DocumentFile::toText(doc);
    EXPECT_EQ(DocumentFile::toText(
                  *DocumentFile::fromText(text, "again", std::make_shared<UndoJournal>())),
              text);
}
