#pragma once

// How a tool dialog joins the application
// ========================================
//
// A tool is its own folder, app/tools/<tool>/; no shared file names it.
//
// 1. Build (the tool's CMakeLists.txt), with the function of cmake/Quillset.cmake:
//
//        quillset_add_app_tool(NAME merge
//            SOURCES MergeController.cpp MergeController.h
//            PAGES merge.qrc                  # its QML page(s) under the prefix "/qml"
//            [LIBS ...]                       # what the controller needs beyond the base
//            [END_TO_END e2e/MergeEndToEnd.cpp]) # its end-to-end row and demo step (5.)
//
//    This makes quillset_app_<name> (the controller, an object library that tests link) and
//    quillset_app_<name>_qml (the page), and adds both to quillset_app_tools, which the program,
//    its run test and its start-up benchmark link. Its tests and benchmark are declared with the
//    function of app/tools/CMakeLists.txt:
//
//        quillset_add_app_tool_tests(TOOL merge FILES Merge UNIT controller [BENCHMARK file])
//
//    which makes app_merge_controller_test (tests/MergeControllerTest.cpp, label "unit") and
//    app_merge_page_test (tests/MergePageTest.cpp, label "integration").
//
// 2. Registration (in the controller's .cpp), with the mode name shared with the plug-in:
//
//        QUILLSET_APP_TOOL(MergeController, protocol::modes::merge)
//
//    The application then builds MergeController(connection) when started with "--mode=merge".
//    The page is found through the controller's `qml` (BaseController), under "qrc:/qml/".
//
// 3. The controller derives from ToolController (ToolController.h):
//    - the constructor passes title, icon, page file and the connection, wires its change signal
//      with sendOnChange(&Tool::paramsChanged, &Tool::sendParameters) and sends its first
//      request;
//    - writers call setParameter(m_field, value, &Tool::paramsChanged);
//    - each exchange is request(step, fill), where `fill` fills the request case and `step` is a
//      ToolStep {the step's error text ending in "%1", optional log prefix}; the usual texts are
//      requestingStepText() and sendingStepText(what) (ToolRequest.h); it returns the
//      checked response or nothing (and then `error` already tells why). On a valid reply the
//      tool applies its error form, e.g. takeError(response->mergesetparams().error());
//    - commit() is commitRequest(step, fill), which also covers the missing connection; a done
//      step with the commit flag is one line:
//          return commitDone(kCommitStep, &protocol::Bottle_Request::mutable_mergedone);
//    - values kept between runs go through RememberedSettings (flag, number with a range, text,
//      store) in the application's settings store.
//    - a tool whose `error` is announced by another signal overrides notifyError() and declares
//      its own `error` property with that signal.
//    - a list of rows derives from RowsModel, or SelectableRowsModel when the user highlights
//      rows, with a RowsProxyModel / SelectableRowsProxyModel for its filter
//      (SelectableRowsModel.h); its roles are one RowRoles table (RowRoles.h).
//
// 4. Tests (app/tools/<tool>/tests/): link quillset_app_<name> and quillset_app_tool_testing.
//    - FakeConnection records the requests and answers from a queue (replyWith, reply, fail);
//    - ToolPage shows a page with the stand-in `app` (FakeApp: controller, settings, updates,
//      window, quit count): page.load(controller, "PluginMerge.qml"), page.find("commitButton"),
//      page.click(item), page.app().quits;
//    - a page test derives from ToolPageTest<MergeController> (ToolPageTest.h): init() calls
//      open("PluginMerge.qml", size, queue-the-first-replies), and the test has m_page,
//      m_connection, m_controller, find(name), the clean-up and the check of the text faces;
//    - QUILLSET_TEST_MAIN(TestClass) and, for pages, QUILLSET_GUI_TEST_MAIN(TestClass)
//      (TestMain.h) run a Qt Test class with a settings store of its own in a temporary folder.
//    Tools whose controllers take parameters from the user should test them through the page
//    too, as app/tools/merge/tests/MergePageTest.cpp does.
//
// 5. End to end (app/tools/<tool>/e2e/<Tool>EndToEnd.cpp, the END_TO_END source): one call of
//    registerEndToEndTool(mode, EndToEndRow{...}, DemoStep{...}) (e2e/driver/EndToEndTools.h).
//    The row gives the test's name, the selection, the menu item, what the user changes in the
//    dialog, the host command that shows the result with the lines it must print, and the undo
//    step; the step gives what the demo selects, does, pictures and shows. Both name the page's
//    controls by object name (ToolDialog: "wordsDelimiter/field", "paddingLeft"), found through
//    the listing the application writes when QUILLSET_LIST_CONTROLS is set; never by position.

#include "ToolConnection.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class BaseController;

// One tool dialog the program can show: its mode and how to build its controller. The factory
// receives the application's shared connection; the controller keeps its own copy and sends its
// first request.
struct ToolMode
{
    using Factory = std::function<std::shared_ptr<BaseController>(const ToolConnection &)>;
    QString name;
    Factory create;
};
using ToolModeTable = std::vector<ToolMode>;

// Adds a tool to the program's table (through QUILLSET_APP_TOOL). Returns true.
bool registerAppTool(const char *mode, ToolMode::Factory create);

// The tools linked into this program, in the order of protocol::modes::all.
ToolModeTable quillsetToolModes();

#define QUILLSET_APP_TOOL(Controller, mode)                                                        \
    namespace {                                                                                    \
    [[maybe_unused]] const bool registered##Controller =                                           \
        registerAppTool(mode, [](const ToolConnection &connection) {                               \
            return std::static_pointer_cast<BaseController>(                                       \
                std::make_shared<Controller>(connection));                                         \
        });                                                                                        \
    }
