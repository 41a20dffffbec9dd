// Merge Texts end to end: the plug-in build loaded into the stand-in host, a document with text
// frames, the "Merge Texts..." command, and the scripted application sending the dialog's
// requests over the real socket. Each test runs in a process of its own (one plug-in per
// process).

#include "ScriptedApp.h"
#include "TempFolder.h"

#include "host/core/Host.h"
#include "host/core/Modules.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string tooFew = "At least two text elements are needed to merge them";

struct Frame
{
    std::string name;
    double left;
    double top;
    double width;
    double height;
    std::string text;
    double size = 0; // a local font size, 0 for none
};

json frameArt(const Frame &f)
{
    const double right = f.left + f.width;
    const double bottom = f.top - f.height;
    json story{{"text", f.text}};
    if (f.size > 0)
        story["chars"] = json::array({{{"length", f.text.size() + 1}, {"size", f.size}}});
    return {{"type", 12},
            {"name", f.name},
            {"closed", true},
            {"segments", json::array({{{"p", {f.left, f.top}}},
                                      {{"p", {right, f.top}}},
                                      {{"p", {right, bottom}}},
                                      {{"p", {f.left, bottom}}}})},
            {"payload",
             {{"kind", "text-frame"},
              {"data",
               {{"kind", "area"}, {"area", {f.left, f.top, right, bottom}}, {"story", story}}}}}};
}

json pathArt(const std::string &name)
{
    return {
        {"type", 2},
        {"name", name},
        {"closed", true},
        {"segments", json::array({{{"p", {300, 300}}}, {{"p", {400, 300}}}, {{"p", {400, 200}}}})}};
}

std::string setParams(const std::string &h, const std::string &v, bool reset)
{
    json escaped_h = h, escaped_v = v; // JSON string escapes are valid text-format escapes here
    return "request request { mergeSetParams { hdelimiter: " + escaped_h.dump() +
           " vdelimiter: " + escaped_v.dump() + " resetStyles: " + (reset ? "true" : "false") +
           " } }";
}

std::string done(bool commit)
{
    return std::string("request request { mergeDone { commit: ") + (commit ? "true" : "false") +
           " } }";
}

class MergeTextsRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("TMPDIR", temp.path().c_str(), 1);
        const fs::path plugins = temp.path() / "Plug-ins";
        fs::create_directories(plugins);
        plugin = plugins / "quillset-2026.aip";
        fs::copy_file(fs::path(QUILLSET_EXTENSIONS_DIR) / "quillset-2026.aip", plugin);
        app = std::make_unique<ScriptedApp>(plugins / "Quillset.app", QUILLSET_SCRIPTED_APP);

        host::HostOptions options;
        options.major = 30;
        options.out = &hostOutput;
        host = std::make_unique<host::Host>(options);
        host::installModules(*host);
        ASSERT_EQ(host->loadPlugin(plugin), sdk::kNoError) << hostOutput.str();
    }
    void TearDown() override
    {
        host.reset();
        unsetenv("TMPDIR");
    }

    // Runs one host command and returns what it printed.
    std::string run(const std::string &line)
    {
        std::ostringstream out;
        host->commands().run(*host, line, out);
        return out.str();
    }

    void open(const std::vector<json> &art)
    {
        const json document = {
            {"format", "quillset-document"},
            {"version", 1},
            {"colorModel", 2},
            {"rulerUnits", 3},
            {"activeArtboard", 0},
            {"artboards", json::array({{{"name", "Page"}, {"position", {0, 792, 612, 0}}}})},
            {"currentLayer", 0},
            {"layers",
             json::array(
                 {{{"title", "Texts"}, {"visible", true}, {"locked", false}, {"art", art}}})}};
        const fs::path file = temp.path() / ("document" + std::to_string(++documents) + ".ai");
        std::ofstream(file) << document.dump(1);
        const std::string opened = run("open \"" + file.string() + "\"");
        ASSERT_NE(opened.find("opened"), std::string::npos) << opened;
    }

    void openFrames(const std::vector<Frame> &frames)
    {
        std::vector<json> art;
        for (const Frame &f : frames)
            art.push_back(frameArt(f));
        open(art);
        for (const Frame &f : frames)
            select(f.name);
    }

    void select(const std::string &name)
    {
        const std::string out = run("select \"" + name + "\"");
        ASSERT_NE(out.find("selected"), std::string::npos) << out;
    }

    // Invokes the command with the application's script; returns what the application recorded.
    std::vector<std::string> merge(const std::vector<std::string> &script)
    {
        std::string text;
        for (const std::string &line : script)
            text += line + "\n";
        app->setScript(text);
        const std::string out = run("invoke \"Merge Texts...\"");
        EXPECT_NE(out.find("invoked"), std::string::npos) << out << hostOutput.str();
        return app->record();
    }

    json document() { return json::parse(run("dump")); }

    // The text frames of the first layer, from the bottom up: name and story.
    std::vector<std::pair<std::string, json>> textFrames()
    {
        std::vector<std::pair<std::string, json>> frames;
        const json doc = document();
        for (const json &art : doc.at("layers").at(0).at("art"))
            if (art.at("type") == 12)
                frames.emplace_back(art.value("name", ""),
                                    art.at("payload").at("data").at("story"));
        return frames;
    }

    std::vector<std::string> replies(const std::vector<std::string> &record)
    {
        std::vector<std::string> result;
        for (const std::string &line : record)
            if (line.rfind("reply ", 0) == 0 || line == "empty")
                result.push_back(line);
        return result;
    }

    std::vector<std::string> alerts() const
    {
        std::vector<std::string> texts;
        for (const auto &alert : host->alerts().all())
            texts.push_back(alert.text);
        return texts;
    }

    TempFolder temp;
    fs::path plugin;
    std::unique_ptr<ScriptedApp> app;
    std::ostringstream hostOutput;
    std::unique_ptr<host::Host> host;
    int documents = 0;
};

