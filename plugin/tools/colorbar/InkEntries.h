#pragma once

#include "plugin/core/Utils.h"

#include <vector>

namespace ColorBar {

// One element of a bar: the ink's name and, for a process ink, its colour definition.
struct InkEntry
{
    sdk::CustomColorDefinition definition;
    ai::UnicodeString name;
    bool process = false;
    bool missing = false; // a reference beyond the document's inks: a hidden copy
};

// The process colour definition of a process ink's name, or null for another name.
const sdk::CustomColorDefinition *processColor(const ai::UnicodeString &name);
// The elements of a bar for the document's inks (process inks first) and the override list
// `colors`. Throws std::runtime_error for a process ink of an unknown name.
std::vector<InkEntry> inkEntries(const std::vector<utils::Ink> &inks,
                                 const ai::UnicodeString &colors);
// The first code point of `name`, upper-cased; empty for an empty name.
ai::UnicodeString shortInk(const ai::UnicodeString &name);

} // namespace ColorBar
