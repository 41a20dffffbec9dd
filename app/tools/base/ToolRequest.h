#pragma once

// The one request pattern of the tool controllers: build a Bottle with one request case, send it
// synchronously, parse the reply and accept it only as the response of the same case.
// ToolController::request runs it for a step; these are its pieces.

#include "ToolConnection.h"

#include <protocol/messages.pb.h>

#include <QString>

#include <exception>

// What a commit reports when the controller has no connection.
extern const char *const kNoConnectionText;

// Sends the request and returns the checked response. Throws the transport's std::runtime_error,
// "Empty response" when the reply is not a response (a reply that does not parse included),
// "Response is incorrect" when it answers another case.
protocol::Bottle_Response exchange(iwpipe::IServerConnection &connection,
                                   const protocol::Bottle &request);

// The sentences of the tools' usual steps, with "%1" where the cause goes: "Error requesting
// information from Illustrator. ..." for a step that asks for the document's data, and "Error
// sending <what> to Illustrator. ..." for one that sends the user's choices (what: "data" for the
// final request, "parameters", ...).
QString requestingStepText();
QString sendingStepText(const QString &what = QStringLiteral("data"));

// The step's sentence with the cause put in place of its "%1".
QString stepErrorText(const QString &stepText, const std::exception &cause);
