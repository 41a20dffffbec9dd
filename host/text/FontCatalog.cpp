/*
 * Reads font faces through fontconfig and keeps them in one list whose element addresses serve as
 * keys. The process-wide catalog is filled by either a folder scan or a machine scan; both go
 * through the same listing helper, and the constructor sorts and merges what they return. From
 * then on the list is a sorted installed prefix, installedCount_ long, followed by missing faces
 * in the order they were first requested. Lookups and additions take the mutex, because a request
 * for an unknown name can extend the list while another thread reads it.
 */
#include "host/text/FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace host::text {

namespace {

// Takes the first value when the pattern lists several, and gives an empty string when the
// property is absent. The value belongs to the pattern, so it is copied out here and outlives the
// font set.
std::string patternString(FcPattern *pattern, const char *object)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value) {
        return reinterpret_cast<const char *>(value);
    }
    return {};
}

// Sets the technology from fontconfig's format name; the file name matters only for CFF, where an
// .otf extension marks the face as OpenType. An unlisted format stays Unknown without being marked
// as bitmap.
void classify(Font &font, const std::string &format, const std::string &file)
{
    // Only the file's tail is lowered, so ext must be given in lower case: "A.OTF" matches ".otf".
    const auto endsWith = [&](std::string_view ext) {
        if (file.size() < ext.size()) {
            return false;
        }
        std::string tail = file.substr(file.size() - ext.size());
        std::transform(tail.begin(), tail.end(), tail.begin(), ::tolower);
        return tail == ext;
    };
    if (format == "TrueType") {
        font.technology = FontTechnology::TrueType;
    } else if (format == "CFF" || format == "Type 1" || format == "CID Type 1") {
        font.technology = FontTechnology::PostScript;
        font.openType = format == "CFF" && endsWith(".otf");
    } else if (format == "PCF" || format == "BDF" || format == "Windows FNT") {
        font.technology = FontTechnology::Unknown;
        font.bitmap = true;
    } else {
        font.technology = FontTechnology::Unknown;
    }
}

// The faces fontconfig lists in `config` (null: the default configuration).
std::vector<Font> listFaces(FcConfig *config)
{
    std::vector<Font> fonts;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_STYLE, FC_FULLNAME,
                                            FC_FILE, FC_FONTFORMAT, nullptr);
    FcFontSet *set = FcFontList(config, pattern, objects);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern *face = set->fonts[i];
            Font font;
            font.postscriptName = patternString(face, FC_POSTSCRIPT_NAME);
            font.family = patternString(face, FC_FAMILY);
            font.style = patternString(face, FC_STYLE);
            const std::string file = patternString(face, FC_FILE);
            // A face without a PostScript name could not be looked up, and one without a file has
            // nothing to load.
            if (font.postscriptName.empty() || file.empty()) {
                continue;
            }
            font.fullName = font.style.empty() ? font.family : font.family + " " + font.style;
            classify(font, patternString(face, FC_FONTFORMAT), file);
            font.files.push_back(file);
            fonts.push_back(std::move(font));
        }
        // The faces belong to the set, so it is freed only after their strings have been copied.
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return fonts;
}

} // namespace

FontCatalog::FontCatalog(std::vector<Font> installed)
{
    // Sorting puts repeated names next to each other, so comparing with the last kept face is
    // enough to find duplicates. It also gives installed() its order.
    std::sort(installed.begin(), installed.end(),
              [](const Font &a, const Font &b) { return a.postscriptName < b.postscriptName; });
    for (auto &font : installed) {
        if (font.postscriptName.empty()) {
            continue;
        }
        if (!fonts_.empty() && fonts_.back().postscriptName == font.postscriptName) {
            // A repeated face adds only its new paths; the name, style and technology of the entry
            // already kept stand.
            for (auto &file : font.files) {
                auto &files = fonts_.back().files;
                if (std::find(files.begin(), files.end(), file) == files.end()) {
                    files.push_back(file);
                }
            }
            continue;
        }
        font.missing = false;
        if (font.fullName.empty()) {
            font.fullName = font.style.empty() ? font.family : font.family + " " + font.style;
        }
        fonts_.push_back(std::move(font));
    }
    // Marks where the installed prefix ends. With two installed faces, a missing one is added at
    // index 2 and installed() still returns two keys.
    installedCount_ = fonts_.size();
}

