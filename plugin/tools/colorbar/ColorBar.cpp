#include "plugin/tools/colorbar/ColorBar.h"

#include "plugin/core/BuildSettings.h"
#include "plugin/core/Exception.h"

#include "ai/ArtboardList.h"

#include "ate/ATE.h"

#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

namespace ColorBar {

namespace {

constexpr double kElementSize = 14.1732; // 5 mm
constexpr std::int32_t kNoStrokeBounds = 0x10;
constexpr std::int32_t kTransformFlags = 0x41;
constexpr std::int32_t kLocked = 0x2;
constexpr std::int32_t kHidden = 0x4;
constexpr std::int32_t kFullySelected = 0x8;

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

void check(sdk::ErrorCode error, const char *text)
{
    if (error != sdk::kNoError)
        throw Exception(error, text);
}

sdk::CustomColorDefinition definitionOf(sdk::CustomColorKind kind, std::array<double, 4> c)
{
    sdk::CustomColorDefinition d;
    d.kind = kind;
    for (std::size_t i = 0; i < 4; ++i)
        d.components[i] = c[i];
    d.flags = 0;
    return d;
}

struct ProcessColor
{
    const char *name;
    sdk::CustomColorDefinition definition;
};

const std::array<ProcessColor, 8> &processColors()
{
    static const std::array<ProcessColor, 8> table = {{
        {"Cyan", definitionOf(sdk::kCustomFourColor, {1, 0, 0, 0})},
        {"Magenta", definitionOf(sdk::kCustomFourColor, {0, 1, 0, 0})},
        {"Yellow", definitionOf(sdk::kCustomFourColor, {0, 0, 1, 0})},
        {"Black", definitionOf(sdk::kCustomFourColor, {0, 0, 0, 1})},
        {"Red", definitionOf(sdk::kCustomThreeColor, {1, 0, 0, 0})},
        {"Green", definitionOf(sdk::kCustomThreeColor, {0, 1, 0, 0})},
        {"Blue", definitionOf(sdk::kCustomThreeColor, {0, 0, 1, 0})},
        {"Gray", definitionOf(sdk::kCustomThreeColor, {1, 1, 1, 0})},
    }};
    return table;
}

InkEntry processEntry(const ai::UnicodeString &name)
{
    const sdk::CustomColorDefinition *definition = processColor(name);
    if (!definition)
        throw std::runtime_error("Unexpected process color name: " + name.toUtf8());
    return {*definition, name, true, false};
}

InkEntry namedEntry(const ai::UnicodeString &name)
{
    if (const sdk::CustomColorDefinition *definition = processColor(name))
        return {*definition, name, true, false};
    return {{}, name, false, false};
}

// A reference "{spotN}" or "{processN}": the word and N, or nothing when the item is a name.
struct Reference
{
    bool spot = false;
    std::size_t number = 0;
};

std::optional<Reference> referenceOf(const ai::UnicodeString &item)
{
    if (item.size() < 7 || !item.startsWith(ai::UnicodeString("{")) ||
        !item.endsWith(ai::UnicodeString("}")))
        return std::nullopt;
    const ai::UnicodeString inside =
        utils::trim(item.substr(1, item.size() - 2).toLower(), ai::UnicodeString(" \t"));
    Reference reference;
    std::size_t wordLength = 0;
    if (inside.startsWith(ai::UnicodeString("spot"))) {
        reference.spot = true;
        wordLength = 4;
    } else if (inside.startsWith(ai::UnicodeString("process"))) {
        wordLength = 7;
    } else {
        return std::nullopt;
    }
    // The number as a standard conversion reads it: blanks, a sign, digits, anything after.
    const std::string rest = inside.substr(wordLength).toUtf8();
    std::size_t at = rest.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos)
        return std::nullopt;
    if (rest[at] == '+')
        ++at;
    int n = 0; // as an int: a number too large for one cannot be read
    auto [end, error] = std::from_chars(rest.data() + at, rest.data() + rest.size(), n);
    if (error != std::errc() || end == rest.data() + at || n < 1)
        return std::nullopt; // unreadable, too large or below 1: a name
    reference.number = static_cast<std::size_t>(n);
    return reference;
}

// ---------------------------------------------------------------- host helpers

AIDoubleRect boundsOf(sdk::ArtHandle art, const char *text)
{
    AIDoubleRect r;
    check(host().art->getArtBoundsWithOptions(art, kNoStrokeBounds, &r), text);
    return r;
}

AIDoubleRect normalised(const AIDoubleRect &r)
{
    return {std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
            std::min(r.top, r.bottom)};
}

sdk::CustomColorHandle registrationColor()
{
    sdk::CustomColorHandle color = nullptr;
    check(host().customColor->getRegistrationColor(&color),
          "Error getting current registration color");
    return color;
}

sdk::Color customColor(sdk::CustomColorHandle color, double tint)
{
    sdk::Color c;
    c.kind = sdk::kCustomColor;
    c.custom = color;
    c.tint = tint;
    return c;
}

// Fill on with the custom colour at `tint`, no stroke.
sdk::PathStyle filledStyle(sdk::CustomColorHandle color, double tint)
{
    sdk::PathStyle style;
    style.fillPaint = true;
    style.fill = customColor(color, tint);
    style.strokePaint = false;
    style.stroke.kind = sdk::kNoneColor;
    style.resolution = 800;
    return style;
}

// Stroke of width 1 with the custom colour at `tint`, no fill.
sdk::PathStyle strokedStyle(sdk::CustomColorHandle color, double tint)
{
    sdk::PathStyle style;
    style.fillPaint = false;
    style.fill.kind = sdk::kNoneColor;
    style.strokePaint = true;
    style.stroke = customColor(color, tint);
    style.strokeWidth = 1;
    style.resolution = 800;
    return style;
}

sdk::PathStyle transparentStyle()
{
    sdk::PathStyle style;
    style.fill.kind = sdk::kNoneColor;
    style.stroke.kind = sdk::kNoneColor;
    style.resolution = 800;
    return style;
}

std::vector<sdk::ArtHandle> childrenOf(sdk::ArtHandle art)
{
    std::vector<sdk::ArtHandle> children;
    sdk::ArtHandle child = nullptr;
    host().art->getFirstChild(art, &child);
    while (child) {
        children.push_back(child);
        sdk::ArtHandle next = nullptr;
        host().art->getNextSibling(child, &next);
        child = next;
    }
    return children;
}

std::int16_t typeOf(sdk::ArtHandle art)
{
    std::int16_t type = sdk::kUnknownArt;
    host().art->getArtType(art, &type);
    return type;
}

// ---------------------------------------------------------------- element symbols

void makeElementSymbol(const ai::UnicodeString &name)
{
    const bool tints = name == ai::UnicodeString("Color Bar 40/80/100");
    sdk::ArtHandle art = nullptr;
    sdk::CustomColorHandle registration = nullptr;
    if (tints) {
        check(host().art->newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &art),
              "Error creating color bar element group");
        registration = registrationColor();
        const std::array<double, 3> tintOf = {0.6, 0.2, 0};
        for (std::size_t i = 0; i < 3; ++i) {
            const double left = kElementSize * static_cast<double>(i);
            sdk::ArtHandle rect = nullptr;
            check(host().shapeConstruction->newRoundedRectangle(
                      {left, kElementSize, left + kElementSize, 0}, 2, 2, false, &rect),
                  "Error creating basic color bar element");
            check(host().pathStyle->setPathStyle(rect, filledStyle(registration, tintOf[i])),
                  "Unable to change the color bar element fill color to registration");
            check(host().art->reorderArt(rect, sdk::kPlaceInsideOnTop, art),
                  "Unable to change the color bar element fill color to registration");
        }
    } else {
        registration = registrationColor();
        check(host().shapeConstruction->newRoundedRectangle({0, kElementSize, kElementSize, 0}, 2,
                                                            2, false, &art),
              "Error creating basic color bar element");
        check(host().pathStyle->setPathStyle(art, filledStyle(registration, 0)),
              "Unable to change the color bar element fill color to registration");
    }
    sdk::SymbolHandle symbol = nullptr;
    check(host().symbol->newSymbolFromArt(art, 5, 1, false, &symbol),
          "Error creating color bar symbol");
    check(host().symbol->setSymbolName(symbol, name), "Error renaming color bar symbol");
    check(host().art->disposeArt(art), "Error disposing temporary color bar artwork");
}

