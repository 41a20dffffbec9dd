/*
 * Fills the function tables through which plug-ins read and edit text, and offers them to the
 * suite registry. A call turns its reference into a host object with live(), which throws for an
 * unknown one, and then works on the frame or on values the object holds. New objects go out with
 * one owner, which the receiver has to release. Story edits run inside LiveFrame::edit, and range
 * reads sync the frame first. Feature objects are detached values: changing one alters no text
 * until it is set on a range.
 */
#include "host/text/module/AteSuites.h"

#include "host/text/FontCatalog.h"
#include "host/text/module/AteObjects.h"

#include "host/core/SuiteRegistry.h"

#include "host/model/Document.h"

#include <cmath>
#include <type_traits>

namespace host::text {

using sdk::ErrorCode;
using namespace sdk::ate;

namespace {

// Typed as ErrorCode so that the lambdas below, which name no return type, deduce it. Failures
// leave these functions as a thrown ai::Error, not as another code.
constexpr ErrorCode kOk = sdk::kNoError;

// Inserts into a frame's text and counts the insertion in its document (Document::
// textInsertionCount), so tests see how often plug-ins write texts.
template<class Insert>
void insertInto(TextRangeObject &range, Insert &&insert)
{
    // The edit comes first, so an insertion that throws is not counted. Art without a document has
    // nowhere to count it.
    range.frame->edit(std::forward<Insert>(insert));
    if (model::Document *doc = range.frame->art().document())
        doc->countTextInsertion();
}

template<class Object, class Ref>
ErrorCode addRef(Ref ref)
{
    // live() also checks the kind of object; addOwner looks up the address alone and would accept
    // a reference of another kind.
    live(ref);
    addOwner(ref);
    return kOk;
}

template<class Object, class Ref>
ErrorCode release(Ref ref)
{
    live(ref);
    // The last release destroys the object here, so nothing may use the reference afterwards.
    removeOwner(ref);
    return kOk;
}

template<class Suite, class Ref>
void counted(Suite &suite)
{
    suite.addRef = addRef<std::remove_pointer_t<Ref>, Ref>;
    suite.release = release<std::remove_pointer_t<Ref>, Ref>;
}

// A range over [start, end) of a frame's story, clamped to the story as it is now.
TextRangeRef rangeOf(const std::shared_ptr<LiveFrame> &frame, int start, int end)
{
    // Sync before the size is read. Lines and glyph runs keep positions from the layout they came
    // from, and an edit may have shortened the story since. With a size of 5, a kept 3 to 9
    // becomes 3 to 5, and 7 to 9 becomes the empty range at 5, because the end is clamped from the
    // new start upwards.
    frame->sync();
    const int size = frame->story()->size();
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    return handOut(std::make_unique<TextRangeObject>(frame, start, end));
}

// ---- conversions between the suites' values and the text engine's

double toSdk(double value)
{
    return value;
}
std::int32_t toSdk(int value)
{
    return value;
}
FontRef toSdk(FontKey key)
{
    return fontRef(key);
}
ApplicationPaintRef toSdk(const TextPaint &paint)
{
    // Each read of a colour makes a new counted object, so reading the same feature twice gives
    // two references to release.
    auto object = std::make_unique<ApplicationPaintObject>();
    object->paint = paint;
    return handOut(std::move(object));
}

// The unnamed tag carries no data. It states the engine type wanted, so CharFeature selects a
// conversion by its member's type as well as by the value passed in.
double fromSdk(double value, std::type_identity<double>)
{
    // NaN has to be refused here, since checkSizes would let it through: NaN <= 0 is false.
    if (!std::isfinite(value)) {
        throw ai::Error(sdk::kBadParameterError);
    }
    return value;
}
int fromSdk(std::int32_t value, std::type_identity<int>)
{
    return value;
}
FontKey fromSdk(FontRef ref, std::type_identity<FontKey>)
{
    return fontOf(ref);
}
TextPaint fromSdk(ApplicationPaintRef ref, std::type_identity<TextPaint>)
{
    // Returns a copy, so features keep their paint after the plug-in has released the reference.
    return live(ref).paint;
}

// Sizes and scales must be positive.
void checkSizes(const CharFeatures &features)
{
    // Unassigned values pass. Tracking and baseline shift are not looked at, so zero and negative
    // values are accepted for them.
    for (const auto &value :
         {features.fontSize, features.horizontalScale, features.verticalScale}) {
        if (value && *value <= 0) {
            throw ai::Error(sdk::kBadParameterError);
        }
    }
}

// Makes the get, set and clear functions of one feature from a pointer to its member. Value is the
// type inside the member's optional, and Sdk is what toSdk turns it into, so a feature of a new
// type needs overloads of both toSdk and fromSdk.
template<auto Member>
struct CharFeature
{
    using Value =
        typename std::remove_cvref_t<decltype(std::declval<CharFeatures &>().*Member)>::value_type;
    using Sdk = decltype(toSdk(std::declval<Value>()));