FontCatalog &FontCatalog::system()
{
    // The static is initialised once, even with several threads calling, so the variable is read
    // on the first call and later changes to it have no effect. An empty value counts as unset.
    static FontCatalog catalog([] {
        const char *folder = std::getenv(kFontFolderVariable);
        return folder && *folder ? scanFolder(folder) : scanFontconfig();
    }());
    return catalog;
}

std::vector<Font> FontCatalog::scanFontconfig()
{
    if (!FcInit()) {
        return {};
    }
    return listFaces(nullptr);
}

std::vector<Font> FontCatalog::scanFolder(const std::string &folder)
{
    if (!FcInit()) {
        return {};
    }
    // A configuration of its own keeps the machine's fonts out of the listing: it holds just what
    // is added from the folder.
    FcConfig *config = FcConfigCreate();
    if (!config) {
        return {};
    }
    std::vector<Font> fonts;
    if (FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8 *>(folder.c_str()))) {
        fonts = listFaces(config);
    }
    FcConfigDestroy(config);
    return fonts;
}

std::vector<FontKey> FontCatalog::installed() const
{
    std::lock_guard lock(mutex_);
    std::vector<FontKey> keys;
    keys.reserve(installedCount_);
    for (size_t i = 0; i < installedCount_; ++i) {
        keys.push_back(&fonts_[i]);
    }
    return keys;
}

// The caller must hold mutex_, which is not recursive; this is why find and findOrMissing share
// this helper rather than call each other. Missing faces are searched too.
FontKey FontCatalog::findLocked(std::string_view postscriptName) const
{
    for (const auto &font : fonts_) {
        if (font.postscriptName == postscriptName) {
            return &font;
        }
    }
    return nullptr;
}

FontKey FontCatalog::find(std::string_view postscriptName) const
{
    std::lock_guard lock(mutex_);
    return findLocked(postscriptName);
}

FontKey FontCatalog::findOrMissing(std::string_view postscriptName)
{
    if (postscriptName.empty()) {
        throw std::invalid_argument("a font needs a name");
    }
    // One lock covers both the search and the addition, so two threads asking for the same unknown
    // name get the same entry.
    std::lock_guard lock(mutex_);
    if (auto key = findLocked(postscriptName)) {
        return key;
    }
    Font missing;
    missing.postscriptName = std::string(postscriptName);
    missing.family = missing.postscriptName;
    missing.fullName = missing.postscriptName;
    missing.missing = true;
    fonts_.push_back(std::move(missing));
    return &fonts_.back();
}

FontKey FontCatalog::defaultFont()
{
    static constexpr std::string_view preferred[] = {"DejaVuSans", "LiberationSans-Regular",
                                                     "NotoSans-Regular"};
    for (auto name : preferred) {
        // An earlier request may have added a preferred name as a missing face, so being found
        // does not prove that it is installed.
        if (auto key = find(name); key && !key->missing) {
            return key;
        }
    }
    {
        // The block releases the lock before findOrMissing below takes it again; holding it across
        // that call would deadlock.
        std::lock_guard lock(mutex_);
        if (installedCount_ > 0) {
            return &fonts_.front();
        }
    }
    return findOrMissing(preferred[0]);
}

// Compares addresses without reading through the key, so a null or foreign pointer simply gives
// false.
bool FontCatalog::contains(FontKey key) const
{
    std::lock_guard lock(mutex_);
    for (const auto &font : fonts_) {
        if (&font == key) {
            return true;
        }
    }
    return false;
}

} // namespace host::text
