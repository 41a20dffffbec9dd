// The plug-in object of test programs that link plug-in code without PluginHandlers: it only
// acquires the host's suites, so that the code under test can call them
// (quillset_plugin_suites_only).

#include "sdk/Plugin.h"

#include <new>

namespace {

class SuitesOnlyPlugin : public Plugin
{
public:
    using Plugin::Plugin;
};

} // namespace

Plugin *allocatePlugin(sdk::PluginRef pluginRef)
{
    return new (std::nothrow) SuitesOnlyPlugin(pluginRef);
}
