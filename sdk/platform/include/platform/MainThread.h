// The main-thread services the host process gives its plug-ins, as an operating system would:
// handing a task to the main thread (and waiting for it), and a modal loop on the main thread
// that keeps running posted tasks until it is stopped.
//
// A shared library: the host and every plug-in loaded into it share one main thread and one
// queue. The main thread is the thread that last called claimMainThread (in tests: the test's
// thread; in the host program: its main loop).
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace qplatform {

void claimMainThread();
bool isMainThread();

// Runs task on the main thread, tasks in the order posted. With wait the call returns after the
// task has run, and an exception the task throws is thrown again here; a wait posted from the
// main thread itself runs the task at once. Without wait it returns at once, and an exception
// the task throws is dropped. An empty task throws std::bad_function_call when it runs.
void postToMainThread(std::function<void()> task, bool wait);

// Main thread: runs the tasks posted so far; returns how many ran.
int runPostedTasks();
// Main thread: waits up to timeout for a posted task, then runs what is posted.
int waitAndRunPostedTasks(std::chrono::milliseconds timeout);
// The number of modal loops running now (nested loops count each).
int modalDepth();

// A modal loop on the main thread: run() serves posted tasks until stop(). A stop before run()
// makes run() return at once; a loop runs at most once; a second stop() is ignored.
class ModalLoop
{
public:
    ModalLoop();
    ~ModalLoop();
    ModalLoop(const ModalLoop &) = delete;
    ModalLoop &operator=(const ModalLoop &) = delete;

    void run();  // main thread only
    void stop(); // any thread
    bool stopped() const;
    bool running() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace qplatform
