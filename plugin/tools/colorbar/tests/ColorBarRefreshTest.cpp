// The refresh of colour bars as the automatic refresh calls it (in a silent context), and how a
// bar's copies are painted, with the tool's code linked into this program and started in the
// stand-in host.
#include "plugin/tools/colorbar/ColorBar.h"
#include "plugin/tools/colorbar/Commands.h"

#include "plugin/core/Utils.h"

#include "PluginHostTest.h"
#include "SpotArt.h"
#include "ate/ATE.h"
#include "sdk/Plugin.h"

#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

using literals::filled;
using literals::registrationColor;
using literals::spotColor;

class ColorBarRefreshTest : public PluginHostTest
{
protected:
    void SetUp() override { startLinked(&PluginMain); }

    // A document whose art paints with Gold, plus the extra spot colours named.
    void openWith(const std::vector<std::string> &extraSpots = {})
    {
        json doc = documentOf(filled(pathArt("Box", {300, 300, 400, 200}), "Gold"));
        doc["customColors"] = json::array({registrationColor(), spotColor("Gold")});
        for (const std::string &name : extraSpots)
            doc["customColors"].push_back(spotColor(name));
        open(doc);
    }

    // Makes a committed bar as the dialog leaves it: `colors` overrides the inks.
    void makeBar(const std::string &colors = "", const std::string &symbol = "Color Bar")
    {
        asHostMessage([&] {
            const sdk::ArtHandle group = ColorBar::createBarGroup(0);
            const std::vector<sdk::ArtHandle> bars = ColorBar::allColorBars();
            ColorBar::ColorBar bar(
                group,
                utils::documentColorSpace(std::set<sdk::ArtHandle>(bars.begin(), bars.end())),
                true);
            ColorBar::Parameters p = bar.parameters();
            p.colors = ai::UnicodeString::FromUTF8(colors);
            p.symbol = ai::UnicodeString::FromUTF8(symbol);
            bar.setParameters(p);
            bar.rebuild();
        });
    }

    // The refresh as the automatic refresh runs it: a silent context.
    void refresh()
    {
        asHostMessage([] {
            sdk::suites().undo->setUndoContextKind(1);
            sdk::suites().undo->setSilent(true);
            ColorBar::refreshColorBars();
        });
    }

    std::vector<std::string> copyNames(std::size_t bar)
    {
        std::vector<std::string> names;
        const json doc = dump();
        std::size_t seen = 0;
        for (const json &art : doc.at("layers").at(0).at("art")) {
            if (!art.contains("dictionary"))
                continue;
            if (seen++ != bar)
                continue;
            for (const json &child : art.at("children"))
                if (!child.value("clippingPath", false))
                    names.push_back(child.value("name", ""));
        }
        return names;
    }

    // Paints a path with a new spot colour in a message of its own.
    void addSpotArt(const std::string &name)
    {
        asHostMessage([&] { ASSERT_EQ(spotart::addSpotArt(name), sdk::kNoError); });
    }
};

const std::string hidden = "A group to hide the color bar symbol copy";

TEST_F(ColorBarRefreshTest, UnchangedInksLeaveTheDocumentAsItWas)
{
    openWith();
    makeBar();
    makeBar("Black, Gold");
    const json before = dump();
    refresh();
    EXPECT_EQ(dump(), before);
}

TEST_F(ColorBarRefreshTest, ANewSpotColourReachesBarsWithoutOverridesOnly)
{
    openWith();
    makeBar();
    makeBar("Black, Gold");
    addSpotArt("Silver");
    refresh();
    EXPECT_EQ(copyNames(1), (std::vector<std::string>{"Cyan", "Magenta", "Yellow", "Black", "Gold",
                                                      "Silver", hidden}));
    EXPECT_EQ(copyNames(0), (std::vector<std::string>{"Black", "Gold", hidden}));
    EXPECT_EQ(dump().dump().find("Quillset Custom Temp"), std::string::npos);
}

TEST_F(ColorBarRefreshTest, ABarWhoseEntryCannotBeReadIsSkipped)
{
    openWith();
    makeBar();
    makeBar();
    addSpotArt("Silver");
    // The upper bar's entry says version 2.
    asHostMessage([] {
        const sdk::ArtHandle upper = ColorBar::allColorBars().front();
        sdk::DictionaryRef dictionary = nullptr;
        sdk::suites().art->getDictionary(upper, &dictionary);
        sdk::DictKey key = nullptr;
        sdk::suites().dictionary->keyFromName(ColorBar::kPropertiesKey, &key);
        sdk::suites().dictionary->setUnicodeEntry(dictionary, key,
                                                  ai::UnicodeString("2\n0\n1\n0 0\n0 0\n1\n"));
        sdk::suites().dictionary->releaseDictionary(dictionary);
    });
    const std::vector<std::string> skipped = copyNames(0);
    refresh();
    EXPECT_EQ(copyNames(0), skipped);
    EXPECT_EQ(copyNames(1).size(), 7u) << "the other bar gained Silver";
}