    static ErrorCode get(CharFeaturesRef ref, bool *assigned, Sdk *value)
    {
        const auto &feature = live(ref).features.*Member;
        // The flag tells the caller whether the value means anything. Conversion happens for an
        // assigned feature alone, so an unassigned colour creates no paint that would have to be
        // released.
        out(assigned) = feature.has_value();
        out(value);
        if (feature) {
            *value = toSdk(*feature);
        }
        return kOk;
    }
    static ErrorCode set(CharFeaturesRef ref, Sdk value)
    {
        CharFeatures &features = live(ref).features;
        // Changes a copy, so that a refused value leaves the plug-in's object as it was: with a
        // size of 12 held, setting 0 throws in checkSizes and the 12 stays.
        CharFeatures changed = features;
        changed.*Member = fromSdk(value, std::type_identity<Value>{});
        checkSizes(changed);
        features = changed;
        return kOk;
    }
    static ErrorCode clear(CharFeaturesRef ref)
    {
        (live(ref).features.*Member).reset();
        return kOk;
    }
};

// Name is pasted onto get, set and clear, so FontSize with fontSize fills getFontSize, setFontSize
// and clearFontSize.
#define QUILLSET_CHAR_FEATURE_FUNCTIONS(suite, Name, member)                                       \
    suite.get##Name = CharFeature<&CharFeatures::member>::get;                                     \
    suite.set##Name = CharFeature<&CharFeatures::member>::set;                                     \
    suite.clear##Name = CharFeature<&CharFeatures::member>::clear;

CharFeaturesRef newCharFeatures(CharFeatures features)
{
    auto object = std::make_unique<CharFeaturesObject>();
    object->features = std::move(features);
    return handOut(std::move(object));
}

ParaFeaturesRef newParaFeatures(ParaFeatures features)
{
    auto object = std::make_unique<ParaFeaturesObject>();
    object->features = features;
    return handOut(std::move(object));
}

// ---- the tables

TextFrameSuite textFrameSuite()
{
    TextFrameSuite suite;
    counted<TextFrameSuite, TextFrameRef>(suite);
    suite.getTextRange = [](TextFrameRef ref, bool includeOverflow, TextRangeRef *range) {
        auto &frame = live(ref).frame;
        const auto &payload = frame->payload();
        // The composition is asked for just when the overflow is left out; otherwise the story's
        // size is enough.
        const int end =
            includeOverflow ? payload.story().size() : payload.composition().composedEnd;
        out(range) = rangeOf(frame, 0, end);
        return kOk;
    };
    suite.getTextLinesIterator = [](TextFrameRef ref, TextLinesIteratorRef *lines) {
        auto &frame = live(ref).frame;
        out(lines);
        auto object = std::make_unique<TextLinesIteratorObject>();
        object->frame = frame;
        // The iterator has its own lines and goes on over the layout as it was at this moment,
        // even if the text is edited meanwhile. The frame it shares is what later turns a line
        // into a range.
        object->lines = frame->payload().composition().lines;
        *lines = handOut(std::move(object));
        return kOk;
    };
    return suite;
}

// The iterator suites share their shape.
template<class Suite, class IteratorRef, class ItemRef, auto Items, class ItemObject,
         auto ItemMember>
Suite iteratorSuite()
{
    // Items names the vector to walk and ItemMember the field of the item object that takes the
    // element. As template arguments they need no capture, so the lambdas hold no state.
    Suite suite;
    counted<Suite, IteratorRef>(suite);
    suite.atEnd = [](IteratorRef ref, bool *atEnd) {
        auto &it = live(ref);
        out(atEnd) = it.index >= (it.*Items).size();
        return kOk;
    };
    suite.next = [](IteratorRef ref) {
        auto &it = live(ref);
        // At the end this stays put and still succeeds: with two items, a third call leaves the
        // index at 2 and atEnd stays true.
        if (it.index < (it.*Items).size()) {
            ++it.index;
        }
        return kOk;
    };
    suite.current = [](IteratorRef ref, ItemRef *item) {
        auto &it = live(ref);
        out(item);
        // Unlike next, this fails at the end. An iterator over nothing starts there, so ask atEnd
        // before the first item too.
        if (it.index >= (it.*Items).size()) {
            throw ai::Error(sdk::kBadParameterError);
        }
        // A new object is made on each call, even for the same position, and each one has to be
        // released.
        auto object = std::make_unique<ItemObject>();
        object->frame = it.frame;
        (*object).*ItemMember = (it.*Items)[it.index];
        *item = handOut(std::move(object));
        return kOk;
    };
    return suite;
}

TextLineSuite textLineSuite()
{
    TextLineSuite suite;
    counted<TextLineSuite, TextLineRef>(suite);
    suite.getTextRange = [](TextLineRef ref, TextRangeRef *range) {
        auto &line = live(ref);
        out(range) = rangeOf(line.frame, line.line.start, line.line.end);
        return kOk;
    };
    suite.getGlyphRunsIterator = [](TextLineRef ref, GlyphRunsIteratorRef *runs) {
        auto &line = live(ref);
        out(runs);
        auto object = std::make_unique<GlyphRunsIteratorObject>();
        object->frame = line.frame;
        // Copied out of the line, so the iterator does not depend on the line object staying
        // alive.
        object->runs = line.line.runs;
        *runs = handOut(std::move(object));
        return kOk;
    };
    return suite;
}

GlyphRunSuite glyphRunSuite()
{
    GlyphRunSuite suite;
    counted<GlyphRunSuite, GlyphRunRef>(suite);
    suite.getCharFeatures = [](GlyphRunRef ref, CharFeaturesRef *features) {
        auto &run = live(ref);
        out(features) = newCharFeatures(run.run.features);
        return kOk;
    };
    suite.getTextRange = [](GlyphRunRef ref, TextRangeRef *range) {
        auto &run = live(ref);
        out(range) = rangeOf(run.frame, run.run.start, run.run.end);
        return kOk;
    };
    return suite;
}

CharFeaturesSuite charFeaturesSuite()
{
    CharFeaturesSuite suite;
    suite.create = [](CharFeaturesRef *features) {
        out(features) = newCharFeatures({});
        return kOk;
    };
    counted<CharFeaturesSuite, CharFeaturesRef>(suite);
    QUILLSET_CHAR_FEATURE_FUNCTIONS(suite, Font, font)
    QUILLSET_CHAR_FEATURE_FUNCTIONS(suite, FontSize, fontSize)
    QUILLSET_CHAR_FEATURE_FUNCTIONS(suite, HorizontalScale, horizontalScale)
    QUILLSET_CHAR_FEATURE_FUNCTIONS(suite, VerticalScale, verticalScale)
    QUILLSET_CHAR_FEATURE_FUNCTIONS(suite, Tracking, tracking)
    QUILLSET_CHAR_FEATURE_FUNCTIONS(suite, BaselineShift, baselineShift)
    QUILLSET_CHAR_FEATURE_FUNCTIONS(suite, FillColor, fillColor)
    QUILLSET_CHAR_FEATURE_FUNCTIONS(suite, StrokeColor, strokeColor)
    return suite;
}

ParaFeaturesSuite paraFeaturesSuite()
{
    ParaFeaturesSuite suite;
    suite.create = [](ParaFeaturesRef *features) {
        out(features) = newParaFeatures({});
        return kOk;
    };
    counted<ParaFeaturesSuite, ParaFeaturesRef>(suite);
    suite.getJustification = [](ParaFeaturesRef ref, bool *assigned, std::int32_t *value) {
        const auto &justification = live(ref).features.justification;
        out(assigned) = justification.has_value();
        out(value);
        if (justification) {
            *value = static_cast<std::int32_t>(*justification);
        }
        return kOk;
    };
    suite.setJustification = [](ParaFeaturesRef ref, std::int32_t value) {
        auto &features = live(ref).features;
        // Relies on Justification running from 0 to FullAll without gaps; a value added after
        // FullAll would be refused here.
        if (value < 0 || value > static_cast<std::int32_t>(Justification::FullAll)) {
            throw ai::Error(sdk::kBadParameterError);
        }
        features.justification = static_cast<Justification>(value);
        return kOk;
    };
    suite.clearJustification = [](ParaFeaturesRef ref) {
        live(ref).features.justification.reset();
        return kOk;
    };
    return suite;
}

// A text range, with its frame brought up to date.
TextRangeObject &syncedRange(TextRangeRef ref)
{
    // For calls that read a range, and for the source of insertRangeAfter. Editing calls take the
    // range with live() and go through LiveFrame::edit.
    auto &range = live(ref);
    range.frame->sync();
    return range;
}

TextRangeSuite textRangeSuite()
{
    TextRangeSuite suite;
    counted<TextRangeSuite, TextRangeRef>(suite);
    suite.getSize = [](TextRangeRef ref, std::int32_t *size) {
        out(size) = syncedRange(ref).range.size();
        return kOk;
    };
    suite.getContents = [](TextRangeRef ref, char16_t *buffer, std::int32_t size,
                           std::int32_t *copied) {
        auto &range = syncedRange(ref);
        // Set before the arguments are checked, so a refused size or buffer leaves a count of 0.
        out(copied) = 0;
        if (size < 0 || (size > 0 && !buffer)) {
            throw ai::Error(sdk::kBadParameterError);
        }
        const std::u16string text = range.range.contents();
        // Copies at most size UTF-16 units and adds no terminator: a range of 5 units read with
        // size 3 gives 3 units and a count of 3. With size 0 nothing is written, which is why a
        // null buffer is accepted then.
        const auto count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size));
        std::copy_n(text.begin(), count, buffer);
        *copied = static_cast<std::int32_t>(count);
        return kOk;
    };
    suite.remove = [](TextRangeRef ref) {
        auto &range = live(ref);
        // The change runs inside edit(), which records the frame's new payload; removing directly
        // through the range would change the story without that.
        range.frame->edit([&] { range.range.remove(); });
        return kOk;
    };
    suite.insertTextAfter = [](TextRangeRef ref, const char16_t *text, std::int32_t length) {
        auto &range = live(ref);
        // Null text is accepted with length 0 alone, and -1 is the one negative length with a
        // meaning: the text ends at its first zero unit. This has to come before the view is
        // built, because a view cannot measure a null pointer.
        if (length < -1 || (!text && length != 0)) {
            throw ai::Error(sdk::kBadParameterError);
        }
        // The text "ab" gives 2 units with length -1 and 1 unit with length 1. With an explicit
        // length, zero units inside the text are kept.
        const std::u16string_view inserted =
            !text ? std::u16string_view{}
                  : (length < 0 ? std::u16string_view(text)
                                : std::u16string_view(text, static_cast<std::size_t>(length)));
        // An empty text takes this path too and counts as an insertion.
        insertInto(range, [&] { range.range.insertAfter(inserted); });
        return kOk;
    };
    suite.insertRangeAfter = [](TextRangeRef ref, TextRangeRef sourceRef) {
        auto &range = live(ref);
        // The source may belong to another frame, which the edit of the target's frame does not
        // bring up to date, so it is synced on its own first.
        auto &source = syncedRange(sourceRef);
        insertInto(range, [&] { range.range.insertAfter(source.range); });
        return kOk;
    };
    suite.clearLocalCharFeatures = [](TextRangeRef ref) {
        auto &range = live(ref);
        range.frame->edit([&] { range.range.clearLocalCharFeatures(); });
        return kOk;
    };
    suite.clearLocalParaFeatures = [](TextRangeRef ref) {
        auto &range = live(ref);
        range.frame->edit([&] { range.range.clearLocalParaFeatures(); });
        return kOk;
    };
    suite.getCharInspector = [](TextRangeRef ref, CharInspectorRef *inspector) {
        auto &range = syncedRange(ref);
        out(inspector);
        auto object = std::make_unique<CharInspectorObject>();
        // The inspector keeps the features found now; later edits of the range do not reach it.
        object->runs = range.range.charRuns();
        *inspector = handOut(std::move(object));
        return kOk;
    };
    suite.getParaInspector = [](TextRangeRef ref, ParaInspectorRef *inspector) {
        auto &range = syncedRange(ref);
        out(inspector);
        auto object = std::make_unique<ParaInspectorObject>();
        object->paragraphs = range.range.paragraphs();
        *inspector = handOut(std::move(object));
        return kOk;
    };
    suite.getCommonCharFeatures = [](TextRangeRef ref, CharFeaturesRef *features) {
        auto &range = syncedRange(ref);
        out(features) = newCharFeatures(range.range.commonCharFeatures());
        return kOk;
    };
    suite.getCommonParaFeatures = [](TextRangeRef ref, ParaFeaturesRef *features) {
        auto &range = syncedRange(ref);
        out(features) = newParaFeatures(range.range.commonParaFeatures());
        return kOk;
    };
    suite.setLocalCharFeatures = [](TextRangeRef ref, CharFeaturesRef featuresRef) {
        auto &range = live(ref);
        // Copied before the edit starts, so a bad features reference is refused while the story is
        // still untouched.
        const CharFeatures features = live(featuresRef).features;
        range.frame->edit([&] { range.range.setCharFeatures(features); });
        return kOk;
    };
    suite.setLocalParaFeatures = [](TextRangeRef ref, ParaFeaturesRef featuresRef) {
        auto &range = live(ref);
        const ParaFeatures features = live(featuresRef).features;
        range.frame->edit([&] { range.range.setParaFeatures(features); });
        return kOk;
    };
    return suite;
}

