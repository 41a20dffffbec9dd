#include "ToolRegistry.h"

#include <protocol/ToolModes.h>

#include <algorithm>
#include <iterator>

namespace {

ToolModeTable &registered()
{
    static ToolModeTable table;
    return table;
}

// The position of a mode in the shared list; unknown modes go last.
std::ptrdiff_t rank(const QString &mode)
{
    const auto *found =
        std::find_if(std::begin(protocol::modes::all), std::end(protocol::modes::all),
                     [&](const char *name) { return mode == QLatin1String(name); });
    return std::distance(std::begin(protocol::modes::all), found);
}

} // namespace

bool registerAppTool(const char *mode, ToolMode::Factory create)
{
    registered().push_back({QString::fromLatin1(mode), std::move(create)});
    return true;
}

ToolModeTable quillsetToolModes()
{
    ToolModeTable table = registered();
    std::stable_sort(table.begin(), table.end(), [](const ToolMode &a, const ToolMode &b) {
        return rank(a.name) < rank(b.name);
    });
    return table;
}
