#include "plugin/tools/colorbar/Commands.h"

#include "plugin/tools/colorbar/ColorBar.h"
#include "plugin/tools/colorbar/Communicator.h"

#include "plugin/core/HostAlert.h"
#include "plugin/core/RunEnd.h"
#include "plugin/core/ToolRun.h"
#include "plugin/core/Utils.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

namespace ColorBar {

namespace {

constexpr const char *kNotKept =
    "The color bar changes were not kept because an earlier step failed.";

// The colour space of the document's art without the bars, so that their own colours play no
// part in the inks.
ai::ColorSpace inksWithout(const std::vector<sdk::ArtHandle> &bars)
{
    return utils::documentColorSpace(std::set<sdk::ArtHandle>(bars.begin(), bars.end()));
}

// A command's failure, once its run's end has undone its changes: nothing of it in the undo
// history, and the host's alert asking for a report.
void reportFailure(const char *what)
{
    sdk::suites().undo->setSilent(true);
    showHostErrorAlert(std::string(what) + "\n\nPlease report this to developers at " +
                       QUILLSET_SUPPORT_ADDRESS);
}

template<class Body>
void runCommand(Body &&body) noexcept
{
    try {
        body();
    } catch (const std::exception &e) {
        spdlog::error("Color Bar command failed: {}", e.what());
        reportFailure(e.what());
    } catch (...) {
        spdlog::error("Color Bar command failed");
        reportFailure("Unknown error");
    }
}

bool hasDocument()
{
    sdk::DocumentHandle document = nullptr;
    return sdk::suites().document->getDocument(&document) == sdk::kNoError && document;
}

} // namespace

void showUI(sdk::ArtHandle group, RunEnd &end)
{
    if (!group)
        return;
    ColorBar bar(group, inksWithout(allColorBars()), false);
    runToolDialog<Communicator>(&bar, &end);
}

void createColorBar(int type)
{
    runCommand([type] {
        utils::ContextFlagScope flag;
        RunEnd runEnd("Undo Create New Color Bar", "Redo Create New Color Bar", kNotKept);
        const sdk::ArtHandle group = createBarGroup(type);
        sdk::suites().matchingArt->deselectAll();
        utils::setSelectedDeep(group, true);
        showUI(group, runEnd);
        runEnd.finish();
    });
}

void editColorBar()
{
    runCommand([] {
        utils::ContextFlagScope flag;
        RunEnd runEnd("Undo Edit Color Bar", "Redo Edit Color Bar", kNotKept);
        showUI(selectedColorBar(), runEnd);
        runEnd.finish();
    });
}

void updateAllColorBars()
{
    runCommand([] {
        // Silent before the step is named: under the host's rule that leaves no undo step.
        sdk::suites().undo->setSilent(true);
        RunEnd runEnd("Undo Update Color Bars", "Redo Update Color Bars");
        const std::vector<sdk::ArtHandle> bars = allColorBars();
        if (bars.empty())
            return; // nothing changed: the end rolls nothing back
        const ai::ColorSpace inks = inksWithout(bars);
        utils::ContextFlagScope flag;
        for (sdk::ArtHandle group : bars) {
            ColorBar bar(group, inks, true);
            bar.rebuild();
        }
        runEnd.end(true);
    });
}

void refreshColorBars() noexcept
{
    try {
        const std::vector<sdk::ArtHandle> bars = allColorBars();
        if (bars.empty())
            return;
        const ai::ColorSpace inks = inksWithout(bars);
        utils::ContextFlagScope flag;
        for (sdk::ArtHandle group : bars) {
            // A bar whose entry cannot be read is left as it is: its reading changed nothing,
            // and undoing the whole refresh would take back the rest of the refresh too.
            std::optional<ColorBar> bar;
            try {
                bar.emplace(group, inks, false);
            } catch (const std::exception &e) {
                spdlog::warn("Refresh: a color bar is left as it is: {}", e.what());
                continue;
            }
            bar->rebuild();
        }
    } catch (const std::exception &e) {
        spdlog::error("Refresh of the color bars failed: {}", e.what());
        sdk::suites().undo->undoChanges();
    } catch (...) {
        spdlog::error("Refresh of the color bars failed");
        sdk::suites().undo->undoChanges();
    }
}

bool isColorBarSelected()
{
    return selectedColorBar() != nullptr;
}

bool canEditColorBar()
{
    return hasDocument() && isColorBarSelected();
}

bool canCreateColorBar()
{
    return hasDocument() && !isColorBarSelected();
}

} // namespace ColorBar
