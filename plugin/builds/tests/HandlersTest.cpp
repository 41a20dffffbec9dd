// The plug-in object with the builds' own tools linked into this process and started in the
// stand-in host: the automatic refresh over the real tools, and host messages a host should not
// send but might (unknown handles, no document, notifications in any order). Every handler answers
// 0 and leaves the host's context stack as it found it.

#include "plugin/core/PluginTool.h"
#include "plugin/tools/colorbar/ColorBar.h"

#include "PluginHostTest.h"
#include "SpotArt.h"

#include "host/model/Document.h"
#include "host/suites/DocumentModule.h"
#include "sdk/Messages.h"
#include "sdk/Plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

using literals::goldDocument;

// Drives the linked plug-in through host time, commands and hand-made messages, then judges it by
// the document dump, the undo history, the alerts and the depth of the context stack. The refresh
// tests follow one path: a change switches on the short timer, its firing runs the refreshing
// tools, and the result must appear without a history step. They also make a tool fail and check
// that its work is undone while the others go on. The parameterised tests at the end send message
// sequences, with and without an open document, and expect 0 for each.
host::model::Document *currentDocument()
{
    return host::DocumentModule::installed()->documents().documents().current();
}

class HandlersTest : public PluginHostTest
{
protected:
    // Starting from the linked entry instead of a bundle lets the tests call ColorBar and the SDK
    // suites in the same copy of the code that the plug-in runs.
    void SetUp() override { startLinked(&PluginMain); }

    // Needs a started plug-in, as front() on an empty list is undefined.
    sdk::PluginObject &plugin() { return *host().plugins().front(); }

    // Sends straight to the plug-in, so the item may be null or one the host doesn't know. The
    // selector chooses between running the command and updating the item.
    sdk::ErrorCode menu(sdk::MenuItemObject *item, const char *selector)
    {
        sdk::MenuMessage message;
        message.menuItem = item;
        return host().send(plugin(), sdk::kMenuCaller, selector, message.d);
    }
    // Fires the timer without advancing the host's time or looking at its active flag, so a
    // switched-off timer can be sent too.
    sdk::ErrorCode timer(sdk::TimerObject *timer)
    {
        sdk::TimerMessage message;
        message.timer = timer;
        return host().send(plugin(), sdk::kTimerCaller, sdk::kGoSelector, message.d);
    }
    sdk::ErrorCode notifier(sdk::NotifierObject *notifier)
    {
        sdk::NotifierMessage message;
        message.notifier = notifier;
        // The type points into the notifier's own string, so the notifier has to live until send()
        // returns. A null notifier gives a null type.
        message.type = notifier != nullptr ? notifier->type.c_str() : nullptr;
        return host().send(plugin(), sdk::kNotifierCaller, sdk::kNotifySelector, message.d);
    }
    sdk::TimerObject *timerNamed(const std::string &name) { return host().timers().find(name); }
    // Returns the first match in registration order, or null. The host keeps ownership.
    sdk::NotifierObject *notifierFor(const std::string &type)
    {
        for (const auto &n : host().notifiers().all())
            if (n->type == type)
                return n.get();
        return nullptr;
    }

    // A committed bar as the dialog leaves it: `colors` overrides the inks.
    void makeBar(const std::string &colors = "")
    {
        asHostMessage([&] {
            const sdk::ArtHandle group = ColorBar::createBarGroup(0);
            const std::vector<sdk::ArtHandle> bars = ColorBar::allColorBars();
            ColorBar::ColorBar bar(
                group,
                utils::documentColorSpace(std::set<sdk::ArtHandle>(bars.begin(), bars.end())),
                true);
            // This is a copy, so the changed inks take effect only through setParameters(), and
            // rebuild() has to follow to redraw the bar with them.
            ColorBar::Parameters p = bar.parameters();
            p.colors = ai::UnicodeString::FromUTF8(colors);
            bar.setParameters(p);
            bar.rebuild();
        });
    }

