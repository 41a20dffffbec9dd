/*
 * Checks a document's custom colours: their names, their use in path styles, their disposal and
 * their place in the document file. Styles hold a shared pointer to the colour and a tint, so
 * disposal has to find each style that uses the colour and replace it with the equivalent process
 * colour. The undo journal must be able to bring both the colour and its uses back, which the
 * tests verify by comparing the document's text before and after. The table of use cases at the
 * end runs one disposal test over different ways in which a path gains or loses such a use.
 */
#include <gtest/gtest.h>

#include "host/model/Model.h"

using namespace host::model;

namespace {

CustomColorDefinition cmyk(double c, double m, double y, double k, bool spot = true)
{
    return {CustomColorDefinition::Kind::Cmyk, {c, m, y, k}, spot, false};
}

// A tint of 0 gives the colour at full strength; a larger one makes it paler.
Color custom(CustomColorPtr color, double tint)
{
    Color c;
    c.kind = ColorKind::Custom;
    c.custom = std::move(color);
    c.tint = tint;
    return c;
}

} // namespace

TEST(CustomColors, EveryDocumentHasARegistrationColour)
{
    Document doc;
    CustomColorPtr registration = doc.registrationColor();
    ASSERT_TRUE(registration);
    EXPECT_TRUE(registration->definition().registration);
    EXPECT_EQ(doc.findCustomColor(registration->name()), registration);
    // The registration colour is part of every document, so it cannot be disposed of like the
    // others.
    EXPECT_THROW(doc.disposeCustomColor(*registration), ModelError);
}

TEST(CustomColors, NewRenameAndNamesStayUnique)
{
    Document doc;
    CustomColorPtr ink = doc.newCustomColor("Quillset Custom Temp Cyan", cmyk(1, 0, 0, 0));
    EXPECT_EQ(doc.customColors().back(), ink);
    EXPECT_THROW(doc.newCustomColor("Quillset Custom Temp Cyan", cmyk(0, 1, 0, 0)), ModelError);
    EXPECT_THROW(doc.newCustomColor("", cmyk(0, 1, 0, 0)), ModelError);
    // Renaming keeps the same colour object, so pointers held by styles stay valid; only the
    // lookup by name changes, and the old name no longer finds anything.
    doc.setCustomColorName(*ink, "Cyan Ink");
    EXPECT_EQ(doc.findCustomColor("Cyan Ink"), ink);
    EXPECT_EQ(doc.findCustomColor("Quillset Custom Temp Cyan"), nullptr);
}

TEST(CustomColors, DisposingTurnsUsesIntoProcessColourAndUndoBringsThemBack)
{
    DocumentList docs;
    Document &doc = docs.create();
    CustomColorPtr ink = doc.newCustomColor("Orange", cmyk(0, 0.5, 1, 0));
    CustomColorPtr light = doc.newCustomColor(
        "Sky", {CustomColorDefinition::Kind::Rgb, {0.2, 0.6, 1, 0}, false, false});
    Art &path = doc.newRectangle({0, 10, 10, 0}, Placement::AboveAll, nullptr);
    PathStyle style;
    style.fillPaint = true;
    style.fill = custom(ink, 0.6);
    style.stroke = custom(light, 0.5);
    doc.setStyle(path, style);
    const std::string before = DocumentFile::toText(doc);

    // The context opens after the path and its style are made, so the rollback below takes back
    // the two disposals and nothing earlier.
    docs.journal().open();
    doc.disposeCustomColor(*ink);
    doc.disposeCustomColor(*light);
    EXPECT_EQ(doc.findCustomColor("Orange"), nullptr);
    // The pointer held here keeps the colour object alive after disposal, but it no longer belongs
    // to a document.
    EXPECT_EQ(ink->document(), nullptr);
    EXPECT_EQ(path.style().fill.kind, ColorKind::Cmyk);
    // Ink amounts shrink with the tint: 0.5 * (1 - 0.6) = 0.2, and 1 * (1 - 0.6) = 0.4 for the
    // next component.
    EXPECT_DOUBLE_EQ(path.style().fill.components[1], 0.2);
    EXPECT_DOUBLE_EQ(path.style().fill.components[2], 0.4);
    EXPECT_EQ(path.style().stroke.kind, ColorKind::Rgb);
    // RGB moves towards white, which is 1 and not 0: 0.2 + (1 - 0.2) * 0.5 = 0.6. Scaling it as
    // ink is scaled would darken the colour instead.
    EXPECT_DOUBLE_EQ(path.style().stroke.components[0], 0.6);
    docs.journal().rollback();
    EXPECT_EQ(DocumentFile::toText(doc), before);
    // The text only shows that the names match; this shows that the style points to the original
    // colour object again.
    EXPECT_EQ(path.style().fill.custom, ink);
    docs.journal().close();
}