TEST_F(ColorBarRefreshTest, CopiesArePaintedWithTheirInkAndTextsNamed)
{
    openWith({"gilt", "{ink}"});
    // A symbol of a painted square, a locked group keeping its colours with a text, and a text.
    asHostMessage([] {
        sdk::ArtHandle group = nullptr, square = nullptr, locked = nullptr, kept = nullptr;
        sdk::suites().art->newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &group);
        sdk::suites().shapeConstruction->newRectangleFromEdges(20, 0, 0, 20, false, &square);
        sdk::CustomColorHandle registration = nullptr;
        sdk::suites().customColor->getRegistrationColor(&registration);
        sdk::PathStyle style;
        style.fillPaint = true;
        style.fill.kind = sdk::kCustomColor;
        style.fill.custom = registration;
        style.fill.tint = 0.4;
        sdk::suites().pathStyle->setPathStyle(square, style);
        sdk::suites().art->reorderArt(square, sdk::kPlaceInsideOnTop, group);
        sdk::suites().art->newArt(sdk::kGroupArt, sdk::kPlaceInsideOnTop, group, &locked);
        sdk::suites().shapeConstruction->newRectangleFromEdges(20, 0, 0, 20, false, &kept);
        sdk::suites().pathStyle->setPathStyle(kept, style);
        sdk::suites().art->reorderArt(kept, sdk::kPlaceInsideOnTop, locked);
        for (sdk::ArtHandle into : {group, locked}) {
            sdk::ArtHandle box = nullptr, frame = nullptr;
            sdk::suites().shapeConstruction->newRectangleFromEdges(20, 0, 0, 20, false, &box);
            sdk::suites().textFrame->newAreaText(sdk::kPlaceInsideOnTop, into, sdk::kHorizontalText,
                                                 box, nullptr, false, &frame);
            sdk::suites().art->disposeArt(box);
            sdk::ate::TextFrameRef ref = nullptr;
            sdk::suites().textFrame->getTextFrameRef(frame, &ref);
            ATE::ITextFrame(ref).GetTextRange(true).InsertAfter(u"{ink} {inkShort}");
        }
        sdk::suites().art->setArtUserAttributes(locked, 0x2, 0x2);
        sdk::SymbolHandle symbol = nullptr;
        sdk::suites().symbol->newSymbolFromArt(group, 5, 1, false, &symbol);
        sdk::suites().symbol->setSymbolName(symbol, ai::UnicodeString("Labelled"));
        sdk::suites().art->disposeArt(group);
    });
    makeBar("gilt, {spot9}, Missing, {ink}", "Labelled");
    const std::string tree = run("tree");
    // The spot ink's copy: its name and short name in both texts, the square in gilt at its
    // tint, the locked square still in registration.
    EXPECT_NE(tree.find("text-frame \"gilt G\""), std::string::npos) << tree;
    // An ink named "{ink}" is inserted once: the search goes on after what it inserted.
    EXPECT_NE(tree.find("text-frame \"{ink} {\""), std::string::npos) << tree;
    const json doc = dump();
    const std::string text = doc.dump();
    EXPECT_NE(text.find(R"({"custom":"gilt","kind":"custom","tint":0.4})"), std::string::npos);
    EXPECT_NE(text.find(R"({"custom":"[Registration]","kind":"custom","tint":0.4})"),
              std::string::npos);
    // The reference beyond the inks: a hidden copy; the colour the document lacks: a placeholder.
    EXPECT_NE(tree.find("group \"{spot9}\" hidden"), std::string::npos) << tree;
    EXPECT_NE(tree.find("text-frame \"Missing\""), std::string::npos) << tree;
    EXPECT_EQ(text.find("Quillset Custom Temp"), std::string::npos);
}

TEST_F(ColorBarRefreshTest, AMissingSymbolGivesAPlaceholderNamedAfterIt)
{
    openWith();
    makeBar("Gold", "No Such Symbol");
    const std::string tree = run("tree");
    EXPECT_NE(tree.find("group \"Gold\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("text-frame \"No Such Symbol\""), std::string::npos) << tree;
    EXPECT_EQ(tree.find(hidden), std::string::npos) << "no symbol to hide";
}

} // namespace