CharInspectorSuite charInspectorSuite()
{
    CharInspectorSuite suite;
    counted<CharInspectorSuite, CharInspectorRef>(suite);
    suite.getFonts = [](CharInspectorRef ref, FontArrayRef *fonts) {
        auto &inspector = live(ref);
        out(fonts);
        auto object = std::make_unique<FontArrayObject>();
        for (const auto &run : inspector.runs) {
            // Needs a font in each run, which holds because charRuns gives shown features and not
            // just local ones. Fonts are not made unique: two runs of one font in sizes 10 and 12
            // list it twice.
            object->fonts.push_back(*run.font);
        }
        *fonts = handOut(std::move(object));
        return kOk;
    };
    return suite;
}

ParaInspectorSuite paraInspectorSuite()
{
    ParaInspectorSuite suite;
    counted<ParaInspectorSuite, ParaInspectorRef>(suite);
    suite.getJustifications = [](ParaInspectorRef ref, JustificationArrayRef *values) {
        auto &inspector = live(ref);
        out(values);
        auto object = std::make_unique<JustificationArrayObject>();
        for (const auto &paragraph : inspector.paragraphs) {
            // Likewise needs the shown justification. There is one value per paragraph, in text
            // order, with repeats kept.
            object->values.push_back(static_cast<std::int32_t>(*paragraph.justification));
        }
        *values = handOut(std::move(object));
        return kOk;
    };
    return suite;
}

