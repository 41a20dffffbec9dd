#pragma once

// A tool benchmark's stand-in host: a host of the build's major with the plug-in build loaded
// from a copy, the scripted application installed beside it and a private temporary folder, so
// the plug-in's log goes there. What the plug-in and the host print to standard output goes to
// /dev/null while a menu item runs.

#include "ScriptedApp.h"
#include "TempFolder.h"

#include "host/core/Host.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class HostedBuild
{
public:
    explicit HostedBuild(int major = 30, int year = 2026);
    ~HostedBuild();

    // Writes the document into the temporary folder and opens it; throws when it does not open.
    void open(const nlohmann::json &document);
    // Runs one host command and returns what it printed.
    std::string run(const std::string &command);
    // Invokes the menu item with the application's script (one line a request); returns what the
    // application recorded.
    std::vector<std::string> invoke(const std::string &item,
                                    const std::vector<std::string> &script);

    const std::filesystem::path &logFile() const { return log; }
    host::Host &host() { return *hostObject; }

private:
    TempFolder temp;
    std::unique_ptr<ScriptedApp> app;
    std::filesystem::path log;
    std::ostringstream printed;
    std::unique_ptr<host::Host> hostObject;
    int documents = 0;
};

// The resident memory of this process in kB.
long residentKilobytes();
