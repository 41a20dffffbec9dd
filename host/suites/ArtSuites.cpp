// AI Art, Art Set, Matching Art, Group, Path, Path Style, Shape Construction,
// Dictionary and Placed suites over the document model.
#include <algorithm>
#include <cstring>

#include "ai/UnicodeString.h"
#include "host/core/Host.h"
#include "host/core/SuiteRegistry.h"
#include "host/model/Document.h"
#include "host/suites/DocumentHost.h"
#include "host/suites/DocumentSuites.h"

namespace host {

namespace {

using model::Art;
using model::ArtType;

// The suite lambdas below reach the document model through this host, looked up again on each
// call, so the tables hold no document state of their own.
DocumentHost &dh()
{
    return DocumentHost::active();
}

// Changes are sent to the document that owns the art, which need not be the current one. The
// pointer is dereferenced without a check, so the art must belong to a document.
model::Document &docOf(Art &art)
{
    return *art.document();
}

AIDoubleRect toRect(const model::Rect &r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// Turns a caller's raw placement number into the model's enum. A number the model does not know
// ends in kBadParameterError, so the document calls receive a real Placement value.
model::Placement placementOf(std::int16_t number)
{
    auto placement = model::placementFromNumber(number);
    if (!placement)
        throw ai::Error(sdk::kBadParameterError);
    return *placement;
}

// A null reference is legal input and stays null; targetOf then picks the current document. A
// non-null handle is resolved by the host.
Art *referenceOf(sdk::ArtHandle reference)
{
    return reference ? &dh().art(reference) : nullptr;
}

// The document new art goes into: the reference's, else the current one.
model::Document &targetOf(Art *reference)
{
    return reference ? docOf(*reference) : dh().current();
}

// Gate for the path-only calls: other art types are refused with kWrongTypeError, so callers can
// go straight to segments and the closed state. groupArt, paintedArt and placedArt play the same
// part for their suites.
Art &pathArt(sdk::ArtHandle handle)
{
    Art &art = dh().art(handle);
    if (art.type() != ArtType::Path)
        throw ai::Error(sdk::kWrongTypeError);
    return art;
}

// ---------------------------------------------------------------- AI Art Suite

sdk::ArtSuite makeArtSuite()
{
    // Each lambda resolves its handles, works through the model and returns kNoError. Failures
    // raised here leave as ai::Error exceptions, not as a different return value.
    sdk::ArtSuite s;
    s.getArtType = [](sdk::ArtHandle art, std::int16_t *type) {
        out(type) = static_cast<std::int16_t>(dh().art(art).type());
        return sdk::kNoError;
    };
    s.getArtUserAttributes = [](sdk::ArtHandle art, std::int32_t mask, std::int32_t *value) {
        Art &a = dh().art(art);
        // The mask picks the attribute bits the caller asks about, and the others read as zero.
        // Attributes 1011 with mask 0110 (binary) give 0010.
        out(value) = static_cast<std::int32_t>(docOf(a).attributes(a)) & mask;
        return sdk::kNoError;
    };
    s.setArtUserAttributes = [](sdk::ArtHandle art, std::int32_t mask, std::int32_t value) {
        Art &a = dh().art(art);
        // The mask is not applied here: it travels with the value, both cast to unsigned because
        // they are bit patterns rather than numbers.
        docOf(a).setAttributes(a, static_cast<std::uint32_t>(mask),
                               static_cast<std::uint32_t>(value));
        return sdk::kNoError;
    };
    s.getArtName = [](sdk::ArtHandle art, ai::UnicodeString *name, bool *isDefaultName) {
        Art &a = dh().art(art);
        // One lookup gives both answers: the document returns the name as UTF-8 and receives
        // isDefaultName directly, without the out() step that the name goes through.
        out(name) = ai::UnicodeString::FromUTF8(docOf(a).name(a, isDefaultName));
        return sdk::kNoError;
    };
    s.setArtName = [](sdk::ArtHandle art, const ai::UnicodeString &name) {
        Art &a = dh().art(art);
        docOf(a).setName(a, name.toUtf8());
        return sdk::kNoError;
    };
    s.getArtBounds = [](sdk::ArtHandle art, AIDoubleRect *bounds) {
        Art &a = dh().art(art);
        out(bounds) = toRect(docOf(a).bounds(a));
        return sdk::kNoError;
    };
    s.getArtBoundsWithOptions = [](sdk::ArtHandle art, std::int32_t options, AIDoubleRect *bounds) {
        Art &a = dh().art(art);
        out(bounds) = toRect(docOf(a).bounds(a, options));
        return sdk::kNoError;
    };
    s.getFirstChild = [](sdk::ArtHandle art, sdk::ArtHandle *child) {
        // Plug-in art and repeat art keep their inner objects to themselves (an envelope and
        // repeat art: through their suites).
        const Art &a = dh().art(art);
        // A closed container gives the same null as art without children, so a caller walking the
        // tree passes over it without seeing that something is inside.
        const bool closed = a.type() == ArtType::PluginArt || model::isRepeatType(a.type());
        out(child) = DocumentHost::handle(closed ? nullptr : a.firstChild());
        return sdk::kNoError;
    };
    s.getNextSibling = [](sdk::ArtHandle art, sdk::ArtHandle *sibling) {
        out(sibling) = DocumentHost::handle(dh().art(art).nextSibling());
        return sdk::kNoError;
    };
    s.getFirstArtOfLayer = [](sdk::LayerHandle layer, sdk::ArtHandle *art) {
        // The answer is the layer's group itself, not the first object in it. Callers go on from
        // there with getFirstChild.
        out(art) = DocumentHost::handle(dh().layer(layer).group());
        return sdk::kNoError;
    };
    s.isArtLayerGroup = [](sdk::ArtHandle art, bool *isLayer) {
        out(isLayer) = dh().art(art).layer() != nullptr;
        return sdk::kNoError;
    };
    s.newArt = [](std::int16_t type, std::int16_t placement, sdk::ArtHandle reference,
                  sdk::ArtHandle *art) {
        // The type is checked before the output is touched, so an unknown type leaves *art as it
        // was. A bad placement or a failing reference finds it already set to null.
        auto artType = model::artTypeFromNumber(type);
        if (!artType)
            throw ai::Error(sdk::kBadParameterError);
        out(art) = nullptr;
        // The reference decides both the position and the document that receives the new art.
        Art *ref = referenceOf(reference);
        *art = DocumentHost::handle(&targetOf(ref).newArt(*artType, placementOf(placement), ref));
        return sdk::kNoError;
    };
    s.disposeArt = [](sdk::ArtHandle art) {
        Art &a = dh().art(art);
        docOf(a).dispose(a);
        return sdk::kNoError;
    };
    s.duplicateArt = [](sdk::ArtHandle art, std::int16_t placement, sdk::ArtHandle reference,
                        sdk::ArtHandle *copy) {
        // Cleared before anything that can throw, so a failed call leaves null here and not an old
        // handle. The copy goes into the reference's document, which may differ from the source's.
        out(copy) = nullptr;
        Art &source = dh().art(art);
        Art *ref = referenceOf(reference);
        *copy = DocumentHost::handle(&targetOf(ref).duplicate(source, placementOf(placement), ref));
        return sdk::kNoError;
    };
    s.reorderArt = [](sdk::ArtHandle art, std::int16_t placement, sdk::ArtHandle reference) {
        Art &a = dh().art(art);
        Art *ref = referenceOf(reference);
        // A move stays within one document, because the art's own document carries it out and the
        // reference must be one of its objects. To bring art into another document, duplicateArt
        // is the call that accepts a foreign reference.
        if (ref && ref->document() != a.document())
            throw ai::Error(sdk::kBadParameterError);
        docOf(a).move(a, placementOf(placement), ref);
        return sdk::kNoError;
    };
    s.hasDictionary = [](sdk::ArtHandle art, bool *has) {
        out(has) = !dh().art(art).dictionary().empty();
        return sdk::kNoError;
    };
    s.getDictionary = [](sdk::ArtHandle art, sdk::DictionaryRef *dictionary) {
        // The reference handed out here is what the Dictionary suite takes; it leads back to the
        // art through dictionaryArt, and releaseDictionary gives it up.
        out(dictionary) = dh().dictionaryOf(dh().art(art));
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Art Set Suite

sdk::ArtSetSuite makeArtSetSuite()
{
    // A set is a list of plain Art pointers that the host keeps under the handle. The order of the
    // items is the order in which they were put in, and the set does not own the art.
    sdk::ArtSetSuite s;
    s.newArtSet = [](sdk::ArtSetHandle *set) {
        out(set) = dh().newArtSet();
        return sdk::kNoError;
    };
    s.disposeArtSet = [](sdk::ArtSetHandle set) {
        dh().disposeArtSet(set);
        return sdk::kNoError;
    };
    s.fillWithSelectedArt = [](sdk::ArtSetHandle set) {
        auto &items = dh().artSet(set);
        // This replaces the whole content, so items added earlier are gone. To combine the
        // selection with other art, fill first and call addArtToSet afterwards.
        items = dh().current().selectedArt();
        return sdk::kNoError;
    };
    s.addArtToSet = [](sdk::ArtSetHandle set, sdk::ArtHandle art) {
        auto &items = dh().artSet(set);
        // Duplicates are not filtered: art added twice takes two places, and countArtSet counts
        // both.
        items.push_back(&dh().art(art));
        return sdk::kNoError;
    };
    s.countArtSet = [](sdk::ArtSetHandle set, std::int32_t *count) {
        out(count) = static_cast<std::int32_t>(dh().artSet(set).size());
        return sdk::kNoError;
    };
    s.getArtSetItem = [](sdk::ArtSetHandle set, std::int32_t index, sdk::ArtHandle *art) {
        auto &items = dh().artSet(set);
        // The sign is tested before the cast to an unsigned type. In a set of three items the
        // indices 0 to 2 are valid, while -1 and 3 give kBadParameterError.
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            throw ai::Error(sdk::kBadParameterError);
        out(art) = DocumentHost::handle(items[static_cast<std::size_t>(index)]);
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Matching Art Suite

sdk::MatchingArtSuite makeMatchingArtSuite()
{
    sdk::MatchingArtSuite s;
    s.getSelectedArt = [](sdk::MemoryHandle *matches, std::int32_t *count) {
        // Both outputs are reset before the steps that can fail, so without a running Host the
        // caller finds null and zero, not leftovers.
        out(matches) = nullptr;
        out(count) = 0;
        std::vector<Art *> selected = dh().current().selectedArt();
        Host *host = Host::current();
        if (!host)
            throw ai::Error(sdk::kCantHappenError);
        // The block is a bare array of handles without a header, so the count is needed to read
        // it. With 8-byte handles, three selected objects take 24 bytes and the third handle
        // starts at offset 16. An empty selection asks for a block of zero bytes and reports a
        // count of zero.
        sdk::MemoryHandle memory = host->newMemory(selected.size() * sizeof(sdk::ArtHandle));
        for (std::size_t i = 0; i < selected.size(); ++i) {
            sdk::ArtHandle h = DocumentHost::handle(selected[i]);
            // The block is raw bytes, so each handle is copied in bytewise; this needs no handle
            // pointer into the buffer and makes no demand on its alignment.
            std::memcpy(memory->bytes.data() + i * sizeof h, &h, sizeof h);
        }
        *matches = memory;
        *count = static_cast<std::int32_t>(selected.size());
        return sdk::kNoError;
    };
    s.deselectAll = [] {
        dh().current().deselectAll();
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Group Suite

Art &groupArt(sdk::ArtHandle handle)
{
    Art &art = dh().art(handle);
    // Only ArtType::Group passes. Compound paths and other art with children are refused, so the
    // clip calls do not apply to them.
    if (art.type() != ArtType::Group)
        throw ai::Error(sdk::kWrongTypeError);
    return art;
}

sdk::GroupSuite makeGroupSuite()
{
    sdk::GroupSuite s;
    s.getGroupClipped = [](sdk::ArtHandle group, bool *clipped) {
        out(clipped) = groupArt(group).clipsChildren();
        return sdk::kNoError;
    };
    s.setGroupClipped = [](sdk::ArtHandle group, bool clipped) {
        Art &g = groupArt(group);
        docOf(g).setClipsChildren(g, clipped);
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Path Suite

sdk::PathSegment toSdk(const model::Segment &s)
{
    // The braces are filled by position: anchor, in, out, corner. fromSdk mirrors this order, and
    // exchanging in and out in just one of the two would bend curves differently after a read and
    // write back.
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
        out(count) = static_cast<std::int16_t>(pathArt(path).segments().size());
        return sdk::kNoError;
    };
    s.getPathSegments = [](sdk::ArtHandle path, std::int16_t first, std::int16_t count,
                           sdk::PathSegment *segments) {
        const model::Segments &all = pathArt(path).segments();
        // The sum is formed in std::size_t, so two 16-bit values cannot overflow it. On a path of
        // four segments, first 2 with count 2 passes and count 3 is refused. A null buffer is
        // accepted only when count is 0.
        if (first < 0 || count < 0 || std::size_t(first) + std::size_t(count) > all.size() ||
            (count > 0 && !segments))
            throw ai::Error(sdk::kBadParameterError);
        for (std::int16_t i = 0; i < count; ++i)
            segments[i] = toSdk(all[std::size_t(first + i)]);
        return sdk::kNoError;
    };
    s.setPathSegments = [](sdk::ArtHandle path, std::int16_t first, std::int16_t count,
                           const sdk::PathSegment *segments) {
        Art &p = pathArt(path);
        // The edit is made on a copy and handed over whole, so a refused call leaves the path
        // unchanged and the document gets one change for the entire range.
        model::Segments all = p.segments();
        // Here first may equal the size, which appends. On a path of four segments, first 4 with
        // count 2 is valid; first 5 is refused because it would leave a gap at index 4.
        if (first < 0 || count < 0 || std::size_t(first) > all.size() || (count > 0 && !segments))
            throw ai::Error(sdk::kBadParameterError);
        // The list grows to hold the range but does not shrink: writing one segment at index 0 of
        // a four-segment path keeps the other three. In the append case above it grows from four
        // to six.
        if (all.size() < std::size_t(first) + std::size_t(count))
            all.resize(std::size_t(first) + std::size_t(count));
        for (std::int16_t i = 0; i < count; ++i)
            all[std::size_t(first + i)] = fromSdk(segments[i]);
        docOf(p).setSegments(p, std::move(all));
        return sdk::kNoError;
    };
    s.getPathClosed = [](sdk::ArtHandle path, bool *closed) {
        out(closed) = pathArt(path).closed();
        return sdk::kNoError;
    };
    s.setPathClosed = [](sdk::ArtHandle path, bool closed) {
        Art &p = pathArt(path);
        docOf(p).setClosed(p, closed);
        return sdk::kNoError;
    };
    s.getPathIsClip = [](sdk::ArtHandle art, bool *isClip) {
        // The question may be asked of art of other types too, so there is no pathArt check here;
        // setPathIsClip does insist on a path.
        out(isClip) = dh().art(art).isClippingPath();
        return sdk::kNoError;
    };
    s.setPathIsClip = [](sdk::ArtHandle path, bool isClip) {
        Art &p = pathArt(path);
        docOf(p).setClippingPath(p, isClip);
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Path Style Suite

Art &paintedArt(sdk::ArtHandle handle)
{
    Art &art = dh().art(handle);
    // These three types are the ones whose style can be read or set through the Path Style suite;
    // groups, placed art and the rest get kWrongTypeError.
    if (art.type() != ArtType::Path && art.type() != ArtType::CompoundPath &&
        art.type() != ArtType::TextFrame)
        throw ai::Error(sdk::kWrongTypeError);
    return art;
}

sdk::Color toSdk(const model::Color &c)
{
    sdk::Color out;
    // The kind crosses by a plain cast, so the numbers of model::ColorKind must agree with the sdk
    // colour constants that fromSdk switches on. Renumbering one side alone would break the round
    // trip.
    out.kind = static_cast<std::int16_t>(c.kind);
    // Only the fields that belong to the kind are filled in, so a reader must look at kind before
    // using a component.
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
    // The kind is a number supplied by the caller, so unlike the switch in toSdk this one has a
    // default that rejects unknown values.
    switch (c.kind) {
    case sdk::kGrayColor:
        out.kind = model::ColorKind::Gray;
        // Components are stored by position, with unused places set to zero: a gray of 0.5 becomes
        // {0.5, 0, 0, 0}, and toSdk reads it back from index 0.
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
        // The handle is resolved by the host to the model's own colour object; the tint belongs to
        // this use of it and is stored beside it.
        out.custom = dh().customColor(c.custom);
        out.tint = c.tint;
        break;
    case sdk::kNoneColor:
        out.kind = model::ColorKind::None;
        break;
    default:
        throw ai::Error(sdk::kBadParameterError);
    }
    return out;
}

sdk::PathStyleSuite makePathStyleSuite()
{
    sdk::PathStyleSuite s;
    s.getPathStyle = [](sdk::ArtHandle art, sdk::PathStyle *style) {
        const model::PathStyle &m = paintedArt(art).style();
        sdk::PathStyle &o = out(style);
        o.fillPaint = m.fillPaint;
        o.fill = toSdk(m.fill);
        o.strokePaint = m.strokePaint;
        o.stroke = toSdk(m.stroke);
        o.strokeWidth = m.strokeWidth;
        o.resolution = m.resolution;
        return sdk::kNoError;
    };
    s.setPathStyle = [](sdk::ArtHandle art, const sdk::PathStyle &style) {
        Art &a = paintedArt(art);
        // Starting from the present style keeps any model field that the six assignments below do
        // not cover. Both colours are converted before setStyle runs, so a bad colour kind leaves
        // the art's style untouched.
        model::PathStyle m = a.style();
        m.fillPaint = style.fillPaint;
        m.fill = fromSdk(style.fill);
        m.strokePaint = style.strokePaint;
        m.stroke = fromSdk(style.stroke);
        m.strokeWidth = style.strokeWidth;
        m.resolution = style.resolution;
        docOf(a).setStyle(a, std::move(m));
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Shape Construction Suite

// New shapes go on top of the current layer.
void finishShape(Art &path, bool reversed, sdk::ArtHandle *out)
{
    // Reversing takes two steps: turn the order round, then swap the handles of each segment,
    // since the one that led into an anchor now leads out of it. Segments A(a1, a2), B(b1, b2),
    // written as (in, out), become B(b2, b1), A(a2, a1). Without the swap, curved sides would
    // change shape.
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
        out(path) = nullptr;
        // In this mode top and left name the centre. The vertical axis points up, so half the
        // height is added to top. Centre top 100, left 50 with width 40 and height 20 gives left
        // 30 and top 110, and the rectangle below becomes {30, 110, 70, 90}.
        if (fromCenter) {
            left -= width / 2;
            top += height / 2;
        }
        model::Document &doc = dh().current();
        Art &rect = doc.newRectangle({left, top, left + width, top - height},
                                     model::Placement::AboveAll, nullptr);
        // Of the constructors in this suite only this one takes a selection flag; the others make
        // no selection call here.
        if (selectNew)
            doc.select(rect, true);
        finishShape(rect, reversed, path);
        return sdk::kNoError;
    };
    s.newRectangleFromEdges = [](double top, double left, double bottom, double right,
                                 bool reversed, sdk::ArtHandle *path) {
        out(path) = nullptr;
        // The parameters arrive as top, left, bottom, right, while the model takes left, top,
        // right, bottom. The edges are passed on as given, without being sorted here.
        Art &rect = dh().current().newRectangle({left, top, right, bottom},
                                                model::Placement::AboveAll, nullptr);
        finishShape(rect, reversed, path);
        return sdk::kNoError;
    };
    s.newRoundedRectangle = [](const AIDoubleRect &rect, double radiusX, double radiusY,
                               bool reversed, sdk::ArtHandle *path) {
        out(path) = nullptr;
        Art &shape = dh().current().newRoundedRectangle(
            {rect.left, rect.top, rect.right, rect.bottom}, radiusX, radiusY,
            model::Placement::AboveAll, nullptr);
        finishShape(shape, reversed, path);
        return sdk::kNoError;
    };
    s.newLine = [](sdk::Point from, sdk::Point to, sdk::ArtHandle *path) {
        out(path) = nullptr;
        // A line has no reversed flag: its direction follows from the order of the two points, so
        // finishShape is not needed.
        Art &line = dh().current().newLine({from.x, from.y}, {to.x, to.y},
                                           model::Placement::AboveAll, nullptr);
        *path = DocumentHost::handle(&line);
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Dictionary Suite

const model::DictionaryValue &entry(Art &art, const std::string &key)
{
    // A missing key is an error here, not a default value. The returned reference points into the
    // art's own dictionary, so use it before that entry is changed or erased.
    auto it = art.dictionary().find(key);
    if (it == art.dictionary().end())
        throw ai::Error(sdk::kNotFoundError);
    return it->second;
}

sdk::DictionarySuite makeDictionarySuite()
{
    sdk::DictionarySuite s;
    s.keyFromName = [](const char *name, sdk::DictKey *key) {
        if (!name || !*name)
            throw ai::Error(sdk::kBadParameterError);
        // A key stands for a name. The calls below turn it back with keyName, because the art's
        // dictionary is indexed by the name itself.
        out(key) = dh().key(name);
        return sdk::kNoError;
    };
    s.isKnownKey = [](sdk::DictionaryRef dictionary, sdk::DictKey key, bool *known) {
        // Counting instead of calling entry() makes an absent key an ordinary answer of false, not
        // kNotFoundError.
        out(known) = dh().dictionaryArt(dictionary).dictionary().count(dh().keyName(key)) != 0;
        return sdk::kNoError;
    };
    s.getUnicodeEntry = [](sdk::DictionaryRef dictionary, sdk::DictKey key,
                           ai::UnicodeString *value) {
        const auto &v = entry(dh().dictionaryArt(dictionary), dh().keyName(key));
        // The value is a variant and is not converted: an integer stored under this key gives
        // kWrongTypeError, while an absent key has already thrown kNotFoundError in entry().
        const auto *text = std::get_if<model::UnicodeText>(&v);
        if (!text)
            throw ai::Error(sdk::kWrongTypeError);
        out(value) = ai::UnicodeString::FromUTF8(text->utf8);
        return sdk::kNoError;
    };
    s.setUnicodeEntry = [](sdk::DictionaryRef dictionary, sdk::DictKey key,
                           const ai::UnicodeString &value) {
        Art &art = dh().dictionaryArt(dictionary);
        // The write goes through the document, not straight into the dictionary, like the other
        // changes in these suites. The type of an earlier entry is not checked here.
        docOf(art).setDictionaryEntry(art, dh().keyName(key), model::UnicodeText{value.toUtf8()});
        return sdk::kNoError;
    };
    s.getIntegerEntry = [](sdk::DictionaryRef dictionary, sdk::DictKey key, std::int32_t *value) {
        const auto &v = entry(dh().dictionaryArt(dictionary), dh().keyName(key));
        const auto *number = std::get_if<std::int64_t>(&v);
        if (!number)
            throw ai::Error(sdk::kWrongTypeError);
        out(value) = static_cast<std::int32_t>(*number);
        return sdk::kNoError;
    };
    s.setIntegerEntry = [](sdk::DictionaryRef dictionary, sdk::DictKey key, std::int32_t value) {
        Art &art = dh().dictionaryArt(dictionary);
        // The widening matters: getIntegerEntry looks for the std::int64_t alternative of the
        // variant, so integers have to be stored as exactly that type.
        docOf(art).setDictionaryEntry(art, dh().keyName(key), std::int64_t(value));
        return sdk::kNoError;
    };
    s.deleteEntry = [](sdk::DictionaryRef dictionary, sdk::DictKey key) {
        Art &art = dh().dictionaryArt(dictionary);
        const std::string &name = dh().keyName(key);
        // Called only for its exception: deleting an absent key reports kNotFoundError instead of
        // passing silently. The returned reference is ignored.
        entry(art, name);
        docOf(art).eraseDictionaryEntry(art, name);
        return sdk::kNoError;
    };
    s.releaseDictionary = [](sdk::DictionaryRef dictionary) {
        dh().releaseDictionary(dictionary);
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Placed Suite

Art &placedArt(sdk::ArtHandle handle)
{
    Art &art = dh().art(handle);
    if (art.type() != ArtType::Placed)
        throw ai::Error(sdk::kWrongTypeError);
    return art;
}

// The linked file as a full path (see DocumentFile.h for relative links in files).
sdk::PlacedSuite makePlacedSuite()
{
    sdk::PlacedSuite s;
    s.getPlacedFile = [](sdk::ArtHandle placed, ai::FilePath *file) {
        out(file) = ai::FilePath::FromUTF8(placedArt(placed).placedFile());
        return sdk::kNoError;
    };
    s.setPlacedFile = [](sdk::ArtHandle placed, const ai::FilePath &file) {
        Art &art = placedArt(placed);
        // An empty path is refused before the document is touched, so this call cannot blank the
        // link of placed art.
        if (file.IsEmpty())
            throw ai::Error(sdk::kBadParameterError);
        docOf(art).setPlacedFile(art, file.utf8());
        return sdk::kNoError;
    };
    return s;
}

} // namespace

const sdk::ArtSuite &artSuite()
{
    // Built on the first call and kept until the program ends; C++ makes this initialisation
    // happen once even with several threads. Callers may therefore hold on to the reference. The
    // accessors below work the same way.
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

const sdk::PlacedSuite &placedSuite()
{
    static const sdk::PlacedSuite table = makePlacedSuite();
    return table;
}

} // namespace host
