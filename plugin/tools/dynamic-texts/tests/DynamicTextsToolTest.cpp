// The Dynamic Texts tool with its code linked into this program, against the stand-in host: the
// silent update of every dynamic frame, the dialog's requests served by the tool's request
// handler, and how much each asks of the host.
#include "plugin/tools/dynamic-texts/Communicator.h"
#include "plugin/tools/dynamic-texts/DynamicTexts.h"
#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"

#include "PluginHostTest.h"
#include "host/model/Document.h"
#include "host/suites/DocumentModule.h"
#include "sdk/Plugin.h"

#include <google/protobuf/text_format.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using DynamicTexts::DynamicTextsImpl;
using nlohmann::json;

// The key is the tool's own constant, so the entries these fixtures write are the ones the tool
// looks up.
const std::string kFormatKey = DynamicTexts::kFormatKeyName;

// A text frame carrying the format entry (a font size only for an ASCII text: the literal's
// character run counts bytes).
json dynamicText(const std::string &name, double top, const std::string &text,
                 const std::string &format, double fontSize = 12)
{
    json art = PluginHostTest::textArt(name, 10, top, 300, 40, text, fontSize);
    // The frame's text and its format are independent here: a frame can hold "old" beside the
    // format "{ext}", and that stale text is what a refresh has to replace.
    art["dictionary"] = {{kFormatKey, {{"type", "unicode"}, {"value", format}}}};
    return art;
}

// The art named `name` anywhere in a dumped document, or null.
const json *findArt(const json &node, const std::string &name)
{
    // A match needs a "type" as well as the name. The search goes depth first, so of two arts with
    // one name the earlier in the walk is returned. The pointer leads into `node`, which the
    // caller must keep alive while using it.
    if (node.is_object() && node.value("name", "") == name && node.contains("type"))
        return &node;
    for (const char *children : {"layers", "art", "children"}) {
        // A document is entered through "layers", a layer through "art" and a group through
        // "children". The same loop serves all three levels because a key that is absent is
        // skipped.
        if (!node.is_object() || !node.contains(children))
            continue;
        for (const json &child : node.at(children))
            if (const json *found = findArt(child, name))
                return found;
    }
    return nullptr;
}

// An envelope in text format, serialized as it is (required fields may be missing).
std::string envelope(const std::string &text)
{
    protocol::Bottle bottle;
    google::protobuf::TextFormat::Parser parser;
    // Partial messages are allowed both here and in the serialization below, so a request such as
    // a set without its index reaches the handler instead of failing in the test's own code.
    parser.AllowPartialMessage(true);
    EXPECT_TRUE(parser.ParseFromString(text, &bottle)) << text;
    return bottle.SerializePartialAsString();
}

// The handler's reply, or the text of what it threw as "throws ...".
struct Outcome
{
    // Both members start empty. After a throw `reply` keeps its defaults and `thrown` holds the
    // bare what() text; an empty `thrown` means the handler returned normally.
    protocol::Bottle reply;
    std::string thrown;
};

// Turns an exception into data, so one table of requests can hold those that are answered and
// those that end the run with an error.
Outcome handle(RequestDispatcher &handler, const std::string &request)
{
    Outcome outcome;
    try {
        outcome.reply.ParsePartialFromString(handler.handleRequest(request));
    } catch (const std::exception &e) {
        outcome.thrown = e.what();
    }
    return outcome;
}

// The fixture links the plug-in's entry point into the test process, so a test can use the tool's
// classes directly. Such calls go through asHostMessage, which puts them inside a message from the
// host.
class DynamicTextsToolTest : public PluginHostTest
{
protected:
    void SetUp() override { startLinked(&PluginMain); }

    static host::model::Document &document()
    {
        // This is the host's live model and not a dump. Tests use it to ask whether text reflow is
        // still suspended. It dereferences the current document, so one must be open.
        return *host::DocumentModule::installed()->documents().documents().current();
    }

    // The story of the frame named `name` in the current document.
    json story(const std::string &name)
    {
        const json doc = dump();
        const json *art = findArt(doc, name);
        if (!art)
            return json::object();
        return art->at("payload").at("data").at("story");
    }
    std::string text(const std::string &name) { return story(name).value("text", "<none>"); }

