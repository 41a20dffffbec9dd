#include "panelkit/dummypanelkit.h"

#include <QtGlobal>

// The resources register themselves through their static initializers when the library loads.
static void registerResources()
{
    Q_INIT_RESOURCE(tesselui);
    Q_INIT_RESOURCE(tesselui_images);
}

int dummyPanelkit()
{
    registerResources();
    return 1;
}
