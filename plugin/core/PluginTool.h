#pragma once

// How a tool joins the plug-in.
//
// A plug-in tool is one folder under plugin/tools/<name>/ and touches no file of plugin/core:
//
// 1. Declaration, in the tool's own Tool.cpp:
//
//        #include "plugin/core/PluginTool.h"
//
//        QUILLSET_PLUGIN_TOOL(merge)
//        {
//            return {.name = "Merge Texts",
//                    .mode = protocol::modes::merge,
//                    .commands = {{.item = &PluginHandlers::mergeTextsItem,
//                                  .go = &MergeTexts::mergeTexts}}};
//        }
//
//    `item` names the handle field of the menu row the command answers (the rows themselves,
//    with their texts and enabling rules, stay in MenuTable.cpp); `go` is the entry called for
//    "AI Go"; `enabled` (optional) answers "AI Update" for rows registered with the update
//    option; `refresh` (optional, per tool) joins the automatic refresh of dynamic content.
//    An entry that throws is caught by PluginHandlers::GoMenuItem (logged, 0 returned), but a
//    tool's entry shows its own failures: see runToolEntry in ToolRun.h.
//
// 2. Build, in the tool's CMakeLists.txt:
//
//        quillset_add_plugin_tool(NAME merge SOURCES Tool.cpp Communicator.cpp ...)
//
//    makes the static library quillset_tool_merge (linked into every plug-in build) and adds
//    the declaration above to the builds' tool table, in the order of the list of tool folders
//    in plugin/tools/CMakeLists.txt, the one shared line a new tool adds.
//
// 3. The run of a tool with a dialog, three pieces:
//    - the implementation object: constructor without arguments, prepare() (reads the document,
//      throws the user's message when the tool cannot run), the steps its requests call, and a
//      RunEnd member (RunEnd.h) made with the undo and redo texts. Its destructor ends the run
//      once: runEnd.end(keep, {beforeKeeping, beforeRollingBack}) keeps (tool step, synchronise,
//      undo texts) or rolls back (tool step, undo the context, synchronise); never throws;
//    - the Communicator, derived from RequestHandler (RequestHandler.h) with the tool's mode; its
//      constructor serves each request case with one function returning the response message:
//          serve(Case::kMergeSetParams, [this](const Request &r) {
//              return answerWithError<protocol::MergeResponseSetParams>(
//                  [&] { impl->setParams(...); });
//          });
//      Parsing, "Received Bottle has no request." and "Unknown message received from the client
//      application." are the base's; answerWithError turns a step's std::exception into the
//      response's `error` (for the steps whose failures the user can correct);
//    - the entry, one line (ToolRun.h), with the catch and the host alert:
//          void mergeTexts() { runDialogTool<MergeTextsImpl, Communicator>(); }
//    The fully selected art and its bounds: forEachFullySelectedArt and Rect (SelectedArt.h),
//    with the tool's own art test and error behaviour passed in.
//
// 4. Tests: unit tests of the tool's logic link its library; runs in the stand-in host use the
//    fixture PluginHostTest (plugin/core/testing/PluginHostTest.h): loadBuild(), open(
//    documentOf({pathArt(...), textArt(...)}), {selected names}), invoke("Menu Text...",
//    {"request request { ... }", ...}), then replies(record), dump(), history(), alerts(),
//    log(); host().failures().inject(...) makes a host call fail. Link
//    quillset_plugin_host_testing and register with gtest_discover_tests (one plug-in per
//    process). Code linked into a test runs against the host with startLinked() and
//    asHostMessage().

#include "plugin/core/PluginHandlers.h"

#include <span>
#include <vector>

// One menu command of a tool: the row it answers and what it does.
struct MenuCommand
{
    // The handle field of the row (see MenuTable.cpp).
    sdk::MenuItemHandle PluginHandlers::*item = nullptr;
    // "AI Go": runs the command. Reports its own failures.
    void (*go)() = nullptr;
    // "AI Update", for rows registered with the update option: whether the item is enabled.
    // Null: the item is left as it is.
    bool (*enabled)() = nullptr;
};

struct PluginTool
{
    const char *name = nullptr; // for the log
    // The application's mode of the tool's dialog (protocol::modes), null for a tool without
    // one.
    const char *mode = nullptr;
    std::vector<MenuCommand> commands;
    // Part of the automatic refresh of the current document's dynamic content; throws nothing.
    void (*refresh)() = nullptr;
};

// The tools of the plug-in builds, in the order of plugin/tools/CMakeLists.txt, then the tools
// of the build itself. Defined by the table the build system writes from the tools'
// declarations.
std::span<const PluginTool> pluginTools();

// The tools that only some builds carry (quillset_add_plugin_tool(... SOME_BUILDS)), as the
// build lists them: defined per build in plugin/builds/BuildTools.cpp.
std::span<const PluginTool> buildTools();

// The command that answers `item` among `tools`: the first tool's command whose handle field
// holds `item`, with the fields compared in their order in PluginHandlers. Null for none (an
// item whose tool is not in this build, or a null handle).
const MenuCommand *findMenuCommand(std::span<const PluginTool> tools, const PluginHandlers &plugin,
                                   sdk::MenuItemHandle item);

// Declares a tool: the function body that follows returns its PluginTool. `name` is the name
// given to quillset_add_plugin_tool().
#define QUILLSET_PLUGIN_TOOL(name) PluginTool quillsetPluginTool_##name()
