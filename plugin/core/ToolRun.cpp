#include "plugin/core/ToolRun.h"

#include "plugin/core/HostAlert.h"

#include <exception>

void runToolEntry(const std::function<void()> &body) noexcept
{
    try {
        body();
    } catch (const std::exception &e) {
        showHostErrorAlert(e.what());
    } catch (...) {
        showHostErrorAlert("Unknown error");
    }
}
