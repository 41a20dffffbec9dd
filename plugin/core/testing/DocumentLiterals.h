#pragma once

// Documents of the stand-in host written as small literals: the content of a document file.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace literals {

nlohmann::json defaultArtboards(); // one artboard "Page", 612 x 792
// A document file's content: one layer "Layer 1" holding `art`, the given artboards.
nlohmann::json documentOf(const nlohmann::json &art,
                          const nlohmann::json &artboards = defaultArtboards());
// A closed path around a rectangle {left, top, right, bottom} (y grows upward); one without
// height is an open line.
nlohmann::json pathArt(const std::string &name, const std::vector<double> &box);
// An area text frame whose top-left corner is (left, top).
nlohmann::json textArt(const std::string &name, double left, double top, double width,
                       double height, const std::string &text, double fontSize = 0);
nlohmann::json groupArt(const std::string &name, const nlohmann::json &children);

} // namespace literals
