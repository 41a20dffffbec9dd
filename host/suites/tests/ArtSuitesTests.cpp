/*
 * Tests the art-related suites through their function tables, against a real model document
 * supplied by the fixture. A test usually builds art directly in the model or through a suite,
 * calls the suite with handles from `h()`, and compares the error code and the outputs with what
 * the model should hold. Refusals are expected as returned codes, not exceptions. Where a suite
 * lends out memory or references, the test gives them back and then checks that
 * `host.outstanding()` is zero.
 */
#include <cstring>

#include "ai/UnicodeString.h"
#include "host/suites/tests/SuiteFixture.h"

using namespace host;
using namespace host::test;
using model::ArtType;
using model::Placement;

namespace {

// Adds a reader for the selection, which the suite hands over as a raw block of handles.
class ArtSuites : public SuiteFixture
{
protected:
    // Fetches the block, copies the handles out and disposes of the block, so that callers get a
    // plain vector and have nothing to release.
    std::vector<sdk::ArtHandle> selected()
    {
        const auto &matching = SuiteRegistry::guarded<sdk::MatchingArtSuite>();
        sdk::MemoryHandle block = nullptr;
        std::int32_t count = -1;
        EXPECT_EQ(matching.getSelectedArt(&block, &count), sdk::kNoError);
        // The block has to be real host memory even when nothing is selected, as it is disposed of
        // either way.
        EXPECT_TRUE(hostObject->isMemory(block));
        std::vector<sdk::ArtHandle> out(static_cast<std::size_t>(count));
        // Skipped for an empty selection, when the vector's data pointer may be null.
        if (count > 0)
            std::memcpy(out.data(), block->bytes.data(), out.size() * sizeof(sdk::ArtHandle));
        // The caller owns the block. Without this, the check for outstanding host memory in the
        // selection test would fail.
        hostObject->disposeMemory(block);
        return out;
    }
};

} // namespace

// Walks down from the layer's group to a rectangle inside a group, reading type, name, bounds and
// attributes on the way.
TEST_F(ArtSuites, WalkTypesNamesAttributesAndBounds)
{
    model::Art &group = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    // The box is given as left, top, right, bottom with y growing upward, so the top, 40, is
    // larger than the bottom, 20.
    model::Art &rect = doc.newRectangle({10, 40, 30, 20}, Placement::InsideOnTop, &group);
    doc.setName(rect, "Box");

    sdk::ArtHandle layerGroup = nullptr;
    ASSERT_EQ(arts.getFirstArtOfLayer(DocumentHost::handle(doc.layerAt(0)), &layerGroup),
              sdk::kNoError);
    bool isLayer = false;
    EXPECT_EQ(arts.isArtLayerGroup(layerGroup, &isLayer), sdk::kNoError);
    EXPECT_TRUE(isLayer);
    // `next` starts as a real handle, so the null expected later must have been written by
    // `getNextSibling`.
    sdk::ArtHandle first = nullptr, child = nullptr, next = h(rect);
    EXPECT_EQ(arts.getFirstChild(layerGroup, &first), sdk::kNoError);
    EXPECT_EQ(first, h(group));
    EXPECT_EQ(arts.getFirstChild(first, &child), sdk::kNoError);
    // The rectangle is the group's only child, so the walk ends with null and no error.
    EXPECT_EQ(arts.getNextSibling(child, &next), sdk::kNoError);
    EXPECT_EQ(next, nullptr);

    std::int16_t type = 0;
    EXPECT_EQ(arts.getArtType(child, &type), sdk::kNoError);
    EXPECT_EQ(type, sdk::kPathArt);
    ai::UnicodeString name;
    // Starts true, so the false below shows that a name set by hand is reported as not the
    // default.
    bool isDefault = true;
    EXPECT_EQ(arts.getArtName(child, &name, &isDefault), sdk::kNoError);
    EXPECT_EQ(name.toUtf8(), "Box");
    EXPECT_FALSE(isDefault);
    // The default-name output may be left null. The group was never named, so it answers with the
    // name of its type.
    EXPECT_EQ(arts.getArtName(first, &name, nullptr), sdk::kNoError);
    EXPECT_EQ(name.toUtf8(), "Group");
    AIDoubleRect box;
    // The group has no box of its own here: the numbers are those of its one child.
    EXPECT_EQ(arts.getArtBounds(first, &box), sdk::kNoError);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 40);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 20);

    // The first value says which attributes to change and the second what they become. Reading
    // back hidden and locked together then shows that locked stayed off.
    EXPECT_EQ(arts.setArtUserAttributes(child, sdk::kArtHidden, sdk::kArtHidden), sdk::kNoError);
    std::int32_t value = 0;
    EXPECT_EQ(arts.getArtUserAttributes(child, sdk::kArtHidden | sdk::kArtLocked, &value),
              sdk::kNoError);
    EXPECT_EQ(value, sdk::kArtHidden);
}

