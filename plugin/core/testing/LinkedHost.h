#pragma once

// The stand-in host with the plug-in code linked into this program started in it, for benchmarks
// (tests use PluginHostTest): opens a document given as the content of a document file and runs
// code as inside a menu command's host message.

#include "host/core/Host.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <sstream>

namespace host::model {
class Document;
}

class LinkedHost
{
public:
    // Starts the program's plug-in code (its allocatePlugin) in a host of major 30; exits the
    // program when it does not start.
    LinkedHost();
    ~LinkedHost();
    LinkedHost(const LinkedHost &) = delete;
    LinkedHost &operator=(const LinkedHost &) = delete;

    // Opens the document; exits the program when the host cannot.
    void open(const nlohmann::json &document);
    // Runs `body` inside one undo context, as the host runs a menu command.
    void asHostMessage(const std::function<void()> &body);

    // Opens the document straight into the host's document list (no host command, no
    // notifications) and opens an undo context as inside a host message, ending the one still
    // open; closeMessage() ends it, and the context becomes the document's undo step.
    host::model::Document &openInMessage(const nlohmann::json &document);
    void closeMessage();

    host::Host &host() { return hostObject; }

private:
    // Writes the document to a temporary file of a name not used before in this program.
    std::filesystem::path writeDocument(const nlohmann::json &document);

    std::ostringstream printed;
    host::Host hostObject;
    int openCount = 0; // documents written by writeDocument
};
