// Dynamic Texts end to end: the plug-in build loaded into the stand-in host, the "Dynamic
// Texts..." command, and the scripted application sending the dialog's requests over the real
// socket. Each test runs in a process of its own (one plug-in per process).

#include "PluginHostTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const std::string kFormatKey = "com.tessel.quillset.dynamic-text-format";
const std::string kNoFrames = "No text elements found.\n\nDynamic Texts plugin needs at least one "
                              "text element to work.";

std::string quoted(const std::string &text)
{
    return json(text).dump(); // JSON string escapes are valid text-format escapes here
}

std::string information()
{
    return "request request { dynamicTextInformation { } }";
}

std::string preview(const std::string &format)
{
    return "request request { dynamicTextPreview { format: " + quoted(format) + " } }";
}

std::string setText(int index, bool dynamic, const std::string &format)
{
    return "request request { dynamicTextSetText { index: " + std::to_string(index) +
           " dynamic: " + (dynamic ? "true" : "false") + " format: " + quoted(format) + " } }";
}

std::string done(bool commit)
{
    return std::string("request request { dynamicTextDone { commit: ") +
           (commit ? "true" : "false") + " } }";
}

json dynamicText(const std::string &name, double top, const std::string &text,
                 const std::string &format)
{
    json art = PluginHostTest::textArt(name, 10, top, 300, 40, text, 12);
    art["dictionary"] = {{kFormatKey, {{"type", "unicode"}, {"value", format}}}};
    return art;
}

class DynamicTextsRunTest : public PluginHostTest
{
protected:
    std::vector<std::string> dynamicTexts(const std::vector<std::string> &script)
    {
        return invoke("Dynamic Texts...", script);
    }

    // The text of the frame named `name` on the first layer.
    std::string text(const std::string &name)
    {
        const json doc = dump();
        for (const json &art : doc.at("layers").at(0).at("art"))
            if (art.value("name", "") == name)
                return art.at("payload").at("data").at("story").at("text");
        return "<no frame " + name + ">";
    }

    // The text of a reply line after "reply ".
    static bool contains(const std::string &line, const std::string &part)
    {
        return line.find(part) != std::string::npos;
    }
};

TEST_F(DynamicTextsRunTest, ACommitKeepsTheSetsAsOneUndoStep)
{
    loadBuild();
    open(documentOf({textArt("Title", 10, 700, 300, 40, "Hello", 12),
                     textArt("Other", 10, 600, 300, 40, "World", 12)}),
         {"Title"});
    const auto record = dynamicTexts({information(), setText(1, true, "{filename}"), done(true)});
    const auto answers = replies(record);
    ASSERT_EQ(answers.size(), 3u) << testing::PrintToString(record);
    EXPECT_TRUE(contains(answers[0], R"(name: "Title" content: "Hello" selected: true)"))
        << answers[0];
    EXPECT_TRUE(contains(answers[0], R"(vars { name: "time" group: "System")")) << answers[0];
    EXPECT_TRUE(contains(answers[1], R"(content: "document1.ai")")) << answers[1];
    EXPECT_TRUE(contains(answers[1], R"(dynamic: true format: "{filename}")")) << answers[1];
    EXPECT_EQ(answers[2], "reply response { dynamicTextDone { } }");
    EXPECT_EQ(record.back(), "ended close");

    EXPECT_EQ(text("Other"), "document1.ai");
    EXPECT_EQ(text("Title"), "Hello");
    EXPECT_EQ(history(), "undo \"Undo Dynamic Texts Setup\"\n");
    EXPECT_TRUE(alerts().empty());
    run("undo");
    EXPECT_EQ(text("Other"), "World") << "one undo step takes the run back";
}

// The preview reads the clock; the set frame shows the value cached then; the commit rewrites
// every dynamic frame, the untouched one too, with the time of the commit.
TEST_F(DynamicTextsRunTest, ACommitAfterAPreviewShowsTheTimeOfTheCommit)
{
    loadBuild();
    open(documentOf({textArt("Set", 10, 700, 300, 40, "set me", 12),
                     dynamicText("Untouched", 600, "old", "at {time}")}));
    host().facts().tickSeconds = 60;
    const auto record = dynamicTexts({preview("{time}"), setText(0, true, "{time}"), done(true)});
    const auto answers = replies(record);
    ASSERT_EQ(answers.size(), 3u) << testing::PrintToString(record);
    EXPECT_TRUE(contains(answers[0], R"(content: "03:04:05")")) << answers[0];
    EXPECT_TRUE(contains(answers[1], R"(content: "03:04:05")")) << answers[1];
    const std::string committed = text("Set");
    EXPECT_GT(committed, "03:04:05") << "the time of the commit, read after the preview";
    EXPECT_EQ(text("Untouched"), "at " + committed);
}

