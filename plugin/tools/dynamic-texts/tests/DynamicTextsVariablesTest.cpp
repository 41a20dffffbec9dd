// The variables of dynamic texts, their values from the stand-in host and the expansion of
// formats, with the tool's code linked into this program.
#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"

#include "plugin/tools/colorbar/ColorBar.h"

#include "plugin/core/Exception.h"

#include "PluginHostTest.h"
#include "sdk/Plugin.h"

#include <array>
#include <string>
#include <vector>

namespace {

using DynamicTexts::DynamicTextsImpl;
using nlohmann::json;

std::string utf8(const ai::UnicodeString &text)
{
    return text.toUtf8();
}

// Points one suite of sdk::suites() at a copy whose functions a test replaces (with functions
// that may call the host's own table, host()); the host's table is back when it goes.
template<class Table>
class SuiteOverride
{
public:
    // The members are initialised in the order of their declaration, so `original` is known before
    // `copy` is made from it. Functions a test does not replace therefore stay those of the host.
    explicit SuiteOverride(const Table *sdk::SuitePointers::*field)
        : field(field)
        , original(sdk::suites().*field)
        , copy(*original)
    {
        // The suites now point into this object, so it must stay where it is; that is why copying
        // is deleted. A change made through table() takes effect at once.
        sdk::suites().*field = &copy;
        hostTable = original;
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~SuiteOverride() { sdk::suites().*field = original; }
    SuiteOverride(const SuiteOverride &) = delete;
    SuiteOverride &operator=(const SuiteOverride &) = delete;

    Table &table() { return copy; }
    static const Table &host() { return *hostTable; }

private:
    const Table *sdk::SuitePointers::*field;
    const Table *original;
    Table copy;
    // Static because a replacement function is a plain function pointer and can capture nothing.
    // There is one such pointer for each type of table, so overrides of the same suite must not be
    // nested.
    static inline const Table *hostTable = nullptr;
};

class DynamicTextsVariablesTest : public PluginHostTest
{
protected:
    void SetUp() override { startLinked(&PluginMain); }

    void openDefault()
    {
        // Gives two text frames, "Title" at index 0 and "Inner" at index 1, with only "Title"
        // selected. Several tests below rely on these positions.
        open(documentOf({textArt("Title", 10, 700, 200, 40, "Hello", 12),
                         groupArt("Group", {textArt("Inner", 10, 600, 200, 40, "Inner", 12),
                                            pathArt("Box", {0, 0, 10, 10})})}),
             {"Title"});
    }

