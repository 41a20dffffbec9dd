// The host's edge of the menu commands: the plug-in object linked into this process with a tool
// table of its own, started in the stand-in host. A command whose entry throws is logged, the
// host gets 0 and goes on serving the plug-in.

#include "plugin/core/PluginTool.h"

#include "TempFolder.h"

#include "host/core/Host.h"
#include "host/core/Modules.h"
#include "sdk/Plugin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The entries below append to this list, so the final comparison shows both which entries ran and
// in what order.
std::vector<std::string> calls;

// The name is noted before the throw, so the test can tell that the entry was reached even though
// it never returns normally.
void throwsStandard()
{
    calls.push_back("standard");
    throw std::runtime_error("merge blew up");
}

// An int does not derive from std::exception, so a handler for std::exception passes it by; this
// entry drives the "unknown exception" line of the log.
void throwsOther()
{
    calls.push_back("other");
    throw 42;
}

void answers()
{
    calls.push_back("answers");
}

// This runs on the update message rather than on go, so its failure is logged under
// UpdateMenuItem().
bool enabledThrows()
{
    throw std::runtime_error("cannot tell");
}

} // namespace

// It stands outside the unnamed namespaces to have external linkage, which lets the plug-in code
// linked into this process use this table.
std::span<const PluginTool> pluginTools()
{
    using menu::ruledItem;
    using menu::updatedItem;
    constexpr menu::Enabling open = menu::whenDocumentOpen;
    // The returned span only points at the vector's elements, so the vector has to be static to
    // outlive the call.
    static const std::vector<PluginTool> tools = {
        {.name = "Throwing",
         .menus = {{.rows = {ruledItem("Type Plugins2", "Standard", "Throws Standard", open,
                                       "standard", &throwsStandard),
                             ruledItem("Type Plugins2", "Other", "Throws Other", open, "other",
                                       &throwsOther)}}}},
        {.name = "Answering",
         .menus = {
             {.rows = {ruledItem("Type Plugins2", "Answers", "Answers", open, "answers", &answers),
                       updatedItem("Type Plugins2", "Updated", "Answers Updated", "updated",
                                   {.go = &answers, .enabled = &enabledThrows}),
                       ruledItem("Type Plugins2", "Nothing", "Without Entry", open, "nothing",
                                 nullptr)}}}}};
    return tools;
}

namespace {

// Sends a menu message for the item named `name` (whatever its enabling rule says) and returns
// the plug-in's answer.
sdk::ErrorCode send(host::Host &host, const std::string &name, const char *selector)
{
    // A function that returns a value cannot use ASSERT_NE, hence the EXPECT followed by an early
    // return that keeps a null item out of the message.
    sdk::MenuItemObject *item = host.menus().findItem(name);
    EXPECT_NE(item, nullptr) << name;
    if (item == nullptr)
        return sdk::kCantHappenError;
    sdk::MenuMessage message;
    message.menuItem = item;
    return host.send(*host.plugins().front(), sdk::kMenuCaller, selector, message.d);
}

TEST(GoMenuItemTest, AThrowingEntryIsLoggedTheHostGetsZeroAndGoesOn)
{
    TempFolder temp;
    // This has to come before the plug-in starts, because the log read at the end is looked for
    // under this folder.
    setenv("TMPDIR", temp.path().c_str(), 1);
    std::ostringstream printed;
    host::HostOptions options;
    options.facts = host::RuntimeFacts::fixed(options.major);
    options.out = &printed;
    {
        // The inner scope destroys the host before the log is read, so that the "Stopping the
        // plugin" line can be expected there.
        host::Host host(options);
        host::installModules(host);
        ASSERT_EQ(host.addPlugin("quillset", &PluginMain), sdk::kNoError) << printed.str();
        EXPECT_EQ(send(host, "Throws Standard", sdk::kGoSelector), sdk::kNoError);
        EXPECT_EQ(send(host, "Throws Other", sdk::kGoSelector), sdk::kNoError);
        EXPECT_EQ(send(host, "Answers", sdk::kGoSelector), sdk::kNoError);
        EXPECT_EQ(send(host, "Answers Updated", sdk::kUpdateSelector), sdk::kNoError);
        EXPECT_EQ(send(host, "Answers Updated", sdk::kGoSelector), sdk::kNoError);
        // An item without an entry does nothing.
        EXPECT_EQ(send(host, "Without Entry", sdk::kGoSelector), sdk::kNoError);
        // Six messages leave four names: the update only reaches the throwing rule, and "Without
        // Entry" has nothing to call. The second "answers" shows that an item still works after
        // its update threw.
        EXPECT_EQ(calls, (std::vector<std::string>{"standard", "other", "answers", "answers"}))
            << printed.str();
    }
    std::ifstream log(temp.path() / "Quillset" / "plugin-2026-Intel.txt");
    const std::string text{std::istreambuf_iterator<char>(log), {}};
    EXPECT_NE(text.find("[error] GoMenuItem() caught an exception: merge blew up"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[error] GoMenuItem() caught an unknown exception"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[error] UpdateMenuItem() caught an exception: cannot tell"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Stopping the plugin"), std::string::npos) << text;
    unsetenv("TMPDIR");
}

} // namespace