// ---------------------------------------------------------------- placeholder

// A group named `name` inside `target` on top: the area's rectangle and diagonals, with the
// name centred in it.
sdk::ArtHandle placeholder(sdk::ArtHandle target, const AIDoubleRect &area,
                           const ai::UnicodeString &name)
{
    sdk::ArtHandle group = nullptr;
    check(host().art->newArt(sdk::kGroupArt, sdk::kPlaceInsideOnTop, target, &group),
          "Error creating 'invalid art' art group");
    check(host().art->setArtName(group, name), "Error setting 'invalid art' art group name");
    sdk::ArtHandle rect = nullptr, line1 = nullptr, line2 = nullptr;
    check(host().shapeConstruction->newRectangleFromEdges(area.top, area.left, area.bottom,
                                                          area.right, false, &rect),
          "Error creating 'invalid art' art: rectangle");
    check(
        host().shapeConstruction->newLine({area.left, area.bottom}, {area.right, area.top}, &line1),
        "Error creating 'invalid art' art: line 1");
    check(
        host().shapeConstruction->newLine({area.left, area.top}, {area.right, area.bottom}, &line2),
        "Error creating 'invalid art' art: line 1");
    const sdk::CustomColorHandle registration = registrationColor();
    for (sdk::ArtHandle art : {rect, line1, line2})
        check(host().art->reorderArt(art, sdk::kPlaceInsideOnTop, group),
              "Unable to place 'no color' art element into the target group");
    host().pathStyle->setPathStyle(rect, strokedStyle(registration, 0));
    host().pathStyle->setPathStyle(line1, strokedStyle(registration, 0.8));
    host().pathStyle->setPathStyle(line2, strokedStyle(registration, 0.8));
    sdk::ArtHandle shape = nullptr;
    check(host().art->duplicateArt(rect, sdk::kPlaceAbove, line2, &shape),
          "Error creating 'no color' art: rectangle 2");
    sdk::ArtHandle frame = nullptr;
    check(host().textFrame->newAreaText(sdk::kPlaceAbove, line2, sdk::kHorizontalText, shape,
                                        nullptr, false, &frame),
          "Error creating 'no color' art: text");
    sdk::ate::TextFrameRef frameRef = nullptr;
    check(host().textFrame->getTextFrameRef(frame, &frameRef), "Unable to get text frame");
    ATE::ITextRange range = ATE::ITextFrame(frameRef).GetTextRange(true);
    range.Remove();
    range.InsertAfter(name.as_ASUnicode().c_str(), static_cast<std::int32_t>(name.size()));
    ATE::IParaFeatures centred;
    centred.SetJustification(ATE::kJustifyCenter);
    range.SetLocalParaFeatures(centred);
    host().pathStyle->setPathStyle(frame, filledStyle(registration, 0));
    return group;
}

