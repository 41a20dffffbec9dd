/*
 * Fills the suite tables through which a plug-in reaches text frames, fonts and text paints, and
 * offers them to the registry. Each entry is a lambda that turns handles into host objects, does
 * the work and writes through its out pointer. Success returns kOk, while failures found here are
 * thrown as ai::Error. A text frame reference shares the LiveFrame of its art; a paint reference
 * holds a TextPaint of its own.
 */
#include "host/text/module/HostSuites.h"

#include "host/text/FontCatalog.h"
#include "host/text/TextFrame.h"
#include "host/text/module/AteObjects.h"
#include "host/text/module/AteSuites.h"
#include "host/text/module/ModelAccess.h"
#include "host/text/module/TextFramePayload.h"

#include "host/core/SuiteRegistry.h"
#include "host/model/Document.h"
#include "host/suites/DocumentHost.h"
#include "sdk/Suites.h"

#include <cstring>

namespace host::text {

using sdk::ErrorCode;

namespace {

constexpr ErrorCode kOk = sdk::kNoError;

// A suite font key and an engine font reference carry the same value, so fontOf serves as the
// check for both.
FontKey keyOf(sdk::FontKey key)
{
    return fontOf(reinterpret_cast<sdk::ate::FontRef>(key));
}

// Copies UTF-8 text into a buffer of `size` bytes, cut at a character boundary, zero-terminated.
void copyName(const std::string &name, char *buffer, std::int32_t size)
{
    if (!buffer || size <= 0) {
        throw ai::Error(sdk::kBadParameterError);
    }
    // Leaves one byte for the terminator, so a size of 1 yields an empty string.
    std::size_t length = std::min(name.size(), static_cast<std::size_t>(size - 1));
    // name[length] is the first byte dropped; if it is a continuation byte, the cut lies inside a
    // character and moves back to its start. "Café" takes 5 bytes, so a buffer of 5 starts at
    // length 4, finds the second byte of é there and ends as "Caf". The test against name.size()
    // skips this when the whole name fits.
    while (length > 0 && length < name.size() &&
           (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) {
        --length; // do not split a character
    }
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
}

sdk::TextFrameSuite textFrameSuite()
{
    sdk::TextFrameSuite suite;
    suite.getTextFrameRef = [](sdk::ArtHandle art, sdk::ate::TextFrameRef *textFrame) {
        // Cleared first, so the caller finds null when a later step throws.
        out(textFrame) = nullptr;
        auto object = std::make_unique<sdk::ate::TextFrameObject>();
        // Throws for art that is not a text frame. Further references to the same art get the same
        // live frame as long as it is alive.
        object->frame = LiveFrame::of(artOf(art));
        *textFrame = handOut(std::move(object));
        return kOk;
    };
    suite.newAreaText = [](std::int16_t placement, sdk::ArtHandle reference,
                           std::int16_t orientation, sdk::ArtHandle path, sdk::ArtHandle baseFrame,
                           bool append, sdk::ArtHandle *frame) {
        out(frame) = nullptr;
        model::Art &shape = artOf(path);
        if (shape.type() != model::ArtType::Path) {
            throw ai::Error(sdk::kWrongTypeError);
        }
        // An unknown orientation is a bad parameter; vertical is a known value and is refused
        // below as not implemented.
        if (orientation != sdk::kHorizontalText && orientation != sdk::kVerticalText) {
            throw ai::Error(sdk::kBadParameterError);
        }
        // Threading text from frame to frame and vertical text are not part of this host.
        if (baseFrame || append || orientation != sdk::kHorizontalText) {
            throw ai::Error(sdk::kNotImplementedError);
        }
        model::Document *document = shape.document();
        if (!document) {
            throw ai::Error(sdk::kBadHandleError);
        }
        // Only the bounding box of the path shapes the text area: a triangle 100 wide and 80 high
        // gives a rectangle of 100 by 80. The box is copied, so the frame does not follow later
        // changes to the path.
        const model::Rect box = model::boundsOf(shape.segments());
        if (box.isNone()) {
            throw ai::Error(sdk::kBadParameterError);
        }
        // Resolved before newArt runs, so a bad reference handle creates no art; a null reference
        // means no anchor.
        model::Art *anchor = reference ? &artOf(reference) : nullptr;
        model::Art &made =
            document->newArt(model::ArtType::TextFrame, placementOf(placement), anchor);
        const TextFrame area =
            TextFrame::areaText({box.left, box.top, box.right, box.bottom},
                                NormalStyle::defaults(FontCatalog::system().defaultFont()));
        // The payload carries the geometry and the text; LiveFrame::of refuses a text frame that
        // has no such payload.
        document->setPayload(made, std::make_shared<const TextFramePayload>(
                                       area.geometry(), area.story()->content()));
        *frame = handleOf(made);
        return kOk;
    };
    return suite;
}

sdk::FontSuite fontSuite()
{
    sdk::FontSuite suite;
    suite.fontKeyFromFont = [](sdk::ate::FontRef font, sdk::FontKey *key) {
        out(key) = reinterpret_cast<sdk::FontKey>(fontRef(fontOf(font)));
        return kOk;
    };
    suite.getFontName = [](sdk::FontKey key, char *buffer, std::int32_t size) {
        copyName(keyOf(key)->fullName, buffer, size);
        return kOk;
    };
    suite.getFontNameWithFlag = [](sdk::FontKey key, std::int32_t flag, ai::UnicodeString *name) {
        const FontKey font = keyOf(key);
        if (flag != 0 && flag != 1) {
            throw ai::Error(sdk::kBadParameterError);
        }
        out(name) = ai::UnicodeString::FromUTF8(flag == 0 ? font->fullName : font->postscriptName);
        return kOk;
    };
    suite.isFontMissing = [](sdk::FontKey key, bool *missing) {
        out(missing) = keyOf(key)->missing;
        return kOk;
    };
    suite.getFontInfo = [](sdk::FontKey key, sdk::FontInfo *info) {
        const FontKey font = keyOf(key);
        auto &result = out(info);
        result.technology = static_cast<std::int16_t>(font->technology);
        result.bitmap = font->bitmap;
        result.openType = font->openType;
        return kOk;
    };
    suite.countFontFiles = [](sdk::FontKey key, std::int32_t *count) {
        out(count) = static_cast<std::int32_t>(keyOf(key)->files.size());
        return kOk;
    };
    suite.getFontFile = [](sdk::FontKey key, std::int32_t index, ai::FilePath *file) {
        const FontKey font = keyOf(key);
        // With two files, indexes 0 and 1 are valid; a face without files refuses every index.
        if (index < 0 || static_cast<std::size_t>(index) >= font->files.size()) {
            throw ai::Error(sdk::kBadParameterError);
        }
        out(file) = ai::FilePath(ai::UnicodeString::FromUTF8(font->files[index]));
        return kOk;
    };
    return suite;
}

// Custom colours are held by name in the text, as the document file keeps them, and by handle
// in host colours: the handle names a colour of an open document; a name is looked up in the
// current document.
model::CustomColorPtr customColorOf(sdk::CustomColorHandle handle)
{
    return ::host::DocumentHost::active().customColor(handle);
}

sdk::CustomColorHandle customColorNamed(const std::string &name)
{
    model::CustomColorPtr color = ::host::DocumentHost::active().current().findCustomColor(name);
    if (!color) {
        throw ai::Error(sdk::kNotFoundError);
    }
    return ::host::DocumentHost::handle(color.get());
}

TextPaint paintOf(const sdk::Color &color)
{
    switch (color.kind) {
    case sdk::kNoneColor:
        return TextPaint::none();
    case sdk::kGrayColor:
        return TextPaint::gray(color.gray);
    case sdk::kFourColor:
        return TextPaint::cmyk(color.cyan, color.magenta, color.yellow, color.black);
    case sdk::kThreeColor:
        return TextPaint::rgb(color.red, color.green, color.blue);
    case sdk::kCustomColor:
        // Written as a negation so that NaN, which fails both comparisons, is refused too.
        if (!(color.tint >= 0 && color.tint <= 1)) {
            throw ai::Error(sdk::kBadParameterError);
        }
        return TextPaint::custom(customColorOf(color.custom)->name(), color.tint);
    // Known colour kinds that have no counterpart in TextPaint. Values outside the listed kinds
    // leave the switch and count as a bad parameter.
    case sdk::kPatternColor:
    case sdk::kGradientColor:
        throw ai::Error(sdk::kNotImplementedError);
    }
    throw ai::Error(sdk::kBadParameterError);
}

// Reverse of paintOf. Components are read by position, so a Cmyk paint with c[1] at 0.5 gives
// magenta 0.5. A custom colour can fail here, because its name must still be found.
sdk::Color colorOf(const TextPaint &paint)
{
    sdk::Color color;
    const auto &c = paint.components;
    switch (paint.kind) {
    case TextPaint::Kind::None:
        color.kind = sdk::kNoneColor;
        break;
    case TextPaint::Kind::Gray:
        color.kind = sdk::kGrayColor;
        color.gray = c[0];
        break;
    case TextPaint::Kind::Cmyk:
        color.kind = sdk::kFourColor;
        color.cyan = c[0];
        color.magenta = c[1];
        color.yellow = c[2];
        color.black = c[3];
        break;
    case TextPaint::Kind::Rgb:
        color.kind = sdk::kThreeColor;
        color.red = c[0];
        color.green = c[1];
        color.blue = c[2];
        break;
    case TextPaint::Kind::Custom:
        color.kind = sdk::kCustomColor;
        color.custom = customColorNamed(paint.customColor);
        color.tint = paint.tint;
        break;
    }
    return color;
}

sdk::AtePaintSuite paintSuite()
{
    sdk::AtePaintSuite suite;
    suite.paintFromColor = [](const sdk::Color &color, sdk::ate::ApplicationPaintRef *paint) {
        out(paint) = nullptr;
        auto object = std::make_unique<sdk::ate::ApplicationPaintObject>();
        // The paint keeps a custom colour by name, so colorFromPaint looks it up afresh in
        // whichever document is current by then. If no colour has that name any more, that call
        // fails with kNotFoundError.
        object->paint = paintOf(color);
        *paint = handOut(std::move(object));
        return kOk;
    };
    suite.colorFromPaint = [](sdk::ate::ApplicationPaintRef paint, sdk::Color *color) {
        out(color) = colorOf(live(paint).paint);
        return kOk;
    };
    return suite;
}

} // namespace

void offerTextFrameAndFontSuites(::host::SuiteRegistry &registry)
{
    registry.offer(textFrameSuite());
    registry.offer(fontSuite());
    registry.offer(paintSuite());
}

} // namespace host::text
