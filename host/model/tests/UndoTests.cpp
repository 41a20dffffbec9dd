/*
 * Checks that the undo journal takes documents back exactly, often by comparing their saved text
 * before and after. Changes made between open() and close() are recorded in one context:
 * rollback() reverts them and leaves the context open, while close() turns what remains into an
 * undo step, unless nothing changed or the context is silent. The journal is reached through the
 * DocumentList, and one context can cover several documents. The tests hold on to art references
 * throughout, since art brought back must be the same object.
 */
#include <gtest/gtest.h>

#include "host/model/Model.h"
#include "host/model/tests/TestPayload.h"

using namespace host::model;

namespace {

// A document with a bit of everything, made outside any undo context.
void fill(Document &doc)
{
    // The text goes in last with AboveAll, so it becomes the first child of the layer group, and
    // the group with the rectangle the last; the tests find both by these places.
    Art &g = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    doc.setName(g, "Group A");
    Art &r = doc.newRectangle({0, 100, 100, 0}, Placement::InsideOnTop, &g);
    doc.setDictionaryEntry(r, "com.example.k", UnicodeText{"value"});
    Art &t = doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
    doc.setPayload(t, std::make_shared<test::NotePayload>("text", Rect{0, 10, 10, 0}));
    doc.select(t, true);
    // Cleared at the end, so that a test can see its own changes raise the flag and a roll-back
    // lower it.
    doc.setModified(false);
}

} // namespace

TEST(Undo, RollbackGivesBackExactlyTheSavedDocument)
{
    DocumentList docs;
    Document &doc = docs.create();
    fill(doc);
    const std::string before = DocumentFile::toText(doc);
    Art &group = *doc.currentLayer()->group()->children().back();
    Art &rect = *group.firstChild();
    Art &text = *doc.currentLayer()->group()->firstChild();

    docs.journal().open();
    // Create, hide, rename, dispose, add artboards, move, restyle, change the payload and the
    // selection, add and remove a layer, create and dispose within the context.
    Art &fresh = doc.newRectangle({5, 5, 6, 4}, Placement::Above, &rect);
    doc.setAttributes(text, attr::Hidden, attr::Hidden);
    doc.setName(group, "Renamed");
    doc.dispose(rect);
    doc.insertArtboard(Artboard{}, 1);
    doc.insertArtboard(Artboard{}, 0);
    // The artboards now stand as new, first, new, so index 1 deletes the one the document started
    // with, and the roll-back has to return it.
    doc.deleteArtboards({1});
    doc.move(fresh, Placement::AboveAll, nullptr);
    doc.setStyle(fresh, PathStyle{true, Color::gray(0.5), false, {}, 0, 800, false});
    doc.editPayload<test::NotePayload>(text, [](test::NotePayload &p) { p.text = "changed"; });
    doc.deselectAll();
    doc.select(group, true);
    Layer &layer = doc.insertLayer(Placement::AboveAll);
    Art &temp = doc.newArt(ArtType::Raster, Placement::AboveAll, nullptr);
    doc.dispose(temp);
    doc.deleteLayer(layer);
    doc.setDictionaryEntry(group, "com.example.x", UnicodeText{"y"});
    // Without a difference here, the comparison after the roll-back would prove nothing.
    ASSERT_NE(DocumentFile::toText(doc), before);
    ASSERT_TRUE(doc.modified());

    docs.journal().rollback();
    EXPECT_EQ(DocumentFile::toText(doc), before);
    EXPECT_FALSE(doc.modified());
    // Art brought back keeps its handle.
    EXPECT_EQ(rect.document(), &doc);
    EXPECT_EQ(rect.parent(), &group);
    EXPECT_EQ(doc.name(group), "Group A");
    EXPECT_EQ(fresh.document(), nullptr);
    EXPECT_EQ(doc.selectedArt(), std::vector<Art *>{&text});
    // The roll-back left nothing to record, so closing makes no step.
    docs.journal().close();
    EXPECT_TRUE(doc.undoSteps().empty());
}

TEST(Undo, NamedContextMakesOneStepThatUndoesAndRedoes)
{
    DocumentList docs;
    Document &doc = docs.create();
    fill(doc);
    const std::string before = DocumentFile::toText(doc);

    docs.journal().open();
    Art &text = *doc.currentLayer()->group()->firstChild();
    Art &merged = doc.newArt(ArtType::TextFrame, Placement::Above, &text);
    doc.dispose(text);
    // The texts are set while the context is open and go into the step that close() makes.
    docs.journal().setTexts("Undo Merge Texts", "Redo Merge Texts");
    docs.journal().close();
    const std::string after = DocumentFile::toText(doc);

    ASSERT_EQ(doc.undoSteps().size(), 1u);
    EXPECT_EQ(doc.undoSteps().back().undoText, "Undo Merge Texts");
    doc.undo();
    EXPECT_EQ(DocumentFile::toText(doc), before);
    EXPECT_EQ(text.document(), &doc);
    EXPECT_EQ(doc.redoSteps().back().redoText, "Redo Merge Texts");
    doc.redo();
    EXPECT_EQ(DocumentFile::toText(doc), after);
    EXPECT_EQ(merged.document(), &doc);
    // The single step has been redone, so there is none left to redo.
    EXPECT_THROW(doc.redo(), ModelError);
}

