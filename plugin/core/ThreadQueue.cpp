#include "plugin/core/ThreadQueue.h"

#include "platform/MainThread.h"

namespace {

// The host process's main-thread queue, serviced by its main loop and by its modal loops.
class HostThreadQueue : public ThreadQueue
{
public:
    void post(std::function<void()> task, bool wait) override
    {
        qplatform::postToMainThread(std::move(task), wait);
    }
};

} // namespace

ThreadQueue::~ThreadQueue() = default;

std::shared_ptr<ThreadQueue> createThreadQueue()
{
    return std::make_shared<HostThreadQueue>();
}
