#pragma once

#include "host/text/Font.h"
#include "host/text/TextPaint.h"

#include <optional>

namespace host::text {

// Paragraph justification, as the host numbers it.
enum class Justification : int {
    Left = 0,
    Right = 1,
    Center = 2,
    FullLastLineLeft = 3,
    FullLastLineRight = 4,
    FullLastLineCenter = 5,
    FullAll = 6,
};

// Character features. Each is either assigned or not: a character's local features leave
// unassigned what it takes from the frame's normal style.
struct CharFeatures
{
    std::optional<FontKey> font;
    std::optional<double> fontSize;        // points
    std::optional<double> horizontalScale; // 1 = 100 %
    std::optional<double> verticalScale;   // 1 = 100 %
    std::optional<int> tracking;           // thousandths of an em
    std::optional<double> baselineShift;   // points, up
    std::optional<TextPaint> fillColor;
    std::optional<TextPaint> strokeColor;

    bool operator==(const CharFeatures &) const = default;

    // Calls f with a pointer to each member, in declaration order: the one list every
    // feature-wise operation walks.
    template<typename F>
    static void forEachMember(F &&f)
    {
        f(&CharFeatures::font);
        f(&CharFeatures::fontSize);
        f(&CharFeatures::horizontalScale);
        f(&CharFeatures::verticalScale);
        f(&CharFeatures::tracking);
        f(&CharFeatures::baselineShift);
        f(&CharFeatures::fillColor);
        f(&CharFeatures::strokeColor);
    }

    bool empty() const;
    // These features with the unassigned ones taken from `base`.
    CharFeatures over(const CharFeatures &base) const;
    // These features with every feature that `changes` assigns replaced by its value.
    CharFeatures with(const CharFeatures &changes) const;
    // The features that these and `other` assign to equal values.
    CharFeatures commonWith(const CharFeatures &other) const;
};

struct ParaFeatures
{
    std::optional<Justification> justification;

    bool operator==(const ParaFeatures &) const = default;

    template<typename F>
    static void forEachMember(F &&f)
    {
        f(&ParaFeatures::justification);
    }

    bool empty() const;
    ParaFeatures over(const ParaFeatures &base) const;
    ParaFeatures with(const ParaFeatures &changes) const;
    ParaFeatures commonWith(const ParaFeatures &other) const;
};

// A frame's normal style: what characters and paragraphs show where they assign nothing locally.
struct NormalStyle
{
    CharFeatures chars;
    ParaFeatures paragraphs;

    bool operator==(const NormalStyle &) const = default;

    // Every feature assigned: the given font, 12 pt, scales 1, no tracking or shift, a process
    // black fill, no stroke, left justified.
    static NormalStyle defaults(FontKey font);
};

} // namespace host::text