    // The refresh as the automatic refresh runs it: a silent undo context.
    void refresh()
    {
        asHostMessage([] {
            // Both settings are made in the same host message as the update and before it, so that
            // the changes of the update fall under the silent context.
            sdk::suites().undo->setUndoContextKind(1);
            sdk::suites().undo->setSilent(true);
            DynamicTexts::updateAll();
        });
    }

    // One run of the tool's request handler on the current document: `requests` are envelopes
    // in text format, their outcomes come back in order; `commit` ends the run committed.
    std::vector<Outcome> runRequests(const std::vector<std::string> &requests, bool commit = true)
    {
        std::vector<Outcome> outcomes;
        asHostMessage([&] {
            // All the requests of a run share one object, and with it the list of frames that the
            // indices refer to and the values already computed. It is declared before the
            // communicator, which holds a pointer to it and is therefore destroyed first.
            DynamicTextsImpl impl;
            impl.init();
            DynamicTexts::Communicator communicator(&impl);
            for (const std::string &request : requests)
                outcomes.push_back(handle(communicator, envelope(request)));
            // The decision is made after the last request and while `impl` still exists. Without
            // it the object goes undecided, and what the sets changed is rolled back.
            if (commit)
                impl.runEnd().decide(true);
        });
        return outcomes;
    }

    int calls(const char *suite, const char *function)
    {
        return host().suites().calls(suite, function);
    }
};

std::string setText(int index, bool dynamic, const std::string &format)
{
    // Going through json also escapes what would end the literal early: the format a"b is sent as
    // "a\"b". UTF-8 text such as "Größe" passes through unchanged.
    json quoted = format; // JSON string escapes are valid text-format escapes here
    return "request { dynamicTextSetText { index: " + std::to_string(index) +
           " dynamic: " + (dynamic ? "true" : "false") + " format: " + quoted.dump() + " } }";
}

std::string preview(const std::string &format)
{
    json quoted = format;
    return "request { dynamicTextPreview { format: " + quoted.dump() + " } }";
}

// ---- the silent update

TEST_F(DynamicTextsToolTest, UpdateAllRewritesTheDynamicFramesOnly)
{
    // "Plain" contains a reference but has no format entry, so it must stay as it is: the entry
    // makes a frame dynamic, not its text. "Deep" lies two groups down, which needs a walk that
    // enters nested groups.
    open(documentOf(
        {textArt("Plain", 10, 700, 300, 40, "{filename} stays", 12),
         dynamicText("Name", 600, "old", "File: {filename}"),
         groupArt("Group", json::array({groupArt("Inner group", json::array({dynamicText(
                                                                    "Deep", 500, "", "{ext}")}))})),
         dynamicText("Empty", 400, "was here", "")}));
    refresh();
    EXPECT_EQ(text("Plain"), "{filename} stays");
    EXPECT_EQ(text("Name"), "File: document1.ai");
    EXPECT_EQ(text("Deep"), "ai");
    EXPECT_EQ(text("Empty"), "") << "an empty format is dynamic too";
    // A suspension left behind would outlast the refresh, so its end is checked here and also in
    // the tests where nothing is rewritten or a call fails.
    EXPECT_FALSE(document().textReflowSuspended());
    EXPECT_TRUE(alerts().empty());
}

TEST_F(DynamicTextsToolTest, UpdateAllWithoutADynamicFrameChangesNothing)
{
    open(documentOf(
        {textArt("Plain", 10, 700, 300, 40, "{date}", 12), pathArt("Box", {0, 100, 50, 0})}));
    const json before = dump();
    // The undo history is compared besides the content, since a refresh that changed nothing could
    // still leave a step in it.
    const std::string historyBefore = history();
    refresh();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
    EXPECT_FALSE(document().textReflowSuspended());
}