    // A path painted with a new spot colour, made by a command of the user's.
    void addSpotArt(const std::string &name)
    {
        // The assertion sits in a lambda, so a failure leaves the lambda and marks the test as
        // failed, but the test body runs on.
        asHostMessage([&] { ASSERT_EQ(spotart::addSpotArt(name), sdk::kNoError); });
    }

    // The number of copies of the bar `index` (its children that are no clipping path).
    std::size_t copies(std::size_t index)
    {
        std::size_t seen = 0;
        const json document = dump();
        for (const json &art : document.at("layers").at(0).at("art")) {
            // Art without a dictionary is skipped uncounted, because seen++ runs only when the
            // first condition is false. Any art with a dictionary counts, a dynamic text included,
            // so index 0 means the bar only while the bar comes first in the layer.
            if (!art.contains("dictionary") || seen++ != index)
                continue;
            std::size_t count = 0;
            for (const json &child : art.at("children"))
                count += !child.value("clippingPath", false);
            return count;
        }
        // Too few bars also give 0, the same as a bar without copies.
        return 0;
    }
};

// A text frame whose format shows the document's file name.
json dynamicText(const std::string &name, const std::string &format = "{filename}")
{
    // The starting text differs from what the format yields, so a refresh can be told from no
    // refresh.
    json text = PluginHostTest::textArt(name, 0, 700, 200, 20, "old");
    text["dictionary"] = {
        {"com.tessel.quillset.dynamic-text-format", {{"type", "unicode"}, {"value", format}}}};
    return text;
}

// The text of the frame named `name` in a document file's content.
std::string textIn(const json &document, const std::string &name)
{
    // Searches the top level of the first layer only.
    for (const json &art : document.at("layers").at(0).at("art"))
        if (art.value("name", "") == name)
            return art.at("payload").at("data").at("story").at("text");
    // A missing frame yields a telling text instead of an exception, so the comparison fails with
    // the name in it.
    return "(no frame " + name + ")";
}

// Needs an open document, since the pointer is used unchecked. The count reveals a rewrite even
// when the text comes out the same.
int textInsertions()
{
    return currentDocument()->textInsertionCount();
}

// The order matters as well as the set: the failure tests below rely on the texts being refreshed
// before the bars.
TEST_F(HandlersTest, TheToolsRefreshDynamicTextsBeforeColourBars)
{
    std::vector<std::string> refreshing;
    for (const PluginTool *tool : refreshingTools(pluginTools()))
        refreshing.push_back(tool->name);
    EXPECT_EQ(refreshing, (std::vector<std::string>{"Dynamic Texts", "Color Bar"}));
}

// The bar made last comes first in the dump, so copies(0) is the one with "Black, Gold" and
// copies(1) the one that follows the document's inks.
TEST_F(HandlersTest, ANewSpotColourReachesTheBarsASecondAfterTheChangeSilently)
{
    open(goldDocument());
    makeBar();
    makeBar("Black, Gold");
    // What the user did so far is saved.
    asHostMessage([] { currentDocument()->setModified(false); });
    // Lets the refresh caused by making the bars run out first, so the numbers taken next are a
    // settled starting point.
    host().advance(60);
    const std::string historyBefore = history();
    const std::size_t withOverrides = copies(0);
    const std::size_t withoutOverrides = copies(1);

    addSpotArt("Silver"); // one step of the user's, announced
    const std::string historyAfterChange = history();
    EXPECT_NE(historyAfterChange, historyBefore);
    // Sixty ticks are one full period of the short timer, which the new art has switched on.
    host().advance(60);
    EXPECT_EQ(copies(1), withoutOverrides + 1) << "the bar without overrides gained Silver";
    EXPECT_EQ(copies(0), withOverrides);
    EXPECT_EQ(history(), historyAfterChange) << "the refresh made no step of its own";
    EXPECT_FALSE(host().timers().find("Quillset Short Timer")->active);
    EXPECT_EQ(host().context().depth(), 0);
}