// Covers handles that were never valid, handles gone stale and missing outputs, each with its own
// code.
TEST_F(ArtSuites, BadHandlesAndNullOutputsAreRefused)
{
    model::Art &path = doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    std::int16_t type = 0;
    // Its address is a non-null pointer that was never given out as a handle, so it must be
    // refused without being used as art.
    int notArt = 0;
    EXPECT_EQ(arts.getArtType(reinterpret_cast<sdk::ArtHandle>(&notArt), &type),
              sdk::kBadHandleError);
    EXPECT_EQ(arts.getArtType(nullptr, &type), sdk::kBadHandleError);
    EXPECT_EQ(arts.getArtType(h(path), nullptr), sdk::kBadParameterError);
    // From here on the handle is stale, and both reading through it and disposing of it again must
    // be refused.
    EXPECT_EQ(arts.disposeArt(h(path)), sdk::kNoError);
    EXPECT_EQ(arts.getArtType(h(path), &type), sdk::kBadHandleError);
    EXPECT_EQ(arts.disposeArt(h(path)), sdk::kBadHandleError);
    sdk::ArtHandle made = nullptr;
    // Each of these two calls has one bad number beside a valid one, the type here and the
    // placement next, so each check is tested alone.
    EXPECT_EQ(arts.newArt(99, sdk::kPlaceAboveAll, nullptr, &made), sdk::kBadParameterError);
    EXPECT_EQ(arts.newArt(sdk::kPathArt, 42, nullptr, &made), sdk::kBadParameterError);
}

// A locked current layer makes `newArt` fail with a code of its own, and inserting a layer is
// enough to make the same call work.
TEST_F(ArtSuites, NewArtOnALockedLayerAsksForANewLayer)
{
    doc.setLayerLocked(*doc.currentLayer(), true);
    sdk::ArtHandle group = nullptr;
    EXPECT_EQ(arts.newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &group),
              sdk::kNoEditableLayerError);
    EXPECT_EQ(group, nullptr);
    sdk::LayerHandle layer = nullptr;
    ASSERT_EQ(
        SuiteRegistry::guarded<sdk::LayerSuite>().insertLayer(nullptr, sdk::kPlaceAboveAll, &layer),
        sdk::kNoError);
    // No call made the new layer current, so the insertion itself must have done it; the parent
    // check at the end confirms where the group went.
    EXPECT_EQ(arts.newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &group), sdk::kNoError);
    sdk::ArtHandle layerGroup = nullptr;
    arts.getFirstArtOfLayer(layer, &layerGroup);
    EXPECT_EQ(art(group).parent(), &art(layerGroup));
}