template<class T>
const T &itemAt(const std::vector<T> &items, std::int32_t index)
{
    // Indexes go from 0 to size - 1, so an empty array refuses every index. The sign is tested
    // before the cast, which would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        throw ai::Error(sdk::kBadParameterError);
    }
    return items[static_cast<std::size_t>(index)];
}

ArrayFontRefSuite fontArraySuite()
{
    ArrayFontRefSuite suite;
    counted<ArrayFontRefSuite, FontArrayRef>(suite);
    suite.getSize = [](FontArrayRef ref, std::int32_t *size) {
        out(size) = static_cast<std::int32_t>(live(ref).fonts.size());
        return kOk;
    };
    suite.getItem = [](FontArrayRef ref, std::int32_t index, FontRef *font) {
        out(font) = fontRef(itemAt(live(ref).fonts, index));
        return kOk;
    };
    return suite;
}

ArrayParagraphJustificationSuite justificationArraySuite()
{
    ArrayParagraphJustificationSuite suite;
    counted<ArrayParagraphJustificationSuite, JustificationArrayRef>(suite);
    suite.getSize = [](JustificationArrayRef ref, std::int32_t *size) {
        out(size) = static_cast<std::int32_t>(live(ref).values.size());
        return kOk;
    };
    suite.getItem = [](JustificationArrayRef ref, std::int32_t index, std::int32_t *value) {
        out(value) = itemAt(live(ref).values, index);
        return kOk;
    };
    return suite;
}

