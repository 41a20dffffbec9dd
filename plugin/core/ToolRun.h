#pragma once

#include "plugin/core/HostAlert.h"
#include "plugin/core/ModalWindow.h"
#include "plugin/core/PluginLog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// The dialog part of a tool's menu entry: makes the modal window, constructs the tool's
// communicator from `args`, lets the run's end stop the modal loop, starts the run and holds the
// main thread in the loop until the application has gone. Returns once the communicator is
// destroyed and the window released; the caller then finishes its implementation object.
// Exceptions (a thread that cannot be made, say) reach the caller, who shows them.
template<typename Communicator, typename... Args>
void runToolDialog(Args &&...args)
{
    std::shared_ptr<ModalWindow> window = createModalWindow();
    Communicator communicator(std::forward<Args>(args)...);
    communicator.setFinishedCallback([window] { window->stopModal(); });
    // The log's lines are buffered: what the preparation wrote is in the file before the dialog
    // opens (the menu command flushes the rest when it ends).
    flushPluginLog();
    communicator.run();
    window->runModal();
}

// The edge of a tool's menu entry: runs `body` and shows what it throws with `showFailure`, the
// exception's text alone ("Unknown error" for one that is no std::exception); the host's error
// alert unless the tool words its own. Never throws. Main thread only.
void runToolEntry(
    const std::function<void()> &body,
    const std::function<void(const std::string &)> &showFailure = showHostErrorAlert) noexcept;

// What a tool's dialog run adds to the common one of runDialogTool; the defaults are the plain
// tool's.
template<typename Impl>
struct DialogToolRun
{
    // Readies the freshly constructed object on the current document, throwing the user's
    // message when the tool cannot run; false ends the run quietly without the dialog (the step
    // has told the user why).
    std::function<bool(Impl &)> prepare = [](Impl &impl) {
        impl.prepare();
        return true;
    };
    // Runs once the dialog has closed, the object still alive. When it throws, the object must
    // end by rolling back, also when the dialog committed: the step may have done part of its
    // changes.
    std::function<void(Impl &)> afterDialog = [](Impl &) {};
    // Shows a failure's text.
    std::function<void(const std::string &)> showFailure = showHostErrorAlert;
    // The object is destroyed after the failure's alert instead of before it (its destructor
    // cleans up what the alert should not wait for, or must come last).
    bool outlivesAlert = false;
};

// The menu entry of a tool with a dialog: constructs and prepares the implementation object on
// the current document, runs the dialog with the tool's communicator, runs the step after it,
// then lets the object finish (keep or roll back) as it goes. A failure anywhere finishes the
// object first and then shows the alert, unless the object outlives the alert. The object then
// rolls back: before the dialog's final request nothing is committed, and a failing step after
// the dialog leaves it rolling back (see afterDialog).
template<typename Impl, typename Communicator>
void runDialogTool(const DialogToolRun<Impl> &tool = {}) noexcept
{
    std::optional<Impl> outliving;
    runToolEntry(
        [&] {
            std::optional<Impl> local;
            Impl &impl = (tool.outlivesAlert ? outliving : local).emplace();
            if (!tool.prepare(impl))
                return;
            runToolDialog<Communicator>(&impl);
            tool.afterDialog(impl);
        },
        tool.showFailure);
}
