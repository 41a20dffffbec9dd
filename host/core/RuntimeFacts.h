// What the AI Runtime and AI User suites report about the host and the machine.
#pragma once

#include "sdk/Types.h"

#include <optional>
#include <string>

namespace host {

struct RuntimeFacts
{
    int major = 30;
    int minor = 0;
    int revision = 0;
    std::string userName;
    std::string organization;
    // The host's platform test ("is this macOS"). False on this platform: the stand-in host
    // runs on Linux, so a plug-in that tells the two platforms of the real host apart takes the
    // other one (Dynamic Texts' "{os}" reads "Windows"). Tests set it either way.
    bool mac = false;
    int systemVersion = 0;                 // major * 100 + minor
    std::optional<sdk::DateTime> fixedNow; // the clock, when fixed
    // With fixedNow: the seconds that the clock moves on after each read (0: it stands still), so
    // that tests see whether a value was read once or twice.
    int tickSeconds = 0;
    bool utc = false; // date and time texts in UTC instead of local time

    // The user from the password database, the organisation from QUILLSET_USER_ORGANIZATION,
    // the system version from the kernel release.
    static RuntimeFacts fromMachine(int major);
    // Fixed values for tests: "Test User", "Quillset Tests", system 14.6, 2026-01-02 03:04:05 UTC.
    static RuntimeFacts fixed(int major);

    // The clock; a ticking fixed clock moves on after the read.
    sdk::DateTime now();
    // format: sdk::kLongDateTime or sdk::kShortDateTime
    std::string dateText(sdk::DateTime when, int format) const;
    std::string timeText(sdk::DateTime when, int format) const;
};

} // namespace host
