#pragma once

// The transport's connection to the plug-in, as the controllers use it.
#include <iwpipe/client.h>