// The order follows the art tree, not the order of selecting.
TEST_F(ArtSuites, SelectedArtComesAsHostMemoryInTheHostsOrder)
{
    model::Art &a = doc.newArt(ArtType::TextFrame, Placement::AboveAll, nullptr);
    model::Art &g = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    model::Art &inner = doc.newArt(ArtType::TextFrame, Placement::InsideOnTop, &g);
    // Left unselected on purpose: it must be missing from the result, and it keeps the group from
    // being fully selected.
    doc.newArt(ArtType::Path, Placement::InsideOnTop, &g);
    EXPECT_TRUE(selected().empty());
    doc.select(a, true);
    doc.select(inner, true);
    // The group was placed above `a`, so it comes first, followed by its selected child. It is
    // listed although only part of its contents is selected.
    EXPECT_EQ(selected(), (std::vector<sdk::ArtHandle>{h(g), h(inner), h(a)}));
    std::int32_t bits = 0;
    arts.getArtUserAttributes(h(g), sdk::kArtFullySelected, &bits);
    // Tells a partly selected group from a fully selected one, which the list alone does not.
    EXPECT_EQ(bits, 0);
    EXPECT_EQ(SuiteRegistry::guarded<sdk::MatchingArtSuite>().deselectAll(), sdk::kNoError);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(host.outstanding(), 0u);
}

// Follows a set from its making to its disposal, with the selection and a single handle as its
// sources.
TEST_F(ArtSuites, ArtSetsFromTheSelectionAndByHand)
{
    const auto &sets = SuiteRegistry::guarded<sdk::ArtSetSuite>();
    model::Art &a = doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    model::Art &b = doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
    // Just `b` is selected, so filling the set gives one item and `a` has to be added by hand.
    doc.select(b, true);
    sdk::ArtSetHandle set = nullptr;
    ASSERT_EQ(sets.newArtSet(&set), sdk::kNoError);
    EXPECT_EQ(sets.fillWithSelectedArt(set), sdk::kNoError);
    EXPECT_EQ(sets.addArtToSet(set, h(a)), sdk::kNoError);
    std::int32_t count = 0;
    EXPECT_EQ(sets.countArtSet(set, &count), sdk::kNoError);
    EXPECT_EQ(count, 2);
    sdk::ArtHandle item = nullptr;
    // Added art goes to the end: `b` is item 0 and `a` item 1, which makes 2 the first index out
    // of range.
    EXPECT_EQ(sets.getArtSetItem(set, 1, &item), sdk::kNoError);
    EXPECT_EQ(item, h(a));
    EXPECT_EQ(sets.getArtSetItem(set, 2, &item), sdk::kBadParameterError);
    EXPECT_EQ(sets.disposeArtSet(set), sdk::kNoError);
    EXPECT_EQ(sets.countArtSet(set, &count), sdk::kBadHandleError);
}

// Dictionary references are borrowed and must be released, while entries have a type that reading
// must match.
TEST_F(ArtSuites, DictionaryEntriesThroughReleasedReferences)
{
    const auto &dict = SuiteRegistry::guarded<sdk::DictionarySuite>();
    model::Art &group = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    bool has = true;
    EXPECT_EQ(arts.hasDictionary(h(group), &has), sdk::kNoError);
    EXPECT_FALSE(has);
    sdk::DictionaryRef ref = nullptr;
    // Art without a dictionary still gives a usable reference, through which the first entry can
    // be set.
    ASSERT_EQ(arts.getDictionary(h(group), &ref), sdk::kNoError);
    sdk::DictKey key = nullptr, other = nullptr;
    ASSERT_EQ(dict.keyFromName("com.tessel.quillset.colorbar", &key), sdk::kNoError);
    dict.keyFromName("com.example.number", &other);
    bool known = true;
    EXPECT_EQ(dict.isKnownKey(ref, key, &known), sdk::kNoError);
    EXPECT_FALSE(known);
    ai::UnicodeString text;
    EXPECT_EQ(dict.getUnicodeEntry(ref, key, &text), sdk::kNotFoundError);
    // Line breaks and a letter outside ASCII must come back unchanged from the conversion both
    // ways.
    EXPECT_EQ(dict.setUnicodeEntry(ref, key, ai::UnicodeString::FromUTF8("1\nÄ\n")), sdk::kNoError);
    EXPECT_EQ(dict.setIntegerEntry(ref, other, 5), sdk::kNoError);
    EXPECT_EQ(dict.getUnicodeEntry(ref, key, &text), sdk::kNoError);
    EXPECT_EQ(text.toUtf8(), "1\nÄ\n");
    // An entry of another type gives a different code from a missing one, so a caller can tell the
    // two apart.
    EXPECT_EQ(dict.getUnicodeEntry(ref, other, &text), sdk::kWrongTypeError);
    EXPECT_EQ(arts.hasDictionary(h(group), &has), sdk::kNoError);
    EXPECT_TRUE(has);
    EXPECT_EQ(dict.deleteEntry(ref, key), sdk::kNoError);
    // Deleting is not silent when repeated: the second call finds no entry.
    EXPECT_EQ(dict.deleteEntry(ref, key), sdk::kNotFoundError);
    EXPECT_EQ(dict.releaseDictionary(ref), sdk::kNoError);
    // A released reference is refused like any bad handle, even though its art still exists.
    EXPECT_EQ(dict.isKnownKey(ref, key, &known), sdk::kBadHandleError);
    EXPECT_EQ(host.outstanding(), 0u);
}

