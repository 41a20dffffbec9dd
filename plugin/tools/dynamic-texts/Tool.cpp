#include "plugin/core/PluginTool.h"

// The variables and the expansion of dynamic texts; the command joins when its menu entry does.
QUILLSET_PLUGIN_TOOL(dynamic_texts)
{
    return {.name = "Dynamic Texts", .mode = nullptr, .commands = {}, .refresh = nullptr};
}
