#pragma once

#include "host/text/Font.h"

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace host::text {

// The host's fonts: one entry per installed face, plus the missing faces that documents named.
// Entries are never removed, so a `FontKey` stays valid as long as the catalog lives.
class FontCatalog
{
public:
    // A catalog of the given installed faces (tests); faces with an empty or repeated PostScript
    // name are dropped, files of a repeated face are merged into the first.
    explicit FontCatalog(std::vector<Font> installed);

    // Names a folder whose font files (at any depth) stand for the installed fonts, instead of
    // the machine's: tests set it before the catalog is first used.
    static constexpr const char *kFontFolderVariable = "QUILLSET_FONT_FOLDER";

    // The process's catalog, read once from fontconfig: the machine's fonts, or those of the
    // folder that QUILLSET_FONT_FOLDER names.
    static FontCatalog &system();
    // The installed faces that fontconfig knows, ordered by PostScript name.
    static std::vector<Font> scanFontconfig();
    // The faces of the font files in `folder` and below.
    static std::vector<Font> scanFolder(const std::string &folder);

    // The installed faces, ordered by PostScript name.
    std::vector<FontKey> installed() const;
    // The face with this PostScript name, or null.
    FontKey find(std::string_view postscriptName) const;
    // The face with this PostScript name; a missing face (made once per name) when none is
    // installed. An empty name is refused with std::invalid_argument.
    FontKey findOrMissing(std::string_view postscriptName);
    // The face new text uses: the first of a few common sans faces that is installed, else the
    // first installed face, else a missing face.
    FontKey defaultFont();
    // True when the key is one of this catalog's entries (installed or missing).
    bool contains(FontKey key) const;

private:
    FontKey findLocked(std::string_view postscriptName) const;

    mutable std::mutex mutex_;
    std::deque<Font> fonts_; // deque: entries keep their address as missing faces are added
    size_t installedCount_ = 0;
};

} // namespace host::text
