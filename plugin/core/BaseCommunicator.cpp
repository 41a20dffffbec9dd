#include "plugin/core/BaseCommunicator.h"

#include "plugin/core/CompanionApp.h"
#include "plugin/core/HostAlert.h"

#include <iwpipe/pipe_name.h>

#include <exception>
#include <thread>

BaseCommunicator::BaseCommunicator(const std::string &mode)
    : mode(mode)
    , queue(createThreadQueue())
{}

BaseCommunicator::~BaseCommunicator() = default;

void BaseCommunicator::setFinishedCallback(std::function<void()> callback)
{
    finished = std::move(callback);
}

void BaseCommunicator::run()
{
    std::thread(&BaseCommunicator::runThreadBody, this).detach();
}

std::string BaseCommunicator::OnMessage(const std::string &request)
{
    const std::string copy = request;
    std::string reply;
    std::exception_ptr failure;
    queue->post(
        [&] {
            try {
                reply = handleRequest(copy);
            } catch (...) {
                failure = std::current_exception();
            }
        },
        true);
    if (failure)
        std::rethrow_exception(failure);
    return reply;
}

void BaseCommunicator::runThreadBody(BaseCommunicator *communicator)
{
    // The owner may destroy the communicator as soon as `finished` has run, while this thread is
    // still on its way out of the last post: keep the queue alive on our own.
    const std::shared_ptr<ThreadQueue> queue = communicator->queue;

    std::string message;
    try {
        const std::string pipeName = iwpipe::MakePipeName();
        const std::string appPath = companionAppPath();
        iwpipe::SpawnProcess(appPath, pipeName, communicator->mode, communicator);
    } catch (const iwpipe::client_exited &) {
        // The application has gone: the normal end of a run.
    } catch (const std::exception &e) {
        message = e.what();
    } catch (...) {
        message = "Unknown error";
    }

    if (!message.empty()) {
        queue->post([&] { showHostErrorAlert("Error running Quillset plugin\n\n" + message); },
                    true);
    }
    if (communicator->finished) {
        queue->post(
            [&] {
                try {
                    communicator->finished();
                } catch (...) {
                    // Nothing may escape into the host's main loop.
                }
            },
            true);
    }
}
