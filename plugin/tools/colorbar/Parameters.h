#pragma once

#include "plugin/core/SdkIncludes.h"

#include <string>
#include <utility>

namespace ColorBar {

// The parameters of one colour bar, kept as text in the dictionary entry of the bar's group.
// Lengths are in points.
struct Parameters
{
    ai::UnicodeString symbol{"Color Bar"};
    ai::UnicodeString colors; // the override list; empty: the document's inks
    ai::UnicodeString id;     // the ink signature of the last rebuild
    int corner = 0;           // 0 left bottom, 1 left top, 2 right bottom, 3 right top
    bool columnsFirst = true; // along x first (a horizontal bar)
    int rows = 0;             // elements per column; 0: no limit
    int columns = 0;          // elements per row; 0: no limit
    double hstep = 0;         // gap added to an element's width
    double vstep = 0;         // gap added to an element's height
    int repeats = 1;          // how many times the whole sequence is placed
};

// The dictionary key that makes a group a colour bar.
inline constexpr const char *kPropertiesKey = "com.tessel.quillset.colorbar";

// The entry's text: nine lines, numbers in the classic "C" notation whatever the process's
// locale, names as UTF-8 bytes.
std::string formatProperties(const Parameters &parameters);
// Reads the entry's text. Throws std::runtime_error for a version other than 1 or a corner
// outside 0..3; a number that cannot be read becomes 0 (false), the later numbers keep their
// defaults and the names stay empty. A number too large for its field, or a step that is no
// finite number, counts as unreadable.
Parameters parsePropertiesText(const std::string &text);

// The entry of `art`: found and its text; not found with an empty text when the art has no
// dictionary or no readable entry. The dictionary is released in every case.
std::pair<bool, std::string> readProperties(sdk::ArtHandle art);
// Writes the entry of `art`; throws Exception.
void writeProperties(sdk::ArtHandle art, const Parameters &parameters);
// The parameters of `art`: found, or not found with the defaults.
std::pair<bool, Parameters> parseProperties(sdk::ArtHandle art);

} // namespace ColorBar
