/*
 * Turns the text given to a document command into document objects, and art back into listing
 * lines. listArt walks the tree and builds each path with childPath, so a printed path can be
 * handed back to namedArt. Bad input ends in a CommandError whose message names the problem.
 * Nothing here changes a document or keeps state between calls.
 */
#include "host/suites/DocumentCommandSupport.h"

#include <sstream>

namespace host {

using model::Art;
using model::Document;

namespace {

const char *typeName(model::ArtType type)
{
    switch (type) {
    case model::ArtType::Group:
        return "group";
    case model::ArtType::Path:
        return "path";
    case model::ArtType::CompoundPath:
        return "compound-path";
    case model::ArtType::Placed:
        return "placed";
    case model::ArtType::Raster:
        return "raster";
    case model::ArtType::PluginArt:
        return "plugin-art";
    case model::ArtType::Mesh:
        return "mesh";
    case model::ArtType::TextFrame:
        return "text-frame";
    case model::ArtType::SymbolInstance:
        return "symbol-instance";
    case model::ArtType::Foreign:
        return "foreign";
    // The repeat types share this word, as does any type not named above.
    default:
        return "repeat";
    }
}

std::string attributeWords(std::uint32_t bits)
{
    std::string words;
    auto add = [&](std::uint32_t bit, const char *word) {
        if (!(bits & bit))
            return;
        if (!words.empty())
            words += ',';
        words += word;
    };
    // Full selection replaces the plain word, so the two do not appear together. Fully selected
    // and locked art gives "fully-selected,locked"; without any of these bits the result is "-",
    // which keeps the column filled.
    if (bits & model::attr::FullySelected)
        add(model::attr::FullySelected, "fully-selected");
    else
        add(model::attr::Selected, "selected");
    add(model::attr::Locked, "locked");
    add(model::attr::Hidden, "hidden");
    add(model::attr::Expanded, "expanded");
    return words.empty() ? "-" : words;
}

} // namespace

Document &currentDocument(DocumentModule &module)
{
    Document *doc = module.documents().documents().current();
    if (!doc)
        throw CommandError("no document is open");
    return *doc;
}

std::size_t windowIndex(DocumentModule &module, const std::string &text)
{
    long long index = integerArgument(text, "the document index");
    if (index < 0 || static_cast<std::size_t>(index) >= module.documents().documents().count())
        throw CommandError("there is no document " + text);
    return static_cast<std::size_t>(index);
}

// Built piecewise: joining temporaries with + draws a false -Wrestrict from GCC 12 at -O3.
std::string childPath(const std::string &parent, std::size_t index)
{
    std::string path = parent;
    path += '/';
    path += std::to_string(index);
    return path;
}

std::string number(double value)
{
    // Default stream format means six significant digits without trailing zeros: 12.50 prints as
    // 12.5, and 1234567 as 1.23457e+06.
    std::ostringstream out;
    out << value;
    return out.str();
}

void listArt(std::ostream &out, const Document &doc, const Art &art, const std::string &path,
             int depth)
{
    bool isDefault = false;
    std::string name = doc.name(art, &isDefault);
    model::Rect box = doc.bounds(art);
    out << std::string(std::size_t(depth) * 2, ' ') << path << " " << typeName(art.type()) << " "
        << quotedValue(name) << (isDefault ? " (default name)" : "") << " "
        << attributeWords(doc.attributes(art));
    if (box.isNone())
        out << " no bounds";
    else
        out << " bounds " << number(box.left) << " " << number(box.top) << " " << number(box.right)
            << " " << number(box.bottom);
    out << "\n";
    for (std::size_t i = 0; i < art.children().size(); ++i)
        listArt(out, doc, *art.children()[i], childPath(path, i), depth + 1);
}

std::vector<Art *> namedArt(const Document &doc, const std::string &which)
{
    std::vector<Art *> found;
    // The leading slash decides, so art whose name begins with one cannot be found by name.
    if (!which.empty() && which[0] == '/') {
        std::istringstream parts(which.substr(1));
        std::string part;
        // Null means the walk is still above the layers: the first index picks a layer's group,
        // later ones a child.
        Art *art = nullptr;
        while (std::getline(parts, part, '/')) {
            long long index = integerArgument(part, "the tree path \"" + which + "\"");
            const auto &items = art ? art->children() : std::vector<model::ArtPtr>{};
            std::size_t limit = art ? items.size() : doc.layers().size();
            if (index < 0 || static_cast<std::size_t>(index) >= limit)
                throw CommandError("nothing at the tree path \"" + which + "\"");
            art = art ? items[std::size_t(index)].get() : doc.layerAt(std::size_t(index))->group();
        }
        // Reached for "/" alone, which contains no index.
        if (!art)
            throw CommandError("nothing at the tree path \"" + which + "\"");
        found.push_back(art);
        return found;
    }
    // Names may repeat, so all matches are collected. Layer groups are left out, since titles
    // count only in the fallback below.
    doc.forEachArt([&](const Art &art) {
        // The walk hands out const art, but commands need to change what they find.
        if (!art.layer() && doc.name(art) == which)
            found.push_back(const_cast<Art *>(&art));
    });
    // Without art of that name, a layer's title names the layer's art, as "tree" lists it.
    if (found.empty()) {
        for (const auto &layer : doc.layers())
            if (layer->title() == which)
                found.push_back(layer->group());
    }
    if (found.empty())
        throw CommandError("no art or layer named \"" + which + "\"");
    return found;
}

} // namespace host