// The long timer is sent directly while the bar still lacks Silver, so the refresh has work to do
// and reaches the failing call.
TEST_F(HandlersTest, AFailureInsideTheRefreshLeavesTheContextsAndTheDocument)
{
    open(goldDocument());
    makeBar();
    addSpotArt("Silver");
    const std::string before = dump().dump();
    const std::string historyBefore = history();
    // Injected after the bar and the spot art are made, so the failure can't hit the preparation.
    host().failures().inject("AI Art Suite", "duplicateArt", sdk::kCantHappenError,
                             host::FailureInjector::kAlways);
    // The handler answers 0 although the tool failed; an automatic refresh neither reports an
    // error to the host nor shows an alert.
    EXPECT_EQ(timer(timerNamed("Quillset Long Timer")), sdk::kNoError);
    EXPECT_EQ(host().context().depth(), 0);
    EXPECT_EQ(dump().dump(), before) << "the failed refresh is taken back";
    EXPECT_EQ(history(), historyBefore);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(HandlersTest, AChangeIsFollowedByOneRewriteOfTheDynamicTextsAndNoMore)
{
    json doc = goldDocument();
    doc["layers"][0]["art"].push_back(dynamicText("Title"));
    open(doc);
    EXPECT_EQ(textIn(dump(), "Title"), "old");

    // Selecting is enough to count as a document change and start the short timer.
    run("select Box");
    // One tick short of the period of 60, so nothing may have been rewritten yet; the next tick
    // fires it.
    host().advance(59);
    EXPECT_EQ(textInsertions(), 0);
    host().advance(1);
    EXPECT_EQ(textInsertions(), 1);
    EXPECT_EQ(textIn(dump(), "Title"), "document1.ai");
    EXPECT_FALSE(host().timers().find("Quillset Short Timer")->active);
    // The refresh must leave an unmodified document unmodified and add nothing to the history.
    EXPECT_FALSE(currentDocument()->modified());
    EXPECT_EQ(history(), "");

    // Ten more periods of the short timer. If the plug-in's own rewrite counted as a change, the
    // count would climb here.
    host().advance(10 * 60);
    EXPECT_EQ(textInsertions(), 1) << "the rewrite did not switch the short timer on again";
    // 18000 - 660 = 17340 ticks, which with the 60 and 600 already passed brings the total to
    // 18000, the first firing of the long timer.
    host().advance(18000 - 11 * 60);
    EXPECT_EQ(textInsertions(), 2) << "the long timer";
}

// No time is advanced, so the one insertion comes from the notification sent before the file is
// written. That is also why the text holds the old name, not Poster.ai.
TEST_F(HandlersTest, SavingWritesTheRefreshedTexts)
{
    json doc = goldDocument();
    doc["layers"][0]["art"].push_back(dynamicText("Title"));
    open(doc);
    const std::filesystem::path file = folder() / "Poster.ai";
    const std::string out = run("save \"" + file.string() + "\"");
    ASSERT_NE(out.find("saved"), std::string::npos) << out;
    EXPECT_EQ(textInsertions(), 1);
    std::ifstream in(file);
    // The host of these tests writes documents as JSON, so the saved file can be parsed and
    // searched like a dump.
    EXPECT_EQ(textIn(json::parse(in), "Title"), "document1.ai") << "the value before the save";
}

TEST_F(HandlersTest, ACorruptColourBarLeavesTheDynamicTextsRefreshed)
{
    json doc = goldDocument();
    doc["layers"][0]["art"].push_back(dynamicText("Title"));
    open(doc);
    makeBar();
    // The bar's entry says version 2.
    asHostMessage([] {
        // Relies on makeBar() having run, as front() needs at least one bar.
        const sdk::ArtHandle bar = ColorBar::allColorBars().front();
        sdk::DictionaryRef dictionary = nullptr;
        sdk::suites().art->getDictionary(bar, &dictionary);
        sdk::DictKey key = nullptr;
        sdk::suites().dictionary->keyFromName(ColorBar::kPropertiesKey, &key);
        sdk::suites().dictionary->setUnicodeEntry(dictionary, key,
                                                  ai::UnicodeString("2\n0\n1\n0 0\n0 0\n1\n"));
        // Gives back the reference that getDictionary() handed out.
        sdk::suites().dictionary->releaseDictionary(dictionary);
    });
    addSpotArt("Silver");
    // Counted after Silver was added but before the refresh, so a bar that did get refreshed would
    // show one copy more.
    const std::size_t barCopies = copies(0);
    EXPECT_EQ(timer(timerNamed("Quillset Long Timer")), sdk::kNoError);
    EXPECT_EQ(textIn(dump(), "Title"), "document1.ai");
    EXPECT_EQ(copies(0), barCopies) << "the corrupt bar is left as it is";
    EXPECT_TRUE(alerts().empty());
}

TEST_F(HandlersTest, AFailedRewriteTakesTheTextsRefreshBackAndTheColourBarsStillRefresh)
{
    json doc = goldDocument();
    doc["layers"][0]["art"].push_back(dynamicText("Title"));
    open(doc);
    makeBar();
    addSpotArt("Silver");
    const std::size_t barCopies = copies(0);
    // Makes the texts' refresh fail in the middle of its work, after the document is fully
    // prepared.
    host().failures().inject("ATE TextRange Suite", "insertTextAfter", sdk::kCantHappenError,
                             host::FailureInjector::kAlways);
    EXPECT_EQ(timer(timerNamed("Quillset Long Timer")), sdk::kNoError);
    EXPECT_EQ(textIn(dump(), "Title"), "old");
    // The extra copy is Silver: the failure of the first tool must not keep the second from
    // running.
    EXPECT_EQ(copies(0), barCopies + 1);
    EXPECT_EQ(host().context().depth(), 0);
    // Reflow must be switched on again on the failing path too, or the document would stay
    // suspended after the timer.
    EXPECT_FALSE(currentDocument()->textReflowSuspended());
    EXPECT_TRUE(alerts().empty());
}

// Declared ahead because OddCase names the class in its function type, while the class itself
// takes OddCase as its parameter.
class OddMessagesTest;

// One sequence of host messages; each answer must be 0.
struct OddCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the suite.
    const char *name;
    // Whether the test opens a document before sending.
    bool document;
    std::function<std::vector<sdk::ErrorCode>(OddMessagesTest &)> send;
};