// ---------------------------------------------------------------- painting

// Replaces every `what` in `text` with `with`, searching on after each inserted text.
bool replaceAll(ai::UnicodeString &text, const ai::UnicodeString &what,
                const ai::UnicodeString &with)
{
    bool found = false;
    std::size_t at = text.find(what);
    while (at != ai::UnicodeString::npos) {
        found = true;
        text.replace(at, what.size(), with);
        at = text.find(what, at + with.size());
    }
    return found;
}

struct Ink
{
    sdk::CustomColorHandle color;
    const ATE::IApplicationPaint *paint;
    ai::UnicodeString name;
    ai::UnicodeString shortName;
};

void paintText(sdk::ArtHandle art, const Ink &ink, bool skip)
{
    sdk::ate::TextFrameRef frameRef = nullptr;
    check(host().textFrame->getTextFrameRef(art, &frameRef), "Unable to get text frame");
    ATE::ITextRange range = ATE::ITextFrame(frameRef).GetTextRange(true);
    if (!skip) {
        ATE::ICharFeatures features = range.GetCommonCharFeatures();
        bool changed = false;
        for (bool fill : {true, false}) {
            bool assigned = false;
            ATE::IApplicationPaint paint =
                fill ? features.GetFillColor(&assigned) : features.GetStrokeColor(&assigned);
            if (!assigned)
                continue;
            sdk::Color color;
            check(host().atePaint->colorFromPaint(paint.GetRef(), &color),
                  fill ? "Unable to get fill ai color from char features"
                       : "Unable to get stroke ai color from char features");
            if (color.kind != sdk::kCustomColor)
                continue;
            fill ? features.SetFillColor(*ink.paint) : features.SetStrokeColor(*ink.paint);
            changed = true;
        }
        if (changed)
            range.SetLocalCharFeatures(features);
    }
    std::u16string buffer(static_cast<std::size_t>(range.GetSize()), u'\0');
    buffer.resize(static_cast<std::size_t>(range.GetContents(buffer.data(), range.GetSize())));
    ai::UnicodeString text(buffer);
    const bool inkFound = replaceAll(text, ai::UnicodeString("{ink}"), ink.name);
    const bool shortFound = replaceAll(text, ai::UnicodeString("{inkShort}"), ink.shortName);
    if (inkFound || shortFound) {
        range.Remove();
        range.InsertAfter(text.as_ASUnicode().c_str(), static_cast<std::int32_t>(text.size()));
    }
}

