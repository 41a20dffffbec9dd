// The function tables of the text-engine suites ("ATE <X> Suite"), one struct per row of the
// suite list in sdk/SuiteList.h.
//
// Text-engine objects are reference counted. Every reference a function gives out belongs to
// the caller, who gives it back with the suite's release; addRef adds an owner. References
// given in must be live objects of the right kind (kBadHandleError otherwise). The ATE::
// wrapper classes (ate/ATE.h) do the counting; plug-in code uses those.
#pragma once

#include "sdk/Errors.h"
#include "sdk/Handles.h"
#include "sdk/SuiteTable.h"

#include <cstdint>

namespace sdk::ate {

// References besides those the general suites use (sdk/Handles.h).
struct TextRangeObject;
struct TextLineObject;
struct TextLinesIteratorObject;
struct GlyphRunObject;
struct GlyphRunsIteratorObject;
struct CharFeaturesObject;
struct ParaFeaturesObject;
struct CharInspectorObject;
struct ParaInspectorObject;
struct FontArrayObject;
struct JustificationArrayObject;
using TextRangeRef = TextRangeObject *;
using TextLineRef = TextLineObject *;
using TextLinesIteratorRef = TextLinesIteratorObject *;
using GlyphRunRef = GlyphRunObject *;
using GlyphRunsIteratorRef = GlyphRunsIteratorObject *;
using CharFeaturesRef = CharFeaturesObject *;
using ParaFeaturesRef = ParaFeaturesObject *;
using CharInspectorRef = CharInspectorObject *;
using ParaInspectorRef = ParaInspectorObject *;
using FontArrayRef = FontArrayObject *;
using JustificationArrayRef = JustificationArrayObject *;

#define QUILLSET_ATE_COUNTED(F, Ref)                                                               \
    F(addRef, ErrorCode(Ref object))                                                               \
    F(release, ErrorCode(Ref object))

// "ATE TextFrame Suite"
#define QUILLSET_ATE_TEXT_FRAME_SUITE(F)                                                           \
    QUILLSET_ATE_COUNTED(F, TextFrameRef)                                                          \
    /* the frame's text; with includeOverflow also what does not fit the frame */                  \
    F(getTextRange, ErrorCode(TextFrameRef frame, bool includeOverflow, TextRangeRef *range))      \
    /* the composed lines, in order */                                                             \
    F(getTextLinesIterator, ErrorCode(TextFrameRef frame, TextLinesIteratorRef *lines))
QUILLSET_DECLARE_SUITE(TextFrameSuite, QUILLSET_ATE_TEXT_FRAME_SUITE)

// "ATE TextLinesIterator Suite"
#define QUILLSET_ATE_TEXT_LINES_ITERATOR_SUITE(F)                                                  \
    QUILLSET_ATE_COUNTED(F, TextLinesIteratorRef)                                                  \
    F(atEnd, ErrorCode(TextLinesIteratorRef lines, bool *atEnd))                                   \
    F(next, ErrorCode(TextLinesIteratorRef lines))                                                 \
    F(current, ErrorCode(TextLinesIteratorRef lines, TextLineRef *line))
QUILLSET_DECLARE_SUITE(TextLinesIteratorSuite, QUILLSET_ATE_TEXT_LINES_ITERATOR_SUITE)

// "ATE TextLine Suite"
#define QUILLSET_ATE_TEXT_LINE_SUITE(F)                                                            \
    QUILLSET_ATE_COUNTED(F, TextLineRef)                                                           \
    F(getTextRange, ErrorCode(TextLineRef line, TextRangeRef *range))                              \
    F(getGlyphRunsIterator, ErrorCode(TextLineRef line, GlyphRunsIteratorRef *runs))
QUILLSET_DECLARE_SUITE(TextLineSuite, QUILLSET_ATE_TEXT_LINE_SUITE)

// "ATE GlyphRunsIterator Suite"
#define QUILLSET_ATE_GLYPH_RUNS_ITERATOR_SUITE(F)                                                  \
    QUILLSET_ATE_COUNTED(F, GlyphRunsIteratorRef)                                                  \
    F(atEnd, ErrorCode(GlyphRunsIteratorRef runs, bool *atEnd))                                    \
    F(next, ErrorCode(GlyphRunsIteratorRef runs))                                                  \
    F(current, ErrorCode(GlyphRunsIteratorRef runs, GlyphRunRef *run))
QUILLSET_DECLARE_SUITE(GlyphRunsIteratorSuite, QUILLSET_ATE_GLYPH_RUNS_ITERATOR_SUITE)

// "ATE GlyphRun Suite"
#define QUILLSET_ATE_GLYPH_RUN_SUITE(F)                                                            \
    QUILLSET_ATE_COUNTED(F, GlyphRunRef)                                                           \
    /* the run's features, all assigned */                                                         \
    F(getCharFeatures, ErrorCode(GlyphRunRef run, CharFeaturesRef *features))                      \
    F(getTextRange, ErrorCode(GlyphRunRef run, TextRangeRef *range))
QUILLSET_DECLARE_SUITE(GlyphRunSuite, QUILLSET_ATE_GLYPH_RUN_SUITE)

// "ATE CharFeatures Suite": a set of character features, each assigned or not. Getters of an
// unassigned feature report assigned = false and leave the value alone.
#define QUILLSET_ATE_CHAR_FEATURE(F, Name, Type)                                                   \
    F(get##Name, ErrorCode(CharFeaturesRef features, bool *assigned, Type *value))                 \
    F(set##Name, ErrorCode(CharFeaturesRef features, Type value))                                  \
    F(clear##Name, ErrorCode(CharFeaturesRef features))
#define QUILLSET_ATE_CHAR_FEATURES_SUITE(F)                                                        \
    F(create, ErrorCode(CharFeaturesRef *features)) /* nothing assigned */                         \
    QUILLSET_ATE_COUNTED(F, CharFeaturesRef)                                                       \
    QUILLSET_ATE_CHAR_FEATURE(F, Font, FontRef)                                                    \
    QUILLSET_ATE_CHAR_FEATURE(F, FontSize, double)                                                 \
    QUILLSET_ATE_CHAR_FEATURE(F, HorizontalScale, double)                                          \
    QUILLSET_ATE_CHAR_FEATURE(F, VerticalScale, double)                                            \
    QUILLSET_ATE_CHAR_FEATURE(F, Tracking, std::int32_t)                                           \
    QUILLSET_ATE_CHAR_FEATURE(F, BaselineShift, double)                                            \
    QUILLSET_ATE_CHAR_FEATURE(F, FillColor, ApplicationPaintRef)                                   \
    QUILLSET_ATE_CHAR_FEATURE(F, StrokeColor, ApplicationPaintRef)
QUILLSET_DECLARE_SUITE(CharFeaturesSuite, QUILLSET_ATE_CHAR_FEATURES_SUITE)

// "ATE ParaFeatures Suite": paragraph features, each assigned or not.
#define QUILLSET_ATE_PARA_FEATURES_SUITE(F)                                                        \
    F(create, ErrorCode(ParaFeaturesRef *features)) /* nothing assigned */                         \
    QUILLSET_ATE_COUNTED(F, ParaFeaturesRef)                                                       \
    F(getJustification, ErrorCode(ParaFeaturesRef features, bool *assigned, std::int32_t *value))  \
    F(setJustification, ErrorCode(ParaFeaturesRef features, std::int32_t value))                   \
    F(clearJustification, ErrorCode(ParaFeaturesRef features))
QUILLSET_DECLARE_SUITE(ParaFeaturesSuite, QUILLSET_ATE_PARA_FEATURES_SUITE)

// "ATE TextRange Suite". A range follows its story's edits: text inserted after it makes it
// grow. Sizes and positions count UTF-16 code units.
#define QUILLSET_ATE_TEXT_RANGE_SUITE(F)                                                           \
    QUILLSET_ATE_COUNTED(F, TextRangeRef)                                                          \
    F(getSize, ErrorCode(TextRangeRef range, std::int32_t *size))                                  \
    /* copies up to size units (no terminating zero) and tells how many it copied */               \
    F(getContents,                                                                                 \
      ErrorCode(TextRangeRef range, char16_t *buffer, std::int32_t size, std::int32_t *copied))    \
    F(remove, ErrorCode(TextRangeRef range))                                                       \
    /* length -1: up to the terminating zero */                                                    \
    F(insertTextAfter, ErrorCode(TextRangeRef range, const char16_t *text, std::int32_t length))   \
    /* the inserted text keeps the source's character and paragraph features */                    \
    F(insertRangeAfter, ErrorCode(TextRangeRef range, TextRangeRef source))                        \
    F(clearLocalCharFeatures, ErrorCode(TextRangeRef range))                                       \
    F(clearLocalParaFeatures, ErrorCode(TextRangeRef range))                                       \
    F(getCharInspector, ErrorCode(TextRangeRef range, CharInspectorRef *inspector))                \
    F(getParaInspector, ErrorCode(TextRangeRef range, ParaInspectorRef *inspector))                \
    /* the features every character (paragraph) of the range shows alike */                        \
    F(getCommonCharFeatures, ErrorCode(TextRangeRef range, CharFeaturesRef *features))             \
    F(getCommonParaFeatures, ErrorCode(TextRangeRef range, ParaFeaturesRef *features))             \
    /* makes the assigned features local to the range, the others stay as they are */              \
    F(setLocalCharFeatures, ErrorCode(TextRangeRef range, CharFeaturesRef features))               \
    F(setLocalParaFeatures, ErrorCode(TextRangeRef range, ParaFeaturesRef features))
QUILLSET_DECLARE_SUITE(TextRangeSuite, QUILLSET_ATE_TEXT_RANGE_SUITE)

// "ATE CharInspector Suite": the shown features of a range, one entry per stretch of equal
// features.
#define QUILLSET_ATE_CHAR_INSPECTOR_SUITE(F)                                                       \
    QUILLSET_ATE_COUNTED(F, CharInspectorRef)                                                      \
    F(getFonts, ErrorCode(CharInspectorRef inspector, FontArrayRef *fonts))
QUILLSET_DECLARE_SUITE(CharInspectorSuite, QUILLSET_ATE_CHAR_INSPECTOR_SUITE)

// "ATE ParaInspector Suite": the shown features of a range's paragraphs, one entry each.
#define QUILLSET_ATE_PARA_INSPECTOR_SUITE(F)                                                       \
    QUILLSET_ATE_COUNTED(F, ParaInspectorRef)                                                      \
    F(getJustifications, ErrorCode(ParaInspectorRef inspector, JustificationArrayRef *values))
QUILLSET_DECLARE_SUITE(ParaInspectorSuite, QUILLSET_ATE_PARA_INSPECTOR_SUITE)

// "ATE ArrayFontRef Suite"
#define QUILLSET_ATE_FONT_ARRAY_SUITE(F)                                                           \
    QUILLSET_ATE_COUNTED(F, FontArrayRef)                                                          \
    F(getSize, ErrorCode(FontArrayRef array, std::int32_t *size))                                  \
    F(getItem, ErrorCode(FontArrayRef array, std::int32_t index, FontRef *font))
QUILLSET_DECLARE_SUITE(ArrayFontRefSuite, QUILLSET_ATE_FONT_ARRAY_SUITE)

// "ATE ArrayParagraphJustification Suite"
#define QUILLSET_ATE_JUSTIFICATION_ARRAY_SUITE(F)                                                  \
    QUILLSET_ATE_COUNTED(F, JustificationArrayRef)                                                 \
    F(getSize, ErrorCode(JustificationArrayRef array, std::int32_t *size))                         \
    F(getItem, ErrorCode(JustificationArrayRef array, std::int32_t index, std::int32_t *value))
QUILLSET_DECLARE_SUITE(ArrayParagraphJustificationSuite, QUILLSET_ATE_JUSTIFICATION_ARRAY_SUITE)

// "ATE Font Suite": a face of the host's fonts (the AI Font Suite turns it into a font key).
#define QUILLSET_ATE_FONT_SUITE(F) QUILLSET_ATE_COUNTED(F, FontRef)
QUILLSET_DECLARE_SUITE(FontSuite, QUILLSET_ATE_FONT_SUITE)

// "ATE ApplicationPaint Suite": a fill or stroke colour (made by the AIATE Paint Suite).
#define QUILLSET_ATE_APPLICATION_PAINT_SUITE(F) QUILLSET_ATE_COUNTED(F, ApplicationPaintRef)
QUILLSET_DECLARE_SUITE(ApplicationPaintSuite, QUILLSET_ATE_APPLICATION_PAINT_SUITE)

// The text-engine suites that the plug-in acquires but never calls.
QUILLSET_DECLARE_SUITE(CompFontSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(CompFontClassSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(CompFontClassSetSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(CompFontComponentSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(CompFontSetSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ListStyleSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ListStyleSetSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(MojiKumiSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(MojiKumiSetSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(TextFramesIteratorSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(TextResourcesSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ApplicationTextResourcesSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(DocumentTextResourcesSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(VersionInfoSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayApplicationPaintRefSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayRealSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayBoolSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayIntegerSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayLineCapTypeSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayFigureStyleSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayLineJoinTypeSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayWariChuJustificationSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayStyleRunAlignmentSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayAutoKernTypeSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayBaselineDirectionSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayLanguageSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayFontCapsOptionSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayFontBaselineOptionSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayFontOpenTypePositionOptionSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayUnderlinePositionSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayStrikethroughPositionSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayArrayRealSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayBurasagariTypeSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayPreferredKinsokuOrderSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayKinsokuRefSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayListStyleRefSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayListStyleSetRefSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayMojiKumiRefSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayMojiKumiSetRefSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayTabStopsRefSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayLeadingTypeSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayGlyphIDSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayRealPointSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayRealMatrixSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayParagraphDirectionSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayJustificationMethodSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayKashidaWidthSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayKashidasSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayDirOverrideSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayDigitSetSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayDiacVPosSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(CharStyleSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(CharStylesSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(CharStylesIteratorSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(FindSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(GlyphSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(GlyphsSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(GlyphsIteratorSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(KinsokuSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(KinsokuSetSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ParagraphSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ParagraphsIteratorSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ParaStyleSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ParaStylesSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ParaStylesIteratorSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(SpellSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(StoriesSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(StorySuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(TabStopSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(TabStopsSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(TabStopsIteratorSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(TextRangesSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(TextRangesIteratorSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(TextRunsIteratorSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(WordsIteratorSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayLineSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(ArrayComposerEngineSuite, QUILLSET_NO_FUNCTIONS)

} // namespace sdk::ate
