#pragma once

#include "panelkit/panelkit_global.h"

// Registers the TesselUI resources once more (they are registered when the library loads).
extern "C" PANELKIT_EXPORT int dummyPanelkit();
