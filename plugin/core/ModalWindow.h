#pragma once

#include <memory>

// Holds the host's main thread in a modal loop for the length of a tool run; posted tasks keep
// running inside it. Stopped once, it never runs again.
class ModalWindow
{
public:
    virtual ~ModalWindow();
    // Returns at once when already stopped; otherwise when stopModal has ended the loop.
    virtual void runModal() = 0;
    // Main thread only; a second call is ignored.
    virtual void stopModal() = 0;
};

std::shared_ptr<ModalWindow> createModalWindow();