// Makes paths in three ways, by shape, by segments and by line, then checks geometry, style and
// the refusal of art that is no path.
TEST_F(ArtSuites, PathsStylesAndShapes)
{
    const auto &shapes = SuiteRegistry::guarded<sdk::ShapeConstructionSuite>();
    const auto &paths = SuiteRegistry::guarded<sdk::PathSuite>();
    const auto &styles = SuiteRegistry::guarded<sdk::PathStyleSuite>();
    // The frame rectangle as a tool makes it: top-left corner, width, height.
    sdk::ArtHandle rect = nullptr;
    // The arguments run top, left, width, height: the right edge is 10 + 50 = 60 and the bottom
    // 100 - 30 = 70, as y grows upward.
    ASSERT_EQ(shapes.newRectangle(100, 10, 50, 30, false, false, false, &rect), sdk::kNoError);
    AIDoubleRect box;
    arts.getArtBounds(rect, &box);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 100);
    EXPECT_EQ(box.right, 60);
    EXPECT_EQ(box.bottom, 70);
    bool closed = false;
    EXPECT_EQ(paths.getPathClosed(rect, &closed), sdk::kNoError);
    EXPECT_TRUE(closed);

    sdk::ArtHandle helper = nullptr;
    ASSERT_EQ(arts.newArt(sdk::kPathArt, sdk::kPlaceAbove, rect, &helper), sdk::kNoError);
    sdk::PathSegment corners[4];
    double xs[] = {0, 5, 5, 0}, ys[] = {0, 0, 8, 8};
    // With both control points on the anchor, the sides between the corners are straight.
    for (int i = 0; i < 4; ++i)
        corners[i].anchor = corners[i].in = corners[i].out = {xs[i], ys[i]};
    EXPECT_EQ(paths.setPathSegments(helper, 0, 4, corners), sdk::kNoError);
    std::int16_t count = 0;
    paths.getPathSegmentCount(helper, &count);
    EXPECT_EQ(count, 4);
    sdk::PathStyle none;
    none.fill.kind = sdk::kNoneColor;
    none.stroke.kind = sdk::kNoneColor;
    none.strokeWidth = 0;
    EXPECT_EQ(styles.setPathStyle(helper, none), sdk::kNoError);
    sdk::PathStyle read;
    // Set to true beforehand, so the false expected after the read must come from the suite.
    read.fillPaint = true;
    EXPECT_EQ(styles.getPathStyle(helper, &read), sdk::kNoError);
    EXPECT_FALSE(read.fillPaint);
    EXPECT_EQ(read.stroke.kind, sdk::kNoneColor);
    EXPECT_EQ(read.strokeWidth, 0);

    sdk::ArtHandle round = nullptr;
    EXPECT_EQ(shapes.newRoundedRectangle({0, 0, 14.1732, 14.1732}, 2, 2, false, &round),
              sdk::kNoError);
    sdk::ArtHandle line = nullptr;
    EXPECT_EQ(shapes.newLine({0, 0}, {3, 4}, &line), sdk::kNoError);
    paths.getPathSegmentCount(line, &count);
    EXPECT_EQ(count, 2);
    sdk::ArtHandle group = nullptr;
    arts.newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &group);
    // The handle is valid but names a group, so the answer is a wrong type and not a bad handle.
    EXPECT_EQ(paths.getPathClosed(group, &closed), sdk::kWrongTypeError);
    // Clipping may be switched on while the group is still empty.
    EXPECT_EQ(SuiteRegistry::guarded<sdk::GroupSuite>().setGroupClipped(group, true),
              sdk::kNoError);
}

