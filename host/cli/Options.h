// The command line of quillset-host: its options, their help and their parsing.
#pragma once

#include "sdk/SuiteList.h"

#include <optional>
#include <string>
#include <vector>

namespace host::cli {

struct Options
{
    enum class Clock { Real, Manual };

    int major = sdk::kDefaultHostMajor;
    std::string installation;
    std::string plugin;
    std::string script;
    bool echo = true;
    bool fixedFacts = false;
    // Unset: real time at a terminal's prompt, manual for a script.
    std::optional<Clock> clock;
    bool showOutput = false;
    bool help = false;
    std::vector<std::string> documents;
};

// The whole usage, every option explained ("--help").
extern const char *const kUsage;
// The synopsis alone, for a wrong command line.
extern const char *const kSynopsis;

// False with `error` set for a wrong command line.
bool parse(int argc, char **argv, Options &options, std::string &error);

} // namespace host::cli
