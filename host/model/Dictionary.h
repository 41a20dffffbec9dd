#pragma once

// An art object's dictionary: keys to typed values. Strings are kept as UTF-8; a Unicode string
// and a plain string are different types, as readers ask for one of them.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace host::model {

struct UnicodeText
{
    std::string utf8;
    bool operator==(const UnicodeText &) const = default;
};

using DictionaryValue = std::variant<bool, std::int64_t, double, std::string, UnicodeText>;

using Dictionary = std::map<std::string, DictionaryValue>;

} // namespace host::model
