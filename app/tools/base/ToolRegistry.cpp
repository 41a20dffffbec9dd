/*
 * Collects the tools that register themselves during static initialization and hands out a sorted
 * copy.
 */
#include "ToolRegistry.h"

#include <protocol/ToolModes.h>

#include <algorithm>

namespace {

ToolModeTable &registered()
{
    // Built on first use, so registrations from other source files work whatever order their
    // initializers run in.
    static ToolModeTable table;
    return table;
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
    // Registration order depends on linking, so the shared mode list decides.
    std::stable_sort(table.begin(), table.end(), [](const ToolMode &a, const ToolMode &b) {
        return protocol::modes::position(a.name.toStdString()) <
               protocol::modes::position(b.name.toStdString());
    });
    return table;
}