const std::string setParamsReply = "reply response { mergeSetParams { } }";
const std::string doneReply = "reply response { mergeDone { } }";

// The merged frame is the one text frame without a name after a committed merge.
std::string mergedText(const std::vector<std::pair<std::string, json>> &frames)
{
    for (const auto &[name, story] : frames)
        if (name.empty())
            return story.at("text");
    return "<no merged frame>";
}

TEST_F(MergeTextsRunTest, OneRowJoinedWithASpaceAndCommitted)
{
    openFrames({{"Right", 200, 700, 120, 30, "world"}, {"Left", 50, 700, 120, 30, "Hello"}});
    const auto record = merge({setParams(" ", "\n", false), done(true)});
    EXPECT_EQ(replies(record), (std::vector<std::string>{setParamsReply, doneReply}));
    EXPECT_EQ(record.back(), "ended close");

    const auto frames = textFrames();
    ASSERT_EQ(frames.size(), 1u) << "the sources are deleted";
    EXPECT_EQ(mergedText(frames), "Hello world");
    EXPECT_NE(run("history").find("undo \"Undo Merge Texts\""), std::string::npos)
        << run("history");
    EXPECT_TRUE(alerts().empty());
}

TEST_F(MergeTextsRunTest, GridKeepsRowsAndColumns)
{
    openFrames({{"BR", 200, 600, 120, 30, "d"},
                {"TL", 50, 700, 120, 30, "a"},
                {"BL", 50, 600, 120, 30, "c"},
                {"TR", 200, 700, 120, 30, "b"}});
    merge({setParams(" | ", " / ", false), done(true)});
    EXPECT_EQ(mergedText(textFrames()), "a | b / c | d");
}

TEST_F(MergeTextsRunTest, CentresExactlyHalfAHeightApartMakeTwoRows)
{
    openFrames({{"Lower", 50, 690, 120, 20, "lower"}, {"Upper", 200, 700, 120, 20, "upper"}});
    merge({setParams(" ", "/", false), done(true)});
    EXPECT_EQ(mergedText(textFrames()), "upper/lower");
}

TEST_F(MergeTextsRunTest, CentresALittleCloserShareARow)
{
    openFrames({{"Lower", 50, 690.5, 120, 20, "lower"}, {"Upper", 200, 700, 120, 20, "upper"}});
    merge({setParams(" ", "/", false), done(true)});
    EXPECT_EQ(mergedText(textFrames()), "lower upper");
}

TEST_F(MergeTextsRunTest, EmptyFirstFrameGetsNoDelimiter)
{
    openFrames({{"A", 50, 700, 120, 30, ""},
                {"B", 200, 700, 120, 30, "b"},
                {"C", 350, 700, 120, 30, "c"}});
    merge({setParams("+", "/", false), done(true)});
    EXPECT_EQ(mergedText(textFrames()), "b+c");
}

