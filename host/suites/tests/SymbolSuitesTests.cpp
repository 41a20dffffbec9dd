/*
 * Exercises symbol and transform calls through the guarded suite tables, as a plugin would, and
 * checks results through the art suite, the document model, its saved text and printed host
 * commands. The base fixture has already opened an undo context, so suite calls work at once. The
 * tests that save the document as text close that context first and reopen it before calling the
 * suites again. Names, handles and error codes are compared exactly, so a changed refusal code
 * fails here too.
 */
#include "SuiteFixture.h"

#include "host/core/Host.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace host::test {

namespace {

class SymbolSuites : public SuiteFixture
{
protected:
    // A listed symbol made through the suite from a 10 x 10 square at the origin.
    sdk::SymbolHandle makeSymbol(const std::string &name)
    {
        // Rectangles are given as left, top, right, bottom with y growing upwards, so the top, 10,
        // is the larger value.
        model::Art &square = doc.newRectangle({0, 10, 10, 0}, model::Placement::AboveAll, nullptr);
        sdk::SymbolHandle symbol = nullptr;
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // so can't be used in a function that returns a handle.
        EXPECT_EQ(symbols.newSymbolFromArt(h(square), 5, 1, false, &symbol), sdk::kNoError);
        EXPECT_EQ(symbols.setSymbolName(symbol, ai::UnicodeString::FromUTF8(name)), sdk::kNoError);
        // The source square goes away once the symbol exists, so the tests that follow also show
        // that the symbol does not depend on the art it was made from.
        EXPECT_EQ(arts.disposeArt(h(square)), sdk::kNoError);
        return symbol;
    }

    // Lists symbol names in index order. The count and the lookups must get the same
    // includeUnlisted flag, since the flag decides which symbols an index runs over.
    std::vector<std::string> names(bool includeUnlisted)
    {
        std::int32_t count = 0;
        EXPECT_EQ(symbols.countSymbols(includeUnlisted, &count), sdk::kNoError);
        std::vector<std::string> out;
        for (std::int32_t i = 0; i < count; ++i) {
            sdk::SymbolHandle symbol = nullptr;
            ai::UnicodeString name;
            EXPECT_EQ(symbols.getNthSymbol(i, includeUnlisted, &symbol), sdk::kNoError);
            EXPECT_EQ(symbols.getSymbolName(symbol, &name), sdk::kNoError);
            out.push_back(name.toUtf8());
        }
        return out;
    }

    // Bound after the base fixture's constructor has built the host and installed the suites
    // module.
    const sdk::SymbolSuite &symbols = SuiteRegistry::guarded<sdk::SymbolSuite>();
    const sdk::TransformArtSuite &transforms = SuiteRegistry::guarded<sdk::TransformArtSuite>();
};

} // namespace

TEST_F(SymbolSuites, MadeNamedListedAndTheirDefinitionDuplicable)
{
    sdk::SymbolHandle symbol = makeSymbol("Color Bar");
    EXPECT_EQ(names(false), std::vector<std::string>{"Color Bar"});

    sdk::ArtHandle definition = nullptr;
    ASSERT_EQ(symbols.getSymbolArt(symbol, &definition), sdk::kNoError);
    model::Art &group = doc.newArt(model::ArtType::Group, model::Placement::AboveAll, nullptr);
    sdk::ArtHandle copy = nullptr;
    // The definition can be copied out into ordinary art, and the copy lands in the group, but
    // disposing of the definition itself through the art suite is refused below.
    ASSERT_EQ(arts.duplicateArt(definition, sdk::kPlaceInsideOnBottom, h(group), &copy),
              sdk::kNoError);
    EXPECT_EQ(art(copy).parent(), &group);
    EXPECT_EQ(arts.disposeArt(definition), sdk::kBadParameterError);

    sdk::ArtHandle instance = nullptr;
    ASSERT_EQ(symbols.placeSymbolCentered(symbol, {100, 100}, sdk::kPlaceInsideOnBottom, h(group),
                                          &instance),
              sdk::kNoError);
    AIDoubleRect bounds;
    ASSERT_EQ(arts.getArtBounds(instance, &bounds), sdk::kNoError);
    // The symbol is 10 x 10 and centred on (100, 100), so its left edge is 100 - 5 = 95 and its
    // top edge 100 + 5 = 105.
    EXPECT_EQ(bounds.left, 95);
    EXPECT_EQ(bounds.top, 105);
    std::int16_t type = 0;
    EXPECT_EQ(arts.getArtType(instance, &type), sdk::kNoError);
    EXPECT_EQ(type, sdk::kSymbolInstanceArt);
}