void paint(sdk::ArtHandle art, const Ink &ink, bool skip)
{
    std::int32_t attributes = 0;
    host().art->getArtUserAttributes(art, kLocked, &attributes);
    skip = skip || (attributes & kLocked) != 0;
    switch (typeOf(art)) {
    case sdk::kPathArt:
    case sdk::kCompoundPathArt: {
        if (!skip) {
            sdk::PathStyle style;
            check(host().pathStyle->getPathStyle(art, &style), "Unable to get path style");
            bool changed = false;
            for (auto [on, color] : {std::pair{style.fillPaint, &style.fill},
                                     std::pair{style.strokePaint, &style.stroke}})
                if (on && color->kind == sdk::kCustomColor) {
                    color->custom = ink.color;
                    changed = true;
                }
            if (changed)
                check(host().pathStyle->setPathStyle(art, style), "Unable to set path style");
        }
        break;
    }
    case sdk::kTextFrameArt:
        paintText(art, ink, skip);
        break;
    case sdk::kGroupArt:
        for (sdk::ArtHandle child : childrenOf(art))
            paint(child, ink, skip);
        break;
    default:
        break;
    }
}

} // namespace

const sdk::CustomColorDefinition *processColor(const ai::UnicodeString &name)
{
    for (const ProcessColor &color : processColors())
        if (name == ai::UnicodeString(color.name))
            return &color.definition;
    return nullptr;
}

std::vector<InkEntry> inkEntries(const std::vector<utils::Ink> &inks,
                                 const ai::UnicodeString &colors)
{
    std::vector<InkEntry> entries;
    if (colors.empty()) {
        for (const utils::Ink &ink : inks)
            entries.push_back(ink.spot ? InkEntry{{}, ink.name, false, false}
                                       : processEntry(ink.name));
        return entries;
    }
    const std::vector<utils::Ink> spots = utils::filterInks(inks, true);
    const std::vector<utils::Ink> processes = utils::filterInks(inks, false);
    for (const ai::UnicodeString &piece : utils::split(colors, ai::UnicodeString(","))) {
        const ai::UnicodeString item = utils::trim(piece, ai::UnicodeString(" \t"));
        if (item.empty())
            continue;
        if (std::optional<Reference> reference = referenceOf(item)) {
            const std::vector<utils::Ink> &list = reference->spot ? spots : processes;
            if (reference->number > list.size()) {
                entries.push_back({{}, item, false, true});
            } else {
                const ai::UnicodeString &name = list[reference->number - 1].name;
                entries.push_back(reference->spot ? InkEntry{{}, name, false, false}
                                                  : processEntry(name));
            }
            continue;
        }
        entries.push_back(namedEntry(item));
    }
    if (entries.empty())
        entries.push_back({{}, ai::UnicodeString("No overriden colors exist"), false, false});
    return entries;
}

ai::UnicodeString shortInk(const ai::UnicodeString &name)
{
    if (name.empty())
        return {};
    const char16_t first = name[0];
    const bool pair = first >= 0xD800 && first <= 0xDBFF && name.size() > 1 && name[1] >= 0xDC00 &&
                      name[1] <= 0xDFFF;
    return name.substr(0, pair ? 2 : 1).toUpper();
}

