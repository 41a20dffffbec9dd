#pragma once

// The one request pattern of the tool controllers: build a Bottle with one request case, send it
// synchronously, parse the reply and accept it only as the response of the same case.
// ToolController::request runs it for a step; these are its pieces.

#include <protocol/messages.pb.h>

#include <QString>

#include <exception>
#include <memory>

namespace iwpipe {
class IServerConnection;
}

using ToolConnection = std::shared_ptr<iwpipe::IServerConnection>;

// What a commit reports when the controller has no connection.
extern const char *const kNoConnectionText;

// Sends the request and returns the checked response. Throws the transport's std::runtime_error,
// "Empty response" when the reply is not a response, "Response is incorrect" when it answers
// another case.
protocol::Bottle_Response exchange(iwpipe::IServerConnection &connection,
                                   const protocol::Bottle &request);

// The step's sentence with the cause put in place of its "%1".
QString stepErrorText(const QString &stepText, const std::exception &cause);
