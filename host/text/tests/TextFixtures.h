/*
 * Builds the small, fixed inputs that text tests share: a three-face font catalog, keys into it, a
 * normal style on Sans-Regular, stories, and feature sets with a single field filled in. The
 * catalog is a function-local static in an inline function, so a test program has one instance and
 * font keys taken in different test sources compare equal.
 */
#pragma once

#include "host/text/FontCatalog.h"
#include "host/text/Story.h"
#include "host/text/Utf.h"

#include <memory>
#include <string>

namespace host::text::testing {

// A small catalog that does not depend on the machine's fonts.
inline FontCatalog &testFonts()
{
    static FontCatalog catalog([] {
        auto face = [](std::string ps, std::string family, std::string style, FontTechnology t) {
            Font f;
            f.postscriptName = std::move(ps);
            f.family = std::move(family);
            f.style = std::move(style);
            f.technology = t;
            // The path is built from the field because the parameter ps has already been moved
            // from. Sans-Bold gets /fonts/Sans-Bold.ttf, a path that need not exist.
            f.files = {"/fonts/" + f.postscriptName + ".ttf"};
            return f;
        };
        return std::vector<Font>{
            face("Serif-Regular", "Serif", "Regular", FontTechnology::TrueType),
            face("Sans-Bold", "Sans", "Bold", FontTechnology::TrueType),
            face("Sans-Regular", "Sans", "Regular", FontTechnology::TrueType),
        };
    }());
    return catalog;
}

inline FontKey sans()
{
    return testFonts().find("Sans-Regular");
}
inline FontKey sansBold()
{
    return testFonts().find("Sans-Bold");
}
inline FontKey serif()
{
    return testFonts().find("Serif-Regular");
}

inline NormalStyle testStyle()
{
    return NormalStyle::defaults(sans());
}

inline std::shared_ptr<Story> storyOf(const std::string &utf8)
{
    auto story = std::make_shared<Story>(testStyle());
    story->insertText(0, utf8ToUtf16(utf8));
    return story;
}

inline std::string utf8(const std::u16string &text)
{
    return utf16ToUtf8(text);
}

inline CharFeatures sized(double size)
{
    // Fields left unset do not override anything, so setting this on a range changes the size
    // alone.
    CharFeatures f;
    f.fontSize = size;
    return f;
}

inline ParaFeatures justified(Justification j)
{
    ParaFeatures p;
    p.justification = j;
    return p;
}

} // namespace host::text::testing
