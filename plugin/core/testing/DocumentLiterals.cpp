/*
 * Builds the JSON of test documents from small pieces. Functions for paths, texts, groups and
 * colours return separate values, and documentOf wraps art in a single visible, unlocked layer
 * with the artboards given. The tree functions make simple triangles and groups for tests in which
 * structure, names and attributes matter more than shape. Most pieces depend on their arguments
 * alone, but tree::art keeps a running position between calls.
 */
#include "DocumentLiterals.h"

using nlohmann::json;

namespace literals {

json defaultArtboards()
{
    return json::array({{{"name", "Page"}, {"position", {0, 792, 612, 0}}}});
}

json documentOf(const json &art, const json &artboards)
{
    // A list of one piece of art written in braces is that piece itself.
    const json list = art.is_object() ? json::array({art}) : art;
    return {{"format", "quillset-document"},
            {"version", 1},
            {"colorModel", 2},
            {"rulerUnits", 3},
            {"activeArtboard", 0},
            {"artboards", artboards},
            {"currentLayer", 0},
            {"layers",
             json::array(
                 {{{"title", "Layer 1"}, {"visible", true}, {"locked", false}, {"art", list}}})}};
}

json pathArt(const std::string &name, const std::vector<double> &box)
{
    // The box is left, top, right, bottom; at throws std::out_of_range when fewer than four
    // numbers are given.
    const double left = box.at(0), top = box.at(1), right = box.at(2), bottom = box.at(3);
    json segments = json::array({{{"p", {left, top}}}, {{"p", {right, top}}}});
    // A box without height becomes an open line of two points: {0, 50, 80, 50} runs from (0, 50)
    // to (80, 50). The box {300, 300, 400, 200} gets four corners and is closed.
    if (top != bottom) {
        segments.push_back({{"p", {right, bottom}}});
        segments.push_back({{"p", {left, bottom}}});
    }
    return {{"type", 2}, {"name", name}, {"closed", top != bottom}, {"segments", segments}};
}

json textArt(const std::string &name, double left, double top, double width, double height,
             const std::string &text, double fontSize)
{
    const double right = left + width;
    // y grows upward, so a top of 700 and a height of 40 put the bottom at 660.
    const double bottom = top - height;
    json story{{"text", text}};
    // A size of 0 or less leaves the character run out. Otherwise one run covers the text and one
    // position more: "Hello" gets length 6.
    if (fontSize > 0)
        story["chars"] = json::array({{{"length", text.size() + 1}, {"size", fontSize}}});
    return {
        {"type", 12},
        {"name", name},
        {"closed", true},
        {"segments", json::array({{{"p", {left, top}}},
                                  {{"p", {right, top}}},
                                  {{"p", {right, bottom}}},
                                  {{"p", {left, bottom}}}})},
        {"payload",
         {{"kind", "text-frame"},
          {"data", {{"kind", "area"}, {"area", {left, top, right, bottom}}, {"story", story}}}}}};
}

json groupArt(const std::string &name, const json &children)
{
    return {{"type", 1}, {"name", name}, {"children", children}};
}

json filled(json art, const std::string &color)
{
    // The art was passed by value, so the caller's piece stays as it was; a style already in the
    // copy is replaced whole.
    art["style"] = {{"fillPaint", true},
                    {"fill", {{"kind", "custom"}, {"custom", color}, {"tint", 0}}},
                    {"strokePaint", false}};
    return art;
}

json spotColor(const std::string &name, const std::vector<double> &cmyk)
{
    return {{"name", name}, {"components", cmyk}, {"spot", true}};
}

json registrationColor()
{
    return {{"name", "[Registration]"}, {"components", {1, 1, 1, 1}}, {"registration", true}};
}

json goldDocument()
{
    // The fill refers to its colour by name, so "Gold" here must match the spot colour added to
    // customColors below.
    json doc = documentOf(filled(pathArt("Box", {300, 300, 400, 200}), "Gold"));
    doc["customColors"] = json::array({registrationColor(), spotColor("Gold")});
    return doc;
}

namespace tree {

json art(int type, const std::string &name, int attributes, json children)
{
    // The position is kept for the whole process: the first call gets x 15, the next 30. Paths are
    // 10 wide, so neighbours stay 5 apart. Calls for groups move it on too, so tests should not
    // rely on exact coordinates.
    static double x = 0;
    x += 15;
    json a = {{"type", type}, {"name", name}};
    // Null children mean a path with points of its own; an empty array still makes a group, one
    // without children.
    if (children.is_null()) {
        a["closed"] = true;
        a["segments"] =
            json::array({{{"p", {x, 100}}}, {{"p", {x + 10, 100}}}, {{"p", {x + 10, 90}}}});
    } else {
        a["children"] = std::move(children);
    }
    // Attributes of 0 are left out of the JSON instead of being written as 0.
    if (attributes)
        a["attributes"] = attributes;
    return a;
}

json path(const std::string &name, int attributes)
{
    return art(2, name, attributes);
}

json group(const std::string &name, json children, int attributes)
{
    return art(1, name, attributes, std::move(children));
}

json pathAt(const std::string &name, double x)
{
    // The caller chooses x, so unlike art the result does not depend on earlier calls.
    return {{"type", 2},
            {"name", name},
            {"closed", true},
            {"segments",
             json::array({{{"p", {x, 20}}}, {{"p", {x + 10, 20}}}, {{"p", {x + 10, 10}}}})}};
}

// Builds three groups inside one another, each with eight paths. One block takes 27 numbers from
// the counter, 24 for paths and 3 for groups; passing the same counter on keeps the names of
// several blocks distinct.
json nestedBlock(int &counter)
{
    const auto group = [&](json children) {
        return json{
            {"type", 1}, {"name", "group " + std::to_string(counter++)}, {"children", children}};
    };
    json inner = json::array();
    json middle = json::array();
    json outer = json::array();
    for (int i = 0; i < 8; ++i) {
        // A step of 12 leaves a gap of 2 between the 10-wide paths of one level; paths with the
        // same i on the three levels share their place.
        inner.push_back(pathAt("inner " + std::to_string(counter++), i * 12));
        middle.push_back(pathAt("middle " + std::to_string(counter++), i * 12));
        outer.push_back(pathAt("outer " + std::to_string(counter++), i * 12));
    }
    // Groups are numbered from the inside out: starting at 0, the inner one is "group 24", the
    // middle one 25 and the outer one 26. Each nested group comes after its parent's eight paths,
    // as the ninth child.
    middle.push_back(group(inner));
    outer.push_back(group(middle));
    return group(outer);
}

} // namespace tree

} // namespace literals