    // Expands `format` in a fresh object.
    std::string expand(const std::string &format)
    {
        std::string result;
        asHostMessage([&] {
            // A new object for each call means that no value is kept between two calls of
            // expand(). Tests can change a fact of the host and see it in the next call; those
            // about kept values use one object instead.
            DynamicTextsImpl impl;
            impl.init();
            result = utf8(impl.expandFormat(ai::UnicodeString::FromUTF8(format)));
        });
        return result;
    }
};

TEST_F(DynamicTextsVariablesTest, TheTableHasTwentyNineRowsInOrderWithEmptyValues)
{
    openDefault();
    asHostMessage([] {
        DynamicTextsImpl impl;
        impl.init();
        const std::vector<DynamicTexts::Variable> &rows = impl.variableRows();
        // The loop below indexes `names` by the position in `rows`, so the size must be certain
        // first.
        ASSERT_EQ(rows.size(), 29u);
        const std::vector<std::string> names = {"time",
                                                "stime",
                                                "date",
                                                "sdate",
                                                "username",
                                                "userorg",
                                                "os",
                                                "osver",
                                                "aiver",
                                                "path",
                                                "dir",
                                                "filename",
                                                "basename",
                                                "ext",
                                                "fonts-comma",
                                                "fonts-lines",
                                                "layers-comma",
                                                "layers-lines",
                                                "color-model",
                                                "color-profile",
                                                "colors-count",
                                                "colors-comma",
                                                "colors-lines",
                                                "spot-colors-count",
                                                "spot-colors-comma",
                                                "spot-colors-lines",
                                                "process-colors-count",
                                                "process-colors-comma",
                                                "process-colors-lines"};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(utf8(rows[i].name), names[i]);
            // Rows 0 to 8 are "System", 9 to 13 "File" and 14 to 28 "Document". A row inserted in
            // the table moves these bounds as well as the names.
            EXPECT_EQ(utf8(rows[i].group), i < 9 ? "System" : i < 14 ? "File" : "Document");
            EXPECT_FALSE(rows[i].description.empty());
            // Values are computed when a format first asks for them, so directly after init()
            // there are none.
            EXPECT_TRUE(rows[i].value.empty());
        }
        EXPECT_EQ(utf8(rows[1].description), "Current time (short format)");
        EXPECT_EQ(utf8(rows[21].description), "All the document colors, comma-separated");
        EXPECT_EQ(utf8(rows[28].description), "Document process colors, one per line");
    });
}

TEST_F(DynamicTextsVariablesTest, FramesAreCollectedInWalkOrderWithTheFullySelectedOnes)
{
    openDefault();
    asHostMessage([] {
        DynamicTextsImpl impl;
        impl.init();
        ASSERT_EQ(impl.frames().size(), 2u);
        ASSERT_EQ(impl.selected().size(), 1u);
        // Both lists hold the same handles, so a frame can be looked up among the selected ones.
        // "Title" is the first frame of the walk and the only one selected.
        EXPECT_EQ(*impl.selected().begin(), impl.frames()[0]);
    });
}

TEST_F(DynamicTextsVariablesTest, SystemValuesComeFromTheHost)
{
    openDefault();
    // The host gives its version as one number with the minor part in the last two digits: 1015 is
    // shown as "10.15".
    host().facts().systemVersion = 1015;
    host().facts().major = 30;
    host().facts().minor = 2;
    host().facts().revision = 1;
    struct Case
    {
        const char *format;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {"{username}", "Test User"},   {"{userorg}", "Quillset Tests"}, {"{os}", "Windows"},
        {"{osver}", "10.15"},          {"{aiver}", "30.2.1"},           {"{color-model}", "CMYK"},
        {"{layers-comma}", "Layer 1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(expand(c.format), c.expected) << c.format;

    // The minor part is written without padding: 1406 gives "14.6" and not "14.06", while a minor
    // part of zero is still written, as in "11.0" for 1100.
    host().facts().systemVersion = 1406;
    EXPECT_EQ(expand("{osver}"), "14.6");
    host().facts().systemVersion = 1100;
    EXPECT_EQ(expand("{osver}"), "11.0");
    for (const bool mac : {true, false}) {
        host().facts().mac = mac;
        EXPECT_EQ(expand("{os}"), mac ? "macOS" : "Windows");
    }
}

TEST_F(DynamicTextsVariablesTest, DatesAndTimesAreTheHostsTextsAndUnknownOnFailure)
{
    openDefault();
    const std::string date = expand("{date}");
    const std::string time = expand("{time}");
    EXPECT_FALSE(date.empty());
    // An unknown name stays in the text as it was written, so a result different from the
    // reference shows that the name was recognised. The value itself is not fixed here.
    EXPECT_NE(date, "{date}");
    EXPECT_NE(time, "{time}");
    EXPECT_NE(expand("{sdate}"), date);
    // The failure has to last, since both dates are formatted. The times do not depend on
    // formatDate and keep their value; once getDateTime fails too, they become "Unknown" as well.
    host().failures().inject("AI User Suite", "formatDate", sdk::kCantHappenError,
                             host::FailureInjector::kAlways);
    EXPECT_EQ(expand("{date}/{sdate}"), "Unknown/Unknown");
    EXPECT_EQ(expand("{time}"), time);
    host().failures().inject("AI User Suite", "getDateTime", sdk::kCantHappenError,
                             host::FailureInjector::kAlways);
    EXPECT_EQ(expand("{time}|{stime}"), "Unknown|Unknown");
}

TEST_F(DynamicTextsVariablesTest, FormatEdgeCases)
{
    json doc = documentOf(textArt("Title", 10, 700, 200, 40, "Hello", 12));
    // The layer's title looks like a reference. It must come out as "{time}" when the layers are
    // listed, because an inserted value is not expanded again.
    doc["layers"][0]["title"] = "{time}";
    open(doc);
    const std::string date = expand("{date}");
    struct Case
    {
        std::string format;
        std::string expected;
    };
    // A name runs from a "{" to the next "}". In "{x{date}" it is therefore "x{date", which is
    // unknown, and the whole piece is kept. Without a closing brace the rest is plain text, and
    // the scan goes on after an unknown name, so the date in "{nothing} {date}" is still filled
    // in.
    const std::vector<Case> cases = {
        {"{DATE}", date},
        {"{Date}", date},
        {"on {date}.", "on " + date + "."},
        {"{nothing}", "{nothing}"},
        {"{nothing} {date}", "{nothing} " + date},
        {"{date", "{date"},
        {"{date {time", "{date {time"},
        {"{x{date}", "{x{date}"},
        {"{layers-comma}", "{time}"},
        {"{layers-comma}{layers-comma}", "{time}{time}"},
        {"", ""},
        {"{}", "{}"},
        {"}{", "}{"},
        {"{{}}", "{{}}"},
        {"Größe {nothing} ✓", "Größe {nothing} ✓"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(expand(c.format), c.expected) << c.format;
}

TEST_F(DynamicTextsVariablesTest, AValueIsComputedOnceUntilValuesAreCleared)
{
    openDefault();
    host().facts().userName = "First";
    asHostMessage([&] {
        DynamicTextsImpl impl;
        impl.init();
        EXPECT_EQ(utf8(impl.expandFormat(ai::UnicodeString::FromUTF8("{username}"))), "First");
        // The host's answer changes between two expansions by the same object. Both references
        // still give "First", and only clearValues() makes the object ask again.
        host().facts().userName = "Second";
        EXPECT_EQ(utf8(impl.expandFormat(ai::UnicodeString::FromUTF8("{username} {username}"))),
                  "First First");
        impl.clearValues();
        EXPECT_EQ(utf8(impl.expandFormat(ai::UnicodeString::FromUTF8("{username}"))), "Second");
    });
}

TEST_F(DynamicTextsVariablesTest, FilePathPieces)
{
    openDefault();
    const std::string path = expand("{path}");
    // Only the end of the path is compared here; the directory in front of it is checked through
    // "{dir}" below.
    EXPECT_EQ(path.substr(path.size() - std::string("document1.ai").size()), "document1.ai");
    EXPECT_EQ(expand("{filename}|{basename}|{ext}"), "document1.ai|document1|ai");
    EXPECT_EQ(expand("{dir}"), folder().string());
}

TEST_F(DynamicTextsVariablesTest, AFailedPathGivesUnknown)
{
    openDefault();
    // The five file variables all derive from the one path, so its failure makes each of them
    // "Unknown" instead of leaving some empty.
    host().failures().inject("AI Document Suite", "getDocumentFileSpecification",
                             sdk::kCantHappenError, host::FailureInjector::kAlways);
    EXPECT_EQ(expand("{path}|{dir}|{filename}|{basename}|{ext}"),
              "Unknown|Unknown|Unknown|Unknown|Unknown");
}

TEST_F(DynamicTextsVariablesTest, ACloudDocumentUsesItsLocation)
{
    json doc = documentOf(textArt("Title", 10, 700, 200, 40, "Hello", 12));
    doc["cloud"] = {{"location", "/Projects/Poster.ai"}};
    open(doc);
    // The pieces are cut from the cloud location and not from the document's file. The directory
    // loses its final slash: "/Projects/Poster.ai" gives "/Projects".
    EXPECT_EQ(expand("{path}|{filename}|{basename}|{ext}|{dir}"),
              "/Projects/Poster.ai|Poster.ai|Poster|ai|/Projects");
    // With the location unavailable the result is "Unknown"; there is no falling back to the path
    // of the file.
    host().failures().inject("AI Document Suite", "getCloudLocation", sdk::kCantHappenError,
                             host::FailureInjector::kAlways);
    EXPECT_EQ(expand("{path}|{dir}"), "Unknown|Unknown");
}

TEST_F(DynamicTextsVariablesTest, APathWithoutALeadingDelimiterHasNoDirectory)
{
    openDefault();
    asHostMessage([&] {
        // Declared before `impl`, so the replaced function is in place for the whole life of the
        // object and the host's table returns only after it.
        SuiteOverride<sdk::DocumentSuite> document(&sdk::SuitePointers::document);
        document.table().getDocumentFileSpecification = [](ai::FilePath *file) {
            *file = ai::FilePath::FromUTF8("Projects/Poster.ai");
            return sdk::kNoError;
        };
        DynamicTextsImpl impl;
        impl.init();
        // The directory is empty and not "Unknown": the path was read successfully, and there is
        // just no directory to take from it. The other pieces do not need a leading delimiter.
        EXPECT_EQ(utf8(impl.expandFormat(
                      ai::UnicodeString::FromUTF8("{path}|{dir}|{filename}|{basename}|{ext}"))),
                  "Projects/Poster.ai||Poster.ai|Poster|ai");
    });
}

TEST_F(DynamicTextsVariablesTest, AColourModelTheToolDoesNotKnowIsUnknown)
{
    openDefault();
    asHostMessage([&] {
        SuiteOverride<sdk::DocumentSuite> document(&sdk::SuitePointers::document);
        // The models 0, 1 and 2 are the ones the tool names, as the table of models further down
        // shows; 3 lies just outside. The profile is chosen by the model, so it becomes "Unknown"
        // along with it.
        document.table().getDocumentColorModel = [](std::int16_t *model) {
            *model = 3;
            return sdk::kNoError;
        };
        DynamicTextsImpl impl;
        impl.init();
        EXPECT_EQ(
            utf8(impl.expandFormat(ai::UnicodeString::FromUTF8("{color-model}|{color-profile}"))),
            "Unknown|Unknown");
    });
}

// The host names fonts by their full names. This machine's fonts are all TrueType: the host's
// answer is changed for two of them.
TEST_F(DynamicTextsVariablesTest, FontsOfEveryKindAreListedOnceEachAndSorted)
{
    std::vector<json> frames;
    // Six frames with four different fonts, two of them used twice and none in sorted order, so
    // both the sorting and the removal of repeats have something to do.
    const std::vector<std::string> fonts = {"NoSuchFont-Regular",   "LiberationSerif-Bold",
                                            "DejaVuSansMono",       "DejaVuSans",
                                            "LiberationSerif-Bold", "DejaVuSansMono"};
    json art = json::array();
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        std::string name = "T"; // appended: "T" + a temporary draws a false -Wrestrict (GCC 12)
        name += std::to_string(i);
        json text = textArt(name, 10, 700 - 50.0 * i, 200, 40, "Hello", 12);
        // textArt gives the story a character run, and only the font of that run is replaced.
        text["payload"]["data"]["story"]["chars"][0]["font"] = fonts[i];
        art.push_back(text);
    }
    open(documentOf(art));
    std::string listed;
    asHostMessage([&] {
        using Fonts = SuiteOverride<sdk::FontSuite>;
        Fonts font(&sdk::SuitePointers::font);
        font.table().getFontInfo = [](sdk::FontKey key, sdk::FontInfo *info) {
            // The host's table is called directly. Going through sdk::suites() would reach this
            // replacement again and never end.
            const sdk::ErrorCode error = Fonts::host().getFontInfo(key, info);
            // The buffer starts zeroed, so if no name is written the text is empty and matches
            // neither prefix.
            std::array<char, 256> name{};
            Fonts::host().getFontName(key, name.data(), static_cast<std::int32_t>(name.size()));
            const std::string text = name.data();
            // The full prefix with "Mono" matters: "DejaVu Sans Book" must not match, because it
            // keeps the host's own answer and is listed as TrueType. The two changed answers
            // become "(Bitmap)" and "(OTF)".
            if (text.rfind("DejaVu Sans Mono", 0) == 0)
                *info = {sdk::kUnknownFontTechnology, true, false};
            else if (text.rfind("Liberation Serif", 0) == 0)
                *info = {sdk::kUnknownFontTechnology, false, true};
            return error;
        };
        DynamicTextsImpl impl;
        impl.init();
        listed = utf8(impl.expandFormat(ai::UnicodeString::FromUTF8("{fonts-lines}")));
    });
    // Installed fonts appear under their full names. The missing one has only the name the text
    // gives it, and is sorted in with the others.
    EXPECT_EQ(listed, "DejaVu Sans Book (TrueType)\n"
                      "DejaVu Sans Mono Book (Bitmap)\n"
                      "Liberation Serif Bold (OTF)\n"
                      "NoSuchFont-Regular (not installed)");
}

TEST_F(DynamicTextsVariablesTest, LayersJoinWithTheirDelimiters)
{
    json doc = documentOf(textArt("Title", 10, 700, 200, 40, "Hello", 12));
    // Copied while the document has a single layer, then emptied, so the added layers differ in
    // their title and bring no further frames.
    json layer = doc["layers"][0];
    layer["art"] = json::array();
    doc["layers"][0]["title"] = "A";
    layer["title"] = "";
    doc["layers"].push_back(layer);
    layer["title"] = "C";
    doc["layers"].push_back(layer);
    open(doc);
    // The untitled layer in the middle keeps its place, which gives two delimiters in a row.
    EXPECT_EQ(expand("{layers-comma}"), "A, , C");
    EXPECT_EQ(expand("{layers-lines}"), "A\n\nC");
}

TEST_F(DynamicTextsVariablesTest, JoiningDropsLeadingEmptyItems)
{
    const auto u = [](const char *s) { return ai::UnicodeString::FromUTF8(s); };
    struct Case
    {
        std::vector<ai::UnicodeString> items;
        std::string expected;
    };
    // An empty item disappears while nothing has been written yet and keeps its delimiter
    // afterwards. So "", "", "B" gives "B", but "A", "", "" gives "A, , ". An untitled first layer
    // would therefore leave no trace in a list of layers.
    const std::vector<Case> cases = {
        {{}, ""},
        {{u("")}, ""},
        {{u(""), u(""), u("B")}, "B"},
        {{u("A"), u(""), u("")}, "A, , "},
        {{u("A"), u("B")}, "A, B"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf8(DynamicTexts::joinItems(c.items, u(", "))), c.expected);
}

TEST_F(DynamicTextsVariablesTest, ColorModelAndProfile)
{
    json doc = documentOf(textArt("Title", 10, 700, 200, 40, "Hello", 12));
    doc["colorModel"] = 1;
    open(doc);
    EXPECT_EQ(expand("{color-model}"), "RGB");
    EXPECT_NE(expand("{color-profile}"), "{color-profile}");
    // One failure is enough for both variables: the profile does not get its model from a second
    // attempt that would succeed.
    host().failures().inject("AI Document Suite", "getDocumentColorModel", sdk::kCantHappenError);
    EXPECT_EQ(expand("{color-model}|{color-profile}"), "Unknown|Unknown");
}

TEST_F(DynamicTextsVariablesTest, ColorModelsAndProfilesAsATable)
{
    struct Case
    {
        int model;
        json profiles;
        const char *expected;
    };
    // Each document carries all three profiles, so taking the one of another model would show as a
    // wrong letter. In the last row the matching profile has an empty name, which is reported as
    // "Unknown" instead of an empty text.
    const std::vector<Case> cases = {
        {0, {{"rgb", "R"}, {"cmyk", "C"}, {"gray", "G"}}, "Grayscale|G"},
        {1, {{"rgb", "R"}, {"cmyk", "C"}, {"gray", "G"}}, "RGB|R"},
        {2, {{"rgb", "R"}, {"cmyk", "C"}, {"gray", "G"}}, "CMYK|C"},
        {2, {{"rgb", "R"}, {"cmyk", ""}, {"gray", "G"}}, "CMYK|Unknown"},
    };
    for (const Case &c : cases) {
        json doc = documentOf(textArt("Title", 10, 700, 200, 40, "Hello", 12));
        doc["colorModel"] = c.model;
        doc["profiles"] = c.profiles;
        open(doc);
        EXPECT_EQ(expand("{color-model}|{color-profile}"), c.expected) << c.model;
    }
}

TEST_F(DynamicTextsVariablesTest, SpotInksFollowProcessInks)
{
    json box = pathArt("Box", {300, 300, 400, 200});
    box["style"] = {{"fillPaint", true},
                    {"fill", {{"kind", "custom"}, {"custom", "Gold"}, {"tint", 0}}},
                    {"strokePaint", false}};
    json doc = documentOf({textArt("Title", 10, 700, 200, 40, "Hello", 12), box});
    // The registration colour is defined in the document too but must not be counted. The total of
    // 5 is made up of the four process inks and "Gold".
    doc["customColors"] = json::array(
        {{{"name", "[Registration]"}, {"components", {1, 1, 1, 1}}, {"registration", true}},
         {{"name", "Gold"}, {"components", {0, 0.2, 0.8, 0.1}}, {"spot", true}}});
    open(doc);
    EXPECT_EQ(expand("{colors-count}|{spot-colors-count}|{process-colors-count}"), "5|1|4");
    // The spot inks come after the process inks, which appear in the order cyan, magenta, yellow,
    // black.
    EXPECT_EQ(expand("{colors-comma}"), "Cyan, Magenta, Yellow, Black, Gold");
    EXPECT_EQ(expand("{spot-colors-lines}|{process-colors-lines}"),
              "Gold|Cyan\nMagenta\nYellow\nBlack");
}

TEST_F(DynamicTextsVariablesTest, ColourBarsAddNoInks)
{
    json doc = documentOf(textArt("Title", 10, 700, 200, 40, "Hello", 12));
    doc["customColors"] = json::array(
        {{{"name", "[Registration]"}, {"components", {1, 1, 1, 1}}, {"registration", true}},
         {{"name", "Silver"}, {"components", {0, 0, 0, 0.3}}, {"spot", true}}});
    open(doc);
    // The bar is the only art that uses "Silver". Counting the inks with the bar included proves
    // that the colour is really there; otherwise the 0 expected at the end could just as well come
    // from a bar that was never drawn.
    asHostMessage([] {
        const sdk::ArtHandle group = ColorBar::createBarGroup(0);
        ColorBar::ColorBar bar(group, utils::documentColorSpace({}), true);
        ColorBar::Parameters p = bar.parameters();
        p.colors = ai::UnicodeString::FromUTF8("Black, Silver");
        p.symbol = ai::UnicodeString::FromUTF8("Color Bar");
        // The parameters are a changed copy, so they have to be handed back before rebuild() draws
        // the bar from them.
        bar.setParameters(p);
        bar.rebuild();
        // Counted with the bar, Silver is an ink.
        EXPECT_EQ(utils::filterInks(utils::getInks(utils::documentColorSpace({})), true).size(),
                  1u);
    });
    // By the plain count "Silver" would be a spot ink. The tool's variables leave the bar out, so
    // only the four process inks of the document remain.
    ASSERT_EQ(expand("{spot-colors-count}|{colors-comma}"), "0|Cyan, Magenta, Yellow, Black");
}

TEST_F(DynamicTextsVariablesTest, NoRasterisationWithoutColourVariables)
{
    openDefault();
    // One failing rasterisation: consumed only by the first expansion that needs the inks.
    host().failures().inject("AI Rasterize Suite", "rasterize", sdk::kCantHappenError);
    // None of these references needs the inks: "{colors}" is not a known name. The armed failure
    // is therefore still waiting afterwards.
    EXPECT_EQ(expand("{layers-comma} {os} {colors} {nothing}"),
              "Layer 1 Windows {colors} {nothing}");
    // Now the failure is met. Its message takes the place of the inks as a single entry, hence
    // "1"; the next object rasterises successfully and counts 4.
    EXPECT_EQ(expand("{colors-count}"), "1");
    EXPECT_EQ(expand("{colors-count}"), "4");
}

TEST_F(DynamicTextsVariablesTest, AMissingFontIsMarked)
{
    json text = textArt("Title", 10, 700, 200, 40, "Hello", 12);
    text["payload"]["data"]["story"]["chars"][0]["font"] = "NoSuchFont-Regular";
    // The second frame keeps the default font, so the list has two entries and must contain a line
    // break between them.
    open(documentOf({text, textArt("B", 10, 600, 200, 40, "World", 12)}));
    const std::string fonts = expand("{fonts-lines}");
    EXPECT_NE(fonts.find("NoSuchFont-Regular (not installed)"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("\n"), std::string::npos) << fonts;
}

TEST_F(DynamicTextsVariablesTest, InksOfACmykDocument)
{
    json doc = documentOf(textArt("Title", 10, 700, 200, 40, "Hello", 12));
    open(doc);
    const std::string count = expand("{colors-count}");
    // Without a spot colour all the inks are process inks, so the complete list and the process
    // list must agree in number and in text.
    EXPECT_EQ(count, expand("{process-colors-count}"));
    EXPECT_EQ(expand("{spot-colors-count}|{spot-colors-comma}"), "0|");
    EXPECT_EQ(expand("{colors-comma}"), expand("{process-colors-comma}"));
}

TEST_F(DynamicTextsVariablesTest, AFailedColourSpaceIsTheOnlyInkAndIsTriedAgain)
{
    openDefault();
    host().failures().inject("AI Rasterize Suite", "rasterize", sdk::kCantHappenError,
                             host::FailureInjector::kAlways);
    std::string failed, again;
    asHostMessage([&] {
        DynamicTextsImpl impl;
        impl.init();
        // The failure's text stands in for the inks and does not count as a spot ink, which gives
        // 1 and 0. The third reference shows the message itself.
        failed = utf8(impl.expandFormat(
            ai::UnicodeString::FromUTF8("{colors-count}|{spot-colors-count}|{colors-comma}")));
        // The failed result is kept like any other value. The values must be cleared, and not just
        // the failure, before the same object tries again.
        impl.clearValues();
        host().failures().clear();
        again = utf8(impl.expandFormat(ai::UnicodeString::FromUTF8("{colors-comma}")));
    });
    EXPECT_EQ(failed.rfind("1|0|Can't rasterize the document", 0), 0u) << failed;
    EXPECT_EQ(again, "Cyan, Magenta, Yellow, Black");
}

TEST_F(DynamicTextsVariablesTest, FontsAreListedOnceEach)
{
    open(documentOf({textArt("A", 10, 700, 200, 40, "Hello", 12),
                     textArt("B", 10, 600, 200, 40, "World", 12)}));
    const std::string fonts = expand("{fonts-comma}");
    EXPECT_FALSE(fonts.empty());
    // A list of one entry has no delimiter, so two frames with the same font must have been merged
    // into one.
    EXPECT_EQ(fonts.find(", "), std::string::npos) << fonts;
}

TEST_F(DynamicTextsVariablesTest, FormatEntriesAreWrittenReadAndCleared)
{
    openDefault();
    asHostMessage([] {
        DynamicTextsImpl impl;
        impl.init();
        const sdk::ArtHandle frame = impl.frames().at(0);
        EXPECT_FALSE(impl.readFormat(frame).dynamic);
        impl.setFormat(frame, ai::UnicodeString());
        // Being dynamic depends on the entry being there and not on what it holds: an empty format
        // still makes the frame dynamic.
        EXPECT_TRUE(impl.readFormat(frame).dynamic);
        EXPECT_TRUE(impl.readFormat(frame).format.empty());
        impl.setFormat(frame, ai::UnicodeString::FromUTF8("{date} ✓"));
        EXPECT_EQ(utf8(impl.readFormat(frame).format), "{date} ✓");
        impl.clearFormat(frame);
        EXPECT_FALSE(impl.readFormat(frame).dynamic);
        // Clearing a frame that has no entry is allowed and must not throw.
        impl.clearFormat(frame);
        EXPECT_FALSE(impl.readFormat(impl.frames().at(1)).dynamic);
    });
}

TEST_F(DynamicTextsVariablesTest, DictionaryFailuresThrowTheirTexts)
{
    openDefault();
    struct Case
    {
        const char *suite;
        const char *call;
        bool set;
        const char *text;
    };
    const std::vector<Case> cases = {
        {"AI Art Suite", "getDictionary", true, "Can't get the dictionary of element"},
        {"AI Dictionary Suite", "setUnicodeEntry", true, "Can't change the element of dictionary"},
        {"AI Art Suite", "getDictionary", false, "Can't get the dictionary of element"},
        {"AI Dictionary Suite", "deleteEntry", false, "Can't delete dictionary element"},
    };
    for (const Case &c : cases) {
        asHostMessage([&] {
            DynamicTextsImpl impl;
            impl.init();
            const sdk::ArtHandle frame = impl.frames().at(0);
            // An entry is written before the failure is armed, so the delete has something to
            // remove and the last check has an old format to find.
            impl.setFormat(frame, ai::UnicodeString::FromUTF8("{date}"));
            host().failures().inject(c.suite, c.call, sdk::kCantHappenError);
            try {
                if (c.set)
                    impl.setFormat(frame, ai::UnicodeString::FromUTF8("x"));
                else
                    impl.clearFormat(frame);
                // Reached only if the call returned normally. Without this line a missing
                // exception would pass unnoticed.
                ADD_FAILURE() << c.call << " did not throw";
            } catch (const Exception &error) {
                EXPECT_EQ(std::string(error.what()).rfind(c.text, 0), 0u) << error.what();
                // The exception carries the host's error code besides its text, so a caller can
                // still tell which error it was.
                EXPECT_EQ(error.code(), sdk::kCantHappenError);
            }
            host().failures().clear();
            // The failed call must leave the earlier entry in place, whether it was meant to
            // replace it or to delete it.
            EXPECT_FALSE(impl.readFormat(frame).format.empty());
        });
    }
}

TEST_F(DynamicTextsVariablesTest, AFailedReadIsStatic)
{
    openDefault();
    asHostMessage([&] {
        DynamicTextsImpl impl;
        impl.init();
        const sdk::ArtHandle frame = impl.frames().at(0);
        impl.setFormat(frame, ai::UnicodeString::FromUTF8("{date}"));
        host().failures().inject("AI Dictionary Suite", "getUnicodeEntry", sdk::kCantHappenError);
        // A failed read is reported as a static frame and not as an exception, so a refresh passes
        // over such a frame. The entry itself is untouched: the next read finds it again.
        EXPECT_FALSE(impl.readFormat(frame).dynamic);
        host().failures().clear();
        EXPECT_TRUE(impl.readFormat(frame).dynamic);
    });
}

} // namespace
