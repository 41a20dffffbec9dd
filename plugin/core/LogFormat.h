#pragma once

// Host strings and file paths as arguments of log lines and fmt::format.

#include "plugin/core/SdkIncludes.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

// Formatted as its UTF-8 text, honouring width, alignment and precision.
template<>
struct fmt::formatter<ai::UnicodeString> : fmt::formatter<std::string_view>
{
    template<typename FormatContext>
    auto format(const ai::UnicodeString &text, FormatContext &ctx) const
    {
        const std::string utf8 = text.toUtf8();
        return fmt::formatter<std::string_view>::format(utf8, ctx);
    }
};

// Formatted as its full path in single quotes; format options apply to the quoted text.
template<>
struct fmt::formatter<ai::FilePath> : fmt::formatter<std::string_view>
{
    template<typename FormatContext>
    auto format(const ai::FilePath &path, FormatContext &ctx) const
    {
        const std::string quoted = fmt::format("'{}'", path.GetFullPath(false).toUtf8());
        return fmt::formatter<std::string_view>::format(quoted, ctx);
    }
};