// A rewrite that fails half-way (its text removed, the insertion refused): nothing is shown, the
// refresh's changes are undone, and the reflow is resumed.
TEST_F(DynamicTextsToolTest, AFailureInsideIsNotReportedAndTheRefreshIsUndone)
{
    struct Case
    {
        const char *suite;
        const char *function;
        bool undone;            // the whole refresh is undone
        const char *first = ""; // otherwise: the texts after it
        const char *second = "";
    };
    // The two frames tell a skipped frame from an abandoned refresh. When getUnicodeEntry fails
    // once, "First" is taken as static and keeps its text, while "Second" is still read and
    // becomes "ai". Its format "{EXT}" also shows that the case of a name does not matter.
    const std::vector<Case> cases = {
        {"ATE TextRange Suite", "insertTextAfter", true},
        {"ATE TextRange Suite", "remove", true},
        {"ATE TextRange Suite", "getSize", false, "ai", "ai"}, // not used by a rewrite
        // A frame whose entry cannot be read is static; a suspension that fails stops nothing.
        {"AI Dictionary Suite", "getUnicodeEntry", false, "first before", "ai"},
        {"AI Document Suite", "suspendTextReflow", false, "ai", "ai"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.function);
        open(documentOf({dynamicText("First", 700, "first before", "{ext}"),
                         dynamicText("Second", 600, "second before", "{EXT}")}));
        const json before = dump();
        // Armed after the document is opened and dumped, so the failure can only meet a call made
        // by the refresh.
        host().failures().inject(c.suite, c.function, sdk::kCantHappenError);
        refresh();
        // The getSize failure is not used up by a refresh. Left armed, it would carry over into
        // the next case.
        host().failures().clear();
        if (c.undone) {
            EXPECT_EQ(dump(), before);
        } else {
            EXPECT_EQ(text("First"), c.first);
            EXPECT_EQ(text("Second"), c.second);
        }
        EXPECT_FALSE(document().textReflowSuspended());
        EXPECT_TRUE(alerts().empty());
    }
}

TEST_F(DynamicTextsToolTest, CharacterFeaturesSurviveThreeRefreshes)
{
    json frame = dynamicText("Styled", 700, "styled text", "{time} {filename}");
    // The run's font, size 17 and CMYK fill differ from the size 12 the frame was made with, so a
    // rewrite that fell back to other features would show in the comparison.
    frame["payload"]["data"]["story"]["chars"] =
        json::array({{{"length", 12},
                      {"font", "LiberationSerif-Bold"},
                      {"size", 17},
                      {"fill", {{"kind", "cmyk"}, {"components", {0.1, 0.8, 0.3, 0}}}}}});
    open(documentOf(frame));
    // With the clock moving, each refresh has a new text to write. With a constant text the three
    // rounds could not be told from refreshes that did nothing.
    host().facts().tickSeconds = 1;
    const json runsBefore = story("Styled").at("chars");
    ASSERT_EQ(runsBefore.size(), 1u);
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        refresh();
        const json now = story("Styled");
        texts.push_back(now.at("text"));
        // A rewrite that inserted its text with other features could split the story into several
        // runs, so the number of runs is checked before the first one is compared.
        ASSERT_EQ(now.at("chars").size(), 1u) << now.dump();
        json run = now.at("chars").at(0);
        // The length has to differ: "styled text" has 11 characters and "03:04:05 document1.ai"
        // has 21. It is taken out on both sides, and all the other features must be equal.
        run.erase("length");
        json expected = runsBefore.at(0);
        expected.erase("length");
        EXPECT_EQ(run, expected) << i;
    }
    EXPECT_EQ(texts[0], "03:04:05 document1.ai");
    EXPECT_NE(texts[1], texts[0]) << "each refresh reads the clock again";
    EXPECT_NE(texts[2], texts[1]);
}

TEST_F(DynamicTextsToolTest, TimesOfOneRefreshAreEqualUnderATickingClock)
{
    // Four references in two frames, one of them in capitals. If each read the clock for itself,
    // "Twice" would show 05, 06 and 07 as its seconds.
    open(documentOf({dynamicText("Twice", 700, "", "{time}|{time}|{TIME}"),
                     dynamicText("Other", 600, "", "{time}")}));
    host().facts().tickSeconds = 1;
    refresh();
    EXPECT_EQ(text("Twice"), "03:04:05|03:04:05|03:04:05");
    EXPECT_EQ(text("Other"), "03:04:05");
    refresh();
    // Exactly one second later: the first refresh moved the clock by a single tick although it
    // filled in four times. The new value also shows that nothing is kept from one refresh to the
    // next.
    EXPECT_EQ(text("Other"), "03:04:06");
}

