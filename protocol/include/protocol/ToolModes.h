#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

// The tool modes: the value of the application's "--mode=" option, which names the dialog a tool
// run shows. The plug-in launches the application with one of them; the application builds the
// controller registered under it.
namespace protocol::modes {

inline constexpr const char *collect = "collect";
inline constexpr const char *colorBar = "colorbar";
inline constexpr const char *conicalLabel = "conical-label";
inline constexpr const char *dynamicTexts = "dynamic-texts";
inline constexpr const char *merge = "merge";
inline constexpr const char *rename = "rename";
inline constexpr const char *select = "select";
inline constexpr const char *selectionToArtboards = "selection-to-artboards";

// All eight, in the order the application lists them.
inline constexpr const char *all[] = {conicalLabel, rename,   select,  merge,
                                      dynamicTexts, colorBar, collect, selectionToArtboards};

// A mode's place in that order; a name that is no mode comes after all of them.
constexpr std::size_t position(std::string_view mode)
{
    for (std::size_t i = 0; i < std::size(all); ++i) {
        if (mode == all[i])
            return i;
    }
    return std::size(all);
}

} // namespace protocol::modes
