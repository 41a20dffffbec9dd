#pragma once

// The numbers the host uses for art types, user attributes and paint orders.

#include <cstdint>
#include <optional>
#include <string_view>

namespace host::model {

enum class ArtType : int {
    Group = 1,
    Path = 2,
    CompoundPath = 3,
    Placed = 7,
    Raster = 9,
    PluginArt = 10,
    Mesh = 11,
    TextFrame = 12,
    SymbolInstance = 13,
    Foreign = 14,
    RepeatA = 17,
    RepeatB = 18,
    RepeatC = 19,
};

// The type for a number read from outside; nullopt for numbers that name no type.
std::optional<ArtType> artTypeFromNumber(int number);
// Groups, compound paths, plug-in art and repeat art hold children.
bool isContainerType(ArtType type);
// Repeat art (types 17 to 19) holds exactly one object art, the art it repeats; the art suites
// do not walk into it (the repeat suite gives the object).
bool isRepeatType(ArtType type);
// The name an unnamed art object of this type reports.
std::string_view defaultArtName(ArtType type);

// User attribute bits.
namespace attr {
inline constexpr std::uint32_t Selected = 0x1; // the art or something inside it is selected
inline constexpr std::uint32_t Locked = 0x2;
inline constexpr std::uint32_t Hidden = 0x4;
inline constexpr std::uint32_t FullySelected = 0x8;
inline constexpr std::uint32_t Expanded = 0x10;
inline constexpr std::uint32_t SelectionBits = Selected | FullySelected;
inline constexpr std::uint32_t Stored = Locked | Hidden | FullySelected | Expanded;
} // namespace attr

// Where new, duplicated or moved art goes, relative to a reference art.
enum class Placement : int {
    Above = 1,          // just above the reference, in its container
    Below = 2,          // just below the reference
    InsideOnTop = 3,    // first child of the reference container
    InsideOnBottom = 4, // last child of the reference container
    AboveAll = 5,       // on top of the current layer; no reference
    BelowAll = 6,       // at the bottom of the current layer; no reference
};

std::optional<Placement> placementFromNumber(int number);

} // namespace host::model