TEST(CustomColors, StylesUseColoursOfTheirOwnDocument)
{
    Document one;
    Document two;
    Art &path = one.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    PathStyle style;
    // Both documents have a registration colour, so what counts is which document the colour
    // object belongs to, not whether a similar one exists here.
    style.fill = custom(two.registrationColor(), 0);
    EXPECT_THROW(one.setStyle(path, style), ModelError);
}

TEST(CustomColors, FileKeepsThemAndRejectsUnknownNames)
{
    Document doc;
    CustomColorPtr ink = doc.newCustomColor("Gold", cmyk(0, 0.2, 0.8, 0.1));
    Art &path = doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    PathStyle style;
    style.stroke = custom(ink, 0.2);
    doc.setStyle(path, style);
    const std::string text = DocumentFile::toText(doc);
    auto again = DocumentFile::fromText(text, "gold.ai", std::make_shared<UndoJournal>());
    EXPECT_EQ(DocumentFile::toText(*again), text);
    const Art &read = *again->currentLayer()->group()->firstChild();
    // The file refers to colours by name, and reading resolves the name to the new document's own
    // colour object, not to the one held by the first document.
    EXPECT_EQ(read.style().stroke.custom, again->findCustomColor("Gold"));

    nlohmann::json j = DocumentFile::toJson(doc);
    // Only the reference is changed; the file's list of colours still holds "Gold" alone beside
    // the registration colour, so the name leads nowhere.
    j["layers"][0]["art"][0]["style"]["stroke"]["custom"] = "Silver";
    try {
        DocumentFile::fromText(j.dump(), "silver.ai", std::make_shared<UndoJournal>());
        ADD_FAILURE() << "accepted";
    } catch (const ModelError &e) {
        EXPECT_NE(std::string(e.what()).find("there is no custom colour 'Silver'"),
                  std::string::npos)
            << e.what();
    }
}

