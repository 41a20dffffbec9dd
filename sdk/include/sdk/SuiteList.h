// The one list of the host suites: the seven basic suites, then the suite table (40 general
// suites followed by 91 text-engine suites), each row with its field name, its name, its table
// type and its version for each host major version 22 to 30 (0: the build does not use it and
// the host of that version does not offer it). The list drives the plug-in framework's
// acquisition (in this order, stopping at the first failure), the stand-in host's offer and the
// tests that acquire and fail each suite.
//
// Text-engine tables: sdk/ate defines the structs forward-declared below (sdk::ate::<X>Suite,
// one per "ATE <X> Suite"), declared with QUILLSET_DECLARE_SUITE like the general ones, and the
// host's text module offers them. The general suites' tables are in sdk/Suites.h.
#pragma once

#include "sdk/Suites.h"

#include <cstdint>
#include <span>

namespace sdk {
namespace ate {
// The 91 declarations from here to ArrayComposerEngineSuite match the rows of
// QUILLSET_TEXT_ENGINE_SUITES one for one and in the same order. A new text-engine row needs its
// struct declared here first, because SuitePointers names the type in a field. An incomplete type
// is enough for that pointer field, for a pointer to member and for a template argument. Code that
// calls through a table needs the full definition.
struct ApplicationPaintSuite;
struct CompFontSuite;
struct CompFontClassSuite;
struct CompFontClassSetSuite;
struct CompFontComponentSuite;
struct CompFontSetSuite;
struct GlyphRunSuite;
struct GlyphRunsIteratorSuite;
// The ListStyle and ListStyleSet rows carry version 0 for host majors 22 to 26 and version 1 from
// 27 on. ArrayListStyleRefSuite and ArrayListStyleSetRefSuite follow the same pattern, so these
// four tables come and go together. They are the only text-engine rows that hold a 0.
struct ListStyleSuite;
struct ListStyleSetSuite;
struct MojiKumiSuite;
struct MojiKumiSetSuite;
// A different type from sdk::TextFrameSuite, which belongs to the general row "AI Text Frame
// Suite". The rows write ate:: in front of the type to keep the two apart; without it, a row
// expanded in namespace sdk would name the general table and still compile as a field. This is
// also the one text-engine row whose non-zero version changes: 101 up to host major 28, 102 for 29
// and 30.
struct TextFrameSuite;
struct TextFramesIteratorSuite;
struct TextLineSuite;
struct TextLinesIteratorSuite;
struct TextResourcesSuite;
struct ApplicationTextResourcesSuite;
struct DocumentTextResourcesSuite;
struct VersionInfoSuite;
// The array tables are separate structs with separate suite names, one row for each element type,
// so a pointer to one cannot be passed where another is expected. They run from here to
// ArrayDiacVPosSuite, and two more stand at the very end of the list.
struct ArrayApplicationPaintRefSuite;
struct ArrayRealSuite;
struct ArrayBoolSuite;
struct ArrayIntegerSuite;
struct ArrayLineCapTypeSuite;
struct ArrayFigureStyleSuite;
struct ArrayLineJoinTypeSuite;
struct ArrayWariChuJustificationSuite;
struct ArrayStyleRunAlignmentSuite;
struct ArrayAutoKernTypeSuite;
struct ArrayBaselineDirectionSuite;
struct ArrayLanguageSuite;
struct ArrayFontCapsOptionSuite;
struct ArrayFontBaselineOptionSuite;
struct ArrayFontOpenTypePositionOptionSuite;
struct ArrayUnderlinePositionSuite;
struct ArrayStrikethroughPositionSuite;
struct ArrayParagraphJustificationSuite;
// The doubled word is intended: "ATE ArrayArrayReal Suite" is a row of its own beside "ATE
// ArrayReal Suite". Both names differ by one word only, so check which one is meant when editing
// either row.
struct ArrayArrayRealSuite;
struct ArrayBurasagariTypeSuite;
struct ArrayPreferredKinsokuOrderSuite;
struct ArrayKinsokuRefSuite;
struct ArrayListStyleRefSuite;
struct ArrayListStyleSetRefSuite;
struct ArrayMojiKumiRefSuite;
struct ArrayMojiKumiSetRefSuite;
struct ArrayTabStopsRefSuite;
struct ArrayLeadingTypeSuite;
struct ArrayFontRefSuite;
struct ArrayGlyphIDSuite;
struct ArrayRealPointSuite;
struct ArrayRealMatrixSuite;
struct ArrayParagraphDirectionSuite;
struct ArrayJustificationMethodSuite;
struct ArrayKashidaWidthSuite;
struct ArrayKashidasSuite;
struct ArrayDirOverrideSuite;
struct ArrayDigitSetSuite;
struct ArrayDiacVPosSuite;
// This row asks for version 103 at every host major, while its neighbours, ParaFeaturesSuite among
// them, ask for version 1. Do not level the numbers out: a suite is acquired by name and version
// together, and a version that the host does not offer gives kSuiteNotFoundError.
struct CharFeaturesSuite;
struct CharInspectorSuite;
struct CharStyleSuite;
struct CharStylesSuite;
struct CharStylesIteratorSuite;
struct FindSuite;
// As with the text frame tables, sdk::FontSuite is another type: it belongs to the row "AI Font
// Suite" at version 1013, while this one belongs to "ATE Font Suite" at version 1. Their fields in
// SuitePointers are font and ateFont.
struct FontSuite;
struct GlyphSuite;
struct GlyphsSuite;
struct GlyphsIteratorSuite;
struct KinsokuSuite;
struct KinsokuSetSuite;
struct ParaFeaturesSuite;
struct ParagraphSuite;
struct ParagraphsIteratorSuite;
struct ParaInspectorSuite;
struct ParaStyleSuite;
struct ParaStylesSuite;
struct ParaStylesIteratorSuite;
struct SpellSuite;
struct StoriesSuite;
struct StorySuite;
struct TabStopSuite;
struct TabStopsSuite;
struct TabStopsIteratorSuite;
struct TextRangeSuite;
struct TextRangesSuite;
struct TextRangesIteratorSuite;
struct TextRunsIteratorSuite;
struct WordsIteratorSuite;
// The last two rows are array tables that stand apart from the other array rows. Moving them up to
// join the rest would change the acquisition order and with it which failure start-up meets first.
struct ArrayLineSuite;
struct ArrayComposerEngineSuite;
} // namespace ate

// Serves as the index base of SuiteInfo::versions: the first number of each row belongs to this
// major. Raising or lowering it shifts the meaning of every column, so the rows have to lose or
// gain a leading number in the same change.
constexpr int kFirstHostMajor = 22;
// The upper bound is inclusive. Raising it to 31 lengthens versions to ten entries, and each row
// then needs a tenth number. A row left at nine still compiles, but its last entry becomes 0,
// which reads as "not used by this build".
constexpr int kLastHostMajor = 30;
// Default for the sdkMajor parameter of the Plugin constructor, so a plug-in that names no major
// acquires the versions of the last column. It is a number of its own and does not follow
// kLastHostMajor when that changes. It has to stay within the first and last major, since outside
// them SuiteInfo::version gives 0 for all rows.
constexpr int kDefaultHostMajor = 30;
// Both ends count, hence the + 1: 30 - 22 + 1 = 9, the number of versions in each row.
constexpr int kHostMajorCount = kLastHostMajor - kFirstHostMajor + 1;

// X(field, name, TableType, (version22, ..., version30))
#define QUILLSET_BASIC_SUITES(X)                                                                   \
    X(access, "SP Access Suite", AccessSuite, (3, 3, 3, 3, 3, 3, 3, 3, 3))                         \
    X(plugins, "SP Plug-ins Suite", PluginsSuite, (4, 4, 4, 4, 4, 4, 4, 4, 4))                     \
    X(notifier, "AI Notifier Suite", NotifierSuite,                                                \
      (1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004))                                      \
    X(context, "AI Context Suite", ContextSuite,                                                   \
      (1010, 1010, 1010, 1010, 1010, 1010, 1010, 1010, 1010))                                      \
    X(user, "AI User Suite", UserSuite, (1015, 1016, 1018, 1019, 1019, 1021, 1021, 1021, 1021))    \
    X(filePath, "AI File Path Suite", FilePathSuite,                                               \
      (1008, 1008, 1008, 1008, 1008, 1008, 1008, 1008, 1008))                                      \
    X(folders, "AI Folders Suite", FoldersSuite,                                                   \
      (1005, 1005, 1005, 1005, 1005, 1005, 1005, 1005, 1005))

// Four rows differ between host majors: undo, document, artboard and repeat. Undo, for example, is
// 1008 for 22, 1009 for 23 to 26 and 1012 from 27 on. The repeat row is 0 for 22 to 25, so those
// builds use 39 of these suites and later ones all 40. Rows are acquired from top to bottom, so a
// new row's place matters. Every line but the last ends in a backslash; a line comment inside the
// list would swallow the rows after it, because lines are joined before comments are removed.
#define QUILLSET_GENERAL_SUITES(X)                                                                 \
    X(filter, "AI Filter Suite", FilterSuite,                                                      \
      (1005, 1005, 1005, 1005, 1005, 1005, 1005, 1005, 1005))                                      \
    X(blocks, "SP Blocks Suite", BlocksSuite, (2, 2, 2, 2, 2, 2, 2, 2, 2))                         \
    X(art, "AI Art Suite", ArtSuite, (1021, 1021, 1021, 1021, 1021, 1021, 1021, 1021, 1021))       \
    X(artSet, "AI Art Set Suite", ArtSetSuite,                                                     \
      (1007, 1007, 1007, 1007, 1007, 1007, 1007, 1007, 1007))                                      \
    X(path, "AI Path Suite", PathSuite, (1006, 1006, 1006, 1006, 1006, 1006, 1006, 1006, 1006))    \
    X(pathStyle, "AI Path Style Suite", PathStyleSuite,                                            \
      (1012, 1012, 1012, 1012, 1012, 1012, 1012, 1012, 1012))                                      \
    X(matchingArt, "AI Matching Art Suite", MatchingArtSuite,                                      \
      (1011, 1011, 1011, 1011, 1011, 1011, 1011, 1011, 1011))                                      \
    X(menu, "AI Menu Suite", MenuSuite, (1011, 1011, 1011, 1011, 1011, 1011, 1011, 1011, 1011))    \
    X(unicodeString, "AI Unicode String Suite", UnicodeStringSuite,                                \
      (1012, 1012, 1012, 1012, 1012, 1012, 1012, 1012, 1012))                                      \
    X(mdMemory, "AI MdMemory Suite", MdMemorySuite,                                                \
      (1007, 1007, 1007, 1007, 1007, 1007, 1007, 1007, 1007))                                      \
    X(stringFormatUtils, "AI String Format Utils Suite", StringFormatUtilsSuite,                   \
      (1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004))                                      \
    X(runtime, "AI Runtime Suite", RuntimeSuite,                                                   \
      (1014, 1014, 1014, 1014, 1014, 1014, 1014, 1014, 1014))                                      \
    X(envelope, "AI Envelope Suite", EnvelopeSuite,                                                \
      (1005, 1005, 1005, 1005, 1005, 1005, 1005, 1005, 1005))                                      \
    X(mesh, "AI Mesh Suite", MeshSuite, (1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004))    \
    X(meshVertex, "AI Mesh Vertex Suite", MeshVertexSuite,                                         \
      (1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004))                                      \
    X(undo, "AI Undo Suite", UndoSuite, (1008, 1009, 1009, 1009, 1009, 1012, 1012, 1012, 1012))    \
    X(document, "AI Document Suite", DocumentSuite,                                                \
      (1016, 1016, 1019, 1019, 1019, 1021, 1021, 1021, 1021))                                      \
    X(documentList, "AI Document List Suite", DocumentListSuite,                                   \
      (1014, 1014, 1014, 1014, 1014, 1014, 1014, 1014, 1014))                                      \
    X(raster, "AI Raster Suite", RasterSuite,                                                      \
      (1015, 1015, 1015, 1015, 1015, 1015, 1015, 1015, 1015))                                      \
    X(rasterize, "AI Rasterize Suite", RasterizeSuite,                                             \
      (1012, 1012, 1012, 1012, 1012, 1012, 1012, 1012, 1012))                                      \
    X(group, "AI Group Suite", GroupSuite, (1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004)) \
    X(artboard, "AI Artboard Suite", ArtboardSuite,                                                \
      (1004, 1004, 1004, 1005, 1006, 1006, 1006, 1008, 1008))                                      \
    X(layer, "AI Layer Suite", LayerSuite, (1017, 1017, 1017, 1017, 1017, 1017, 1017, 1017, 1017)) \
    X(textFrame, "AI Text Frame Suite", TextFrameSuite,                                            \
      (1003, 1003, 1003, 1003, 1003, 1003, 1003, 1003, 1003))                                      \
    X(font, "AI Font Suite", FontSuite, (1013, 1013, 1013, 1013, 1013, 1013, 1013, 1013, 1013))    \
    X(symbol, "AI Symbol Suite", SymbolSuite,                                                      \
      (1009, 1009, 1009, 1009, 1009, 1009, 1009, 1009, 1009))                                      \
    X(swatchList, "AI Swatch List Suite", SwatchListSuite,                                         \
      (1008, 1008, 1008, 1008, 1008, 1008, 1008, 1008, 1008))                                      \
    X(pattern, "AI Pattern Suite", PatternSuite,                                                   \
      (1006, 1006, 1006, 1006, 1006, 1006, 1006, 1006, 1006))                                      \
    X(customColor, "AI Custom Color Suite", CustomColorSuite,                                      \
      (1007, 1007, 1007, 1007, 1007, 1007, 1007, 1007, 1007))                                      \
    X(gradient, "AI Gradient Suite", GradientSuite,                                                \
      (1008, 1008, 1008, 1008, 1008, 1008, 1008, 1008, 1008))                                      \
    X(shapeConstruction, "AI Shape Construction Suite", ShapeConstructionSuite,                    \
      (1008, 1008, 1008, 1008, 1008, 1008, 1008, 1008, 1008))                                      \
    X(dictionary, "AI Dictionary Suite", DictionarySuite,                                          \
      (1011, 1011, 1011, 1011, 1011, 1011, 1011, 1011, 1011))                                      \
    X(colorConversion, "Override AI Color Conversion Suite", ColorConversionSuite,                 \
      (1006, 1006, 1006, 1006, 1006, 1006, 1006, 1006, 1006))                                      \
    X(timer, "AI Timer Suite", TimerSuite, (1005, 1005, 1005, 1005, 1005, 1005, 1005, 1005, 1005)) \
    X(colorSpace, "AI Color Space Suite", ColorSpaceSuite,                                         \
      (1002, 1002, 1002, 1002, 1002, 1002, 1002, 1002, 1002))                                      \
    X(transformArt, "AI Transform Art Suite", TransformArtSuite,                                   \
      (1003, 1003, 1003, 1003, 1003, 1003, 1003, 1003, 1003))                                      \
    X(atePaint, "AIATE Paint Suite", AtePaintSuite,                                                \
      (1008, 1008, 1008, 1008, 1008, 1008, 1008, 1008, 1008))                                      \
    X(geometry, "AI Geometry Suite", GeometrySuite,                                                \
      (1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004, 1004))                                      \
    X(placed, "AI Placed Suite", PlacedSuite,                                                      \
      (1013, 1013, 1013, 1013, 1013, 1013, 1013, 1013, 1013))                                      \
    X(repeat, "AI Repeat Suite", RepeatSuite, (0, 0, 0, 0, 1002, 1002, 1002, 1002, 1002))

// Field names start with ate so that they cannot collide with the general rows in SuitePointers,
// where both lists become members of one struct. The types are written relative to namespace sdk,
// so the list has to be expanded where ate:: resolves to sdk::ate. The atePaint row is not part of
// this list: "AIATE Paint Suite" is a general suite, and "ATE ApplicationPaint Suite" here is
// another one. With the four ListStyle rows at 0, majors 22 to 26 use 87 of these rows, and 27 to
// 30 use 91.
#define QUILLSET_TEXT_ENGINE_SUITES(X)                                                             \
    X(ateApplicationPaint, "ATE ApplicationPaint Suite", ate::ApplicationPaintSuite,               \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateCompFont, "ATE CompFont Suite", ate::CompFontSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))          \
    X(ateCompFontClass, "ATE CompFontClass Suite", ate::CompFontClassSuite,                        \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateCompFontClassSet, "ATE CompFontClassSet Suite", ate::CompFontClassSetSuite,               \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateCompFontComponent, "ATE CompFontComponent Suite", ate::CompFontComponentSuite,            \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateCompFontSet, "ATE CompFontSet Suite", ate::CompFontSetSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1)) \
    X(ateGlyphRun, "ATE GlyphRun Suite", ate::GlyphRunSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))          \
    X(ateGlyphRunsIterator, "ATE GlyphRunsIterator Suite", ate::GlyphRunsIteratorSuite,            \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateListStyle, "ATE ListStyle Suite", ate::ListStyleSuite, (0, 0, 0, 0, 0, 1, 1, 1, 1))       \
    X(ateListStyleSet, "ATE ListStyleSet Suite", ate::ListStyleSetSuite,                           \
      (0, 0, 0, 0, 0, 1, 1, 1, 1))                                                                 \
    X(ateMojiKumi, "ATE MojiKumi Suite", ate::MojiKumiSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))          \
    X(ateMojiKumiSet, "ATE MojiKumiSet Suite", ate::MojiKumiSetSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1)) \
    X(ateTextFrame, "ATE TextFrame Suite", ate::TextFrameSuite,                                    \
      (101, 101, 101, 101, 101, 101, 101, 102, 102))                                               \
    X(ateTextFramesIterator, "ATE TextFramesIterator Suite", ate::TextFramesIteratorSuite,         \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateTextLine, "ATE TextLine Suite", ate::TextLineSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))          \
    X(ateTextLinesIterator, "ATE TextLinesIterator Suite", ate::TextLinesIteratorSuite,            \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateTextResources, "ATE TextResources Suite", ate::TextResourcesSuite,                        \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateApplicationTextResources, "ATE ApplicationTextResources Suite",                           \
      ate::ApplicationTextResourcesSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                             \
    X(ateDocumentTextResources, "ATE DocumentTextResources Suite",                                 \
      ate::DocumentTextResourcesSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                                \
    X(ateVersionInfo, "ATE VersionInfo Suite", ate::VersionInfoSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1)) \
    X(ateArrayApplicationPaintRef, "ATE ArrayApplicationPaintRef Suite",                           \
      ate::ArrayApplicationPaintRefSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                             \
    X(ateArrayReal, "ATE ArrayReal Suite", ate::ArrayRealSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))       \
    X(ateArrayBool, "ATE ArrayBool Suite", ate::ArrayBoolSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))       \
    X(ateArrayInteger, "ATE ArrayInteger Suite", ate::ArrayIntegerSuite,                           \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayLineCapType, "ATE ArrayLineCapType Suite", ate::ArrayLineCapTypeSuite,               \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayFigureStyle, "ATE ArrayFigureStyle Suite", ate::ArrayFigureStyleSuite,               \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayLineJoinType, "ATE ArrayLineJoinType Suite", ate::ArrayLineJoinTypeSuite,            \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayWariChuJustification, "ATE ArrayWariChuJustification Suite",                         \
      ate::ArrayWariChuJustificationSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                            \
    X(ateArrayStyleRunAlignment, "ATE ArrayStyleRunAlignment Suite",                               \
      ate::ArrayStyleRunAlignmentSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                               \
    X(ateArrayAutoKernType, "ATE ArrayAutoKernType Suite", ate::ArrayAutoKernTypeSuite,            \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayBaselineDirection, "ATE ArrayBaselineDirection Suite",                               \
      ate::ArrayBaselineDirectionSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                               \
    X(ateArrayLanguage, "ATE ArrayLanguage Suite", ate::ArrayLanguageSuite,                        \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayFontCapsOption, "ATE ArrayFontCapsOption Suite", ate::ArrayFontCapsOptionSuite,      \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayFontBaselineOption, "ATE ArrayFontBaselineOption Suite",                             \
      ate::ArrayFontBaselineOptionSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                              \
    X(ateArrayFontOpenTypePositionOption, "ATE ArrayFontOpenTypePositionOption Suite",             \
      ate::ArrayFontOpenTypePositionOptionSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                      \
    X(ateArrayUnderlinePosition, "ATE ArrayUnderlinePosition Suite",                               \
      ate::ArrayUnderlinePositionSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                               \
    X(ateArrayStrikethroughPosition, "ATE ArrayStrikethroughPosition Suite",                       \
      ate::ArrayStrikethroughPositionSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                           \
    X(ateArrayParagraphJustification, "ATE ArrayParagraphJustification Suite",                     \
      ate::ArrayParagraphJustificationSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                          \
    X(ateArrayArrayReal, "ATE ArrayArrayReal Suite", ate::ArrayArrayRealSuite,                     \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayBurasagariType, "ATE ArrayBurasagariType Suite", ate::ArrayBurasagariTypeSuite,      \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayPreferredKinsokuOrder, "ATE ArrayPreferredKinsokuOrder Suite",                       \
      ate::ArrayPreferredKinsokuOrderSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                           \
    X(ateArrayKinsokuRef, "ATE ArrayKinsokuRef Suite", ate::ArrayKinsokuRefSuite,                  \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayListStyleRef, "ATE ArrayListStyleRef Suite", ate::ArrayListStyleRefSuite,            \
      (0, 0, 0, 0, 0, 1, 1, 1, 1))                                                                 \
    X(ateArrayListStyleSetRef, "ATE ArrayListStyleSetRef Suite", ate::ArrayListStyleSetRefSuite,   \
      (0, 0, 0, 0, 0, 1, 1, 1, 1))                                                                 \
    X(ateArrayMojiKumiRef, "ATE ArrayMojiKumiRef Suite", ate::ArrayMojiKumiRefSuite,               \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayMojiKumiSetRef, "ATE ArrayMojiKumiSetRef Suite", ate::ArrayMojiKumiSetRefSuite,      \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayTabStopsRef, "ATE ArrayTabStopsRef Suite", ate::ArrayTabStopsRefSuite,               \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayLeadingType, "ATE ArrayLeadingType Suite", ate::ArrayLeadingTypeSuite,               \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayFontRef, "ATE ArrayFontRef Suite", ate::ArrayFontRefSuite,                           \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayGlyphID, "ATE ArrayGlyphID Suite", ate::ArrayGlyphIDSuite,                           \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayRealPoint, "ATE ArrayRealPoint Suite", ate::ArrayRealPointSuite,                     \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayRealMatrix, "ATE ArrayRealMatrix Suite", ate::ArrayRealMatrixSuite,                  \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayParagraphDirection, "ATE ArrayParagraphDirection Suite",                             \
      ate::ArrayParagraphDirectionSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                              \
    X(ateArrayJustificationMethod, "ATE ArrayJustificationMethod Suite",                           \
      ate::ArrayJustificationMethodSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                             \
    X(ateArrayKashidaWidth, "ATE ArrayKashidaWidth Suite", ate::ArrayKashidaWidthSuite,            \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayKashidas, "ATE ArrayKashidas Suite", ate::ArrayKashidasSuite,                        \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayDirOverride, "ATE ArrayDirOverride Suite", ate::ArrayDirOverrideSuite,               \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayDigitSet, "ATE ArrayDigitSet Suite", ate::ArrayDigitSetSuite,                        \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayDiacVPos, "ATE ArrayDiacVPos Suite", ate::ArrayDiacVPosSuite,                        \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateCharFeatures, "ATE CharFeatures Suite", ate::CharFeaturesSuite,                           \
      (103, 103, 103, 103, 103, 103, 103, 103, 103))                                               \
    X(ateCharInspector, "ATE CharInspector Suite", ate::CharInspectorSuite,                        \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateCharStyle, "ATE CharStyle Suite", ate::CharStyleSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))       \
    X(ateCharStyles, "ATE CharStyles Suite", ate::CharStylesSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))    \
    X(ateCharStylesIterator, "ATE CharStylesIterator Suite", ate::CharStylesIteratorSuite,         \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateFind, "ATE Find Suite", ate::FindSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                      \
    X(ateFont, "ATE Font Suite", ate::FontSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                      \
    X(ateGlyph, "ATE Glyph Suite", ate::GlyphSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                   \
    X(ateGlyphs, "ATE Glyphs Suite", ate::GlyphsSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                \
    X(ateGlyphsIterator, "ATE GlyphsIterator Suite", ate::GlyphsIteratorSuite,                     \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateKinsoku, "ATE Kinsoku Suite", ate::KinsokuSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))             \
    X(ateKinsokuSet, "ATE KinsokuSet Suite", ate::KinsokuSetSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))    \
    X(ateParaFeatures, "ATE ParaFeatures Suite", ate::ParaFeaturesSuite,                           \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateParagraph, "ATE Paragraph Suite", ate::ParagraphSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))       \
    X(ateParagraphsIterator, "ATE ParagraphsIterator Suite", ate::ParagraphsIteratorSuite,         \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateParaInspector, "ATE ParaInspector Suite", ate::ParaInspectorSuite,                        \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateParaStyle, "ATE ParaStyle Suite", ate::ParaStyleSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))       \
    X(ateParaStyles, "ATE ParaStyles Suite", ate::ParaStylesSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))    \
    X(ateParaStylesIterator, "ATE ParaStylesIterator Suite", ate::ParaStylesIteratorSuite,         \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateSpell, "ATE Spell Suite", ate::SpellSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                   \
    X(ateStories, "ATE Stories Suite", ate::StoriesSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))             \
    X(ateStory, "ATE Story Suite", ate::StorySuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))                   \
    X(ateTabStop, "ATE TabStop Suite", ate::TabStopSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))             \
    X(ateTabStops, "ATE TabStops Suite", ate::TabStopsSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))          \
    X(ateTabStopsIterator, "ATE TabStopsIterator Suite", ate::TabStopsIteratorSuite,               \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateTextRange, "ATE TextRange Suite", ate::TextRangeSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))       \
    X(ateTextRanges, "ATE TextRanges Suite", ate::TextRangesSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))    \
    X(ateTextRangesIterator, "ATE TextRangesIterator Suite", ate::TextRangesIteratorSuite,         \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateTextRunsIterator, "ATE TextRunsIterator Suite", ate::TextRunsIteratorSuite,               \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateWordsIterator, "ATE WordsIterator Suite", ate::WordsIteratorSuite,                        \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))                                                                 \
    X(ateArrayLine, "ATE ArrayLine Suite", ate::ArrayLineSuite, (1, 1, 1, 1, 1, 1, 1, 1, 1))       \
    X(ateArrayComposerEngine, "ATE ArrayComposerEngine Suite", ate::ArrayComposerEngineSuite,      \
      (1, 1, 1, 1, 1, 1, 1, 1, 1))

// Puts the two lists next to each other with nothing in between, so the macro given as X must end
// its own expansion, with a semicolon or a comma as the place requires. The general rows come
// first, which fixes the acquisition order of the suite table. X is handed on as a bare macro
// name; it is expanded only once a row puts parentheses after it.
#define QUILLSET_TABLE_SUITES(X) QUILLSET_GENERAL_SUITES(X) QUILLSET_TEXT_ENGINE_SUITES(X)
// Gives 7 + 40 + 91 = 138 rows. The basic suites stay in front because start-up acquires them
// before the table of the chosen major.
#define QUILLSET_ALL_SUITES(X) QUILLSET_BASIC_SUITES(X) QUILLSET_TABLE_SUITES(X)

// An aggregate without constructors, which is what lets QUILLSET_VISIT_SUITE_ROW build one from a
// row with plain braces. Members are filled by position, so reordering them or putting a new one
// before versions breaks that macro. The row's field name and table type are not kept here; a
// visitor receives them as the template argument and the pointer to member.
struct SuiteInfo
{
    // Not owned by the struct. In rows of the list it points to a string literal, which lives as
    // long as the program, so copies of a SuiteInfo may share it. The text is the key that suites
    // are acquired by and must match the host's name exactly, including odd ones such as "Override
    // AI Color Conversion Suite".
    const char *name;
    // One entry for each host major, counted from kFirstHostMajor. The compiler rejects a row with
    // more than nine numbers but accepts a shorter one and fills the rest with 0, so a forgotten
    // number silently turns the suite off for the newest majors instead of failing the build.
    std::int32_t versions[kHostMajorCount];

    // The version for a host major version, 0 when that build does not use the suite.
    constexpr std::int32_t version(int major) const
    {
        // The range test comes first so that the subtraction yields a valid index from 0 to 8. For
        // the repeat row, major 25 reads versions[3], which is 0, and major 26 reads versions[4],
        // which is 1002. Major 21 or 31 gives 0 without touching the array, so a caller cannot
        // tell an unsupported major from a suite that the build does not use.
        return major < kFirstHostMajor || major > kLastHostMajor
                   ? 0
                   : versions[major - kFirstHostMajor];
    }
};

// The suites in acquisition order.
std::span<const SuiteInfo> basicSuites();
// Which rows count for a build depends on the major, so test version(major) for 0 before acquiring
// a row, and take the number of suites in use from tableSuiteCount instead of the length of a
// list. By the rows above, a build uses 39 + 87 = 126 table suites for majors 22 to 25, 40 + 87 =
// 127 for 26 and 40 + 91 = 131 from 27 on.
std::span<const SuiteInfo> tableSuites();
// The number of suites a build acquires besides the basic ones (131 for 27 to 30).
int tableSuiteCount(int major);
// The row of a suite by name, null when the list has none.
const SuiteInfo *findSuite(const char *name);

// The places that receive the acquired tables, one field per row of the list.
struct SuitePointers
{
// Turns one row into one field and ignores the row's suite name and versions. The semicolon
// belongs to the macro because the list puts no separator between rows. The row "SP Access Suite"
// becomes: const AccessSuite *access = nullptr;
#define QUILLSET_SUITE_POINTER(field, name, Type, versions) const Type *field = nullptr;
    // Expands to 138 pointers that start out null. The struct has the same shape for every host
    // major, so a field exists even where its row has version 0, such as repeat for majors 22 to
    // 25. Code that runs on several majors has to test such a field for null before calling
    // through it. Field names must be unique across all three lists, or this line does not
    // compile.
    QUILLSET_ALL_SUITES(QUILLSET_SUITE_POINTER)
#undef QUILLSET_SUITE_POINTER
};

// Walks rows of the list in order with their table types:
//   visitor.template suite<TableType>(const SuiteInfo &info, const TableType
//   *SuitePointers::*field)
#define QUILLSET_EXPAND_VERSIONS(...) __VA_ARGS__
// The versions argument arrives with its parentheses, which keep its commas from splitting it into
// nine macro arguments. Placed behind QUILLSET_EXPAND_VERSIONS, those parentheses become that
// macro's argument list and vanish, so (3, 3, 3, 3, 3, 3, 3, 3, 3) ends up as nine plain
// initializers. The word template is needed because visitor has a dependent type; without it the <
// after suite would be parsed as less-than. The SuiteInfo is a temporary that ends with the call,
// so a visitor that wants to keep it must copy it, not its address.
#define QUILLSET_VISIT_SUITE_ROW(field, name, Type, versions)                                      \
    visitor.template suite<Type>(SuiteInfo{name, {QUILLSET_EXPAND_VERSIONS versions}},             \
                                 &SuitePointers::field);
// The visitor is taken by non-const reference, so it has to be a named object, and whatever it
// collects is still there after the walk. The same object can be passed to several of these
// functions in turn to continue one count or one result.
template<class Visitor>
void visitBasicSuites(Visitor &visitor)
{
    // Becomes seven calls in row order. What suite returns is dropped, so a visitor cannot end the
    // walk early; one that should stop at the first failure has to remember the failure itself and
    // do nothing in the calls that follow.
    QUILLSET_BASIC_SUITES(QUILLSET_VISIT_SUITE_ROW)
}
// A walk over the general rows alone suits a visitor that needs complete table types, as these are
// defined in sdk/Suites.h, which is included above.
template<class Visitor>
void visitGeneralSuites(Visitor &visitor)
{
    // Calls the visitor for all 40 rows, including repeat, whatever the major. No major is passed
    // in, so a visitor that works for one build has to ask info.version(major) and skip the row
    // when that is 0.
    QUILLSET_GENERAL_SUITES(QUILLSET_VISIT_SUITE_ROW)
}
// The table types passed here are only declared in this header. A visitor whose suite function
// looks inside TableType, for instance with sizeof or by naming a member, needs the definitions
// from sdk/ate included before it is instantiated; one that only stores or compares pointers does
// not.
template<class Visitor>
void visitTextEngineSuites(Visitor &visitor)
{
    // Called after visitBasicSuites and visitGeneralSuites with the same visitor, this completes
    // the same sequence of calls that visitAllSuites makes in one go. Keep that order when
    // splitting the walk for acquisition.
    QUILLSET_TEXT_ENGINE_SUITES(QUILLSET_VISIT_SUITE_ROW)
}
// Basic suites, then the suite table: the acquisition order.
template<class Visitor>
void visitAllSuites(Visitor &visitor){QUILLSET_ALL_SUITES(QUILLSET_VISIT_SUITE_ROW)}

// The tables this plug-in holds (filled by the Plugin framework's start-up, cleared when it
// releases them). The ai:: wrapper classes that call the host use these.
SuitePointers &suites();

} // namespace sdk
