#pragma once

// Small document functions shared by the tools, by topic. Main thread only.

#include "plugin/core/ArtTree.h"
#include "plugin/core/DocumentColorSpace.h"
#include "plugin/core/HostScopes.h"
#include "plugin/core/Inks.h"
#include "plugin/core/SdkIncludes.h"
#include "plugin/core/TextPieces.h"
#include "plugin/core/UnitInfo.h"