namespace {

// One way for a path to come to paint with "Gold" (or, for the last rows, to stop painting with
// it); returns the path that disposing of the colour must reach, or null when it must reach none.
struct UseCase
{
    const char *name;
    // Called with an undo context open, and must return with one open, since the test closes it
    // afterwards.
    Art *(*make)(DocumentList &docs, Document &doc, const PathStyle &gold);
};

PathStyle styleWith(const Color &fill)
{
    PathStyle style;
    style.fillPaint = true;
    style.fill = fill;
    return style;
}

const UseCase useCases[] = {
    {"StyleSet",
     [](DocumentList &, Document &doc, const PathStyle &gold) -> Art * {
         Art &path = doc.newRectangle({0, 10, 10, 0}, Placement::AboveAll, nullptr);
         doc.setStyle(path, gold);
         return &path;
     }},
    {"InsideAGroup",
     [](DocumentList &, Document &doc, const PathStyle &gold) -> Art * {
         Art &group = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
         Art &path = doc.newRectangle({0, 10, 10, 0}, Placement::InsideOnTop, &group);
         doc.setStyle(path, gold);
         return &path;
     }},
    {"Duplicated",
     [](DocumentList &, Document &doc, const PathStyle &gold) -> Art * {
         Art &path = doc.newRectangle({0, 10, 10, 0}, Placement::AboveAll, nullptr);
         doc.setStyle(path, gold);
         // The original is disposed of, so the only use left in the document is one that came with
         // the copy and was never set through setStyle().
         Art &copy = doc.duplicate(path, Placement::AboveAll, nullptr);
         doc.dispose(path);
         return &copy;
     }},
    {"DisposalUndone",
     [](DocumentList &docs, Document &doc, const PathStyle &gold) -> Art * {
         Art &path = doc.newRectangle({0, 10, 10, 0}, Placement::AboveAll, nullptr);
         doc.setStyle(path, gold);
         // Closing here puts the path's creation in a step of its own. Otherwise undo() would take
         // back the creation along with the disposal, and no path would be left to test.
         docs.journal().close();
         docs.journal().open();
         doc.dispose(path);
         docs.journal().setTexts("Undo Delete", "Redo Delete");
         docs.journal().close();
         doc.undo();
         docs.journal().open();
         return &path;
     }},
    {"StyleChangeRolledBack",
     [](DocumentList &docs, Document &doc, const PathStyle &gold) -> Art * {
         Art &path = doc.newRectangle({0, 10, 10, 0}, Placement::AboveAll, nullptr);
         doc.setStyle(path, gold);
         docs.journal().close();
         docs.journal().open();
         // The context was reopened just before, so rollback() reverts this style change alone and
         // the path paints with the colour again.
         doc.setStyle(path, PathStyle{});
         docs.journal().rollback();
         return &path;
     }},
    {"StyleChangedAway",
     [](DocumentList &, Document &doc, const PathStyle &gold) -> Art * {
         Art &path = doc.newRectangle({0, 10, 10, 0}, Placement::AboveAll, nullptr);
         doc.setStyle(path, gold);
         // The colour was used for a moment only; disposing of it must not touch this path's later
         // style.
         doc.setStyle(path, PathStyle{});
         return nullptr;
     }},
    {"Disposed",
     [](DocumentList &, Document &doc, const PathStyle &gold) -> Art * {
         Art &path = doc.newRectangle({0, 10, 10, 0}, Placement::AboveAll, nullptr);
         doc.setStyle(path, gold);
         doc.dispose(path);
         return nullptr;
     }},
};

class CustomColorUse : public testing::TestWithParam<UseCase>
{};

// Disposing of a colour turns every use into process colour however the use came about, and
// records nothing for art that does not use it.
TEST_P(CustomColorUse, DisposingReachesTheUse)
{
    DocumentList docs;
    Document &doc = docs.create();
    CustomColorPtr gold = doc.newCustomColor("Gold", cmyk(0, 0.2, 0.8, 0.1));
    docs.journal().open();
    Art *user = GetParam().make(docs, doc, styleWith(custom(gold, 0)));
    docs.journal().close();
    // Counted after the row's own context has closed, so that steps made by the row are not taken
    // for the disposal's.
    const std::size_t steps = doc.undoSteps().size();
    const std::string before = DocumentFile::toText(doc);

    docs.journal().open();
    doc.disposeCustomColor(*gold);
    docs.journal().setTexts("Undo Dispose", "Redo Dispose");
    docs.journal().close();
    if (user) {
        EXPECT_EQ(user->style().fill.kind, ColorKind::Cmyk);
        EXPECT_DOUBLE_EQ(user->style().fill.components[2], 0.8);
    }
    // Looks at all the document's art and not just the returned path, which also covers the rows
    // that return null.
    doc.forEachArt(
        [&](const Art &art) { EXPECT_NE(art.style().fill.custom, gold) << "a use left behind"; });
    // One step is added even when no path uses the colour, because removing the colour is itself a
    // change.
    ASSERT_EQ(doc.undoSteps().size(), steps + 1);
    doc.undo();
    EXPECT_EQ(DocumentFile::toText(doc), before);
    if (user) {
        EXPECT_EQ(user->style().fill.custom, gold);
    }
}

INSTANTIATE_TEST_SUITE_P(Uses, CustomColorUse, testing::ValuesIn(useCases),
                         [](const testing::TestParamInfo<UseCase> &info) {
                             // The row's name becomes part of the test's name, so GoogleTest needs
                             // it to be unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
