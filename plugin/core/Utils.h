#pragma once

// Small document functions shared by the tools. Main thread only.

#include "plugin/core/SdkIncludes.h"
#include "plugin/core/UnitInfo.h"

#include <set>
#include <vector>

namespace utils {

struct Ink
{
    ai::UnicodeString name;
    bool spot = false; // a spot colorant, else a process colorant
};

// The process inks in component order, then the spot inks sorted by the host's comparison.
std::vector<Ink> getInks(const ai::ColorSpace &colorSpace);
// The inks whose `spot` equals `spot`, in their order.
std::vector<Ink> filterInks(const std::vector<Ink> &inks, bool spot);

// The colour space that the document's visible art needs, leaving out `excluded` and
// everything inside it. Throws Exception when the host cannot tell.
ai::ColorSpace documentColorSpace(const std::set<sdk::ArtHandle> &excluded);

// Selects or deselects the art fully, and everything inside groups and compound paths.
void setSelectedDeep(sdk::ArtHandle art, bool selected);

// The group of each layer of the current document, layer 0 first. The host's answers are not
// checked: a failing count reads as no layer, a layer or group that cannot be read is left out.
std::vector<sdk::ArtHandle> layerGroups();

// The pieces between occurrences of `delimiter` (empty pieces kept, except a last one).
std::vector<ai::UnicodeString> split(const ai::UnicodeString &text,
                                     const ai::UnicodeString &delimiter);
// `text` without the characters of `characters` at either end.
ai::UnicodeString trim(const ai::UnicodeString &text, const ai::UnicodeString &characters);

// Sets the host's context flag for its lifetime and restores the previous value.
class ContextFlagScope
{
public:
    ContextFlagScope();
    ~ContextFlagScope();
    ContextFlagScope(const ContextFlagScope &) = delete;
    ContextFlagScope &operator=(const ContextFlagScope &) = delete;

private:
    bool previous = false;
};

// Restores the current document's modified flag as it was at construction.
class ModifiedFlagKeeper
{
public:
    ModifiedFlagKeeper();
    ~ModifiedFlagKeeper();
    ModifiedFlagKeeper(const ModifiedFlagKeeper &) = delete;
    ModifiedFlagKeeper &operator=(const ModifiedFlagKeeper &) = delete;

private:
    bool modified = false;
};

} // namespace utils
