#pragma once

#include <string>
#include <vector>

namespace host::text {

// How a face's glyphs are stored. The numbers are the host's font technology values.
enum class FontTechnology : int {
    Unknown = 0, // bitmap faces and missing ones among them
    TrueType = 1,
    PostScript = 2, // CFF or Type 1 outlines
};

// One font face. Every face has its own key (`FontKey`): styles of one family are different faces.
// A missing face is one that a document names but the machine lacks: it keeps the name it was
// given, reports no files and an unknown technology.
struct Font
{
    std::string postscriptName; // unique per face; what documents store
    std::string family;
    std::string style;
    std::string fullName; // "Family Style", the name shown to users
    FontTechnology technology = FontTechnology::Unknown;
    bool openType = false;
    bool bitmap = false;
    std::vector<std::string> files; // real paths on disk
    bool missing = false;
};

// A font face's key: the address of its catalog entry, stable for the process's life.
using FontKey = const Font *;

} // namespace host::text
