#pragma once

// How a tool joins the plug-in.
//
// A plug-in tool is one folder under plugin/tools/<name>/ and touches no file of plugin/core or
// plugin/builds: the core routes the host's messages to the tools and names none of them.
//
// 1. Declaration, in the tool's own Tool.cpp: its menu rows, what they run, its refresh.
//
//        #include "plugin/core/PluginTool.h"
//
//        QUILLSET_PLUGIN_TOOL(my_tool)
//        {
//            return {.name = "My Tool",
//                    .mode = protocol::modes::myTool,
//                    .menus = {{.order = 50,
//                               .rows = {menu::ruledItem("Type Plugins2", "My Tool...",
//                                                        "Quillset My Tool",
//                                                        menu::whenTextSelected,
//                                                        "adding my tool",
//                                                        &MyTool::run)}}}};
//        }
//
//    `menus` holds blocks of rows made with the builders of MenuRows.h (submenus, separators,
//    items with an enabling rule or asking the host for updates), each item with the command it
//    runs: `go` for "AI Go", `enabled` for "AI Update". The start-up registers the blocks of all
//    the build's tools by `order`, lower first (the tools so far use multiples of ten, so a new
//    block fits between two; equal orders keep the order of the tool table), a block with
//    `majors` only in the builds for those host majors. A `go` that throws is caught by
//    PluginHandlers::GoMenuItem (logged, 0 returned), but a tool's entry shows its own failures:
//    see runDialogTool in ToolRun.h.
//    `.refresh = {.order = 30, .run = &MyTool::refresh}` (optional) joins the automatic refresh
//    of the current document's dynamic content, which runs the build's refreshes by `order`.
//    `leftOutOfInks` (optional) gives the tool's art that the document's inks are listed without
//    (artLeftOutOfInks()). A version check that concerns the tool alone stays in the tool
//    (buildSettings().majorVersion).
//
// 2. Build, in the tool's CMakeLists.txt:
//
//        quillset_add_plugin_tool(NAME my_tool SOURCES Tool.cpp Communicator.cpp ...
//                                 [FROM_MAJOR 25] [TO_MAJOR 29])
//
//    makes the static library quillset_tool_my_tool and adds the declaration above to the tool
//    table of every plug-in build whose host major lies in FROM_MAJOR..TO_MAJOR (all builds
//    without them); the other builds contain none of the tool's code. The folder joins the list
//    in plugin/tools/CMakeLists.txt, the one shared line a new tool adds.
//
// 3. The run of a tool with a dialog, three pieces:
//    - the implementation object: constructor without arguments, prepare() (reads the document,
//      throws the user's message when the tool cannot run), the steps its requests call, and a
//      RunEnd member (RunEnd.h) made with the undo and redo texts. Its destructor ends the run
//      once: runEnd.finish({beforeKeeping, beforeRollingBack}) keeps (tool step, synchronise,
//      undo texts) or rolls back (tool step, undo the context, synchronise) as the final
//      request decided; never throws;
//    - the Communicator, derived from RequestDispatcher (RequestDispatcher.h) with the tool's mode
//      and its rules (the RunEnd the done request decides); its constructor serves each request
//      case with one function: serve() for a request that changes nothing, serveApplying() for
//      one that changes the document, serveDone() for the done request (serveKept() for a final
//      step that makes its change):
//          serveApplying<protocol::MyToolResponseSetParams>(
//              Case::kMyToolSetParams, [this](const Request &r, auto &) { impl->setParams(...); });
//          serveDone<protocol::MyToolResponseDone>(
//              Case::kMyToolDone, [](const Request &r) { return r.mytooldone().commit(); });
//      Parsing, "Received Bottle has no request." and "Unknown message received from the client
//      application." are the base's; a step's std::exception becomes the response's `error`
//      (std::invalid_argument: refused, nothing changed). The base holds every tool to one rule
//      of what a run keeps: the last state applied whole (a failed step is put back as the
//      ApplyRule says), decided by the first done request, after which nothing changes;
//    - the entry, one line (ToolRun.h), with the catch and the host alert:
//          void run() { runDialogTool<MyToolImpl, Communicator>(); }
//      What a tool does differently goes into its DialogToolRun: its own preparation (which may
//      end the run quietly), a step after the dialog, its own failure alert, or an object that
//      outlives the alert, e.g. runDialogTool<MyToolImpl, Communicator>({.afterDialog = ...}).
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
//    asHostMessage(). plugin/tools/tests/stamp is a tool added this way for the tests only
//    (TESTING): it makes builds of its own with quillset_add_plugin_build(... TOOLS stamp) and
//    its test loads them with loadBuild(major, folder).

#include "plugin/core/MenuRows.h"

#include <set>
#include <span>
#include <vector>

// The host majors something is in, both ends included.
struct MajorRange
{
    int from = 0;
    int to = 9999;

    bool contains(int major) const { return from <= major && major <= to; }
};

// Rows of one tool registered together.
struct MenuBlock
{
    int order = 0;          // among all blocks of the build's tools, lower first
    MajorRange majors = {}; // the builds that register the block
    std::vector<MenuRow> rows = {};
};

// A tool's part of the automatic refresh of the current document's dynamic content.
struct Refresh
{
    int order = 0;           // among the build's refreshes, lower first
    void (*run)() = nullptr; // throws nothing
};

struct PluginTool
{
    const char *name = nullptr; // for the log
    // The application's mode of the tool's dialog (protocol::modes), null for a tool without
    // one.
    const char *mode = nullptr;
    std::vector<MenuBlock> menus = {};
    Refresh refresh = {};
    // The tool's art in the current document that paints with the document's inks without
    // counting as their use, such as a bar of every ink; null: none.
    std::vector<sdk::ArtHandle> (*leftOutOfInks)() = nullptr;
};

// The tools of this build, those added before it in the order of plugin/tools/CMakeLists.txt.
// Defined by the table the build system writes from the tools' declarations
// (quillset_add_plugin_tool).
std::span<const PluginTool> pluginTools();

// The rows that a build for host major `major` registers: the blocks of `tools` in that range,
// in the order of their `order`, blocks of the same order in the order of `tools`.
std::vector<MenuRow> menuRows(std::span<const PluginTool> tools, int major);

// The tools of `tools` that take part in the refresh, in the order of their refresh's `order`.
std::vector<const PluginTool *> refreshingTools(std::span<const PluginTool> tools);

// The art of every tool of this build that the document's inks are listed without.
std::set<sdk::ArtHandle> artLeftOutOfInks();

// Declares a tool: the function body that follows returns its PluginTool. `name` is the name
// given to quillset_add_plugin_tool().
#define QUILLSET_PLUGIN_TOOL(name) PluginTool quillsetPluginTool_##name()
