// A request cut short, for every tool in the stand-in host: the plug-in build loaded, a sample
// document, the tool's menu command, and the scripted application sending the dialog's first
// requests, then only the first bytes of a request that carries the user's input, then the
// commit. The cut request ends the run as an envelope without a request: nothing of it is acted
// on, the run is rolled back, and the document and its undo history stay as they were.

#include "PluginHostTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct CutCase
{
    const char *tool;
    const char *sample;   // in host/samples
    const char *selected; // the layer to select first; null for none
    const char *menu;
    std::vector<std::string> first; // whole requests, in text format
    std::string cut;                // the request sent cut, in text format
    std::size_t bytes;              // how many of its bytes are sent
    std::vector<std::string> last;  // whole requests after it
};

void PrintTo(const CutCase &c, std::ostream *out)
{
    *out << c.tool;
}

std::string request(const std::string &text)
{
    return "request request { " + text + " }";
}

const CutCase cases[] = {
    // Missing bytes must not read as zeros: the format would keep "{fi" and seven NULs.
    {"DynamicTexts",
     "title-block.ai",
     nullptr,
     "Dynamic Texts...",
     {request("dynamicTextInformation {}")},
     R"(request { dynamicTextSetText { index: 0 dynamic: true format: "{filename}" } })",
     13,
     {request("dynamicTextDone { commit: true }")}},
    {"SelectionToArtboards",
     "texts-and-shapes.ai",
     "Shapes",
     "Convert Selection to Artboards...",
     {},
     "request { sel2artboardsParams { nameAfterElement: true removeOldArtboards: true "
     "groupOverlappingElements: false paddingLeft: 5 paddingTop: 5 paddingRight: 5 "
     "paddingBottom: 5 } }",
     40,
     {request("sel2artboardsDone { commit: true }")}},
    {"MergeTexts",
     "texts-and-shapes.ai",
     "Texts",
     "Merge Texts...",
     {},
     R"(request { mergeSetParams { hdelimiter: " + " vdelimiter: " / " resetStyles: true } })",
     12,
     {request("mergeDone { commit: true }")}},
    // Missing indices must not read as row 0.
    {"SelectByName",
     "names-and-layers.ai",
     nullptr,
     "Select By Name...",
     {request("selectGetNames {}")},
     "request { selectSetSelection { indices: 2 indices: 3 } }",
     7,
     {}},
    {"RenameEverything",
     "untidy-layers.ai",
     nullptr,
     "Rename Everything...",
     {request("renameGetNames {}")},
     R"(request { renameSetNames { option: 9 names: "Back" names: "Logo" names: "Logo 2" names: "Head" } })",
     20,
     {}},
    {"ConicalLabel",
     "cup-label.ai",
     "Label",
     "Make From Selection...",
     {request("conicalLabelInfo {}")},
     "request { conicalLabelParams { diameterTop: 120 diameterBottom: 100 alignment: Middle } }",
     16,
     {request("conicalLabelDone { accept: true }")}},
    {"ColorBar",
     "color-bars.ai",
     nullptr,
     "Create Simple Color Bar",
     {request("colorBarInformation {}")},
     R"(request { colorBarSetParameters { parameters { symbol: "Color Bar" corner: 1 )"
     R"(columnsFirst: true rows: 0 columns: 3 hstep: 0 vstep: 0 repeats: 2 colors: "" } } })",
     30,
     {request("colorBarDone { commit: true }")}},
    {"CollectResources",
     "collect-poster.ai",
     nullptr,
     "Collect Resources...",
     {request("collectGetData {}")},
     R"(request { collectProcess { files: "collect-poster.ai" } })",
     10,
     {}},
};

class CutRequests : public PluginHostTest, public testing::WithParamInterface<CutCase>
{};

TEST_P(CutRequests, EndTheRunAndChangeNothing)
{
    const CutCase &c = GetParam();
    loadBuild();
    // A copy of the samples, so that nothing a tool writes lands in the source tree.
    fs::copy(QUILLSET_SAMPLES_DIR, folder() / "samples", fs::copy_options::recursive);
    const std::string opened = run("open \"" + (folder() / "samples" / c.sample).string() + "\"");
    ASSERT_NE(opened.find("opened"), std::string::npos) << opened;
    if (c.selected != nullptr)
        select(c.selected);
    const json before = dump();
    const std::string historyBefore = history();

    std::vector<std::string> script = c.first;
    script.push_back("cut " + std::to_string(c.bytes) + " " + c.cut);
    script.insert(script.end(), c.last.begin(), c.last.end());
    const std::vector<std::string> record = invoke(c.menu, script);

    // The first requests are answered; the cut one and those after it are not.
    std::size_t answered = 0;
    for (const std::string &line : replies(record))
        answered += line.rfind("reply ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(answered, c.first.size()) << testing::PrintToString(record);
    EXPECT_EQ(alerts(), std::vector<std::string>{"Error running Quillset plugin\n\nReceived "
                                                 "Bottle has no request."});
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, CutRequests, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<CutCase> &info) {
                             return std::string(info.param.tool);
                         });

} // namespace
