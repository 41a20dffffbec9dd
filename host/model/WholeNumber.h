#pragma once

// Whole numbers of a document file, taken as the type that keeps them. A number outside the
// type's range (or the range given) is refused, never wrapped or cut: one beyond 64 bits too,
// which the reader keeps as written (see JsonTree.h). A number with a fraction or an exponent is
// no whole number, however large. Every whole number the document readers take goes through
// here.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/model/JsonTree.h"

namespace host::model {

// Whether `value` is written as a whole number: no fraction, no exponent, whatever its size.
inline bool isWholeNumber(const nlohmann::json &value)
{
    return value.is_number_integer() ||
           (isWrittenNumber(value) &&
            writtenNumberText(value).find_first_of(".eE") == std::string_view::npos);
}

template<class Integer>
std::optional<Integer> wholeNumber(const nlohmann::json &value,
                                   Integer min = std::numeric_limits<Integer>::min(),
                                   Integer max = std::numeric_limits<Integer>::max())
{
    static_assert(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>);
    const auto within = [&](auto v) -> std::optional<Integer> {
        if (std::cmp_less(v, min) || std::cmp_greater(v, max))
            return std::nullopt;
        return static_cast<Integer>(v);
    };
    if (isWrittenNumber(value))
        return wholeNumber(readNumber(value), min, max);
    if (value.is_number_unsigned())
        return within(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return within(value.get<std::int64_t>());
    return std::nullopt;
}

// What such a number must be, as the readers say it: "must be a whole number from 1 to 1000".
template<class Integer>
std::string wholeNumberRange(Integer min = std::numeric_limits<Integer>::min(),
                             Integer max = std::numeric_limits<Integer>::max())
{
    return "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

} // namespace host::model
