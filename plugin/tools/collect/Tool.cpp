/*
 * Ties the Collect Resources command together: a menu entry, a dialog served by Communicator, and
 * the work of a CollectImpl before and after it. The open documents are scanned before the dialog,
 * whose process request sets the projects; the target folder is asked for and filled only
 * afterwards.
 */
#include "plugin/tools/collect/Collect.h"

#include "plugin/tools/collect/CollectImpl.h"
#include "plugin/tools/collect/Communicator.h"

#include "plugin/core/HostAlert.h"
#include "plugin/core/LogFormat.h"
#include "plugin/core/PluginTool.h"
#include "plugin/core/ToolRun.h"

#include <protocol/ToolModes.h>
#include <spdlog/spdlog.h>

#include <string>

namespace Collect {

namespace {

// Logs the error and shows it with advice for the user, since a failure may come when part of the
// files is already written.
void showFailure(const std::string &text)
{
    spdlog::error("Resources collection failed:\n\t{}", text);
    showHostErrorAlert(
        std::string("Error collecting resources.\n") + text +
        "\n\nCollected files might not be linked properly, double-check before using them." +
        "\n\nIt is recommended to close original projects without saving to avoid broken links.");
}

} // namespace

void showUI() noexcept
{
    runDialogTool<CollectImpl, Communicator>(
        {.prepare =
             [](CollectImpl &impl) {
                 impl.scan();
                 // Has to be asked before setProjects({}) below, while the projects are still
                 // those that scan() found.
                 if (impl.isEmpty()) {
                     sdk::suites().user->warningAlert(
                         ai::UnicodeString("No supported documents opened, nothing to collect"));
                     return false;
                 }
                 // Clears the choice scan() made of all main documents, so that a dialog closed
                 // without a process request leaves nothing to collect.
                 impl.setProjects({});
                 return true;
             },
         .afterDialog =
             [](CollectImpl &impl) {
                 if (impl.isEmpty())
                     return;
                 ai::FilePath target;
                 // Any result other than kNoError counts as a cancel: it is logged, and nothing is
                 // collected.
                 if (sdk::suites().user->chooseFolder(ai::UnicodeString("Select Target Folder"),
                                                      &target) != sdk::kNoError) {
                     spdlog::info("User canceled the target folder selection");
                 } else {
                     spdlog::info("Target folder selected by user {}", target);
                     impl.collect(target);
                     spdlog::info("All done, showing the target folder");
                     // Comes after collect(), so a collection that throws does not reveal the
                     // folder.
                     sdk::suites().user->revealFolder(target);
                 }
             },
         .showFailure = showFailure,
         // The clean-up, the documents opened in the background closed and the starting one
         // current, comes after the failure's alert.
         .outlivesAlert = true});
}

} // namespace Collect

// The mode has to be the one that Communicator gives its RequestDispatcher.
QUILLSET_PLUGIN_TOOL(collect)
{
    return {
        .name = "Collect Resources",
        .mode = protocol::modes::collect,
        .menus = {{.order = 60,
                   .rows = {menu::ruledItem("Export Document", "Collect Resources...",
                                            "Quillset Collect Resources", menu::whenDocumentOpen,
                                            "adding collect resources", &Collect::showUI)}}}};
}