FontSuite fontSuite()
{
    // Fonts are the catalog's and live as long as the host: counting only checks them.
    FontSuite suite;
    // counted() cannot serve here: fonts are not among the registered counted objects, so live()
    // would refuse them.
    suite.addRef = [](FontRef ref) {
        fontOf(ref);
        return kOk;
    };
    suite.release = [](FontRef ref) {
        fontOf(ref);
        return kOk;
    };
    return suite;
}

ApplicationPaintSuite applicationPaintSuite()
{
    ApplicationPaintSuite suite;
    // Just the counting is filled in. A paint's contents stay with the host, and plug-ins pass the
    // reference on, for example from getFillColor to setStrokeColor.
    counted<ApplicationPaintSuite, ApplicationPaintRef>(suite);
    return suite;
}

} // namespace

FontRef fontRef(FontKey key)
{
    // The reference is the font's own address, so one font gives equal references and nothing is
    // allocated. Const is cast away to fit the reference type, and fontOf puts it back.
    return reinterpret_cast<FontRef>(const_cast<Font *>(key));
}

FontKey fontOf(FontRef ref)
{
    const auto *key = reinterpret_cast<const Font *>(ref);
    // The cast proves nothing about the reference, so the key is returned only once the system
    // catalog knows it. Null is refused before the lookup.
    if (!ref || !FontCatalog::system().contains(key)) {
        throw ai::Error(sdk::kBadHandleError);
    }
    return key;
}

void offerAteSuites(::host::SuiteRegistry &registry)
{
    registry.offer(textFrameSuite());
    // The two member pointers belong together: an element of lines is assigned to line, so their
    // types have to match. The same holds for runs and run below.
    registry.offer(
        iteratorSuite<TextLinesIteratorSuite, TextLinesIteratorRef, TextLineRef,
                      &TextLinesIteratorObject::lines, TextLineObject, &TextLineObject::line>());
    registry.offer(textLineSuite());
    registry.offer(
        iteratorSuite<GlyphRunsIteratorSuite, GlyphRunsIteratorRef, GlyphRunRef,
                      &GlyphRunsIteratorObject::runs, GlyphRunObject, &GlyphRunObject::run>());
    registry.offer(glyphRunSuite());
    registry.offer(charFeaturesSuite());
    registry.offer(paraFeaturesSuite());
    registry.offer(textRangeSuite());
    registry.offer(charInspectorSuite());
    registry.offer(paraInspectorSuite());
    registry.offer(fontArraySuite());
    registry.offer(justificationArraySuite());
    registry.offer(fontSuite());
    registry.offer(applicationPaintSuite());
}

} // namespace host::text
