/*
 * Builds the table of variables and turns a format into text by replacing its references with the
 * values that the table's getters supply. init must run before expandFormat: with an empty table
 * each reference counts as unknown and stays in the text as written. A computed value is kept in
 * its row and shared by later expansions until clearValues empties it. The destructor settles the
 * run from its commit state and the half-updated flag.
 */
#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"

#include "plugin/tools/dynamic-texts/ValueTexts.h"

#include <algorithm>
#include <array>

// The variables: their table and the expansion of a format.

namespace DynamicTexts {

namespace {

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

} // namespace

ai::UnicodeString joinItems(const std::vector<ai::UnicodeString> &items,
                            const ai::UnicodeString &delimiter)
{
    ai::UnicodeString joined;
    for (const ai::UnicodeString &item : items) {
        // Tests the text so far, not the position in the list, so empty items at the start add no
        // delimiter while later ones do: "", "A", "", "B" with ", " give "A, , B".
        if (!joined.empty())
            joined += delimiter;
        joined += item;
    }
    return joined;
}

DynamicTextsImpl::DynamicTextsImpl()
    : end("Undo Dynamic Texts Setup", "Redo Dynamic Texts Setup")
{
    // Resolved once here, before any method can read or write a frame's dictionary with it.
    host().dictionary->keyFromName(kFormatKeyName, &formatKey);
}

DynamicTextsImpl::~DynamicTextsImpl()
{
    // Being committed is not enough: if updateTexts threw after the commit, textsHalfUpdated is
    // still true and the run ends as not committed.
    end.end(end.isCommitted() && !textsHalfUpdated);
}

void DynamicTextsImpl::init()
{
    collectFrames();

    using I = DynamicTextsImpl;
    struct Row
    {
        ai::UnicodeString (I::*getter)() const;
        const char *name;
        const char *group;
        const char *description;
    };
    // The size must match the rows. A larger number would leave zeroed rows at the end, whose null
    // names would reach text() below; a smaller one does not compile.
    static constexpr std::array<Row, 29> rows = {{
        {&I::getterTime, "time", "System", "Current time"},
        {&I::getterShortTime, "stime", "System", "Current time (short format)"},
        {&I::getterDate, "date", "System", "Current date"},
        {&I::getterShortDate, "sdate", "System", "Current date (short format)"},
        {&I::getterUserName, "username", "System", "Current user name"},
        {&I::getterUserOrganization, "userorg", "System", "Current user organization"},
        {&I::getterOs, "os", "System", "Operating system"},
        {&I::getterOsVersion, "osver", "System", "Operating system version"},
        {&I::getterAiVersion, "aiver", "System", "Illustrator version"},
        {&I::getterPath, "path", "File", "Project file path, name and extension"},
        {&I::getterDir, "dir", "File", "Project file directory"},
        {&I::getterFileName, "filename", "File", "Project file name and extension"},
        {&I::getterBaseName, "basename", "File", "Project file name without extension"},
        {&I::getterExt, "ext", "File", "Project file extension"},
        {&I::getterFontsComma, "fonts-comma", "Document", "Document fonts, comma-separated"},
        {&I::getterFontsNewLine, "fonts-lines", "Document", "Document fonts, one per line"},
        {&I::getterLayersComma, "layers-comma", "Document", "Document layers, comma-separated"},
        {&I::getterLayersNewLine, "layers-lines", "Document", "Document layers, one per line"},
        {&I::getterColorModel, "color-model", "Document", "Document color model"},
        {&I::getterColorProfile, "color-profile", "Document", "Document color profile"},
        {&I::getterColorsCount, "colors-count", "Document", "Number of the document colors"},
        {&I::getterColorsComma, "colors-comma", "Document",
         "All the document colors, comma-separated"},
        {&I::getterColorsNewLine, "colors-lines", "Document",
         "All the document colors, one per line"},
        {&I::getterSpotColorsCount, "spot-colors-count", "Document",
         "Number of the document spot colors"},
        {&I::getterSpotColorsComma, "spot-colors-comma", "Document",
         "Document spot colors, comma-separated"},
        {&I::getterSpotColorsNewLine, "spot-colors-lines", "Document",
         "Document spot colors, one per line"},
        {&I::getterProcessColorsCount, "process-colors-count", "Document",
         "Number of the document process colors"},
        {&I::getterProcessColorsComma, "process-colors-comma", "Document",
         "Document process colors, comma-separated"},
        {&I::getterProcessColorsNewLine, "process-colors-lines", "Document",
         "Document process colors, one per line"},
    }};
    // A repeated init rebuilds the table instead of doubling it. The new rows start with an empty
    // value, which expandFormat takes as not computed yet.
    variables.clear();
    for (const Row &row : rows)
        variables.push_back(
            {row.getter, text(row.name), text(row.group), text(row.description), {}});
}

// For "At {date} {x}!" the first braces are at 3 and 8, so the name is "date"; "At " and the value
// are written and the position becomes 9. The next braces are at 10 and 12, and "x" is not in the
// table, so the 4 characters " {x}" are copied as they are. The rest from 13, "!", follows after
// the loop.
ai::UnicodeString DynamicTextsImpl::expandFormat(const ai::UnicodeString &format)
{
    // The scan goes on right after each inserted value, so the text written so far is never read
    // again: the result is built piece by piece in one pass over the format.
    ai::UnicodeString result;
    ai::UnicodeString::size_type position = 0;
    while (true) {
        const auto open = format.find(u'{', position);
        if (open == ai::UnicodeString::npos)
            break;
        // The first closing brace ends the reference, even if another opening brace comes before
        // it: "{a{date}" asks for the name "a{date" and stays as written. Without a closing brace
        // the loop ends and the remainder, brace included, is copied below.
        const auto close = format.find(u'}', open + 1);
        if (close == ai::UnicodeString::npos)
            break;
        const ai::UnicodeString name = format.substr(open + 1, close - open - 1);
        // The comparison ignores case, so "{DATE}" finds the row "date".
        const auto row = std::find_if(variables.begin(), variables.end(), [&](const Variable &v) {
            return v.name.caseCompare(name) == 0;
        });
        if (row == variables.end()) {
            result += format.substr(position, close + 1 - position);
        } else {
            // Computed at the first reference and then reused, so all the frames of one update
            // show the same time. A getter that returns an empty text, as getterDir can, is called
            // again at the next reference.
            if (row->value.empty())
                row->value = (this->*(row->getter))();
            result += format.substr(position, open - position);
            result += row->value;
        }
        position = close + 1;
    }
    result += format.substr(position);
    return result;
}

// The rows themselves stay, so expandFormat can be used right afterwards without another init.
void DynamicTextsImpl::clearValues()
{
    for (Variable &variable : variables)
        variable.value.clear();
}

} // namespace DynamicTexts
