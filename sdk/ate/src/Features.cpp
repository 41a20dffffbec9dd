/*
 * Implements character and paragraph features on top of the host's suite tables. A default
 * constructor has the host create an object and takes its reference over. The getters look up the
 * suite table themselves and pass one entry to feature(), which turns the host's pair of assigned
 * flag and value into a plain result. The setters and clearers hand a table member to invoke.
 */
#include "ate/Features.h"

namespace ATE {

namespace detail {

// Does not return, so the getters below can call it on an empty table entry and need no return
// value on that path.
void fail(sdk::ErrorCode code)
{
    throw ai::Error(code);
}

} // namespace detail

namespace {

using CharSuite = sdk::ate::CharFeaturesSuite;
using ParaSuite = sdk::ate::ParaFeaturesSuite;

// Reads one feature: the value when assigned, else a default.
template<class Value, class Getter, class Ref>
Value feature(const Getter &getter, Ref ref, bool *isAssigned)
{
    // Both start with defined values because a getter may leave the value untouched when the
    // feature is unassigned.
    bool assigned = false;
    Value value{};
    // This comes before the caller's flag is written, so a throw here leaves that flag as it was.
    detail::check(getter(ref, &assigned, &value));
    if (isAssigned) {
        *isAssigned = assigned;
    }
    // An unassigned feature gives Value{} whatever the host wrote: 0 for a number, null for a
    // reference. A size of 0 is therefore ambiguous unless the caller passes isAssigned.
    return assigned ? value : Value{};
}

} // namespace

ICharFeatures::ICharFeatures()
{
    sdk::ate::CharFeaturesRef made = nullptr;
    // No reference exists yet to invoke on, so the suite is named explicitly. The temporary built
    // from the result then takes over the new reference.
    detail::call(&sdk::SuitePointers::ateCharFeatures, &CharSuite::create, &made);
    *this = ICharFeatures(made);
}

// The entry is tested here because feature() calls it directly, without a check of its own. Wrap
// is a wrapper class for references and empty for plain numbers: FontSize ends in return
// (feature<double>(...)), while Font ends in return IFont(feature<sdk::ate::FontRef>(...)).
#define QUILLSET_ATE_GETTER(Result, Name, Value, Wrap)                                             \
    Result ICharFeatures::Get##Name(bool *isAssigned) const                                        \
    {                                                                                              \
        const auto &table = detail::suite(&sdk::SuitePointers::ateCharFeatures);                   \
        if (!table.get##Name) {                                                                    \
            detail::fail(sdk::kNotImplementedError);                                               \
        }                                                                                          \
        return Wrap(feature<Value>(table.get##Name, ref(), isAssigned));                           \
    }

// The font and both colours come back as null wrappers when unassigned, the numeric features as 0.
QUILLSET_ATE_GETTER(IFont, Font, sdk::ate::FontRef, IFont)
QUILLSET_ATE_GETTER(double, FontSize, double, )
QUILLSET_ATE_GETTER(double, HorizontalScale, double, )
QUILLSET_ATE_GETTER(double, VerticalScale, double, )
QUILLSET_ATE_GETTER(std::int32_t, Tracking, std::int32_t, )
QUILLSET_ATE_GETTER(double, BaselineShift, double, )
QUILLSET_ATE_GETTER(IApplicationPaint, FillColor, sdk::ate::ApplicationPaintRef, IApplicationPaint)
QUILLSET_ATE_GETTER(IApplicationPaint, StrokeColor, sdk::ate::ApplicationPaintRef,
                    IApplicationPaint)
#undef QUILLSET_ATE_GETTER

void ICharFeatures::SetFont(const IFont &font)
{
    invoke(&CharSuite::setFont, font.GetRef());
}
void ICharFeatures::SetFontSize(double size)
{
    invoke(&CharSuite::setFontSize, size);
}
void ICharFeatures::SetHorizontalScale(double scale)
{
    invoke(&CharSuite::setHorizontalScale, scale);
}
void ICharFeatures::SetVerticalScale(double scale)
{
    invoke(&CharSuite::setVerticalScale, scale);
}
void ICharFeatures::SetTracking(std::int32_t tracking)
{
    invoke(&CharSuite::setTracking, tracking);
}
void ICharFeatures::SetBaselineShift(double shift)
{
    invoke(&CharSuite::setBaselineShift, shift);
}
void ICharFeatures::SetFillColor(const IApplicationPaint &paint)
{
    invoke(&CharSuite::setFillColor, paint.GetRef());
}
void ICharFeatures::SetStrokeColor(const IApplicationPaint &paint)
{
    invoke(&CharSuite::setStrokeColor, paint.GetRef());
}
void ICharFeatures::ClearFillColor()
{
    // Clearing has a table entry of its own and is not done by setting a null paint.
    invoke(&CharSuite::clearFillColor);
}
void ICharFeatures::ClearStrokeColor()
{
    invoke(&CharSuite::clearStrokeColor);
}

IParaFeatures::IParaFeatures()
{
    sdk::ate::ParaFeaturesRef made = nullptr;
    // Works as in the ICharFeatures constructor: create first, then adopt.
    detail::call(&sdk::SuitePointers::ateParaFeatures, &ParaSuite::create, &made);
    *this = IParaFeatures(made);
}

ParagraphJustification IParaFeatures::GetJustification(bool *isAssigned) const
{
    const auto &table = detail::suite(&sdk::SuitePointers::ateParaFeatures);
    if (!table.getJustification) {
        detail::fail(sdk::kNotImplementedError);
    }
    // The suite carries the justification as a 32-bit integer. An unassigned one becomes the enum
    // value 0, so only isAssigned tells it from a justification that really is 0.
    return static_cast<ParagraphJustification>(
        feature<std::int32_t>(table.getJustification, ref(), isAssigned));
}

void IParaFeatures::SetJustification(ParagraphJustification justification)
{
    invoke(&ParaSuite::setJustification, static_cast<std::int32_t>(justification));
}

void IParaFeatures::ClearJustification()
{
    invoke(&ParaSuite::clearJustification);
}

} // namespace ATE
