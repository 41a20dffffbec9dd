/*
 * Merges and compares sets of optional text features, where an unassigned member means "not
 * specified here". Three templates do the work for both characters and paragraphs by visiting
 * members through forEachMember, so a member not visited there would be ignored by all of them.
 */
#include "host/text/Features.h"

namespace host::text {

namespace {

template<typename T>
bool allEmpty(const T &features)
{
    bool empty = true;
    T::forEachMember([&](auto member) { empty = empty && !(features.*member).has_value(); });
    return empty;
}

template<typename T>
T over(const T &local, const T &base)
{
    T result = local;
    T::forEachMember([&](auto member) {
        if (!(result.*member)) {
            result.*member = base.*member;
        }
    });
    return result;
}

// Keeps a member only when both sides assign the same value: sizes 12 and 12 give 12, while 12 and
// 14, or 12 and unassigned, leave it unassigned.
template<typename T>
T common(const T &a, const T &b)
{
    T result;
    T::forEachMember([&](auto member) {
        if ((a.*member).has_value() && a.*member == b.*member) {
            result.*member = a.*member;
        }
    });
    return result;
}

} // namespace

bool CharFeatures::empty() const
{
    return allEmpty(*this);
}
CharFeatures CharFeatures::over(const CharFeatures &base) const
{
    // The qualifier is needed because the member's own name hides the free template.
    return text::over(*this, base);
}
CharFeatures CharFeatures::with(const CharFeatures &changes) const
{
    // Same merge with the roles swapped, so the changes win.
    return text::over(changes, *this);
}
CharFeatures CharFeatures::commonWith(const CharFeatures &other) const
{
    return common(*this, other);
}

bool ParaFeatures::empty() const
{
    return allEmpty(*this);
}
ParaFeatures ParaFeatures::over(const ParaFeatures &base) const
{
    return text::over(*this, base);
}
ParaFeatures ParaFeatures::with(const ParaFeatures &changes) const
{
    return text::over(changes, *this);
}
ParaFeatures ParaFeatures::commonWith(const ParaFeatures &other) const
{
    return common(*this, other);
}

// Assigns each feature that the composer reads unchecked.
NormalStyle NormalStyle::defaults(FontKey font)
{
    NormalStyle style;
    style.chars.font = font;
    style.chars.fontSize = 12.0;
    style.chars.horizontalScale = 1.0;
    style.chars.verticalScale = 1.0;
    style.chars.tracking = 0;
    style.chars.baselineShift = 0.0;
    style.chars.fillColor = TextPaint::cmyk(0, 0, 0, 1);
    style.chars.strokeColor = TextPaint::none();
    style.paragraphs.justification = Justification::Left;
    return style;
}

} // namespace host::text
