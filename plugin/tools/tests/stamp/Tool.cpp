// A tool that exists for the tests only, added as a next tool would be: from its own folder, with
// no line of the plug-in's core or builds. It titles the document's first layer, by hand from its
// menu rows and on every automatic refresh, before the dynamic texts, which show the titles.

#include "plugin/core/PluginTool.h"

namespace {

void titleFirstLayer(const char *title)
{
    sdk::LayerHandle layer = nullptr;
    if (sdk::suites().layer->getNthLayer(0, &layer) == sdk::kNoError && layer != nullptr)
        sdk::suites().layer->setLayerTitle(layer, ai::UnicodeString(title));
}

void stampByHand()
{
    titleFirstLayer("Stamped by hand");
}

void stampAgain()
{
    titleFirstLayer("Stamped again");
}

void stampOnRefresh()
{
    titleFirstLayer("Stamped");
}

} // namespace

QUILLSET_PLUGIN_TOOL(stamp)
{
    return {.name = "Stamp",
            .menus = {{.order = 55,
                       .rows = {menu::ruledItem("Type Plugins2", "Stamp Layers",
                                                "Quillset Stamp Layers", menu::whenDocumentOpen,
                                                "adding stamp layers", &stampByHand)}},
                      {.order = 95,
                       .majors = {.to = 28},
                       .rows = {menu::separator("Type Plugins2", "adding stamp separator"),
                                menu::ruledItem("Type Plugins2", "Stamp Again",
                                                "Quillset Stamp Again", menu::whenDocumentOpen,
                                                "adding stamp again", &stampAgain)}}},
            .refresh = {.order = 5, .run = &stampOnRefresh}};
}
