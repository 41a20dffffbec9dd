/*
 * Turns whatever a tool's body throws into a text for showFailure, which must not throw itself:
 * noexcept would end the process.
 */
#include "plugin/core/ToolRun.h"

#include "plugin/core/HostAlert.h"

#include <exception>

void runToolEntry(const std::function<void()> &body,
                  const std::function<void(const std::string &)> &showFailure) noexcept
{
    try {
        body();
    } catch (const std::exception &e) {
        showFailure(e.what());
    } catch (...) {
        showFailure("Unknown error");
    }
}
