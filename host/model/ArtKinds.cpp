/*
 * Checks numbers from outside before they become art types or placements, and answers questions
 * about a type: whether it holds children, whether it repeats, and what unnamed art of it is
 * called.
 */
#include "host/model/ArtKinds.h"

namespace host::model {

std::optional<ArtType> artTypeFromNumber(int number)
{
    // The numbers have gaps, so a range check would not do: 4 lies between valid types but gives
    // nullopt. A type added to the enum is refused until its number is listed here.
    switch (number) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 17:
    case 18:
    case 19:
        return static_cast<ArtType>(number);
    default:
        return std::nullopt;
    }
}

bool isContainerType(ArtType type)
{
    return type == ArtType::Group || type == ArtType::CompoundPath || type == ArtType::PluginArt ||
           isRepeatType(type);
}

bool isRepeatType(ArtType type)
{
    return type == ArtType::RepeatA || type == ArtType::RepeatB || type == ArtType::RepeatC;
}

std::string_view defaultArtName(ArtType type)
{
    switch (type) {
    case ArtType::Group:
        return "Group";
    case ArtType::Path:
        return "Path";
    case ArtType::CompoundPath:
        return "Compound Path";
    case ArtType::Placed:
        return "Linked File";
    case ArtType::Raster:
        return "Image";
    case ArtType::PluginArt:
        return "Plug-in Object";
    case ArtType::Mesh:
        return "Mesh";
    case ArtType::TextFrame:
        return "Text Frame";
    case ArtType::Foreign:
        return "Foreign Object";
    case ArtType::RepeatA:
    case ArtType::RepeatB:
    case ArtType::RepeatC:
        return "Repeat";
    case ArtType::SymbolInstance:
        return "Symbol Instance";
    }
    // Reached only by a value that is no enumerator.
    return "Art";
}

std::optional<Placement> placementFromNumber(int number)
{
    // Placements have no gaps, so the range is enough: 0 and 7 give nullopt.
    if (number >= 1 && number <= 6)
        return static_cast<Placement>(number);
    return std::nullopt;
}

} // namespace host::model
