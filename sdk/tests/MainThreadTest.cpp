/*
 * Tests handing work from another thread to the main thread while a modal loop runs there. The
 * fixture claims the test's own thread as the main one; a worker then posts tasks and last a task
 * that stops the loop, while the test thread sits in run() and executes them. Results are read
 * after run() has returned and the worker is joined.
 */
#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

class MainThreadTest : public testing::Test
{
protected:
    void SetUp() override { qplatform::claimMainThread(); }
};

TEST_F(MainThreadTest, PostedTasksRunWhileTheModalLoopWaits)
{
    qplatform::ModalLoop loop;
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            qplatform::postToMainThread([&, i] { order.push_back(i); }, true);
        // The side effects are visible once post returns.
        EXPECT_EQ(order.size(), 3u);
        // Without this stop run() would keep the test thread waiting, so it is posted after the
        // tasks under test.
        qplatform::postToMainThread([&] { loop.stop(); }, true);
    });
    loop.run();
    worker.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(loop.stopped());
    EXPECT_FALSE(loop.running());
    EXPECT_EQ(qplatform::modalDepth(), 0);
}

TEST_F(MainThreadTest, StopBeforeRunReturnsAtOnceAndSecondStopIsIgnored)
{
    qplatform::ModalLoop loop;
    // A stop that comes before run() is remembered, and repeating it changes nothing.
    loop.stop();
    loop.stop();
    loop.run(); // would hang if it entered the loop
    EXPECT_TRUE(loop.stopped());
    EXPECT_FALSE(loop.running());
}

TEST_F(MainThreadTest, ModalDepthIsVisibleInsideTheLoop)
{
    qplatform::ModalLoop loop;
    int depthInside = -1;
    std::thread worker([&] {
        qplatform::postToMainThread([&] { depthInside = qplatform::modalDepth(); }, true);
        qplatform::postToMainThread([&] { loop.stop(); }, true);
    });
    loop.run();
    worker.join();
    EXPECT_EQ(depthInside, 1);
}

TEST_F(MainThreadTest, WaitingPostRethrowsTheTasksException)
{
    qplatform::ModalLoop loop;
    bool caught = false;
    std::thread worker([&] {
        // An exception leaving a thread function ends the process through std::terminate, so the
        // worker catches here and still reaches the stop below.
        try {
            qplatform::postToMainThread([] { throw std::runtime_error("task failed"); }, true);
        } catch (const std::runtime_error &) {
            caught = true;
        }
        try {
            qplatform::postToMainThread(std::function<void()>(), true);
        } catch (const std::bad_function_call &) {
            caught = caught && true;
        }
        qplatform::postToMainThread([&] { loop.stop(); }, true);
    });
    loop.run();
    worker.join();
    EXPECT_TRUE(caught);
}

TEST_F(MainThreadTest, PostFromTheMainThreadRunsAtOnceAndAsyncPostsWait)
{
    int value = 0;
    // A waiting post from the main thread runs inline; if queued, it would wait for the very
    // thread that has to run it.
    qplatform::postToMainThread([&] { value = 1; }, true);
    EXPECT_EQ(value, 1);
    // Without waiting, the task is queued even here: value stays 1 until runPostedTasks() runs
    // that one task and returns 1.
    qplatform::postToMainThread([&] { value = 2; }, false);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(qplatform::runPostedTasks(), 1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(qplatform::waitAndRunPostedTasks(std::chrono::milliseconds(1)), 0);
}

} // namespace
