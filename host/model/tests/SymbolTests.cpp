/*
 * Exercises symbols: definitions copied from art and kept outside the layers, and instances that
 * show them at a position. On that basis the tests check names, bounds, moves, undo, spot colours
 * and the document file. Two rules bind the edits and the file reader alike: a symbol may not show
 * itself, directly or through others, and symbols may not be chained deeper than a limit tied to
 * DocumentFile::kMaxNesting. What would break a rule is refused with a ModelError.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestPayload.h"
#include "host/model/Model.h"

using namespace host::model;

namespace {

// A group of two squares, 10 wide, from x = 0 to 30, y = 0 to 10.
Art &twoSquares(Document &doc)
{
    // Rect takes left, top, right, bottom, with y growing upwards. The square at x = 0 goes in on
    // top, so firstChild() is that one; the tests that colour or measure a single square rely on
    // this order.
    Art &group = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    doc.newRectangle({0, 10, 10, 0}, Placement::InsideOnTop, &group);
    doc.newRectangle({20, 10, 30, 0}, Placement::InsideOnBottom, &group);
    return group;
}

CustomColorPtr spot(Document &doc, const std::string &name)
{
    return doc.newCustomColor(name,
                              {CustomColorDefinition::Kind::Cmyk, {0, 0.2, 0.8, 0.1}, true, false});
}

PathStyle filledWith(const CustomColorPtr &color)
{
    PathStyle style;
    style.fillPaint = true;
    style.fill.kind = ColorKind::Custom;
    style.fill.custom = color;
    style.fill.tint = 0.25;
    return style;
}

// "S1", "S2", ...: built piecewise, as "S" + a temporary draws a false -Wrestrict from GCC 12
// at -O3.
std::string symbolName(int number)
{
    std::string name = "S";
    name += std::to_string(number);
    return name;
}

} // namespace

TEST(Symbols, DefinitionIsACopyOutsideTheLayers)
{
    Document doc;
    Art &source = twoSquares(doc);
    // The source is selected before it is copied, so the check further down proves that its
    // selection is not carried into the definition.
    doc.select(source, true);
    SymbolPtr symbol = doc.newSymbol(source);

    EXPECT_EQ(symbol->name(), "New Symbol");
    EXPECT_TRUE(symbol->listed());
    ASSERT_EQ(doc.symbols(), std::vector<SymbolPtr>{symbol});
    // A definition is a root of its own: it belongs to the document but has neither parent nor
    // layer, so a walk over the layers with forEachArt() does not come across it.
    Art &definition = *symbol->definition();
    EXPECT_NE(&definition, &source);
    EXPECT_EQ(definition.document(), &doc);
    EXPECT_EQ(definition.parent(), nullptr);
    EXPECT_EQ(definition.layer(), nullptr);
    EXPECT_EQ(definition.children().size(), 2u);
    EXPECT_EQ(doc.bounds(definition), (Rect{0, 10, 30, 0}));
    EXPECT_FALSE(doc.isFullySelected(definition)) << "a definition is never selected";
    // The source stays and can go without touching the definition.
    doc.dispose(source);
    EXPECT_EQ(definition.children().size(), 2u);
    bool inLayers = false;
    doc.forEachArt([&](const Art &art) { inLayers |= art.isInside(&definition); });
    EXPECT_FALSE(inLayers);
    // The calls for ordinary art refuse a definition, as either would take away the art its symbol
    // shows.
    EXPECT_THROW(doc.dispose(definition), ModelError);
    EXPECT_THROW(doc.move(definition, Placement::AboveAll, nullptr), ModelError);
}

TEST(Symbols, NamesAreUniqueAndDefaultNamesCountUp)
{
    Document doc;
    Art &source = twoSquares(doc);
    SymbolPtr first = doc.newSymbol(source);
    SymbolPtr second = doc.newSymbol(source);
    SymbolPtr third = doc.newSymbol(source, "Color Bar");
    EXPECT_EQ(second->name(), "New Symbol 1");
    EXPECT_THROW(doc.newSymbol(source, "Color Bar"), ModelError);
    EXPECT_THROW(doc.setSymbolName(*first, "Color Bar"), ModelError);
    EXPECT_THROW(doc.setSymbolName(*first, ""), ModelError);
    doc.setSymbolName(*first, "Ünïcode ✓");
    EXPECT_EQ(doc.findSymbol("Ünïcode ✓"), first);
    EXPECT_EQ(doc.findSymbol("New Symbol"), nullptr);
    EXPECT_EQ(doc.findSymbol("Color Bar"), third);
}

TEST(Symbols, InstanceIsCentredAndNamedAfterItsSymbol)
{
    Document doc;
    SymbolPtr symbol = doc.newSymbol(twoSquares(doc), "Squares");
    Art &group = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    // The definition covers 30 by 10, so centring it on (100, 200) gives x from 100 - 15 = 85 to
    // 115 and y from 195 to 200 + 5 = 205.
    Art &instance = doc.placeSymbol(*symbol, {100, 200}, Placement::InsideOnBottom, &group);

    EXPECT_EQ(instance.type(), ArtType::SymbolInstance);
    EXPECT_EQ(instance.parent(), &group);
    EXPECT_EQ(doc.bounds(instance), (Rect{85, 205, 115, 195}));
    bool isDefault = false;
    EXPECT_EQ(doc.name(instance, &isDefault), "Squares");
    EXPECT_TRUE(isDefault);
    // A copy shows the same symbol; an edit of the definition shows in every instance.
    Art &copy = doc.duplicate(instance, Placement::Above, &instance);
    EXPECT_EQ(copy.symbolPlacement(), instance.symbolPlacement());
    // The definition now reaches from x = -10 to 30. Instances keep their offset of 85 and are not
    // centred again, so the copy spans -10 + 85 = 75 to 30 + 85 = 115; centring anew would give 80
    // to 120.
    doc.newRectangle({-10, 10, 0, 0}, Placement::InsideOnTop, symbol->definition());
    EXPECT_EQ(doc.bounds(copy), (Rect{75, 205, 115, 195}));
}

TEST(Symbols, ASymbolCannotShowItself)
{
    Document doc;
    SymbolPtr inner = doc.newSymbol(twoSquares(doc), "Inner");
    Art &holder = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    doc.placeSymbol(*inner, {0, 0}, Placement::InsideOnTop, &holder);
    SymbolPtr outer = doc.newSymbol(holder, "Outer");

    EXPECT_THROW(doc.placeSymbol(*outer, {0, 0}, Placement::InsideOnTop, outer->definition()),
                 ModelError);
    // firstChild()->parent() leads back to Inner's definition itself. Outer already holds an
    // instance of Inner, so placing Outer in there would close the loop.
    EXPECT_THROW(doc.placeSymbol(*outer, {0, 0}, Placement::InsideOnTop,
                                 inner->definition()->firstChild()->parent()),
                 ModelError)
        << "Inner would show Outer, which shows Inner";
    // On a layer the instance is allowed, as no definition contains it. It then serves to show
    // that duplicate() and move() apply the same check as placeSymbol().
    Art &outerInstance = doc.placeSymbol(*outer, {0, 0}, Placement::AboveAll, nullptr);
    EXPECT_THROW(doc.duplicate(outerInstance, Placement::InsideOnTop, inner->definition()),
                 ModelError);
    EXPECT_THROW(doc.move(outerInstance, Placement::InsideOnTop, inner->definition()), ModelError);
    // Other art goes into definitions as anywhere else.
    doc.newRectangle({0, 1, 1, 0}, Placement::InsideOnTop, outer->definition());
    // One child is the instance of Inner, the other the new rectangle: the refused placement has
    // left nothing behind.
    EXPECT_EQ(outer->definition()->children().size(), 2u);
}

TEST(Symbols, TranslateMovesPathsPayloadsInstancesAndContents)
{
    Document doc;
    SymbolPtr symbol = doc.newSymbol(twoSquares(doc), "Squares");
    Art &group = twoSquares(doc);
    // Centred on (15, 5), the instance covers the same area as the two squares. It lies on top of
    // them, which makes children()[1] the square at x = 0.
    Art &instance = doc.placeSymbol(*symbol, {15, 5}, Placement::InsideOnTop, &group);
    Art &raster = doc.newArt(ArtType::Raster, Placement::InsideOnBottom, &group);
    doc.setPayload(raster,
                   std::make_shared<RasterImage>(ColorModel::Cmyk, std::vector<std::string>{},
                                                 Rect{0, 4, 4, 0}, 4, 4));
    Art &note = doc.newArt(ArtType::TextFrame, Placement::InsideOnBottom, &group);
    doc.setPayload(note, std::make_shared<test::NotePayload>("fixed", Rect{0, 1, 1, 0}));

    // The shift goes down into the group: the instance's top left corner (0, 10) becomes (0 + 100,
    // 10 - 50) = (100, -40). An instance moves by its own placement; if the shared definition
    // moved instead, other instances would go along with it.
    doc.translate(group, 100, -50);

    EXPECT_EQ(doc.bounds(instance), (Rect{100, -40, 130, -50}));
    EXPECT_EQ(doc.bounds(raster), (Rect{100, -46, 104, -50}));
    EXPECT_EQ(doc.bounds(*group.children()[1]), (Rect{100, -40, 110, -50}));
    EXPECT_EQ(doc.bounds(note), (Rect{0, 1, 1, 0})) << "a payload without a place stays";
    EXPECT_EQ(doc.bounds(*symbol->definition()), (Rect{0, 10, 30, 0}));
    // A shift that is not finite is refused, as it would leave coordinates that no later move
    // could bring back.
    EXPECT_THROW(doc.translate(group, std::nan(""), 0), ModelError);
    EXPECT_THROW(doc.translate(group, 0, INFINITY), ModelError);
}

TEST(Symbols, UndoTakesBackSymbolsNamesInstancesAndMoves)
{
    DocumentList docs;
    Document &doc = docs.create();
    SymbolPtr kept = doc.newSymbol(twoSquares(doc), "Kept");
    doc.setModified(false);
    const std::string before = DocumentFile::toText(doc);

    docs.journal().open();
    SymbolPtr made = doc.newSymbol(*doc.currentLayer()->group()->firstChild());
    doc.setSymbolName(*made, "Made");
    doc.setSymbolName(*kept, "Kept renamed");
    Art &instance = doc.placeSymbol(*made, {0, 0}, Placement::AboveAll, nullptr);
    doc.translate(instance, 5, 5);
    // An edit inside a definition has to be recorded like one on a layer, even for a symbol made
    // before the context opened.
    doc.newRectangle({0, 1, 1, 0}, Placement::InsideOnTop, kept->definition());
    ASSERT_NE(DocumentFile::toText(doc), before);
    docs.journal().rollback();
    docs.journal().close();

    EXPECT_EQ(DocumentFile::toText(doc), before);
    EXPECT_EQ(doc.symbols(), std::vector<SymbolPtr>{kept});
    // The test's own pointer still reaches the symbol taken away, but the symbol and its
    // definition no longer report a document.
    EXPECT_EQ(made->document(), nullptr);
    EXPECT_EQ(made->definition()->document(), nullptr);
}

TEST(Symbols, EditingStateFollowsTheSymbol)
{
    DocumentList docs;
    Document &doc = docs.create();
    EXPECT_EQ(doc.editingSymbol(), nullptr);
    docs.journal().open();
    SymbolPtr symbol = doc.newSymbol(twoSquares(doc));
    doc.setEditingSymbol(symbol.get());
    EXPECT_EQ(doc.editingSymbol(), symbol.get());
    // The symbol was made in this context and goes with the roll-back; an editing state left as it
    // was would point at a symbol outside the document.
    docs.journal().rollback();
    EXPECT_EQ(doc.editingSymbol(), nullptr) << "a symbol taken away is edited no more";
    docs.journal().close();
}

TEST(Symbols, DocumentFileKeepsSymbolsAndInstances)
{
    Document doc;
    CustomColorPtr gold = spot(doc, "Gold");
    Art &source = twoSquares(doc);
    doc.setStyle(*source.firstChild(), filledWith(gold));
    SymbolPtr squares = doc.newSymbol(source, "Squares ✓");
    Art &holder = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    // Holder's definition will contain this instance of Squares, so the file has to bring back a
    // symbol that refers to another one.
    doc.placeSymbol(*squares, {1, 2}, Placement::InsideOnTop, &holder);
    doc.newSymbol(holder, "Holder");
    doc.placeSymbol(*doc.findSymbol("Holder"), {50, 60}, Placement::AboveAll, nullptr);
    const std::string text = DocumentFile::toText(doc);

    std::unique_ptr<Document> read =
        DocumentFile::fromText(text, "memory", std::make_shared<UndoJournal>());
    EXPECT_EQ(DocumentFile::toText(*read), text);
    ASSERT_EQ(read->symbols().size(), 2u);
    // The instance of Holder was placed last with AboveAll, so it comes first in both documents.
    const Art &instance = *read->currentLayer()->group()->firstChild();
    EXPECT_EQ(instance.symbolPlacement().symbol, read->findSymbol("Holder"));
    EXPECT_EQ(read->bounds(instance), doc.bounds(*doc.currentLayer()->group()->firstChild()));
    EXPECT_EQ(read->findSymbol("Squares ✓")->definition()->document(), read.get());
}

TEST(Symbols, DocumentFileRefusesBrokenSymbols)
{
    const std::string layer = R"("layers": [{"title": "L", "art": [%ART%]}], "artboards": [{}])";
    auto fileWith = [&](const std::string &symbols, const std::string &art) {
        std::string layers = layer;
        layers.replace(layers.find("%ART%"), 5, art);
        return R"({"format": "quillset-document", "version": 1, )" + layers +
               (symbols.empty() ? "" : ", \"symbols\": " + symbols) + "}";
    };
    // A well-formed file goes first. It shows that the surrounding text is accepted, so the
    // refusals below come from what each case puts in.
    const std::string ok = R"([{"name": "A", "listed": false, "definition": {"type": 1}}])";
    std::unique_ptr<Document> read = DocumentFile::fromText(
        fileWith(ok, R"({"type": 13, "symbol": "A"})"), "ok", std::make_shared<UndoJournal>());
    EXPECT_FALSE(read->symbols().front()->listed());

    struct Case
    {
        std::string symbols;
        std::string art;
        std::string problem;
    };
    // Each problem is looked for as a part of the error text. In the sixth case A holds an
    // instance of B, which is listed after it, and B is an instance of A, so the loop runs through
    // two symbols.
    std::vector<Case> cases = {
        {"", R"({"type": 13, "symbol": "A"})", "there is no symbol 'A'"},
        {ok, R"({"type": 2, "symbol": "A"})", "only a symbol instance shows a symbol"},
        {ok, R"({"type": 13, "symbol": 7})", "must be a text"},
        {R"([{"name": "A", "definition": {"type": 1}}, {"name": "A", "definition": {"type": 1}}])",
         "", "a symbol needs a name of its own"},
        {R"([{"name": "A"}])", "", "'definition' is missing"},
        {R"([{"name": "A", "definition": {"type": 1, "children": [{"type": 13, "symbol": "B"}]}},
             {"name": "B", "definition": {"type": 13, "symbol": "A"}}])",
         "", "shows itself"},
    };
    // A chain of definitions one longer than art may be nested.
    std::string chain = "[";
    // With a limit of 3 this writes S0 to S3, each an instance of the next, and the entry added
    // after the loop, S4, ends the chain with a definition that shows no symbol. Without that
    // entry the last reference would name a symbol that does not exist.
    for (int i = 0; i <= DocumentFile::kMaxNesting; ++i)
        chain += (i ? ", " : "") + std::string(R"({"name": "S)") + std::to_string(i) +
                 R"(", "definition": {"type": 13, "symbol": "S)" + std::to_string(i + 1) + "\"}}";
    chain += R"(, {"name": "S)" + std::to_string(DocumentFile::kMaxNesting + 1) +
             R"(", "definition": {"type": 1}}])";
    cases.push_back({chain, "", "symbols show each other more than"});
    for (const Case &c : cases) {
        try {
            DocumentFile::fromText(fileWith(c.symbols, c.art), "bad",
                                   std::make_shared<UndoJournal>());
            // Reaching this line means the file was read without an error. An exception of another
            // type is not caught here and fails the test too.
            ADD_FAILURE() << "accepted: " << c.symbols << " " << c.art;
        } catch (const ModelError &e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(Symbols, DisposedCustomColourTurnsToProcessInsideDefinitions)
{
    DocumentList docs;
    Document &doc = docs.create();
    CustomColorPtr gold = spot(doc, "Gold");
    Art &source = twoSquares(doc);
    doc.setStyle(*source.firstChild(), filledWith(gold));
    SymbolPtr symbol = doc.newSymbol(source, "S");
    // With the source gone, Gold is used inside the definition alone, so the conversion has to
    // look beyond the layers to find it.
    doc.dispose(source);

    doc.disposeCustomColor(*gold);
    const Color &fill = symbol->definition()->firstChild()->style().fill;
    EXPECT_EQ(fill.kind, ColorKind::Cmyk);
    // The tint has to be the one filledWith() sets. The test's pointer keeps gold readable after
    // it has left the document.
    EXPECT_EQ(fill, processEquivalent(gold->definition(), 0.25));
}

TEST(Symbols, SpotCollectorReadsTheDefinitionsInstancesShow)
{
    Document doc;
    CustomColorPtr gold = spot(doc, "Gold");
    CustomColorPtr silver = spot(doc, "Silver");
    Art &source = twoSquares(doc);
    doc.setStyle(*source.firstChild(), filledWith(gold));
    SymbolPtr symbol = doc.newSymbol(source, "S");
    doc.dispose(source);
    Art &plain = doc.newRectangle({0, 1, 1, 0}, Placement::AboveAll, nullptr);
    doc.setStyle(plain, filledWith(silver));
    Art &instance = doc.placeSymbol(*symbol, {0, 0}, Placement::AboveAll, nullptr);

    EXPECT_EQ(spotColorsUsedBy({&instance, &plain}), (std::vector<std::string>{"Gold", "Silver"}));
    // A hidden instance shows nothing, so the colours of its definition no longer count.
    doc.setAttributes(instance, attr::Hidden, attr::Hidden);
    EXPECT_EQ(spotColorsUsedBy({&instance, &plain}), (std::vector<std::string>{"Silver"}));
}

// Forty symbols, each placing the next one twice, show about a million million squares: every
// walk over what instances show (bounds, the check for a symbol showing itself, the spot colours
// a raster keeps, the file) takes each definition once, so the document costs what it holds.
TEST(Symbols, SymbolsPlacingEachOtherManyTimesCostWhatTheDocumentHolds)
{
    constexpr int kLevels = 40;
    Document doc;
    CustomColorPtr gold = spot(doc, "Gold");
    Art &square = doc.newRectangle({0, 10, 10, 0}, Placement::AboveAll, nullptr);
    doc.setStyle(square, filledWith(gold));
    // The innermost symbol is S39, a plain square. The loop works outwards from S38 to S0, so each
    // definition exists before another one places it.
    SymbolPtr below = doc.newSymbol(square, symbolName(kLevels - 1));
    doc.dispose(square);
    for (int level = kLevels - 2; level >= 0; --level) {
        // Two instances one point apart: each level is one point wider than the one it places.
        Art &pair = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
        doc.placeSymbol(*below, {0, 0}, Placement::InsideOnTop, &pair);
        doc.placeSymbol(*below, {1, 0}, Placement::InsideOnBottom, &pair);
        below = doc.newSymbol(pair, symbolName(level));
        doc.dispose(pair);
    }
    const SymbolPtr top = below;
    Art &instance = doc.placeSymbol(*top, {100, 100}, Placement::AboveAll, nullptr);
    // The 39 levels around the square add one point each: 10 + 39 = 49, so x runs from 100 - 24.5
    // = 75.5 to 124.5. Halves are exact in a double, so the bounds can be compared for equality.
    const double width = 10 + (kLevels - 1);
    EXPECT_EQ(doc.bounds(instance), (Rect{100 - width / 2, 105, 100 + width / 2, 95}));

    // S0 leads to S38 through 38 steps with two instances each, so a check that followed every
    // instance would have 2 to the power of 38 paths to try.
    EXPECT_THROW(doc.duplicate(instance, Placement::InsideOnTop,
                               doc.findSymbol(symbolName(kLevels - 2))->definition()),
                 ModelError)
        << "the symbol next to the innermost would show itself";
    RasterSettings settings;
    settings.preserveSpotColors = true;
    // The raster lands above the instance, which stays as the second child of the layer group; the
    // last check looks for it there in the document read back.
    Art &raster =
        rasterize(doc, {&instance}, settings, doc.bounds(instance), Placement::AboveAll, nullptr);
    EXPECT_EQ(rasterImageOf(raster).spotColorants(), std::vector<std::string>{"Gold"});

    const std::string text = DocumentFile::toText(doc);
    std::unique_ptr<Document> read =
        DocumentFile::fromText(text, "memory", std::make_shared<UndoJournal>());
    EXPECT_EQ(DocumentFile::toText(*read), text);
    EXPECT_EQ(read->bounds(*read->currentLayer()->group()->children()[1]), doc.bounds(instance));
}

// Edits chain symbols no longer than a document file holds, so every document saved opens again.
TEST(Symbols, EditsChainSymbolsNoLongerThanADocumentFileHolds)
{
    const int limit = DocumentFile::kMaxNesting;
    Document doc;
    Art &square = doc.newRectangle({0, 10, 10, 0}, Placement::AboveAll, nullptr);
    SymbolPtr longest = doc.newSymbol(square, "S1");
    // With a limit of 3, S1 is the square, S2 an instance of S1 and S3 an instance of S2, so the
    // loop ends on the longest chain allowed.
    for (int length = 2; length <= limit; ++length) {
        Art &instance = doc.placeSymbol(*longest, {0, 0}, Placement::AboveAll, nullptr);
        longest = doc.newSymbol(instance, symbolName(length));
        doc.dispose(instance);
    }
    Art &instance = doc.placeSymbol(*longest, {0, 0}, Placement::AboveAll, nullptr);
    SymbolPtr other = doc.newSymbol(twoSquares(doc), "Other");
    const std::string problem =
        "symbols cannot show each other more than " + std::to_string(limit) + " deep";
    // Each edit would wrap the longest symbol in one more definition, giving a chain of limit + 1.
    // Creating, placing, duplicating and moving are tried one by one because each can lengthen a
    // chain by itself.
    for (const auto &edit : std::vector<std::function<void()>>{
             [&] { doc.newSymbol(instance); },
             [&] {
                 doc.placeSymbol(*longest, {0, 0}, Placement::InsideOnTop, other->definition());
             },
             [&] { doc.duplicate(instance, Placement::InsideOnTop, other->definition()); },
             [&] { doc.move(instance, Placement::InsideOnTop, other->definition()); }}) {
        try {
            edit();
            ADD_FAILURE() << "symbols chained longer than a file holds";
        } catch (const ModelError &e) {
            EXPECT_EQ(std::string(e.what()), problem);
        }
    }
    // The document still holds a chain of the full length, and it has to save and open again after
    // the four refused edits.
    const std::string text = DocumentFile::toText(doc);
    EXPECT_EQ(DocumentFile::toText(
                  *DocumentFile::fromText(text, "again", std::make_shared<UndoJournal>())),
              text);
}