// The senders are free functions, so the fixture's protected helpers are made public here for
// them.
class OddMessagesTest : public HandlersTest, public testing::WithParamInterface<OddCase>
{
public:
    using HandlersTest::menu;
    using HandlersTest::notifier;
    using HandlersTest::notifierFor;
    using HandlersTest::timer;
    using HandlersTest::timerNamed;
    using PluginHostTest::run;
    host::Host &theHost() { return host(); }
};

TEST_P(OddMessagesTest, EveryHandlerAnswersZero)
{
    if (GetParam().document)
        open(goldDocument(), {"Box"});
    const std::vector<sdk::ErrorCode> answers = GetParam().send(*this);
    // Without this a sender that returned nothing would pass, as the loop below would have nothing
    // to check.
    EXPECT_FALSE(answers.empty());
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers[i], sdk::kNoError) << "message " << i;
    EXPECT_EQ(host().context().depth(), 0);
}

// These objects live on the stack and are not registered with the host, so the plug-in can't match
// them to anything it created. The notifier carries a real type, which leaves the handle as the
// odd part.
std::vector<sdk::ErrorCode> unknownHandles(OddMessagesTest &t)
{
    sdk::MenuItemObject item;
    sdk::TimerObject timer;
    sdk::NotifierObject notifier;
    notifier.type = sdk::kDocumentChangedNotifier;
    // A braced list is evaluated from left to right, so the messages go out as written and the
    // index in a failure message counts along this list.
    return {t.menu(&item, sdk::kGoSelector),
            t.menu(&item, sdk::kUpdateSelector),
            t.menu(nullptr, sdk::kGoSelector),
            t.menu(nullptr, sdk::kUpdateSelector),
            t.timer(&timer),
            t.timer(nullptr),
            t.notifier(&notifier),
            t.notifier(nullptr)};
}

