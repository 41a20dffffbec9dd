/*
 * Turns the document's inks and the user's override list into the ordered entries of a bar.
 * Without a list, each ink gives one entry; with one, the list is split at commas and each item is
 * read first as a numbered reference and otherwise as a name. Process inks get their definition
 * from a fixed table, while spot inks carry an empty definition and are known by name alone.
 */
#include "plugin/tools/colorbar/InkEntries.h"

#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>

namespace ColorBar {

namespace {

sdk::CustomColorDefinition definitionOf(sdk::CustomColorKind kind, std::array<double, 4> c)
{
    sdk::CustomColorDefinition d;
    d.kind = kind;
    for (std::size_t i = 0; i < 4; ++i)
        d.components[i] = c[i];
    d.flags = 0;
    return d;
}

struct ProcessColor
{
    const char *name;
    sdk::CustomColorDefinition definition;
};

// The table is built on the first call and lives until the program ends, so the pointers that
// processColor returns into it stay valid.
const std::array<ProcessColor, 8> &processColors()
{
    static const std::array<ProcessColor, 8> table = {{
        {"Cyan", definitionOf(sdk::kCustomFourColor, {1, 0, 0, 0})},
        {"Magenta", definitionOf(sdk::kCustomFourColor, {0, 1, 0, 0})},
        {"Yellow", definitionOf(sdk::kCustomFourColor, {0, 0, 1, 0})},
        {"Black", definitionOf(sdk::kCustomFourColor, {0, 0, 0, 1})},
        {"Red", definitionOf(sdk::kCustomThreeColor, {1, 0, 0, 0})},
        {"Green", definitionOf(sdk::kCustomThreeColor, {0, 1, 0, 0})},
        {"Blue", definitionOf(sdk::kCustomThreeColor, {0, 0, 1, 0})},
        {"Gray", definitionOf(sdk::kCustomThreeColor, {1, 1, 1, 0})},
    }};
    return table;
}

// For an ink that must be in the table, because the document lists it as process; namedEntry is
// the lenient counterpart for names typed by the user.
InkEntry processEntry(const ai::UnicodeString &name)
{
    const sdk::CustomColorDefinition *definition = processColor(name);
    if (!definition)
        throw std::runtime_error("Unexpected process color name: " + name.toUtf8());
    return {*definition, name, true, false};
}

// A name outside the table is no error here: it becomes an entry that is not marked as process,
// whether or not the document has such an ink.
InkEntry namedEntry(const ai::UnicodeString &name)
{
    if (const sdk::CustomColorDefinition *definition = processColor(name))
        return {*definition, name, true, false};
    return {{}, name, false, false};
}

// A reference "{spotN}" or "{processN}": the word and N, or nothing when the item is a name.
struct Reference
{
    bool spot = false;
    std::size_t number = 0;
};

std::optional<Reference> referenceOf(const ai::UnicodeString &item)
{
    // The shortest reference is "{spot1}", which is 7 characters long.
    if (item.size() < 7 || !item.startsWith(ai::UnicodeString("{")) ||
        !item.endsWith(ai::UnicodeString("}")))
        return std::nullopt;
    // Case and blanks inside the braces do not count: "{ Spot 2 }" becomes "spot 2", which leaves
    // " 2" for the number.
    const ai::UnicodeString inside =
        utils::trim(item.substr(1, item.size() - 2).toLower(), ai::UnicodeString(" \t"));
    Reference reference;
    std::size_t wordLength = 0;
    if (inside.startsWith(ai::UnicodeString("spot"))) {
        reference.spot = true;
        wordLength = 4;
    } else if (inside.startsWith(ai::UnicodeString("process"))) {
        wordLength = 7;
    } else {
        return std::nullopt;
    }
    // The number as a standard conversion reads it: blanks, a sign, digits, anything after.
    const std::string rest = inside.substr(wordLength).toUtf8();
    std::size_t at = rest.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos)
        return std::nullopt;
    // from_chars skips no blanks and takes no plus sign, so both are passed over by hand. It does
    // read a minus sign, and the test for n < 1 then turns such a number away.
    if (rest[at] == '+')
        ++at;
    int n = 0; // as an int: a number too large for one cannot be read
    auto [end, error] = std::from_chars(rest.data() + at, rest.data() + rest.size(), n);
    if (error != std::errc() || end == rest.data() + at || n < 1)
        return std::nullopt; // unreadable, too large or below 1: a name
    reference.number = static_cast<std::size_t>(n);
    return reference;
}

} // namespace

const sdk::CustomColorDefinition *processColor(const ai::UnicodeString &name)
{
    for (const ProcessColor &color : processColors())
        if (name == ai::UnicodeString(color.name))
            return &color.definition;
    return nullptr;
}

std::vector<InkEntry> inkEntries(const std::vector<utils::Ink> &inks,
                                 const ai::UnicodeString &colors)
{
    std::vector<InkEntry> entries;
    if (colors.empty()) {
        for (const utils::Ink &ink : inks)
            entries.push_back(ink.spot ? InkEntry{{}, ink.name, false, false}
                                       : processEntry(ink.name));
        return entries;
    }
    // References count within their own kind: with the inks Cyan, Black and one spot ink,
    // "{spot1}" is the third ink of the document.
    const std::vector<utils::Ink> spots = utils::filterInks(inks, true);
    const std::vector<utils::Ink> processes = utils::filterInks(inks, false);
    for (const ai::UnicodeString &piece : utils::split(colors, ai::UnicodeString(","))) {
        const ai::UnicodeString item = utils::trim(piece, ai::UnicodeString(" \t"));
        if (item.empty())
            continue;
        if (std::optional<Reference> reference = referenceOf(item)) {
            const std::vector<utils::Ink> &list = reference->spot ? spots : processes;
            // Numbers start at 1, so with two spot inks "{spot2}" reads list[1], and "{spot3}"
            // gives a missing entry that keeps the reference's text as its name.
            if (reference->number > list.size()) {
                entries.push_back({{}, item, false, true});
            } else {
                const ai::UnicodeString &name = list[reference->number - 1].name;
                entries.push_back(reference->spot ? InkEntry{{}, name, false, false}
                                                  : processEntry(name));
            }
            continue;
        }
        entries.push_back(namedEntry(item));
    }
    // Reached when the list holds nothing but blanks and commas, such as " , ,". The placeholder
    // keeps the result from being empty, and the document's inks are not used instead.
    if (entries.empty())
        entries.push_back({{}, ai::UnicodeString("No overriden colors exist"), false, false});
    return entries;
}

ai::UnicodeString shortInk(const ai::UnicodeString &name)
{
    if (name.empty())
        return {};
    const char16_t first = name[0];
    // A character beyond the 16-bit range takes two units, a high and a low surrogate; cutting
    // after the first would leave half a character.
    const bool pair = first >= 0xD800 && first <= 0xDBFF && name.size() > 1 && name[1] >= 0xDC00 &&
                      name[1] <= 0xDFFF;
    return name.substr(0, pair ? 2 : 1).toUpper();
}

} // namespace ColorBar
