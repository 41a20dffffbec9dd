// The tools that only some plug-in builds carry, after the shared table's tools. Compiled into
// every build with that build's switches (this folder's CMakeLists.txt); a build without a
// tool's switch neither lists it nor links its library.
#include "plugin/core/PluginTool.h"

#include <vector>

#ifdef QUILLSET_WITH_COLLECT_RESOURCES
QUILLSET_PLUGIN_TOOL(collect);
#endif

std::span<const PluginTool> buildTools()
{
    static const std::vector<PluginTool> tools = {
#ifdef QUILLSET_WITH_COLLECT_RESOURCES
        quillsetPluginTool_collect(),
#endif
    };
    return tools;
}
