// Plain value types and constants shared by the suites.
//
// Coordinates are points, y grows upward: a rectangle's top is its larger y.
#pragma once

#include "sdk/Handles.h"

#include <cstdint>

// The double-precision rectangle of artboard positions and bounds.
struct AIDoubleRect
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

namespace sdk {

// The single-precision rectangle in which the SDKs for 22 and 23 give artboard positions.
struct SingleRect
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

struct Point
{
    double x = 0;
    double y = 0;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Matrix
{
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// Art types (AI Art Suite getArtType).
enum ArtType : std::int16_t {
    kUnknownArt = 0,
    kGroupArt = 1,
    kPathArt = 2,
    kCompoundPathArt = 3,
    kPlacedArt = 7,
    kRasterArt = 9,
    kPluginArt = 10, // for example an envelope
    kMeshArt = 11,
    kTextFrameArt = 12,
    kSymbolInstanceArt = 13,
    kForeignArt = 14,
    kRepeatArtFirst = 17, // repeat art takes the types 17 to 19
    kRepeatArtLast = 19,
};

// User attribute bits (AI Art Suite get/setArtUserAttributes).
enum ArtAttribute : std::int32_t {
    kArtSelected = 0x1, // selected in part or in full
    kArtLocked = 0x2,
    kArtHidden = 0x4,
    kArtFullySelected = 0x8,
    kArtExpanded = 0x10,
};

// Where new, duplicated or moved art goes relative to a reference art.
enum Placement : std::int16_t {
    kPlaceAbove = 1,          // just above the reference
    kPlaceBelow = 2,          // just below the reference
    kPlaceInsideOnTop = 3,    // first child of the reference container
    kPlaceInsideOnBottom = 4, // last child of the reference container
    kPlaceAboveAll = 5,       // no reference: on top of the current layer
    kPlaceBelowAll = 6,       // no reference: at the bottom of the current layer
};

// Bounds options (AI Art Suite getArtBoundsWithOptions).
enum BoundsOption : std::int32_t {
    kVisibleBounds = 0x0,
    kNoStrokeBounds = 0x10, // geometric bounds without stroke width
};

// Menu item options (AI Menu Suite addMenuItem).
enum MenuItemOption : std::int32_t {
    kMenuPlainItem = 0,
    kMenuWantsUpdate = 1, // the host sends "AI Update" before showing or invoking the item
    kMenuSeparator = 4,
};

// Automatic enabling: the action value, the selection condition bits and the document state bits.
// A rule (selection S, state T) enables the item when the selection has every bit of S (S = -1:
// anything is selected; S = 0: no condition) and the document state has every bit of T.
constexpr std::int32_t kAutoEnableAction = 1;
enum MenuSelectionFlag : std::int32_t {
    kIfAnySelection = -1,
    kIfGroupSelected = 0x1,
    kIfPathSelected = 0x2,
    kIfCompoundPathSelected = 0x4,
    kIfPlacedSelected = 0x8,
    kIfTextSelected = 0x10,
    kIfRasterSelected = 0x20,
    kIfMeshSelected = 0x40,
    kIfPluginArtSelected = 0x80,
    kIfSymbolSelected = 0x100,
    kIfOtherArtSelected = 0x200,
};
enum MenuStateFlag : std::int32_t {
    kIfDocumentModified = 0x1,
    kIfDocumentSaved = 0x2,
    kIfLayerEditable = 0x4,
    kIfDocumentOpen = 0x40,
};

// Colour kinds of a path style's fill and stroke.
enum ColorKind : std::int16_t {
    kGrayColor = 0,
    kFourColor = 1, // CMYK
    kPatternColor = 2,
    kCustomColor = 3, // a custom colour with a tint
    kGradientColor = 4,
    kThreeColor = 5, // RGB
    kNoneColor = 6,
};

struct Color
{
    std::int16_t kind = kNoneColor;
    double gray = 0;                                     // kGrayColor: 0 white .. 1 black
    double cyan = 0, magenta = 0, yellow = 0, black = 0; // kFourColor, 0..1
    double red = 0, green = 0, blue = 0;                 // kThreeColor, 0..1
    CustomColorHandle custom = nullptr;                  // kCustomColor
    double tint = 0; // kCustomColor: 0 = full strength, 1 = none
};

struct PathStyle
{
    bool fillPaint = false;
    Color fill;
    bool strokePaint = false;
    Color stroke;
    double strokeWidth = 1;
    double resolution = 800; // flatness resolution
};

struct PathSegment
{
    Point anchor;
    Point in;  // control point towards the previous segment
    Point out; // control point towards the next segment
    bool corner = true;
};

// Custom colours (AI Custom Color Suite).
enum CustomColorKind : std::int16_t {
    kCustomFourColor = 0,  // components cyan, magenta, yellow, black
    kCustomThreeColor = 1, // components red, green, blue (the fourth is unused)
};
enum CustomColorFlag : std::int32_t {
    kCustomSpotColor = 0x1,
    kCustomRegistrationColor = 0x2,
};
struct CustomColorDefinition
{
    std::int16_t kind = kCustomFourColor;
    double components[4] = {0, 0, 0, 0};
    std::int32_t flags = 0;
};

// Document colour models (AI Document Suite getDocumentColorModel).
enum DocumentColorModel : std::int16_t {
    kDocumentGrayModel = 0,
    kDocumentRgbModel = 1,
    kDocumentCmykModel = 2,
};

// Ruler units 0 to 11 (AI Document Suite getRulerUnits).
enum RulerUnits : std::int16_t {
    kUnknownUnits = 0,
    kInchUnits = 1,
    kCentimeterUnits = 2,
    kPointUnits = 3,
    kPicaUnits = 4,
    kMillimeterUnits = 5,
    kPixelUnits = 6,
    kQUnits = 7,
    kFeetInchUnits = 8,
    kMeterUnits = 9,
    kYardUnits = 10,
    kFeetUnits = 11,
};

// Symbols (AI Symbol Suite): the longest name a symbol takes, in UTF-16 code units.
constexpr std::int32_t kMaxSymbolNameLength = 1024;

// Document writing (AI Document Suite writeDocument).
constexpr std::int32_t kWriteCopyOption = 0x20000; // write a copy, the document keeps its file

// Rasterizing (AI Rasterize Suite).
enum RasterizeType : std::int16_t {
    kRasterizeRgb = 0,
    kRasterizeCmyk = 1,
    kRasterizeGrayscale = 2,
};
struct RasterizeSettings
{
    std::int16_t type = kRasterizeRgb;
    double resolution = 72;
    std::int16_t antialiasing = 0;
    std::int32_t options = 0;
    std::int32_t colorConversion = 0;
    bool preserveSpotColors = false;
};

struct RasterInfo
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t bitsPerPixel = 8;
    std::int16_t colorFamily = 0; // an ai::ColorSpace family
};

// Envelopes (AI Envelope Suite makeEnvelope).
struct EnvelopeOptions
{
    std::int32_t flags = 0;
    std::int16_t fidelity = 50;
};

// Mesh vertex tangents (AI Mesh Vertex Suite).
enum MeshTangent : std::int16_t {
    kTangentPreviousColumn = 0,
    kTangentNextColumn = 1,
    kTangentPreviousRow = 2,
    kTangentNextRow = 3,
};

// Fonts (AI Font Suite getFontInfo).
enum FontTechnology : std::int16_t {
    kUnknownFontTechnology = 0,
    kTrueTypeFont = 1,
    kPostScriptFont = 2,
};
struct FontInfo
{
    std::int16_t technology = kUnknownFontTechnology;
    bool bitmap = false;
    bool openType = false;
};

// Text frames (AI Text Frame Suite newAreaText).
enum TextOrientation : std::int16_t {
    kHorizontalText = 0,
    kVerticalText = 1,
};

// Date and time texts (AI User Suite formatDate / formatTime).
enum DateTimeFormat : std::int32_t {
    kShortDateTime = 0,
    kLongDateTime = 256,
};
// Seconds since 1970-01-01 00:00:00 UTC.
using DateTime = std::int64_t;

// Folders (AI Folders Suite findFolder).
enum FolderKind : std::int32_t {
    kApplicationFolder = 0,
    kPluginsFolder = 1,
    kTemporaryFolder = 2,
    kPreferencesFolder = 3,
};

} // namespace sdk