TEST_F(SymbolSuites, UnlistedSymbolsCountOnlyWhenAskedFor)
{
    makeSymbol("Listed");
    model::Art &square = doc.newRectangle({0, 1, 1, 0}, model::Placement::AboveAll, nullptr);
    doc.newSymbol(square, "Hidden one");
    host.documents().journal().close();
    // Unlisted symbols come from document files only.
    const std::string file = model::DocumentFile::toText(doc);
    std::string text = file;
    // Spans both the flag and the name, so the replacement hits the hidden symbol's flag and not
    // the first "listed" in the text. It depends on the exact indentation and key order that
    // DocumentFile writes; the ASSERT stops the test before replace() would throw on a missing
    // match.
    const std::string mark = "\"listed\": true,\n\t\t\t\"name\": \"Hidden one\"";
    ASSERT_NE(text.find(mark), std::string::npos) << text;
    text.replace(text.find(mark), mark.size(),
                 "\"listed\": false,\n\t\t\t\"name\": \"Hidden one\"");
    // The process id keeps test processes running at the same time from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quillset-symbols-" + std::to_string(::getpid()) + ".ai"))
                                 .string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened below.
    std::ofstream(path) << text;
    host.documents().open(path);
    std::filesystem::remove(path);
    host.documents().journal().open();

    // Both symbols are listed in the first document, so this result also shows that the suite now
    // reads the document just opened.
    EXPECT_EQ(names(false), std::vector<std::string>{"Listed"});
    EXPECT_EQ(names(true), (std::vector<std::string>{"Listed", "Hidden one"}));
    sdk::SymbolHandle symbol = nullptr;
    // Index 1 is valid when unlisted symbols count, but past the end of the one-entry listed
    // range.
    EXPECT_EQ(symbols.getNthSymbol(1, false, &symbol), sdk::kBadParameterError);
}

TEST_F(SymbolSuites, RefusesBadValuesAndHandles)
{
    sdk::SymbolHandle symbol = makeSymbol("S");
    model::Art &square = doc.newRectangle({0, 1, 1, 0}, model::Placement::AboveAll, nullptr);
    sdk::SymbolHandle made = nullptr;
    // This call and the next two each change one argument of the call that makeSymbol makes
    // successfully, so each refusal has a single cause.
    EXPECT_EQ(symbols.newSymbolFromArt(h(square), 9, 1, false, &made), sdk::kBadParameterError);
    EXPECT_EQ(symbols.newSymbolFromArt(h(square), 5, 2, false, &made), sdk::kBadParameterError);
    EXPECT_EQ(symbols.newSymbolFromArt(nullptr, 5, 1, false, &made), sdk::kBadHandleError);
    EXPECT_EQ(symbols.setSymbolName(symbol, ai::UnicodeString()), sdk::kBadParameterError);
    // The limit is inclusive: a name of exactly this length is accepted, one character more is
    // refused.
    const std::string longest(static_cast<std::size_t>(sdk::kMaxSymbolNameLength), 'n');
    EXPECT_EQ(symbols.setSymbolName(symbol, ai::UnicodeString::FromUTF8(longest + "n")),
              sdk::kBadParameterError);
    EXPECT_EQ(symbols.setSymbolName(symbol, ai::UnicodeString::FromUTF8(longest)), sdk::kNoError);
    ai::UnicodeString name;
    // A live art object passed as a symbol: the handle is not null, yet it must be refused as the
    // wrong kind.
    EXPECT_EQ(symbols.getSymbolName(reinterpret_cast<sdk::SymbolHandle>(&square), &name),
              sdk::kBadHandleError);
    sdk::ArtHandle instance = nullptr;
    EXPECT_EQ(symbols.placeSymbolCentered(symbol, {0, 0}, 9, nullptr, &instance),
              sdk::kBadParameterError);
    EXPECT_EQ(
        symbols.placeSymbolCentered(symbol, {NAN, 0}, sdk::kPlaceAboveAll, nullptr, &instance),
        sdk::kBadParameterError);
    EXPECT_EQ(symbols.countSymbols(false, nullptr), sdk::kBadParameterError);
}

