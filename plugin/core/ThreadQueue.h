#pragma once

#include <functional>
#include <memory>

// Hands tasks to the host's main thread, the only thread allowed to touch documents.
class ThreadQueue
{
public:
    virtual ~ThreadQueue();
    // Runs `task` on the main thread; with `wait` true returns only after it has run. Tasks catch
    // their own exceptions. Never call with `wait` true from the main thread itself.
    virtual void post(std::function<void()> task, bool wait) = 0;
};

std::shared_ptr<ThreadQueue> createThreadQueue();