// ---- laziness

TEST_F(DynamicTextsToolTest, NoRasterisationWithoutColourVariables)
{
    // "{colors}" and "{spot-colours-count}" look like ink variables but are not names in the
    // table. They must stay as text and must not cause the inks to be read; "{color-model}" is
    // known and needs no inks either.
    open(documentOf({dynamicText("A", 700, "", "{fonts-comma} {layers-lines} {colors} {date}"),
                     dynamicText("B", 600, "", "{color-model} {spot-colours-count}")}));
    refresh();
    EXPECT_EQ(calls("AI Rasterize Suite", "rasterize"), 0);
    EXPECT_EQ(text("B"), "CMYK {spot-colours-count}");
}

TEST_F(DynamicTextsToolTest, ManyFramesReadTheInksAndTheFontsOnce)
{
    constexpr int kFrames = 5000;
    json art = json::array();
    for (int i = 0; i < kFrames; ++i) {
        std::string name = "F"; // appended: "F" + a temporary draws a false -Wrestrict (GCC 12)
        name += std::to_string(i);
        // Odd frames ask for the ink names, even ones for the fonts and the ink count. Both halves
        // need the inks, yet one rasterisation has to serve all 5000 frames.
        art.push_back(dynamicText(name, 700 - (i % 100) * 6, "x",
                                  i % 2 ? "{colors-comma}" : "{fonts-comma}|{colors-count}"));
    }
    open(documentOf(art));
    refresh();
    EXPECT_EQ(calls("AI Rasterize Suite", "rasterize"), 1);
    EXPECT_EQ(calls("AI Font Suite", "getFontName"), 1) << "one face, named once";
    EXPECT_EQ(calls("ATE CharInspector Suite", "getFonts"), kFrames) << "one walk over the frames";
    EXPECT_EQ(text("F1"), "Cyan, Magenta, Yellow, Black");
    // Only the end of F4998 is compared: an even frame's text begins with the name of the default
    // font, and "|4" is the count of the four process inks.
    EXPECT_EQ(text("F4998").substr(text("F4998").size() - 2), "|4");
}

// ---- the dialog's requests

