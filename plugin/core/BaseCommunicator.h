#pragma once

#include "plugin/core/ThreadQueue.h"

#include <iwpipe/server.h>

#include <functional>
#include <memory>
#include <string>

// One tool run on the plug-in's side: launches the application in `mode` from a thread of its
// own, serves each request on the host's main thread through handleRequest, and reports how the
// run ended. The owner keeps the object alive until the finished callback has been called.
class BaseCommunicator : public iwpipe::IServerCallback
{
public:
    explicit BaseCommunicator(const std::string &mode);
    ~BaseCommunicator() override;

    BaseCommunicator(const BaseCommunicator &) = delete;
    BaseCommunicator &operator=(const BaseCommunicator &) = delete;

    // Called on the main thread once the run is over; set before run().
    void setFinishedCallback(std::function<void()> callback);
    // Starts the run's thread and returns at once; std::system_error when no thread can be made.
    void run();

    std::string OnMessage(const std::string &request) override;
    // Serialized request envelope in, serialized reply envelope out; runs on the main thread.
    virtual std::string handleRequest(const std::string &request) = 0;

private:
    static void runThreadBody(BaseCommunicator *communicator);

    std::string mode;
    std::function<void()> finished;
    std::shared_ptr<ThreadQueue> queue;
};