// A text edited piece by piece sets its payload again and again: the context keeps one change
// from the first old payload to the last new one, and undo, redo and roll-back stay exact.
TEST(Undo, APayloadSetOverAndOverIsOneChangeThatStaysExact)
{
    DocumentList docs;
    Document &doc = docs.create();
    fill(doc);
    const std::string before = DocumentFile::toText(doc);
    Art &text = *doc.currentLayer()->group()->firstChild();
    // Held to compare pointers: roll-back and undo must give back this very payload object, not an
    // equal copy.
    const PayloadPtr original = text.payload();
    auto append = [&](int piece) {
        doc.editPayload<test::NotePayload>(
            text, [piece](test::NotePayload &p) { p.text += " " + std::to_string(piece); });
    };

    docs.journal().open();
    for (int piece = 0; piece < 200; ++piece)
        append(piece);
    EXPECT_EQ(docs.journal().changeCount(), 2u); // the modified flag and the payload
    docs.journal().rollback();
    EXPECT_EQ(DocumentFile::toText(doc), before);
    EXPECT_EQ(text.payload(), original);

    // Another change in between keeps the sets apart.
    append(1);
    doc.setName(text, "Note");
    append(2);
    append(3);
    EXPECT_EQ(docs.journal().changeCount(), 4u);
    docs.journal().setTexts("Undo Edit", "Redo Edit");
    docs.journal().close();
    const std::string after = DocumentFile::toText(doc);
    ASSERT_NE(after, before);

    doc.undo();
    EXPECT_EQ(DocumentFile::toText(doc), before);
    EXPECT_EQ(text.payload(), original);
    doc.redo();
    EXPECT_EQ(DocumentFile::toText(doc), after);
    EXPECT_EQ(std::dynamic_pointer_cast<const test::NotePayload>(text.payload())->text,
              "text 1 2 3");
}

TEST(Undo, SilentContextLeavesNoStep)
{
    DocumentList docs;
    Document &doc = docs.create();
    docs.journal().open();
    doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    docs.journal().setTexts("Undo Paths", "Redo Paths");
    docs.journal().close();
    ASSERT_EQ(doc.undoSteps().size(), 1u);
    const std::size_t changesInStep = doc.undoSteps()[0].changes.size();

    docs.journal().open();
    // Silence applies to the context now open: its changes are still recorded, but close() makes
    // no step of its own from them.
    docs.journal().setSilent(true);
    doc.deselectAll();
    doc.select(*doc.currentLayer()->group()->firstChild(), true);
    docs.journal().close();
    EXPECT_EQ(doc.undoSteps().size(), 1u);
    // The silent changes ride along with the last step, so undoing it stays exact.
    EXPECT_GT(doc.undoSteps()[0].changes.size(), changesInStep);
    doc.undo();
    EXPECT_TRUE(doc.currentLayer()->group()->children().empty());
    EXPECT_TRUE(doc.selectedArt().empty());
}

TEST(Undo, UnnamedContextStillMakesAStepAndAnEmptyOneNone)
{
    DocumentList docs;
    Document &doc = docs.create();
    docs.journal().open();
    docs.journal().close();
    EXPECT_TRUE(doc.undoSteps().empty());
    docs.journal().open();
    // Setting a kind does not give the context a text; the change below still yields a step, with
    // an empty undo text.
    docs.journal().setKind(1);
    EXPECT_EQ(docs.journal().kind(), 1);
    doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    EXPECT_THROW(doc.undo(), ModelError); // busy: the context is still open
    docs.journal().close();
    ASSERT_EQ(doc.undoSteps().size(), 1u);
    EXPECT_EQ(doc.undoSteps()[0].undoText, "");
}

TEST(Undo, RollbackSpansDocumentsAndLeavesTheContextOpen)
{
    DocumentList docs;
    Document &a = docs.create();
    Document &b = docs.create();
    docs.journal().open();
    a.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    b.insertArtboard(Artboard{}, 0);
    docs.journal().rollback();
    EXPECT_TRUE(a.currentLayer()->group()->children().empty());
    EXPECT_EQ(b.artboards().size(), 1u);
    EXPECT_FALSE(a.modified());
    EXPECT_FALSE(b.modified());
    EXPECT_TRUE(docs.journal().isOpen());
    // The context is still open, so a change recorded by synchronize() would show up as an undo
    // step of b after close().
    b.synchronize();
    docs.journal().close();
    EXPECT_TRUE(a.undoSteps().empty());
    EXPECT_TRUE(b.undoSteps().empty());
}

TEST(Undo, ClosingADocumentDropsItsRecords)
{
    DocumentList docs;
    Document &a = docs.create();
    Document &b = docs.create();
    docs.journal().open();
    a.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    b.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    docs.close(a);
    // From here on the test uses nothing of the closed document but its address. Its records must
    // be gone before the roll-back, which would otherwise apply them to a document no longer open.
    EXPECT_FALSE(docs.journal().hasChangesFor(&a));
    docs.journal().rollback();
    EXPECT_TRUE(b.currentLayer()->group()->children().empty());
    docs.journal().close();
}
