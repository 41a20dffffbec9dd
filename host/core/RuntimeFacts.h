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
    bool mac = false;
    int systemVersion = 0;                 // major * 100 + minor
    std::optional<sdk::DateTime> fixedNow; // the clock, when fixed
    bool utc = false;                      // date and time texts in UTC instead of local time

    // The user from the password database, the organisation from QUILLSET_USER_ORGANIZATION,
    // the system version from the kernel release.
    static RuntimeFacts fromMachine(int major);
    // Fixed values for tests: "Test User", "Quillset Tests", system 14.6, 2026-01-02 03:04:05 UTC.
    static RuntimeFacts fixed(int major);

    sdk::DateTime now() const;
    // format: sdk::kLongDateTime or sdk::kShortDateTime
    std::string dateText(sdk::DateTime when, int format) const;
    std::string timeText(sdk::DateTime when, int format) const;
};

} // namespace host
