#pragma once

// The host SDK as the plug-in core sees it.
#include "ai/ColorSpace.h"
#include "ai/Error.h"
#include "ai/FilePath.h"
#include "ai/UnicodeString.h"
#include "sdk/Errors.h"
#include "sdk/Handles.h"
#include "sdk/SuiteList.h"