// The commit's rewrite of every dynamic frame fails halfway (the first frame rewritten, the
// second emptied and its insertion refused): the failure's alert is shown and nothing of the run
// is kept, neither the set nor the half-done rewrite.
TEST_F(DynamicTextsRunTest, ACommitWhoseRewriteFailsHalfwayKeepsNothing)
{
    loadBuild();
    open(documentOf({textArt("Set", 10, 700, 300, 40, "set me", 12),
                     dynamicText("Untouched", 600, "old", "{ext}")}));
    const std::string before = run("dump");
    const std::string historyBefore = history();
    // The set inserts once, the commit's rewrite then inserts into "Set" and "Untouched".
    host().failures().inject("ATE TextRange Suite", "insertTextAfter", sdk::kCantHappenError, 1, 2);
    const auto record = dynamicTexts({setText(0, true, "{filename}"), done(true)});
    const auto answers = replies(record);
    ASSERT_EQ(answers.size(), 2u) << testing::PrintToString(record);
    EXPECT_TRUE(contains(answers[0], R"(content: "document1.ai")")) << answers[0];
    EXPECT_EQ(run("dump"), before);
    EXPECT_EQ(history(), historyBefore);
    EXPECT_EQ(alerts(), std::vector<std::string>{"host error 'CANT'"});
}

TEST_F(DynamicTextsRunTest, ACancelAfterSeveralSetsLeavesTheDocumentAsItWas)
{
    loadBuild();
    open(documentOf({textArt("A", 10, 700, 300, 40, "alpha", 12),
                     dynamicText("B", 600, "beta", "{ext}"),
                     textArt("C", 10, 500, 300, 40, "gamma", 12)}));
    const std::string before = run("dump");
    const std::string historyBefore = history();
    const auto record =
        dynamicTexts({setText(0, true, "{date}"), setText(1, false, ""), setText(2, true, ""),
                      setText(1, true, "{basename}"), done(false)});
    EXPECT_EQ(replies(record).size(), 5u);
    EXPECT_EQ(run("dump"), before);
    EXPECT_EQ(history(), historyBefore);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(DynamicTextsRunTest, WithoutATextFrameTheAlertIsShownAndNoDialogOpens)
{
    loadBuild();
    open(documentOf({pathArt("Box", {0, 100, 50, 0})}));
    const std::string out = run("invoke \"Dynamic Texts...\"");
    EXPECT_NE(out.find("invoked"), std::string::npos) << out;
    EXPECT_EQ(alerts(), std::vector<std::string>{kNoFrames});
    EXPECT_FALSE(std::filesystem::exists(folder() / "Plug-ins" / "Quillset.app" / "Contents" /
                                         "MacOS" / "record.txt"))
        << "the application was not started";
}

// The builds from 25 on take a cloud document's path from its location; older builds always
// take the document's file.
class CloudPathTest : public DynamicTextsRunTest, public testing::WithParamInterface<int>
{};

TEST_P(CloudPathTest, ACloudDocumentsPathDependsOnTheBuild)
{
    loadBuild(GetParam());
    json doc = documentOf(textArt("A", 10, 700, 300, 40, "alpha", 12));
    doc["cloud"] = {{"location", "/Projects/Poster.ai"}};
    open(doc);
    const auto answers = replies(dynamicTexts({preview("{path}|{dir}"), done(false)}));
    ASSERT_FALSE(answers.empty());
    const std::string expected =
        GetParam() >= 25 ? "/Projects/Poster.ai|/Projects"
                         : (folder() / "document1.ai").string() + "|" + folder().string();
    EXPECT_TRUE(contains(answers[0], "content: " + quoted(expected))) << answers[0];
}

INSTANTIATE_TEST_SUITE_P(Builds, CloudPathTest, testing::Values(30, 25, 24));

} // namespace
