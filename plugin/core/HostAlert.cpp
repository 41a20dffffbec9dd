/*
 * Shows a text through the host's user suite, doing nothing without that suite and logging a
 * std::exception instead.
 */
#include "plugin/core/HostAlert.h"

#include "plugin/core/SdkIncludes.h"

#include <spdlog/spdlog.h>

void showHostErrorAlert(const std::string &text)
{
    try {
        if (const sdk::UserSuite *user = sdk::suites().user)
            user->errorAlert(ai::UnicodeString(text));
    } catch (const std::exception &e) {
        spdlog::error("Can't show an alert: {}", e.what());
    }
}
