// AI Art, Art Set, Matching Art, Group, Path, Path Style, Shape Construction and
// Dictionary suites over the document model.
#include <algorithm>
#include <cstring>

#include "DocumentHost.h"
#include "DocumentSuites.h"
#include "ai/UnicodeString.h"
#include "core/Host.h"
#include "model/Document.h"

namespace host {

namespace {

using model::Art;
using model::ArtType;

DocumentHost &dh()
{
    return DocumentHost::active();
}

model::Document &docOf(Art &art)
{
    return *art.document();
}

AIDoubleRect toRect(const model::Rect &r)
{
    return {r.left, r.top, r.right, r.bottom};
}

model::Placement placementOf(std::int16_t number)
{
    auto placement = model::placementFromNumber(number);
    if (!placement)
        throw SuiteError{sdk::kBadParameterError};
    return *placement;
}

Art *referenceOf(sdk::ArtHandle reference)
{
    return reference ? &dh().art(reference) : nullptr;
}

// The document new art goes into: the reference's, else the current one.
model::Document &targetOf(Art *reference)
{
    return reference ? docOf(*reference) : dh().current();
}

Art &pathArt(sdk::ArtHandle handle)
{
    Art &art = dh().art(handle);
    if (art.type() != ArtType::Path)
        throw SuiteError{sdk::kWrongTypeError};
    return art;
}

// ---------------------------------------------------------------- AI Art Suite

sdk::ArtSuite makeArtSuite()
{
    sdk::ArtSuite s;
    s.getArtType = [](sdk::ArtHandle art, std::int16_t *type) {
        return serve([&] { out(type) = static_cast<std::int16_t>(dh().art(art).type()); });
    };
    s.getArtUserAttributes = [](sdk::ArtHandle art, std::int32_t mask, std::int32_t *value) {
        return serve([&] {
            Art &a = dh().art(art);
            out(value) = static_cast<std::int32_t>(docOf(a).attributes(a)) & mask;
        });
    };
    s.setArtUserAttributes = [](sdk::ArtHandle art, std::int32_t mask, std::int32_t value) {
        return serve([&] {
            Art &a = dh().art(art);
            docOf(a).setAttributes(a, static_cast<std::uint32_t>(mask),
                                   static_cast<std::uint32_t>(value));
        });
    };
    s.getArtName = [](sdk::ArtHandle art, ai::UnicodeString *name, bool *isDefaultName) {
        return serve([&] {
            Art &a = dh().art(art);
            out(name) = ai::UnicodeString::FromUTF8(docOf(a).name(a, isDefaultName));
        });
    };
    s.setArtName = [](sdk::ArtHandle art, const ai::UnicodeString &name) {
        return serve([&] {
            Art &a = dh().art(art);
            docOf(a).setName(a, name.toUtf8());
        });
    };
    s.getArtBounds = [](sdk::ArtHandle art, AIDoubleRect *bounds) {
        return serve([&] {
            Art &a = dh().art(art);
            out(bounds) = toRect(docOf(a).bounds(a));
        });
    };
    s.getArtBoundsWithOptions = [](sdk::ArtHandle art, std::int32_t options, AIDoubleRect *bounds) {
        return serve([&] {
            Art &a = dh().art(art);
            out(bounds) = toRect(docOf(a).bounds(a, options));
        });
    };
    s.getFirstChild = [](sdk::ArtHandle art, sdk::ArtHandle *child) {
        return serve([&] { out(child) = DocumentHost::handle(dh().art(art).firstChild()); });
    };
    s.getNextSibling = [](sdk::ArtHandle art, sdk::ArtHandle *sibling) {
        return serve([&] { out(sibling) = DocumentHost::handle(dh().art(art).nextSibling()); });
    };
    s.getFirstArtOfLayer = [](sdk::LayerHandle layer, sdk::ArtHandle *art) {
        return serve([&] { out(art) = DocumentHost::handle(dh().layer(layer).group()); });
    };
    s.isArtLayerGroup = [](sdk::ArtHandle art, bool *isLayer) {
        return serve([&] { out(isLayer) = dh().art(art).layer() != nullptr; });
    };
    s.newArt = [](std::int16_t type, std::int16_t placement, sdk::ArtHandle reference,
                  sdk::ArtHandle *art) {
        return serve([&] {
            auto artType = model::artTypeFromNumber(type);
            if (!artType)
                throw SuiteError{sdk::kBadParameterError};
            out(art) = nullptr;
            Art *ref = referenceOf(reference);
            *art =
                DocumentHost::handle(&targetOf(ref).newArt(*artType, placementOf(placement), ref));
        });
    };
    s.disposeArt = [](sdk::ArtHandle art) {
        return serve([&] {
            Art &a = dh().art(art);
            docOf(a).dispose(a);
        });
    };
    s.duplicateArt = [](sdk::ArtHandle art, std::int16_t placement, sdk::ArtHandle reference,
                        sdk::ArtHandle *copy) {
        return serve([&] {
            out(copy) = nullptr;
            Art &source = dh().art(art);
            Art *ref = referenceOf(reference);
            *copy =
                DocumentHost::handle(&targetOf(ref).duplicate(source, placementOf(placement), ref));
        });
    };
    s.reorderArt = [](sdk::ArtHandle art, std::int16_t placement, sdk::ArtHandle reference) {
        return serve([&] {
            Art &a = dh().art(art);
            Art *ref = referenceOf(reference);
            if (ref && ref->document() != a.document())
                throw SuiteError{sdk::kBadParameterError};
            docOf(a).move(a, placementOf(placement), ref);
        });
    };
    s.hasDictionary = [](sdk::ArtHandle art, bool *has) {
        return serve([&] { out(has) = !dh().art(art).dictionary().empty(); });
    };
    s.getDictionary = [](sdk::ArtHandle art, sdk::DictionaryRef *dictionary) {
        return serve([&] { out(dictionary) = dh().dictionaryOf(dh().art(art)); });
    };
    return s;
}

// ---------------------------------------------------------------- AI Art Set Suite

sdk::ArtSetSuite makeArtSetSuite()
{
    sdk::ArtSetSuite s;
    s.newArtSet = [](sdk::ArtSetHandle *set) {
        return serve([&] { out(set) = dh().newArtSet(); });
    };
    s.disposeArtSet = [](sdk::ArtSetHandle set) { return serve([&] { dh().disposeArtSet(set); }); };
    s.fillWithSelectedArt = [](sdk::ArtSetHandle set) {
        return serve([&] {
            auto &items = dh().artSet(set);
            items = dh().current().selectedArt();
        });
    };
    s.addArtToSet = [](sdk::ArtSetHandle set, sdk::ArtHandle art) {
        return serve([&] {
            auto &items = dh().artSet(set);
            items.push_back(&dh().art(art));
        });
    };
    s.countArtSet = [](sdk::ArtSetHandle set, std::int32_t *count) {
        return serve([&] { out(count) = static_cast<std::int32_t>(dh().artSet(set).size()); });
    };
    s.getArtSetItem = [](sdk::ArtSetHandle set, std::int32_t index, sdk::ArtHandle *art) {
        return serve([&] {
            auto &items = dh().artSet(set);
            if (index < 0 || static_cast<std::size_t>(index) >= items.size())
                throw SuiteError{sdk::kBadParameterError};
            out(art) = DocumentHost::handle(items[static_cast<std::size_t>(index)]);
        });
    };
    return s;
}

// ---------------------------------------------------------------- AI Matching Art Suite

sdk::MatchingArtSuite makeMatchingArtSuite()
{
    sdk::MatchingArtSuite s;
    s.getSelectedArt = [](sdk::MemoryHandle *matches, std::int32_t *count) {
        return serve([&] {
            out(matches) = nullptr;
            out(count) = 0;
            std::vector<Art *> selected = dh().current().selectedArt();
            Host *host = Host::current();
            if (!host)
                throw SuiteError{sdk::kCantHappenError};
            sdk::MemoryHandle memory = host->newMemory(selected.size() * sizeof(sdk::ArtHandle));
            for (std::size_t i = 0; i < selected.size(); ++i) {
                sdk::ArtHandle h = DocumentHost::handle(selected[i]);
                std::memcpy(memory->bytes.data() + i * sizeof h, &h, sizeof h);
            }
            *matches = memory;
            *count = static_cast<std::int32_t>(selected.size());
        });
    };
    s.deselectAll = [] { return serve([] { dh().current().deselectAll(); }); };
    return s;
}

// ---------------------------------------------------------------- AI Group Suite

Art &groupArt(sdk::ArtHandle handle)
{
    Art &art = dh().art(handle);
    if (art.type() != ArtType::Group)
        throw SuiteError{sdk::kWrongTypeError};
    return art;
}

sdk::GroupSuite makeGroupSuite()
{
    sdk::GroupSuite s;
    s.getGroupClipped = [](sdk::ArtHandle group, bool *clipped) {
        return serve([&] { out(clipped) = groupArt(group).clipsChildren(); });
    };
    s.setGroupClipped = [](sdk::ArtHandle group, bool clipped) {
        return serve([&] {
            Art &g = groupArt(group);
            docOf(g).setClipsChildren(g, clipped);
        });
    };
    return s;
}

// ---------------------------------------------------------------- AI Path Suite

sdk::PathSegment toSdk(const model::Segment &s)
{
    return {{s.anchor.x, s.anchor.y}, {s.in.x, s.in.y}, {s.out.x, s.out.y}, s.corner};
}

model::Segment fromSdk(const sdk::PathSegment &s)
{
    return {{s.anchor.x, s.anchor.y}, {s.in.x, s.in.y}, {s.out.x, s.out.y}, s.corner};
}

sdk::PathSuite makePathSuite()
{
    sdk::PathSuite s;
    s.getPathSegmentCount = [](sdk::ArtHandle path, std::int16_t *count) {
        return serve(
            [&] { out(count) = static_cast<std::int16_t>(pathArt(path).segments().size()); });
    };
    s.getPathSegments = [](sdk::ArtHandle path, std::int16_t first, std::int16_t count,
                           sdk::PathSegment *segments) {
        return serve([&] {
            const model::Segments &all = pathArt(path).segments();
            if (first < 0 || count < 0 || std::size_t(first) + std::size_t(count) > all.size() ||
                (count > 0 && !segments))
                throw SuiteError{sdk::kBadParameterError};
            for (std::int16_t i = 0; i < count; ++i)
                segments[i] = toSdk(all[std::size_t(first + i)]);
        });
    };
    s.setPathSegments = [](sdk::ArtHandle path, std::int16_t first, std::int16_t count,
                           const sdk::PathSegment *segments) {
        return serve([&] {
            Art &p = pathArt(path);
            model::Segments all = p.segments();
            if (first < 0 || count < 0 || std::size_t(first) > all.size() ||
                (count > 0 && !segments))
                throw SuiteError{sdk::kBadParameterError};
            if (all.size() < std::size_t(first) + std::size_t(count))
                all.resize(std::size_t(first) + std::size_t(count));
            for (std::int16_t i = 0; i < count; ++i)
                all[std::size_t(first + i)] = fromSdk(segments[i]);
            docOf(p).setSegments(p, std::move(all));
        });
    };
    s.getPathClosed = [](sdk::ArtHandle path, bool *closed) {
        return serve([&] { out(closed) = pathArt(path).closed(); });
    };
    s.setPathClosed = [](sdk::ArtHandle path, bool closed) {
        return serve([&] {
            Art &p = pathArt(path);
            docOf(p).setClosed(p, closed);
        });
    };
    s.getPathIsClip = [](sdk::ArtHandle art, bool *isClip) {
        return serve([&] { out(isClip) = dh().art(art).isClippingPath(); });
    };
    s.setPathIsClip = [](sdk::ArtHandle path, bool isClip) {
        return serve([&] {
            Art &p = pathArt(path);
            docOf(p).setClippingPath(p, isClip);
        });
    };
    return s;
}

// ---------------------------------------------------------------- AI Path Style Suite

Art &paintedArt(sdk::ArtHandle handle)
{
    Art &art = dh().art(handle);
    if (art.type() != ArtType::Path && art.type() != ArtType::CompoundPath &&
        art.type() != ArtType::TextFrame)
        throw SuiteError{sdk::kWrongTypeError};
    return art;
}

sdk::Color toSdk(const model::Color &c)
{
    sdk::Color out;
    out.kind = static_cast<std::int16_t>(c.kind);
    switch (c.kind) {
    case model::ColorKind::Gray:
        out.gray = c.components[0];
        break;
    case model::ColorKind::Cmyk:
        out.cyan = c.components[0];
        out.magenta = c.components[1];
        out.yellow = c.components[2];
        out.black = c.components[3];
        break;
    case model::ColorKind::Rgb:
        out.red = c.components[0];
        out.green = c.components[1];
        out.blue = c.components[2];
        break;
    case model::ColorKind::Custom:
        out.custom = DocumentHost::handle(c.custom.get());
        out.tint = c.tint;
        break;
    case model::ColorKind::None:
        break;
    }
    return out;
}

model::Color fromSdk(const sdk::Color &c)
{
    model::Color out;
    switch (c.kind) {
    case sdk::kGrayColor:
        out.kind = model::ColorKind::Gray;
        out.components = {c.gray, 0, 0, 0};
        break;
    case sdk::kFourColor:
        out.kind = model::ColorKind::Cmyk;
        out.components = {c.cyan, c.magenta, c.yellow, c.black};
        break;
    case sdk::kThreeColor:
        out.kind = model::ColorKind::Rgb;
        out.components = {c.red, c.green, c.blue, 0};
        break;
    case sdk::kCustomColor:
        out.kind = model::ColorKind::Custom;
        out.custom = dh().customColor(c.custom);
        out.tint = c.tint;
        break;
    case sdk::kNoneColor:
        out.kind = model::ColorKind::None;
        break;
    default:
        throw SuiteError{sdk::kBadParameterError};
    }
    return out;
}

sdk::PathStyleSuite makePathStyleSuite()
{
    sdk::PathStyleSuite s;
    s.getPathStyle = [](sdk::ArtHandle art, sdk::PathStyle *style) {
        return serve([&] {
            const model::PathStyle &m = paintedArt(art).style();
            sdk::PathStyle &o = out(style);
            o.fillPaint = m.fillPaint;
            o.fill = toSdk(m.fill);
            o.strokePaint = m.strokePaint;
            o.stroke = toSdk(m.stroke);
            o.strokeWidth = m.strokeWidth;
            o.resolution = m.resolution;
        });
    };
    s.setPathStyle = [](sdk::ArtHandle art, const sdk::PathStyle &style) {
        return serve([&] {
            Art &a = paintedArt(art);
            model::PathStyle m = a.style();
            m.fillPaint = style.fillPaint;
            m.fill = fromSdk(style.fill);
            m.strokePaint = style.strokePaint;
            m.stroke = fromSdk(style.stroke);
            m.strokeWidth = style.strokeWidth;
            m.resolution = style.resolution;
            docOf(a).setStyle(a, std::move(m));
        });
    };
    return s;
}

// ---------------------------------------------------------------- AI Shape Construction Suite

// New shapes go on top of the current layer.
void finishShape(Art &path, bool reversed, sdk::ArtHandle *out)
{
    if (reversed) {
        model::Segments s = path.segments();
        std::reverse(s.begin(), s.end());
        for (model::Segment &segment : s)
            std::swap(segment.in, segment.out);
        docOf(path).setSegments(path, std::move(s));
    }
    *out = DocumentHost::handle(&path);
}

sdk::ShapeConstructionSuite makeShapeConstructionSuite()
{
    sdk::ShapeConstructionSuite s;
    s.newRectangle = [](double top, double left, double width, double height, bool reversed,
                        bool fromCenter, bool selectNew, sdk::ArtHandle *path) {
        return serve([&] {
            out(path) = nullptr;
            if (fromCenter) {
                left -= width / 2;
                top += height / 2;
            }
            model::Document &doc = dh().current();
            Art &rect = doc.newRectangle({left, top, left + width, top - height},
                                         model::Placement::AboveAll, nullptr);
            if (selectNew)
                doc.select(rect, true);
            finishShape(rect, reversed, path);
        });
    };
    s.newRectangleFromEdges = [](double top, double left, double bottom, double right,
                                 bool reversed, sdk::ArtHandle *path) {
        return serve([&] {
            out(path) = nullptr;
            Art &rect = dh().current().newRectangle({left, top, right, bottom},
                                                    model::Placement::AboveAll, nullptr);
            finishShape(rect, reversed, path);
        });
    };
    s.newRoundedRectangle = [](const AIDoubleRect &rect, double radiusX, double radiusY,
                               bool reversed, sdk::ArtHandle *path) {
        return serve([&] {
            out(path) = nullptr;
            Art &shape = dh().current().newRoundedRectangle(
                {rect.left, rect.top, rect.right, rect.bottom}, radiusX, radiusY,
                model::Placement::AboveAll, nullptr);
            finishShape(shape, reversed, path);
        });
    };
    s.newLine = [](sdk::Point from, sdk::Point to, sdk::ArtHandle *path) {
        return serve([&] {
            out(path) = nullptr;
            Art &line = dh().current().newLine({from.x, from.y}, {to.x, to.y},
                                               model::Placement::AboveAll, nullptr);
            *path = DocumentHost::handle(&line);
        });
    };
    return s;
}

// ---------------------------------------------------------------- AI Dictionary Suite

const model::DictionaryValue &entry(Art &art, const std::string &key)
{
    auto it = art.dictionary().find(key);
    if (it == art.dictionary().end())
        throw SuiteError{sdk::kNotFoundError};
    return it->second;
}

sdk::DictionarySuite makeDictionarySuite()
{
    sdk::DictionarySuite s;
    s.keyFromName = [](const char *name, sdk::DictKey *key) {
        return serve([&] {
            if (!name || !*name)
                throw SuiteError{sdk::kBadParameterError};
            out(key) = dh().key(name);
        });
    };
    s.isKnownKey = [](sdk::DictionaryRef dictionary, sdk::DictKey key, bool *known) {
        return serve([&] {
            out(known) = dh().dictionaryArt(dictionary).dictionary().count(dh().keyName(key)) != 0;
        });
    };
    s.getUnicodeEntry = [](sdk::DictionaryRef dictionary, sdk::DictKey key,
                           ai::UnicodeString *value) {
        return serve([&] {
            const auto &v = entry(dh().dictionaryArt(dictionary), dh().keyName(key));
            const auto *text = std::get_if<model::UnicodeText>(&v);
            if (!text)
                throw SuiteError{sdk::kWrongTypeError};
            out(value) = ai::UnicodeString::FromUTF8(text->utf8);
        });
    };
    s.setUnicodeEntry = [](sdk::DictionaryRef dictionary, sdk::DictKey key,
                           const ai::UnicodeString &value) {
        return serve([&] {
            Art &art = dh().dictionaryArt(dictionary);
            docOf(art).setDictionaryEntry(art, dh().keyName(key),
                                          model::UnicodeText{value.toUtf8()});
        });
    };
    s.getIntegerEntry = [](sdk::DictionaryRef dictionary, sdk::DictKey key, std::int32_t *value) {
        return serve([&] {
            const auto &v = entry(dh().dictionaryArt(dictionary), dh().keyName(key));
            const auto *number = std::get_if<std::int64_t>(&v);
            if (!number)
                throw SuiteError{sdk::kWrongTypeError};
            out(value) = static_cast<std::int32_t>(*number);
        });
    };
    s.setIntegerEntry = [](sdk::DictionaryRef dictionary, sdk::DictKey key, std::int32_t value) {
        return serve([&] {
            Art &art = dh().dictionaryArt(dictionary);
            docOf(art).setDictionaryEntry(art, dh().keyName(key), std::int64_t(value));
        });
    };
    s.deleteEntry = [](sdk::DictionaryRef dictionary, sdk::DictKey key) {
        return serve([&] {
            Art &art = dh().dictionaryArt(dictionary);
            const std::string &name = dh().keyName(key);
            entry(art, name);
            docOf(art).eraseDictionaryEntry(art, name);
        });
    };
    s.releaseDictionary = [](sdk::DictionaryRef dictionary) {
        return serve([&] { dh().releaseDictionary(dictionary); });
    };
    return s;
}

} // namespace

const sdk::ArtSuite &artSuite()
{
    static const sdk::ArtSuite table = makeArtSuite();
    return table;
}

const sdk::ArtSetSuite &artSetSuite()
{
    static const sdk::ArtSetSuite table = makeArtSetSuite();
    return table;
}

const sdk::MatchingArtSuite &matchingArtSuite()
{
    static const sdk::MatchingArtSuite table = makeMatchingArtSuite();
    return table;
}

const sdk::GroupSuite &groupSuite()
{
    static const sdk::GroupSuite table = makeGroupSuite();
    return table;
}

const sdk::PathSuite &pathSuite()
{
    static const sdk::PathSuite table = makePathSuite();
    return table;
}

const sdk::PathStyleSuite &pathStyleSuite()
{
    static const sdk::PathStyleSuite table = makePathStyleSuite();
    return table;
}

const sdk::ShapeConstructionSuite &shapeConstructionSuite()
{
    static const sdk::ShapeConstructionSuite table = makeShapeConstructionSuite();
    return table;
}

const sdk::DictionarySuite &dictionarySuite()
{
    static const sdk::DictionarySuite table = makeDictionarySuite();
    return table;
}

} // namespace host