bool isColorBar(sdk::ArtHandle art)
{
    return readProperties(art).first;
}

std::vector<sdk::ArtHandle> allColorBars()
{
    std::vector<sdk::ArtHandle> bars;
    std::function<void(sdk::ArtHandle)> walk = [&](sdk::ArtHandle group) {
        for (sdk::ArtHandle child : childrenOf(group)) {
            if (typeOf(child) != sdk::kGroupArt)
                continue;
            if (isColorBar(child))
                bars.push_back(child);
            else
                walk(child);
        }
    };
    std::int32_t count = 0;
    host().layer->countLayers(&count);
    for (std::int32_t i = 0; i < count; ++i) {
        sdk::LayerHandle layer = nullptr;
        sdk::ArtHandle group = nullptr;
        if (host().layer->getNthLayer(i, &layer) == sdk::kNoError &&
            host().art->getFirstArtOfLayer(layer, &group) == sdk::kNoError && group)
            walk(group);
    }
    return bars;
}

sdk::ArtHandle selectedColorBar()
{
    sdk::MemoryHandle memory = nullptr;
    std::int32_t count = 0;
    if (host().matchingArt->getSelectedArt(&memory, &count) != sdk::kNoError)
        return nullptr;
    std::vector<sdk::ArtHandle> selected(static_cast<std::size_t>(std::max(count, 0)));
    void *data = nullptr;
    if (count > 0 && host().mdMemory->getMemoryPointer(memory, &data) == sdk::kNoError && data)
        std::memcpy(selected.data(), data, selected.size() * sizeof(sdk::ArtHandle));
    else
        selected.clear();
    if (memory)
        host().mdMemory->disposeMemory(memory);
    for (sdk::ArtHandle art : selected) {
        std::int32_t attributes = 0;
        host().art->getArtUserAttributes(art, kFullySelected, &attributes);
        if ((attributes & kFullySelected) && typeOf(art) == sdk::kGroupArt && isColorBar(art))
            return art;
    }
    return nullptr;
}

sdk::SymbolHandle findSymbol(const ai::UnicodeString &name)
{
    std::int32_t count = 0;
    host().symbol->countSymbols(true, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        sdk::SymbolHandle symbol = nullptr;
        ai::UnicodeString symbolName;
        if (host().symbol->getNthSymbol(i, true, &symbol) == sdk::kNoError &&
            host().symbol->getSymbolName(symbol, &symbolName) == sdk::kNoError &&
            symbolName == name)
            return symbol;
    }
    return nullptr;
}

AIDoubleRect activeArtboardRect()
{
    ai::ArtboardList list;
    ai::ArtboardID count = 0;
    check(list.GetCount(count), "Unable to get document artboards");
    ai::ArtboardID active = 0;
    check(list.GetActive(active), "Unable to get the active artboard");
    ai::ArtboardProperties properties;
    check(list.GetArtboardProperties(active, properties),
          "Unable to get the active artboard's properties");
    // The precision of the running build's SDK: single in the builds for 22 and 23.
    if (buildSettings().majorVersion <= 23) {
        sdk::SingleRect position;
        check(properties.getPositionSingle(position),
              "Unable to get the active artboard's boundaries");
        return {position.left, position.top, position.right, position.bottom};
    }
    AIDoubleRect position;
    check(properties.getPositionDouble(position), "Unable to get the active artboard's boundaries");
    return position;
}

sdk::ArtHandle createBarGroup(int type)
{
    if (type != 0 && type != 1)
        throw std::runtime_error("Unsupported color bar type: " + std::to_string(type));
    sdk::ArtHandle group = nullptr;
    sdk::ErrorCode error = host().art->newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &group);
    if (error == sdk::kNoEditableLayerError) {
        sdk::LayerHandle layer = nullptr;
        check(host().layer->insertLayer(nullptr, sdk::kPlaceAboveAll, &layer),
              "Can't create a temporary layer");
        error = host().art->newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &group);
    }
    check(error, "Unable to create group for color bar");
    check(host().art->setArtName(group, ai::UnicodeString("Color Bar")),
          "Unable to set color bar group name");
    Parameters parameters;
    parameters.symbol = ai::UnicodeString(type == 0 ? "Color Bar" : "Color Bar 40/80/100");
    if (!findSymbol(parameters.symbol))
        makeElementSymbol(parameters.symbol);
    writeProperties(group, parameters);
    return group;
}

