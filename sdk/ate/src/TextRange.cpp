/*
 * Implements text ranges, the inspectors obtained from them and the arrays those inspectors
 * return. Reading fonts, for example, goes from GetCharInspector to GetFont and then to GetSize
 * and Item. Every member forwards to its suite through invoke, with results coming back through
 * local variables. References received this way are taken over by the wrapper returned.
 */
#include "ate/TextRange.h"

namespace ATE {

namespace {
using RangeSuite = sdk::ate::TextRangeSuite;
} // namespace

std::int32_t IArrayFontRef::GetSize() const
{
    std::int32_t size = 0;
    invoke(&sdk::ate::ArrayFontRefSuite::getSize, &size);
    return size;
}

IFont IArrayFontRef::Item(std::int32_t index) const
{
    sdk::ate::FontRef font = nullptr;
    // The index goes to the host unchecked, so callers keep it within what GetSize reports.
    invoke(&sdk::ate::ArrayFontRefSuite::getItem, index, &font);
    return IFont(font);
}

std::int32_t IArrayParagraphJustification::GetSize() const
{
    std::int32_t size = 0;
    invoke(&sdk::ate::ArrayParagraphJustificationSuite::getSize, &size);
    return size;
}

ParagraphJustification IArrayParagraphJustification::Item(std::int32_t index) const
{
    std::int32_t value = 0;
    invoke(&sdk::ate::ArrayParagraphJustificationSuite::getItem, index, &value);
    // The array holds plain 32-bit integers, so the value is cast to the enum without a check
    // against its enumerators.
    return static_cast<ParagraphJustification>(value);
}

IArrayFontRef ICharInspector::GetFont() const
{
    sdk::ate::FontArrayRef fonts = nullptr;
    // Despite the singular method name this fetches an array, since a range can mix fonts.
    invoke(&sdk::ate::CharInspectorSuite::getFonts, &fonts);
    return IArrayFontRef(fonts);
}

IArrayParagraphJustification IParaInspector::GetJustification() const
{
    sdk::ate::JustificationArrayRef values = nullptr;
    invoke(&sdk::ate::ParaInspectorSuite::getJustifications, &values);
    return IArrayParagraphJustification(values);
}

std::int32_t ITextRange::GetSize() const
{
    std::int32_t size = 0;
    invoke(&RangeSuite::getSize, &size);
    return size;
}

std::int32_t ITextRange::GetContents(char16_t *buffer, std::int32_t size) const
{
    std::int32_t copied = 0;
    // The returned count is the only mark of where the text ends, as no zero follows it. With size
    // 3 on a five-unit range, the caller may read at most 3 units.
    invoke(&RangeSuite::getContents, buffer, size, &copied);
    return copied;
}

void ITextRange::Remove()
{
    invoke(&RangeSuite::remove);
}

void ITextRange::InsertAfter(const char16_t *text, std::int32_t length)
{
    // A length of -1 is passed on as it is; finding the terminating zero is left to the suite
    // function. With u"abcdef" and length 2, only "ab" is to be inserted.
    invoke(&RangeSuite::insertTextAfter, text, length);
}

void ITextRange::InsertAfter(const ITextRange &source)
{
    // Passes the source as a range, not as copied text, which is what lets its features come
    // along.
    invoke(&RangeSuite::insertRangeAfter, source.GetRef());
}

void ITextRange::ClearLocalCharFeatures()
{
    invoke(&RangeSuite::clearLocalCharFeatures);
}
void ITextRange::ClearLocalParaFeatures()
{
    invoke(&RangeSuite::clearLocalParaFeatures);
}

ICharInspector ITextRange::GetCharInspector() const
{
    sdk::ate::CharInspectorRef inspector = nullptr;
    invoke(&RangeSuite::getCharInspector, &inspector);
    return ICharInspector(inspector);
}

IParaInspector ITextRange::GetParaInspector() const
{
    sdk::ate::ParaInspectorRef inspector = nullptr;
    invoke(&RangeSuite::getParaInspector, &inspector);
    return IParaInspector(inspector);
}

ICharFeatures ITextRange::GetCommonCharFeatures() const
{
    sdk::ate::CharFeaturesRef features = nullptr;
    // Features that differ within the range are unassigned here, so read them with isAssigned to
    // tell a mixed value from a real 0.
    invoke(&RangeSuite::getCommonCharFeatures, &features);
    return ICharFeatures(features);
}

IParaFeatures ITextRange::GetCommonParaFeatures() const
{
    sdk::ate::ParaFeaturesRef features = nullptr;
    invoke(&RangeSuite::getCommonParaFeatures, &features);
    return IParaFeatures(features);
}

void ITextRange::SetLocalCharFeatures(const ICharFeatures &features)
{
    // Features left unassigned in the argument are not made local, so a caller can set just the
    // ones to change.
    invoke(&RangeSuite::setLocalCharFeatures, features.GetRef());
}

void ITextRange::SetLocalParaFeatures(const IParaFeatures &features)
{
    invoke(&RangeSuite::setLocalParaFeatures, features.GetRef());
}

} // namespace ATE
