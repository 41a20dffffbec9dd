#pragma once

// Texts of the variables' values.

#include "plugin/core/SdkIncludes.h"

#include <string>

namespace DynamicTexts {

inline ai::UnicodeString text(const char *utf8)
{
    return ai::UnicodeString::FromUTF8(utf8);
}

inline ai::UnicodeString number(long long value)
{
    return text(std::to_string(value).c_str());
}

// The value of a variable the host cannot tell.
inline ai::UnicodeString unknown()
{
    return text("Unknown");
}

} // namespace DynamicTexts
