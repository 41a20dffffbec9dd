#pragma once

#include "plugin/core/ModalWindow.h"
#include "plugin/core/PluginLog.h"

#include <functional>
#include <memory>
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

// The edge of a tool's menu entry: runs `body` and shows what it throws in the host's error
// alert, the exception's text alone ("Unknown error" for one that is no std::exception). Never
// throws. Main thread only.
void runToolEntry(const std::function<void()> &body) noexcept;

// The menu entry of a tool with a dialog: prepares the implementation object on the current
// document, runs the dialog with the tool's communicator, then lets the object finish (keep or
// roll back) as it goes. A failure anywhere finishes the object first (nothing committed: it
// rolls back) and then shows the alert.
template<typename Impl, typename Communicator>
void runDialogTool() noexcept
{
    runToolEntry([] {
        Impl impl;
        impl.prepare();
        runToolDialog<Communicator>(&impl);
    });
}
