#pragma once

#include <string>

// A fresh pipe name for one tool run: "quillset_pipe_" and ten lower-case letters drawn from the
// C library's generator, reseeded with the time in whole seconds.
std::string makePipeName();
