#pragma once

#include <iwpipe/client.h>

#include <memory>

// The transport's connection to the plug-in, as the controllers use it: the application opens it
// once per run, and every controller of the run keeps a copy.
using ToolConnection = std::shared_ptr<iwpipe::IServerConnection>;