TEST_F(SymbolSuites, EditingIsReportedAndSetByTheHostCommand)
{
    makeSymbol("Color Bar 40/80/100");
    // Starts as true so that the false below proves the call wrote its result.
    bool editing = true;
    ASSERT_EQ(symbols.isEditingSymbol(&editing), sdk::kNoError);
    EXPECT_FALSE(editing);
    // The name contains spaces and slashes, so the command must take the whole rest of the line as
    // the name.
    EXPECT_EQ(command("edit-symbol Color Bar 40/80/100"),
              "editing symbol \"Color Bar 40/80/100\"\n");
    ASSERT_EQ(symbols.isEditingSymbol(&editing), sdk::kNoError);
    EXPECT_TRUE(editing);
    EXPECT_NE(command("symbols").find("symbol 0 \"Color Bar 40/80/100\" (editing)\n"
                                      "  symbol 0 path"),
              std::string::npos)
        << command("symbols");
    // Without a name, the command ends the editing.
    EXPECT_EQ(command("edit-symbol"), "no symbol is being edited\n");
    ASSERT_EQ(symbols.isEditingSymbol(&editing), sdk::kNoError);
    EXPECT_FALSE(editing);
    EXPECT_EQ(command("edit-symbol Nothing"), "error: no symbol named \"Nothing\"\n");
}

TEST_F(SymbolSuites, TransformArtMovesByTheTranslation)
{
    model::Art &square = doc.newRectangle({0, 10, 10, 0}, model::Placement::AboveAll, nullptr);
    sdk::Matrix move;
    move.tx = 14.1732;
    move.ty = -3;
    ASSERT_EQ(transforms.transformArt(h(square), move, 1, 0x41), sdk::kNoError);
    // Only the position changes: left 0 + 14.1732, top 10 - 3 = 7, right 10 + 14.1732, bottom 0 -
    // 3 = -3.
    EXPECT_EQ(doc.bounds(square), (model::Rect{14.1732, 7, 24.1732, -3}));

    sdk::Matrix scale = move;
    // A finite matrix that does more than translate gets its own error code, apart from the
    // bad-parameter error for values that are not finite.
    scale.a = 2;
    EXPECT_EQ(transforms.transformArt(h(square), scale, 1, 0x41), sdk::kNotImplementedError);
    sdk::Matrix bad = move;
    bad.tx = INFINITY;
    EXPECT_EQ(transforms.transformArt(h(square), bad, 1, 0x41), sdk::kBadParameterError);
    EXPECT_EQ(transforms.transformArt(h(square), move, NAN, 0x41), sdk::kBadParameterError);
    EXPECT_EQ(transforms.transformArt(nullptr, move, 1, 0x41), sdk::kBadHandleError);
}

TEST_F(SymbolSuites, UndoOfTheContextRemovesSymbolAndInstances)
{
    doc.setModified(false);
    // Ends the fixture's context, so the one opened after the snapshot holds just the symbol work
    // that the undo must take back.
    host.documents().journal().close();
    const std::string before = model::DocumentFile::toText(doc);
    host.documents().journal().open();
    sdk::SymbolHandle symbol = makeSymbol("Gone");
    sdk::ArtHandle instance = nullptr;
    ASSERT_EQ(symbols.placeSymbolCentered(symbol, {0, 0}, sdk::kPlaceAboveAll, nullptr, &instance),
              sdk::kNoError);
    SuiteRegistry::guarded<sdk::UndoSuite>().undoChanges();
    EXPECT_EQ(model::DocumentFile::toText(doc), before);
    ai::UnicodeString name;
    // The handle outlives its symbol; using it after the undo must give an error.
    EXPECT_EQ(symbols.getSymbolName(symbol, &name), sdk::kBadHandleError);
}

} // namespace host::test