// A path keeps its link to a custom colour until that colour is disposed of, and then takes the
// process values the colour stood for.
TEST_F(ArtSuites, CustomColoursPaintPathsAndGoBackToProcessWhenDisposed)
{
    const auto &colors = SuiteRegistry::guarded<sdk::CustomColorSuite>();
    const auto &styles = SuiteRegistry::guarded<sdk::PathStyleSuite>();
    sdk::CustomColorHandle registration = nullptr;
    // The document has this colour from the start, so it is one of the two counted below.
    ASSERT_EQ(colors.getRegistrationColor(&registration), sdk::kNoError);
    sdk::CustomColorDefinition definition;
    ASSERT_EQ(colors.getCustomColorDefinition(registration, &definition), sdk::kNoError);
    EXPECT_EQ(definition.flags & sdk::kCustomRegistrationColor, sdk::kCustomRegistrationColor);

    sdk::CustomColorDefinition cyan;
    // The first component is cyan, as the process fill read at the end shows.
    cyan.components[0] = 1;
    sdk::CustomColorHandle temp = nullptr;
    ASSERT_EQ(colors.newCustomColor(cyan, ai::UnicodeString::FromUTF8("Quillset Custom Temp Cyan"),
                                    &temp),
              sdk::kNoError);
    sdk::CustomColorHandle found = nullptr;
    EXPECT_EQ(
        colors.findCustomColor(ai::UnicodeString::FromUTF8("Quillset Custom Temp Cyan"), &found),
        sdk::kNoError);
    // Finding a colour by name gives the same handle as making it, so handles can be compared
    // directly.
    EXPECT_EQ(found, temp);
    EXPECT_EQ(colors.findCustomColor(ai::UnicodeString::FromUTF8("Nope"), &found),
              sdk::kNotFoundError);
    std::int32_t count = 0;
    colors.countCustomColors(&count);
    EXPECT_EQ(count, 2);

    model::Art &rect = doc.newRectangle({0, 14, 14, 0}, Placement::AboveAll, nullptr);
    sdk::PathStyle element;
    element.fillPaint = true;
    element.fill.kind = sdk::kCustomColor;
    element.fill.custom = temp;
    element.fill.tint = 0.6;
    element.stroke.kind = sdk::kNoneColor;
    ASSERT_EQ(styles.setPathStyle(h(rect), element), sdk::kNoError);
    sdk::PathStyle read;
    ASSERT_EQ(styles.getPathStyle(h(rect), &read), sdk::kNoError);
    EXPECT_EQ(read.fill.kind, sdk::kCustomColor);
    EXPECT_EQ(read.fill.custom, temp);
    EXPECT_DOUBLE_EQ(read.fill.tint, 0.6);

    EXPECT_EQ(colors.disposeCustomColor(temp), sdk::kNoError);
    // The name output is null as well, yet the code is for the handle, which shows that the handle
    // is checked first.
    EXPECT_EQ(colors.getCustomColorName(temp, nullptr), sdk::kBadHandleError);
    styles.getPathStyle(h(rect), &read);
    EXPECT_EQ(read.fill.kind, sdk::kFourColor);
    // A tint takes colour away: full cyan at tint 0.6 becomes 1 x (1 - 0.6) = 0.4.
    EXPECT_DOUBLE_EQ(read.fill.cyan, 0.4);
    // The registration colour belongs to the document and cannot be disposed of, although its
    // handle is valid.
    EXPECT_EQ(colors.disposeCustomColor(registration), sdk::kCantHappenError);
    element.fill.custom = temp;
    // A style that names a disposed colour is refused, so no path can be linked to it again.
    EXPECT_EQ(styles.setPathStyle(h(rect), element), sdk::kBadHandleError);
}
