#pragma once

#include "plugin/core/ModalWindow.h"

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
    communicator.run();
    window->runModal();
}
