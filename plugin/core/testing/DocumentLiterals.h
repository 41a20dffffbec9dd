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

// ---- colours
// `art` filled with the custom colour `color`, without stroke.
nlohmann::json filled(nlohmann::json art, const std::string &color);
// A spot colour of the document's custom colours, with its CMYK components.
nlohmann::json spotColor(const std::string &name,
                         const std::vector<double> &cmyk = {0, 0.2, 0.8, 0.1});
// The registration colour that heads a document's custom colours.
nlohmann::json registrationColor();
// A CMYK document whose box "Box" is painted with the spot colour Gold.
nlohmann::json goldDocument();

// ---- trees of art, for the tools that walk them
namespace tree {

// Art of `type` named `name` with the attribute bits `attributes`: a small closed path to the
// right of the one made before, or with `children` a container of them.
nlohmann::json art(int type, const std::string &name, int attributes = 0,
                   nlohmann::json children = nullptr);
nlohmann::json path(const std::string &name, int attributes = 0);
nlohmann::json group(const std::string &name, nlohmann::json children, int attributes = 0);
// A small closed path from x to x + 10, 10 high.
nlohmann::json pathAt(const std::string &name, double x);
// Groups three deep with eight paths at each depth (24 paths, 3 groups), named "inner ...",
// "middle ...", "outer ..." and "group ..." after `counter`, which counts on.
nlohmann::json nestedBlock(int &counter);

} // namespace tree

} // namespace literals
