// Ranges of text and what they are made of.
#pragma once

#include "ate/Features.h"

#include <cstdint>

namespace ATE {

// The fonts of a character inspector, one per stretch of equal features.
class IArrayFontRef : public detail::Reference<sdk::ate::FontArrayRef, sdk::ate::ArrayFontRefSuite,
                                               &sdk::SuitePointers::ateArrayFontRef>
{
public:
    using Reference::Reference;
    std::int32_t GetSize() const;
    IFont Item(std::int32_t index) const;
};

// The justifications of a paragraph inspector, one per paragraph.
class IArrayParagraphJustification
    : public detail::Reference<sdk::ate::JustificationArrayRef,
                               sdk::ate::ArrayParagraphJustificationSuite,
                               &sdk::SuitePointers::ateArrayParagraphJustification>
{
public:
    using Reference::Reference;
    std::int32_t GetSize() const;
    ParagraphJustification Item(std::int32_t index) const;
};

class ICharInspector
    : public detail::Reference<sdk::ate::CharInspectorRef, sdk::ate::CharInspectorSuite,
                               &sdk::SuitePointers::ateCharInspector>
{
public:
    using Reference::Reference;
    IArrayFontRef GetFont() const;
};

class IParaInspector
    : public detail::Reference<sdk::ate::ParaInspectorRef, sdk::ate::ParaInspectorSuite,
                               &sdk::SuitePointers::ateParaInspector>
{
public:
    using Reference::Reference;
    IArrayParagraphJustification GetJustification() const;
};

// A live range of a story: it grows as text is inserted after it. Sizes count UTF-16 units.
class ITextRange : public detail::Reference<sdk::ate::TextRangeRef, sdk::ate::TextRangeSuite,
                                            &sdk::SuitePointers::ateTextRange>
{
public:
    using Reference::Reference;

    std::int32_t GetSize() const;
    // Copies up to size units of the text into buffer (no terminating zero added); returns how
    // many it copied.
    std::int32_t GetContents(char16_t *buffer, std::int32_t size) const;

    void Remove();
    // length -1: up to the terminating zero.
    void InsertAfter(const char16_t *text, std::int32_t length = -1);
    // The inserted text keeps the source's character and paragraph features.
    void InsertAfter(const ITextRange &source);

    void ClearLocalCharFeatures();
    void ClearLocalParaFeatures();

    ICharInspector GetCharInspector() const;
    IParaInspector GetParaInspector() const;
    // The features that the whole range shows alike (the others unassigned).
    ICharFeatures GetCommonCharFeatures() const;
    IParaFeatures GetCommonParaFeatures() const;
    // Makes the assigned features local to the range.
    void SetLocalCharFeatures(const ICharFeatures &features);
    void SetLocalParaFeatures(const IParaFeatures &features);
};

} // namespace ATE
