#pragma once

#include <cstdint>
#include <string>

// Host error codes as text: "'PARM' (0x5041524d)" when all four bytes are printable, else
// "0x000001".
std::string errorText(int32_t code);
