/*
 * Collects the user, organisation and system version that the host reports, from the machine or as
 * fixed test values, and supplies the clock and its texts. Both factories start from the header's
 * defaults, so a fact the machine does not give keeps its default. The texts depend on the utc
 * flag but not on the clock: the caller passes the time in.
 */
#include "host/core/RuntimeFacts.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace host {
namespace {

std::string formatted(sdk::DateTime when, bool utc, const char *pattern)
{
    const std::time_t seconds = static_cast<std::time_t>(when);
    std::tm parts{};
    if (utc)
        gmtime_r(&seconds, &parts);
    else
        localtime_r(&seconds, &parts);
    char text[128];
    // strftime returns 0 when the text does not fit, and the result is then an empty string.
    const std::size_t length = std::strftime(text, sizeof text, pattern, &parts);
    return std::string(text, length);
}

} // namespace

RuntimeFacts RuntimeFacts::fromMachine(int major)
{
    RuntimeFacts facts;
    facts.major = major;
    if (const passwd *user = getpwuid(getuid())) {
        std::string full = user->pw_gecos ? user->pw_gecos : "";
        // Keeps the part before the first comma: "Full Name,Room 4" gives "Full Name". An empty
        // part falls back to the login name.
        full = full.substr(0, full.find(','));
        facts.userName = full.empty() ? user->pw_name : full;
    } else if (const char *name = std::getenv("USER")) {
        facts.userName = name;
    }
    if (const char *organization = std::getenv("QUILLSET_USER_ORGANIZATION"))
        facts.organization = organization;
    utsname system{};
    if (uname(&system) == 0) {
        int systemMajor = 0;
        int systemMinor = 0;
        // A release of "6.8.0" gives 6 * 100 + 8 = 608; unless both numbers are read, the version
        // stays 0.
        if (std::sscanf(system.release, "%d.%d", &systemMajor, &systemMinor) == 2)
            facts.systemVersion = systemMajor * 100 + systemMinor;
    }
    return facts;
}

RuntimeFacts RuntimeFacts::fixed(int major)
{
    RuntimeFacts facts;
    facts.major = major;
    facts.userName = "Test User";
    facts.organization = "Quillset Tests";
    facts.systemVersion = 1406;
    facts.fixedNow = 1767323045; // 2026-01-02 03:04:05 UTC
    facts.utc = true;
    return facts;
}

sdk::DateTime RuntimeFacts::now()
{
    if (!fixedNow)
        return static_cast<sdk::DateTime>(std::time(nullptr));
    const sdk::DateTime read = *fixedNow;
    *fixedNow += tickSeconds;
    return read;
}

std::string RuntimeFacts::dateText(sdk::DateTime when, int format) const
{
    return formatted(when, utc, format == sdk::kLongDateTime ? "%A, %B %-d, %Y" : "%Y-%m-%d");
}

std::string RuntimeFacts::timeText(sdk::DateTime when, int format) const
{
    return formatted(when, utc, format == sdk::kLongDateTime ? "%H:%M:%S" : "%H:%M");
}

} // namespace host