// "AI Update" to every item, whatever it asked for, and "AI Go" to the command without a dialog.
std::vector<sdk::ErrorCode> everyItem(OddMessagesTest &t)
{
    std::vector<sdk::ErrorCode> answers;
    for (const auto &item : t.theHost().menus().items())
        answers.push_back(t.menu(item.get(), sdk::kUpdateSelector));
    answers.push_back(
        t.menu(t.theHost().menus().findItem("Quillset Update All Color Bars"), sdk::kGoSelector));
    return answers;
}

// Covers the short timer firing before a change, two changes in a row, a second firing after the
// timer should be off, and the started notification arriving late.
std::vector<sdk::ErrorCode> notificationsInAnyOrder(OddMessagesTest &t)
{
    sdk::NotifierObject *saving = t.notifierFor(sdk::kDocumentWritePreprocessNotifier);
    sdk::NotifierObject *changed = t.notifierFor(sdk::kDocumentChangedNotifier);
    sdk::NotifierObject *started = t.notifierFor(sdk::kApplicationStartedNotifier);
    sdk::TimerObject *shortTimer = t.timerNamed("Quillset Short Timer");
    sdk::TimerObject *longTimer = t.timerNamed("Quillset Long Timer");
    return {t.timer(shortTimer), t.notifier(saving),  t.notifier(changed), t.notifier(changed),
            t.timer(shortTimer), t.timer(shortTimer), t.notifier(started), t.timer(longTimer),
            t.notifier(saving),  t.notifier(changed), t.timer(longTimer),  t.timer(shortTimer)};
}

// The change switches the short timer on, then closing takes the document away. Both the timer and
// the save notification then arrive with nothing open.
std::vector<sdk::ErrorCode> documentClosedWhileTheShortTimerRuns(OddMessagesTest &t)
{
    std::vector<sdk::ErrorCode> answers;
    answers.push_back(t.notifier(t.notifierFor(sdk::kDocumentChangedNotifier)));
    t.run("close");
    answers.push_back(t.timer(t.timerNamed("Quillset Short Timer")));
    answers.push_back(t.notifier(t.notifierFor(sdk::kDocumentWritePreprocessNotifier)));
    return answers;
}

// The host must keep its plug-in object after unloading, because the helpers still send to the
// front of its list.
std::vector<sdk::ErrorCode> afterUnload(OddMessagesTest &t)
{
    t.theHost().unloadPlugins();
    return {t.timer(t.timerNamed("Quillset Long Timer")),
            t.notifier(t.notifierFor(sdk::kDocumentChangedNotifier)),
            t.menu(t.theHost().menus().findItem("Quillset Color Bar Parameters"),
                   sdk::kUpdateSelector)};
}

// The first three senders run with and without a document. The closing case needs one to close,
// and the unload case runs with one open.
INSTANTIATE_TEST_SUITE_P(
    Handlers, OddMessagesTest,
    testing::Values(OddCase{"UnknownHandlesNoDocument", false, unknownHandles},
                    OddCase{"UnknownHandles", true, unknownHandles},
                    OddCase{"EveryItemNoDocument", false, everyItem},
                    OddCase{"EveryItem", true, everyItem},
                    OddCase{"NotificationsInAnyOrderNoDocument", false, notificationsInAnyOrder},
                    OddCase{"NotificationsInAnyOrder", true, notificationsInAnyOrder},
                    OddCase{"DocumentClosedWhileTheShortTimerRuns", true,
                            documentClosedWhileTheShortTimerRuns},
                    OddCase{"AfterUnload", true, afterUnload}),
    [](const testing::TestParamInfo<OddCase> &info) { return std::string(info.param.name); });

} // namespace