// ---------------------------------------------------------------- ColorBar

ColorBar::ColorBar(sdk::ArtHandle group, const ai::ColorSpace &colorSpace, bool force)
    : force(force)
    , barGroup(group)
    , colorSpace(colorSpace)
{
    auto [found, parameters] = parseProperties(group);
    if (!found)
        throw std::runtime_error("Can't create ColorBar object without a real colorbar");
    params = parameters;
    initialBounds = boundsOf(group, "Unable to get initial group bounds");
    if (initialBounds.right - initialBounds.left < 0)
        initialBounds = activeArtboardRect();
}

void ColorBar::setParameters(const Parameters &parameters)
{
    params = parameters;
    writeProperties(barGroup, params);
}

bool ColorBar::rebuild()
{
    auto [found, parameters] = parseProperties(barGroup);
    if (!found)
        throw std::runtime_error("This is not a color bar");
    params = parameters;
    const std::vector<InkEntry> entries = inkEntries(utils::getInks(colorSpace), params.colors);
    ai::UnicodeString signature;
    for (const InkEntry &entry : entries)
        signature += entry.name;
    if (signature == params.id && !force)
        return false;
    params.id = signature;
    writeProperties(barGroup, params);

    for (sdk::ArtHandle child : childrenOf(barGroup))
        host().art->disposeArt(child);

    const sdk::SymbolHandle symbol = findSymbol(params.symbol);
    sdk::ArtHandle source = nullptr;
    if (symbol)
        check(host().symbol->getSymbolArt(symbol, &source), "Unable to get symbol art");
    else
        source = placeholder(barGroup, {0, 0, 50, 50}, params.symbol);

    auto cornerPoint = [this](const AIDoubleRect &r) -> sdk::Point {
        switch (params.corner) {
        case 0:
            return {r.left, r.bottom};
        case 1:
            return {r.left, r.top};
        case 2:
            return {r.right, r.bottom};
        case 3:
            return {r.right, r.top};
        default:
            throw Exception(sdk::kCantHappenError, "Invalid corner parameter");
        }
    };
    const sdk::Point reference = cornerPoint(initialBounds);
    double offX = 0, offY = 0;
    AIDoubleRect united{0, 0, 0, 0};
    bool unitedEmpty = true;
    std::int64_t k = 0;
    const int limit = params.columnsFirst ? params.columns : params.rows;
    const double signX = params.corner >= 2 ? -1 : 1;
    const double signY = params.corner == 1 || params.corner == 3 ? -1 : 1;

    for (int repeat = 0; repeat < params.repeats; ++repeat) {
        for (const InkEntry &entry : entries) {
            sdk::ArtHandle copy = nullptr;
            check(host().art->duplicateArt(source, sdk::kPlaceInsideOnBottom, barGroup, &copy),
                  "Unable to create a copy of color bar element");
            const AIDoubleRect s = boundsOf(copy, "Unable to get symbol bounds");
            const sdk::Point from = cornerPoint(s);
            sdk::Matrix move;
            move.tx = reference.x + offX - from.x;
            move.ty = reference.y + offY - from.y;
            check(host().transformArt->transformArt(copy, move, 1, kTransformFlags),
                  "Unable to transform art");
            const AIDoubleRect moved =
                normalised(boundsOf(copy, "Unable to get the transformed art boundaries"));
            if (unitedEmpty) {
                united = moved;
                unitedEmpty = false;
            } else {
                united = {std::min(united.left, moved.left), std::max(united.top, moved.top),
                          std::max(united.right, moved.right),
                          std::min(united.bottom, moved.bottom)};
            }
            host().art->setArtName(copy, entry.name);

            sdk::CustomColorHandle color = nullptr;
            sdk::CustomColorHandle temporary = nullptr;
            if (entry.process) {
                check(host().customColor->newCustomColor(
                          entry.definition, ai::UnicodeString("Quillset Custom Temp ") + entry.name,
                          &temporary),
                      "Unable to create custom color");
                color = temporary;
            } else if (entry.missing) {
                host().customColor->getRegistrationColor(&color);
            } else {
                host().customColor->findCustomColor(entry.name, &color);
            }
            if (!color) {
                host().art->disposeArt(copy);
                placeholder(barGroup, moved, entry.name);
            } else {
                sdk::ate::ApplicationPaintRef paintRef = nullptr;
                check(host().atePaint->paintFromColor(customColor(color, 0), &paintRef),
                      "Unable to create text paint color");
                const ATE::IApplicationPaint held(paintRef); // released with this scope
                paint(copy, {color, &held, entry.name, shortInk(entry.name)}, false);
                if (temporary)
                    host().customColor->disposeCustomColor(temporary);
                if (entry.missing)
                    host().art->setArtUserAttributes(copy, kHidden, kHidden);
            }

            const double sx = signX * ((s.right - s.left) + params.hstep);
            const double sy = signY * ((s.top - s.bottom) + params.vstep);
            const bool wrap = limit > 0 && k % limit == limit - 1;
            if (params.columnsFirst) {
                if (wrap) {
                    offX = 0;
                    offY += sy;
                } else {
                    offX += sx;
                }
            } else {
                if (wrap) {
                    offY = 0;
                    offX += sx;
                } else {
                    offY += sy;
                }
            }
            ++k;
        }
    }

    if (!symbol) {
        host().art->disposeArt(source);
    } else {
        sdk::ArtHandle hidden = nullptr;
        check(host().art->newArt(sdk::kGroupArt, sdk::kPlaceInsideOnBottom, barGroup, &hidden),
              "Unable to create a hidden symbol clipping group");
        check(host().art->setArtName(
                  hidden, ai::UnicodeString("A group to hide the color bar symbol copy")),
              "Error naming a hidden symbol group in the color bar");
        check(host().art->setArtUserAttributes(hidden, kLocked, kLocked),
              "Error locking a hidden symbol group in the color bar");
        sdk::ArtHandle mask = nullptr;
        check(host().shapeConstruction->newRectangleFromEdges(united.bottom + 0.01, united.left,
                                                              united.bottom, united.left + 0.01,
                                                              false, &mask),
              "Unable to create empty clip rect");
        check(host().art->setArtName(mask, ai::UnicodeString("An empty clipping mask")),
              "Error naming a hidden symbol group in the color bar");
        check(host().pathStyle->setPathStyle(mask, transparentStyle()),
              "Unable to make clipping mask transparent");
        check(host().art->reorderArt(mask, sdk::kPlaceInsideOnTop, hidden),
              "Unable to place clipping mask inside the group");
        check(host().group->setGroupClipped(hidden, true),
              "Unable to make the group a clipping group");
        check(host().path->setPathIsClip(mask, true), "Unable to make the rect a clipping rect");
        sdk::ArtHandle instance = nullptr;
        const sdk::Point centre{(united.left + united.right) / 2, (united.top + united.bottom) / 2};
        check(host().symbol->placeSymbolCentered(symbol, centre, sdk::kPlaceInsideOnBottom, hidden,
                                                 &instance),
              "Error adding a hidden symbol copy to the color bar");
        check(host().art->setArtName(instance, ai::UnicodeString("Hidden color bar symbol copy")),
              "Error naming a hidden symbol copy in the color bar");
    }

    if (!(united.right - united.left == 0 && united.top - united.bottom == 0)) {
        sdk::ArtHandle clip = nullptr;
        check(host().shapeConstruction->newRectangleFromEdges(
                  united.top, united.left, united.bottom, united.right, false, &clip),
              "Error creating clipping mask rect");
        check(host().pathStyle->setPathStyle(clip, transparentStyle()),
              "Unable to make clipping mask transparent");
        check(host().art->reorderArt(clip, sdk::kPlaceInsideOnTop, barGroup),
              "Unable to place clipping mask inside the group");
        check(host().group->setGroupClipped(barGroup, true),
              "Unable to make the group a clipping group");
        check(host().path->setPathIsClip(clip, true), "Unable to make the rect a clipping rect");
    }
    return true;
}

} // namespace ColorBar