TEST_F(DynamicTextsToolTest, InformationListsTheVariablesAndTheFramesInWalkOrder)
{
    // The first layer mixes a plain frame, one inside nested groups, a path and a dynamic frame.
    // The groups and the path must not appear in the answer, nor may they shift the order of the
    // frames.
    json doc =
        documentOf({textArt("Title", 10, 700, 300, 40, "Hello", 12),
                    groupArt("Group", {groupArt("Sub", json::array({textArt("Inner", 10, 600, 300,
                                                                            40, "one\rtwo", 12)})),
                                       pathArt("Box", {0, 0, 10, 10})}),
                    dynamicText("Dynamic", 500, "Grüße", "{date} ✓", 0)});
    // A copy of the first layer keeps the fields a layer needs; its title and art are then
    // replaced. Its frame is empty, and an empty frame is still listed.
    json second = doc["layers"][0];
    second["title"] = "Second";
    second["art"] = json::array({textArt("Last", 10, 300, 300, 40, "", 12)});
    doc["layers"].push_back(second);
    open(doc, {"Title", "Dynamic"});
    const auto outcomes = runRequests({"request { dynamicTextInformation { } }"});
    ASSERT_TRUE(outcomes[0].thrown.empty()) << outcomes[0].thrown;
    const auto &info = outcomes[0].reply.response().dynamictextinformation();
    // The rows checked are the first, the last and row 14, where the group changes to "Document"
    // after nine "System" and five "File" rows.
    ASSERT_EQ(info.vars_size(), 29);
    EXPECT_EQ(info.vars(0).name(), "time");
    EXPECT_EQ(info.vars(0).group(), "System");
    EXPECT_EQ(info.vars(0).description(), "Current time");
    EXPECT_EQ(info.vars(14).name(), "fonts-comma");
    EXPECT_EQ(info.vars(14).group(), "Document");
    EXPECT_EQ(info.vars(28).description(), "Document process colors, one per line");

    struct Expected
    {
        const char *name;
        const char *content;
        bool selected;
        bool dynamic;
        const char *format;
    };
    // The story of "Inner" separates its lines with a carriage return, while the reply uses a line
    // feed. "Dynamic" reports the text it has, not the expansion of its format, so asking for
    // information rewrites nothing.
    const std::vector<Expected> expected = {
        {"Title", "Hello", true, false, ""},
        {"Inner", "one\ntwo", false, false, ""},
        {"Dynamic", "Grüße", true, true, "{date} ✓"},
        {"Last", "", false, false, ""},
    };
    // The sizes must agree before the loop, which uses the positions of `expected` to index the
    // reply.
    ASSERT_EQ(info.texts_size(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto &t = info.texts(static_cast<int>(i));
        EXPECT_EQ(t.name(), expected[i].name);
        EXPECT_EQ(t.content(), expected[i].content) << expected[i].name;
        EXPECT_EQ(t.selected(), expected[i].selected) << expected[i].name;
        EXPECT_EQ(t.dynamic(), expected[i].dynamic) << expected[i].name;
        EXPECT_EQ(t.format(), expected[i].format) << expected[i].name;
    }
}

TEST_F(DynamicTextsToolTest, SetMakesAFrameDynamicOrStatic)
{
    open(documentOf(
        {textArt("A", 10, 700, 300, 40, "alpha", 12), dynamicText("B", 600, "beta", "{ext}")}));
    // The indices count the frames in walk order from 0, so 0 is "A" and 1 is "B". Each frame is
    // set twice in one run, and the second set has to work on what the first one left.
    const auto outcomes =
        runRequests({setText(0, true, "{date}"), setText(1, false, "{ext}"),
                     setText(0, true, "Größe {filename} ✓"), setText(1, true, "")});
    const auto &first = outcomes[0].reply.response().dynamictextsettext();
    ASSERT_TRUE(first.has_text()) << first.DebugString();
    EXPECT_EQ(first.text().name(), "A");
    EXPECT_EQ(first.text().content(), "Friday, January 2, 2026");
    EXPECT_TRUE(first.text().dynamic());
    EXPECT_EQ(first.text().format(), "{date}");

    const auto &made = outcomes[1].reply.response().dynamictextsettext();
    ASSERT_TRUE(made.has_text());
    // The request carried "{ext}" with dynamic false. The format is ignored: the entry is removed,
    // the reply has no format, and the text stays "beta" instead of becoming "ai".
    EXPECT_FALSE(made.text().dynamic());
    EXPECT_EQ(made.text().format(), "");
    EXPECT_EQ(made.text().content(), "beta") << "the text stays";

    EXPECT_EQ(outcomes[2].reply.response().dynamictextsettext().text().content(),
              "Größe document1.ai ✓");
    const auto &empty = outcomes[3].reply.response().dynamictextsettext();
    ASSERT_TRUE(empty.has_text());
    EXPECT_TRUE(empty.text().dynamic()) << "an empty format is a format";
    EXPECT_EQ(empty.text().format(), "");
    EXPECT_EQ(empty.text().content(), "");

    // Read after the run was committed, so the document shows the last set of each frame. "B" has
    // an entry with an empty value, which is different from having no entry.
    const json doc = dump();
    EXPECT_EQ(findArt(doc, "A")->at("dictionary").at(kFormatKey).at("value"), "Größe {filename} ✓");
    EXPECT_EQ(findArt(doc, "B")->at("dictionary").at(kFormatKey).at("value"), "");
    EXPECT_EQ(text("B"), "");
}

TEST_F(DynamicTextsToolTest, SetFailuresAreAnsweredAndTheRunGoesOn)
{
    open(documentOf(
        {textArt("A", 10, 700, 300, 40, "alpha", 12), textArt("B", 10, 600, 300, 40, "beta", 12)}));
    struct Case
    {
        std::string request;
        const char *inject; // "suite/function" failing once, or empty
        std::string error;
    };
    // With two frames the valid indices are 0 and 1, so 2 is the first one past the end. The
    // extreme values must be refused as well, without wrapping round into the valid range.
    const std::vector<Case> cases = {
        {setText(-1, true, "{date}"), "", "Invalid element index"},
        {setText(2, true, "{date}"), "", "Invalid element index"},
        {setText(INT_MIN, false, ""), "", "Invalid element index"},
        {setText(INT_MAX, true, "x"), "", "Invalid element index"},
        {setText(0, true, "x"), "AI Dictionary Suite/setUnicodeEntry",
         "Can't change the element of dictionary"},
        {setText(0, true, "x"), "AI Art Suite/getDictionary",
         "Can't get the dictionary of element"},
    };
    for (const Case &c : cases) {
        asHostMessage([&] {
            DynamicTextsImpl impl;
            impl.init();
            DynamicTexts::Communicator communicator(&impl);
            const std::string inject = c.inject;
            // Armed after init() so that the failure meets the request and not the collecting of
            // the frames. The text is split at its slash: "AI Art Suite/getDictionary" gives the
            // suite and the function.
            if (!inject.empty())
                host().failures().inject(inject.substr(0, inject.find('/')),
                                         inject.substr(inject.find('/') + 1),
                                         sdk::kCantHappenError);
            const Outcome failed = handle(communicator, envelope(c.request));
            // An ASSERT inside the lambda leaves only the lambda, so the loop still goes on to the
            // next case.
            ASSERT_TRUE(failed.thrown.empty()) << failed.thrown;
            const auto &answer = failed.reply.response().dynamictextsettext();
            ASSERT_TRUE(answer.has_error()) << c.request;
            // rfind with position 0 is a test for a prefix. An injected failure adds the text of
            // its error code after the message, which is why the answer must then be longer than
            // the expected part.
            EXPECT_EQ(answer.error().rfind(c.error, 0), 0u) << answer.error();
            if (!inject.empty()) {
                EXPECT_GT(answer.error().size(), c.error.size()) << "with the code's text";
            }
            // The run goes on.
            const Outcome next = handle(communicator, envelope(setText(1, true, "{ext}")));
            EXPECT_EQ(next.reply.response().dynamictextsettext().text().content(), "ai");
        });
    }
}

TEST_F(DynamicTextsToolTest, APreviewChangesNothingAndItsValuesStayForTheRun)
{
    open(documentOf({textArt("A", 10, 700, 300, 40, "alpha", 12)}));
    host().facts().tickSeconds = 1;
    const json before = dump();
    // One object serves the three requests. The clock ticks at each reading, so equal times mean
    // that the second preview and the set used the value computed for the first preview.
    const auto outcomes = runRequests(
        {preview("at {time}, Größe ✓"), preview("{time}"), setText(0, true, "{time}")}, false);
    EXPECT_EQ(outcomes[0].reply.response().dynamictextpreview().content(), "at 03:04:05, Größe ✓");
    EXPECT_EQ(outcomes[1].reply.response().dynamictextpreview().content(), "03:04:05");
    EXPECT_EQ(outcomes[2].reply.response().dynamictextsettext().text().content(), "03:04:05");
    // The set really rewrote the frame during the run; the equal dump shows that ending without a
    // commit took back the text and the format entry.
    EXPECT_EQ(dump(), before) << "not committed: rolled back";
}

// Requests the dialog would not send: each ends with a clear answer or the run's error, and
// every expansion ends.
TEST_F(DynamicTextsToolTest, OddRequestsAndFormats)
{
    open(documentOf(
        {textArt("A", 10, 700, 300, 40, "alpha", 12), textArt("B", 10, 600, 300, 40, "beta", 12)}));
    // The pattern "}{{" repeats and holds no known name, so the text must come back unchanged. The
    // length is there to show that the scan moves forward and ends.
    std::string manyBraces;
    for (int i = 0; i < 20000; ++i)
        manyBraces += i % 3 ? "{" : "}";
    std::string longName = "{" + std::string(100000, 'd') + "}";
    std::string references;
    for (int i = 0; i < 2000; ++i)
        references += "{ext}{EXT}{nothing}{";
    struct Case
    {
        std::string name;
        std::string request; // text format
        std::function<void(const Outcome &)> check;
    };
    const auto previewIs = [](const std::string &expected) {
        // The expected text is captured by value because the returned check runs after previewIs
        // has finished.
        return [expected](const Outcome &o) {
            EXPECT_EQ(o.thrown, "");
            const std::string &content = o.reply.response().dynamictextpreview().content();
            // A plain comparison would print both strings on failure, and they can have 100000
            // characters. The message gives the size and the first 80 instead.
            EXPECT_TRUE(content == expected)
                << content.size() << " characters: " << content.substr(0, 80);
        };
    };
    const auto setError = [](const std::string &expected) {
        return [expected](const Outcome &o) {
            EXPECT_EQ(o.reply.response().dynamictextsettext().error(), expected);
        };
    };
    const auto throws = [](const std::string &expected) {
        return [expected](const Outcome &o) { EXPECT_EQ(o.thrown, expected); };
    };
    // The "{" left open at the end of each piece takes the next "{ext}" into an unknown name.
    std::string expandedReferences = "aiai{nothing}";
    // From the second piece on, the text read is "{" from the piece before plus
    // "{ext}{EXT}{nothing}". The name runs to the first "}", so it is "{ext", which is unknown and
    // kept; only "{EXT}" becomes "ai".
    for (int i = 1; i < 2000; ++i)
        expandedReferences += "{{ext}ai{nothing}";
    // The last piece has nothing after its open brace, so the brace remains as text.
    expandedReferences += "{";
    const std::vector<Case> cases = {
        {"InformationWithUnknownFields", "request { dynamicTextInformation { } }",
         [](const Outcome &o) {
             EXPECT_EQ(o.reply.response().dynamictextinformation().texts_size(), 2);
         }},
        {"PreviewWithoutFormat", "request { dynamicTextPreview { } }", previewIs("")},
        {"BracesOnly", preview(manyBraces), previewIs(manyBraces)},
        {"AVeryLongName", preview(longName), previewIs(longName)},
        {"ManyReferences", preview(references), previewIs(expandedReferences)},
        {"SetWithoutIndex", "request { dynamicTextSetText { dynamic: true format: \"{ext}\" } }",
         [](const Outcome &o) {
             // The index defaults to 0, which is a valid one, so the request is carried out on the
             // first frame.
             EXPECT_EQ(o.reply.response().dynamictextsettext().text().name(), "A")
                 << "a missing field takes its default";
         }},
        {"SetNegative", setText(-5, false, ""), setError("Invalid element index")},
        {"SetHuge", setText(2147483647, false, ""), setError("Invalid element index")},
        {"DoneWithoutCommit", "request { dynamicTextDone { } }",
         [](const Outcome &o) { EXPECT_TRUE(o.reply.response().has_dynamictextdone()); }},
        {"NoRequest", "response { dynamicTextDone { } }",
         throws("Received Bottle has no request.")},
        {"AnotherToolsRequest", "request { mergeDone { commit: true } }",
         throws("Unknown message received from the client application.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs uncommitted in a new object, so a set made by one case is gone before the
        // next.
        const auto outcomes = runRequests({c.request}, false);
        c.check(outcomes.at(0));
    }
    // Bytes that are not UTF-8 are read as replacement characters.
    asHostMessage([&] {
        DynamicTextsImpl impl;
        impl.init();
        DynamicTexts::Communicator communicator(&impl);
        // Built through the message's setter because the bytes are no valid UTF-8: 0xff cannot
        // begin a character, and 0xc3 begins one whose second byte is missing.
        protocol::Bottle bottle;
        bottle.mutable_request()->mutable_dynamictextpreview()->set_format("\xff{ext}\xc3");
        const Outcome o = handle(communicator, bottle.SerializePartialAsString());
        // Each bad byte becomes U+FFFD, the bytes ef bf bd, and the reference between them is
        // still expanded. The literal is split before "ai" because "a" is a hex digit and would be
        // read as part of the \xbd escape.
        EXPECT_EQ(o.reply.response().dynamictextpreview().content(), "\xef\xbf\xbd"
                                                                     "ai\xef\xbf\xbd");
        // Cut short, the request is none: nothing of it is read.
        const std::string cut = bottle.SerializePartialAsString();
        // The format has 7 bytes and its length says so, but after the cut only 4 of them are
        // there. The message cannot be parsed, and the handler ends with the same error as for a
        // bottle without a request.
        EXPECT_EQ(handle(communicator, cut.substr(0, cut.size() - 3)).thrown,
                  "Received Bottle has no request.");
    });
}

} // namespace
