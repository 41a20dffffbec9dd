/*
 * A mutex-guarded queue carries tasks from other threads to the main thread, which runs them in
 * posting order through runPostedTasks. Waiting callers block on a future that their queued task
 * fulfils, so they return only once the main thread pumps the queue. Modal loops pump the same
 * queue and share its condition variable, which wakes them for a new task or a stop.
 */
#include "platform/MainThread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <thread>

namespace qplatform {
namespace {

struct Queue
{
    std::mutex mutex;
    std::condition_variable changed; // a task was posted or a loop was stopped
    std::deque<std::function<void()>> tasks;
    // Until claimMainThread is called, the thread that first reaches queue() counts as the main
    // thread.
    std::thread::id mainThread = std::this_thread::get_id();
    int modalDepth = 0;
};

Queue &queue()
{
    static Queue instance;
    return instance;
}

} // namespace

struct ModalLoop::State
{
    std::atomic<bool> stopped{false};
    std::atomic<bool> running{false};
    bool ran = false;
};

void claimMainThread()
{
    std::lock_guard lock(queue().mutex);
    queue().mainThread = std::this_thread::get_id();
}

bool isMainThread()
{
    std::lock_guard lock(queue().mutex);
    return queue().mainThread == std::this_thread::get_id();
}

void postToMainThread(std::function<void()> task, bool wait)
{
    // Queueing here would deadlock, as the main thread would wait for itself; the task therefore
    // overtakes those already queued.
    if (wait && isMainThread()) {
        task();
        return;
    }
    if (!wait) {
        std::lock_guard lock(queue().mutex);
        queue().tasks.emplace_back([task = std::move(task)] {
            try {
                task();
            } catch (...) {
            }
        });
        queue().changed.notify_all();
        return;
    }
    // Shared because std::function needs a copyable callable and a promise can only be moved.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    {
        std::lock_guard lock(queue().mutex);
        queue().tasks.emplace_back([task = std::move(task), done] {
            try {
                task();
                done->set_value();
            } catch (...) {
                done->set_exception(std::current_exception());
            }
        });
        queue().changed.notify_all();
    }
    // Waits with the mutex released, since the main thread needs it to take the task.
    finished.get();
}

int runPostedTasks()
{
    int count = 0;
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(queue().mutex);
            if (queue().tasks.empty())
                return count;
            task = std::move(queue().tasks.front());
            queue().tasks.pop_front();
        }
        // Runs unlocked so that the task can post more or start a nested loop; tasks it posts are
        // also run and counted before the return.
        task();
        ++count;
    }
}

int waitAndRunPostedTasks(std::chrono::milliseconds timeout)
{
    {
        std::unique_lock lock(queue().mutex);
        queue().changed.wait_for(lock, timeout, [] { return !queue().tasks.empty(); });
    }
    return runPostedTasks();
}

int modalDepth()
{
    std::lock_guard lock(queue().mutex);
    return queue().modalDepth;
}

ModalLoop::ModalLoop()
    : state_(std::make_shared<State>())
{}

ModalLoop::~ModalLoop() = default;

void ModalLoop::run()
{
    if (state_->stopped || state_->ran)
        return;
    state_->ran = true;
    state_->running = true;
    {
        std::lock_guard lock(queue().mutex);
        ++queue().modalDepth;
    }
    // Keeps the state alive if a task destroys the ModalLoop while it runs.
    std::shared_ptr<State> state = state_;
    while (!state->stopped) {
        // Empties the queue before stopped is checked again: if the first of three tasks calls
        // stop(), the other two still run.
        runPostedTasks();
        std::unique_lock lock(queue().mutex);
        queue().changed.wait(lock, [&] { return state->stopped || !queue().tasks.empty(); });
    }
    {
        std::lock_guard lock(queue().mutex);
        --queue().modalDepth;
    }
    state->running = false;
}

void ModalLoop::stop()
{
    if (state_->stopped.exchange(true))
        return;
    // Taking the mutex after setting the flag keeps the wakeup from falling between run()'s check
    // and its wait.
    std::lock_guard lock(queue().mutex);
    queue().changed.notify_all();
}

bool ModalLoop::stopped() const
{
    return state_->stopped;
}

bool ModalLoop::running() const
{
    return state_->running;
}

} // namespace qplatform
