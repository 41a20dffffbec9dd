/*
 * Checks how selection bits pass between containers and their contents, and which art
 * selectedArt() lists as a result. Each test but one builds the same small tree, changes the
 * selection through select(), setAttributes() or the deselect calls, then reads back the bits of
 * single pieces of art and the list. A container with contents takes its bits from them, so a
 * change to one leaf shows in its group and in the layer's own group.
 */
#include <gtest/gtest.h>

#include "host/model/Model.h"

using namespace host::model;

namespace {

struct Fixture
{
    // layer: [g: [t1, t2], p, c (compound): [c1, c2]]
    Document doc;
    // Members are built in the order they are declared and several calls name art made before
    // them, so the order matters. From the top, the layer reads g, c, p.
    Art &p = doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    Art &c = doc.newArt(ArtType::CompoundPath, Placement::Above, &p);
    Art &c1 = doc.newArt(ArtType::Path, Placement::InsideOnBottom, &c);
    Art &c2 = doc.newArt(ArtType::Path, Placement::InsideOnBottom, &c);
    Art &g = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    Art &t1 = doc.newArt(ArtType::TextFrame, Placement::InsideOnBottom, &g);
    Art &t2 = doc.newArt(ArtType::TextFrame, Placement::InsideOnBottom, &g);
};

} // namespace

TEST(Selection, SelectingAContainerSelectsItsContents)
{
    Fixture f;
    f.doc.select(f.g, true);
    EXPECT_EQ(f.doc.attributes(f.t1) & attr::FullySelected, attr::FullySelected);
    EXPECT_EQ(f.doc.attributes(f.t2) & attr::FullySelected, attr::FullySelected);
    EXPECT_EQ(f.doc.attributes(f.g) & attr::SelectionBits, attr::SelectionBits);
    // The fully selected group is listed once, without its contents.
    EXPECT_EQ(f.doc.selectedArt(), std::vector<Art *>{&f.g});
}

TEST(Selection, PartlySelectedContainersAreListedWithoutBit8)
{
    Fixture f;
    f.doc.select(f.g, true);
    // One of two texts is cleared, so g keeps just Selected and the list has to name t2 next to
    // it.
    f.doc.setAttributes(f.t1, attr::FullySelected, 0);
    EXPECT_EQ(f.doc.attributes(f.g) & attr::SelectionBits, attr::Selected);
    f.doc.select(f.c2, true);
    f.doc.select(f.p, true);
    // Host order: layers in order, each tree from the top; partly selected containers first.
    EXPECT_EQ(f.doc.selectedArt(), (std::vector<Art *>{&f.g, &f.t2, &f.c, &f.c2, &f.p}));
    EXPECT_EQ(f.doc.attributes(*f.doc.currentLayer()->group()) & attr::SelectionBits,
              attr::Selected);
}

TEST(Selection, SelectingAllContentsMakesTheContainerFullySelected)
{
    Fixture f;
    f.doc.select(f.c1, true);
    f.doc.select(f.c2, true);
    EXPECT_EQ(f.doc.selectedArt(), std::vector<Art *>{&f.c});
    EXPECT_EQ(f.doc.attributes(f.c) & attr::FullySelected, attr::FullySelected);
}

TEST(Selection, DeselectAllAndPerLayer)
{
    Fixture f;
    Layer &other = f.doc.insertLayer(Placement::Below, f.doc.currentLayer());
    f.doc.setCurrentLayer(other);
    Art &q = f.doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    f.doc.select(q, true);
    f.doc.select(f.p, true);
    // q was selected first, yet p leads the list because its layer lies above the one that holds
    // q.
    EXPECT_EQ(f.doc.selectedArt(), (std::vector<Art *>{&f.p, &q}));
    f.doc.deselectLayer(other);
    EXPECT_EQ(f.doc.selectedArt(), std::vector<Art *>{&f.p});
    f.doc.select(f.g, true);
    f.doc.deselectAll();
    EXPECT_TRUE(f.doc.selectedArt().empty());
    EXPECT_EQ(f.doc.attributes(f.t1) & attr::SelectionBits, 0u);
}

TEST(Selection, AnEmptyGroupKeepsItsOwnBit)
{
    Document doc;
    Art &g = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    // There are no contents to derive from, so setting Selected alone reads back as all the
    // selection bits.
    doc.setAttributes(g, attr::Selected, attr::Selected);
    EXPECT_EQ(doc.attributes(g) & attr::SelectionBits, attr::SelectionBits);
    EXPECT_EQ(doc.selectedArt(), std::vector<Art *>{&g});
}

TEST(Selection, DisposedArtLeavesTheSelection)
{
    Fixture f;
    f.doc.select(f.t1, true);
    // t1 was the one selected text in g, so its removal must take g off the list too.
    f.doc.dispose(f.t1);
    EXPECT_EQ(f.doc.selectedArt(), std::vector<Art *>{});
}
