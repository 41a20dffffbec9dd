// Fonts, paints and the character and paragraph features of text.
#pragma once

#include "ate/Reference.h"

#include <cstdint>

namespace ATE {

// Paragraph justification values.
enum ParagraphJustification : std::int32_t {
    kJustifyLeft = 0,
    kJustifyRight = 1,
    kJustifyCenter = 2,
    kJustifyFullLastLineLeft = 3,
    kJustifyFullLastLineRight = 4,
    kJustifyFullLastLineCenter = 5,
    kJustifyFullAll = 6,
};

// A face of the host's fonts. GetRef gives the reference the AI Font Suite turns into a key.
class IFont
    : public detail::Reference<sdk::ate::FontRef, sdk::ate::FontSuite, &sdk::SuitePointers::ateFont>
{
public:
    using Reference::Reference;
};

// A text fill or stroke colour (the AIATE Paint Suite converts it from and to host colours).
class IApplicationPaint
    : public detail::Reference<sdk::ate::ApplicationPaintRef, sdk::ate::ApplicationPaintSuite,
                               &sdk::SuitePointers::ateApplicationPaint>
{
public:
    using Reference::Reference;
};

// Character features, each assigned or not. A getter of an unassigned feature returns a default
// value (null font or paint, 0) and sets *isAssigned, when given, to false.
class ICharFeatures
    : public detail::Reference<sdk::ate::CharFeaturesRef, sdk::ate::CharFeaturesSuite,
                               &sdk::SuitePointers::ateCharFeatures>
{
public:
    // New features with nothing assigned.
    ICharFeatures();
    using Reference::Reference;

    IFont GetFont(bool *isAssigned = nullptr) const;
    double GetFontSize(bool *isAssigned = nullptr) const;
    double GetHorizontalScale(bool *isAssigned = nullptr) const;
    double GetVerticalScale(bool *isAssigned = nullptr) const;
    std::int32_t GetTracking(bool *isAssigned = nullptr) const;
    double GetBaselineShift(bool *isAssigned = nullptr) const;
    IApplicationPaint GetFillColor(bool *isAssigned = nullptr) const;
    IApplicationPaint GetStrokeColor(bool *isAssigned = nullptr) const;

    void SetFont(const IFont &font);
    void SetFontSize(double size);
    void SetHorizontalScale(double scale);
    void SetVerticalScale(double scale);
    void SetTracking(std::int32_t tracking);
    void SetBaselineShift(double shift);
    void SetFillColor(const IApplicationPaint &paint);
    void SetStrokeColor(const IApplicationPaint &paint);

    void ClearFillColor();
    void ClearStrokeColor();
};

// Paragraph features, each assigned or not.
class IParaFeatures
    : public detail::Reference<sdk::ate::ParaFeaturesRef, sdk::ate::ParaFeaturesSuite,
                               &sdk::SuitePointers::ateParaFeatures>
{
public:
    // New features with nothing assigned.
    IParaFeatures();
    using Reference::Reference;

    ParagraphJustification GetJustification(bool *isAssigned = nullptr) const;
    void SetJustification(ParagraphJustification justification);
    void ClearJustification();
};

} // namespace ATE