// Each frame shares a row with its neighbours only: the pairwise order goes round in a circle.
TEST_F(MergeTextsRunTest, StaggeredFramesAreEachMergedOnce)
{
    openFrames({{"One", 350, 703, 100, 6, "one"},
                {"Two", 250, 701, 100, 6, "two"},
                {"Three", 150, 699, 100, 6, "three"},
                {"Four", 50, 697, 100, 6, "four"}});
    merge({setParams(" ", "/", false), done(true)});
    EXPECT_EQ(mergedText(textFrames()), "two one/four three");
}

TEST_F(MergeTextsRunTest, APathInTheSelectionIsRefusedBeforeTheDialog)
{
    open({frameArt({"Text", 50, 700, 120, 30, "text"}), pathArt("Box")});
    select("Text");
    select("Box");
    const json before = document();
    const std::string out = run("invoke \"Merge Texts...\"");
    EXPECT_NE(out.find("invoked"), std::string::npos) << out;
    EXPECT_EQ(alerts(), std::vector<std::string>{tooFew});
    EXPECT_EQ(document(), before);
}

TEST_F(MergeTextsRunTest, ResetStylesDropsTheLocalStyles)
{
    openFrames({{"A", 50, 700, 120, 30, "big", 30}, {"B", 200, 700, 120, 30, "small", 8}});
    merge({setParams(" ", "\n", true), done(true)});
    const auto frames = textFrames();
    ASSERT_EQ(frames.size(), 1u);
    const json &story = frames[0].second;
    EXPECT_EQ(story.at("text"), "big small");
    for (const json &run : story.at("chars"))
        EXPECT_FALSE(run.contains("size")) << story.dump();
}

TEST_F(MergeTextsRunTest, ResetStylesOffAgainRestoresThem)
{
    openFrames({{"A", 50, 700, 120, 30, "big", 30}, {"B", 200, 700, 120, 30, "small", 8}});
    merge({setParams(" ", "\n", true), setParams(" ", "\n", false), done(true)});
    const auto frames = textFrames();
    ASSERT_EQ(frames.size(), 1u);
    const json &story = frames[0].second;
    EXPECT_EQ(story.at("text"), "big small");
    std::vector<double> sizes;
    for (const json &run : story.at("chars"))
        for (int i = 0; i < run.at("length"); ++i)
            sizes.push_back(run.value("size", 0.0));
    ASSERT_GE(sizes.size(), 9u) << story.dump();
    EXPECT_EQ(sizes[0], 30);
    EXPECT_EQ(sizes[2], 30);
    EXPECT_EQ(sizes[4], 8);
    EXPECT_EQ(sizes[8], 8);
}

TEST_F(MergeTextsRunTest, CancelAfterSeveralChangesRestoresTheDocumentExactly)
{
    openFrames({{"A", 50, 700, 120, 30, "a", 12},
                {"B", 200, 700, 120, 30, "b"},
                {"C", 50, 600, 120, 30, "c"}});
    const json before = document();
    const std::string historyBefore = run("history");
    const auto record = merge({setParams(" ", "\n", false), setParams(", ", " / ", true),
                               setParams("", "", false), done(false)});
    EXPECT_EQ(replies(record), (std::vector<std::string>{setParamsReply, setParamsReply,
                                                         setParamsReply, doneReply}));
    EXPECT_EQ(document(), before);
    EXPECT_EQ(run("history"), historyBefore);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(MergeTextsRunTest, ApplicationClosingWithoutDoneRollsBack)
{
    openFrames({{"A", 50, 700, 120, 30, "a"}, {"B", 200, 700, 120, 30, "b"}});
    const json before = document();
    merge({setParams(" ", "\n", false), "end disconnect"});
    EXPECT_EQ(document(), before);
}

TEST_F(MergeTextsRunTest, AFailingTextCreationIsTheReplysErrorAndTheRunGoesOn)
{
    openFrames({{"A", 50, 700, 120, 30, "a"}, {"B", 200, 700, 120, 30, "b"}});
    host->failures().inject("AI Text Frame Suite", "newAreaText", sdk::kCantHappenError, 1);
    const auto record =
        merge({setParams(" ", "\n", false), setParams("-", "\n", false), done(true)});
    EXPECT_EQ(replies(record),
              (std::vector<std::string>{
                  "reply response { mergeSetParams { error: \"Error creating new text object "
                  "\\'CANT\\' (0x43414e54)\" } }",
                  setParamsReply, doneReply}));
    EXPECT_EQ(mergedText(textFrames()), "a-b");
    EXPECT_TRUE(alerts().empty());
}

} // namespace
