#pragma once

// The host objects behind the text-engine references that plug-ins hold. Each is counted: made
// with one owner, addRef adds one, release removes one and deletes the object at zero. Every
// reference that comes in is checked against the objects that exist (kBadHandleError).

#include "host/text/Composer.h"
#include "host/text/TextPaint.h"
#include "host/text/TextRange.h"
#include "host/text/module/LiveFrame.h"

#include "ai/Error.h"
#include "ate/Suites.h"

#include <memory>
#include <vector>

namespace host::text {

struct AteObject
{
    AteObject() = default;
    virtual ~AteObject();
    AteObject(const AteObject &) = delete;
    AteObject &operator=(const AteObject &) = delete;

    int owners = 1;
};

namespace detail {
AteObject *findAteObject(const void *ref);
void registerAteObject(const void *ref, std::unique_ptr<AteObject> object);
} // namespace detail

// Hands a new object out as a reference with one owner.
template<class T>
T *handOut(std::unique_ptr<T> object)
{
    T *ref = object.get();
    detail::registerAteObject(ref, std::move(object));
    return ref;
}

// The object behind a reference of type T, or ai::Error(kBadHandleError).
template<class T>
T &live(T *ref)
{
    auto *object = dynamic_cast<T *>(detail::findAteObject(ref));
    if (!object) {
        throw ai::Error(sdk::kBadHandleError);
    }
    return *object;
}

// addRef and release of any counted reference (the object must be live).
void addOwner(const void *ref);
void removeOwner(const void *ref);
// How many counted objects exist (tests check that nothing leaks).
std::size_t liveAteObjects();

} // namespace host::text

namespace sdk::ate {

using host::text::AteObject;

struct TextFrameObject : AteObject
{
    std::shared_ptr<host::text::LiveFrame> frame;
};

struct TextRangeObject : AteObject
{
    TextRangeObject(std::shared_ptr<host::text::LiveFrame> frame, int start, int end)
        : frame(std::move(frame))
        , range(this->frame->story(), start, end)
    {}
    std::shared_ptr<host::text::LiveFrame> frame;
    host::text::TextRange range;
};

struct TextLinesIteratorObject : AteObject
{
    std::shared_ptr<host::text::LiveFrame> frame;
    std::vector<host::text::Line> lines;
    std::size_t index = 0;
};

struct TextLineObject : AteObject
{
    std::shared_ptr<host::text::LiveFrame> frame;
    host::text::Line line;
};

struct GlyphRunsIteratorObject : AteObject
{
    std::shared_ptr<host::text::LiveFrame> frame;
    std::vector<host::text::GlyphRun> runs;
    std::size_t index = 0;
};

struct GlyphRunObject : AteObject
{
    std::shared_ptr<host::text::LiveFrame> frame;
    host::text::GlyphRun run;
};

struct CharFeaturesObject : AteObject
{
    host::text::CharFeatures features;
};

struct ParaFeaturesObject : AteObject
{
    host::text::ParaFeatures features;
};

struct CharInspectorObject : AteObject
{
    std::vector<host::text::CharFeatures> runs;
};

struct ParaInspectorObject : AteObject
{
    std::vector<host::text::ParaFeatures> paragraphs;
};

struct FontArrayObject : AteObject
{
    std::vector<host::text::FontKey> fonts;
};

struct JustificationArrayObject : AteObject
{
    std::vector<std::int32_t> values;
};

struct ApplicationPaintObject : AteObject
{
    host::text::TextPaint paint;
};

} // namespace sdk::ate
