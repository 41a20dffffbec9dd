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
    const double left = box.at(0), top = box.at(1), right = box.at(2), bottom = box.at(3);
    json segments = json::array({{{"p", {left, top}}}, {{"p", {right, top}}}});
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
    const double bottom = top - height;
    json story{{"text", text}};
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

} // namespace literals
