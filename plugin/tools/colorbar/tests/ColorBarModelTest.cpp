// The colour bar's entry text and ink entries, without a host.
#include "plugin/tools/colorbar/ColorBar.h"
#include "plugin/tools/colorbar/Parameters.h"

#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>

namespace {

using ColorBar::Parameters;

// Reads the literal as UTF-8, which the names with accents and symbols below depend on.
ai::UnicodeString u(const char *text)
{
    return ai::UnicodeString::FromUTF8(text);
}

// The default names are the symbol, an empty override list and an empty ink signature, one line
// each, so a case can spell out the numbers alone.
std::string entry(const std::string &numbers, const std::string &names = "Color Bar\n\n\n")
{
    return numbers + names;
}

// The lines are version, corner, columnsFirst, rows and columns, the two steps, repeats, symbol,
// colors and id. Steps are written with six decimals, so 14.1732 comes back unchanged while a
// finer value would be rounded.
TEST(ColorBarEntry, WritesNineLinesInTheClassicNotation)
{
    Parameters p;
    p.symbol = u("Sÿmbol ✓");
    p.colors = u("{spot1}, Black");
    p.id = u("CyanMagenta");
    p.corner = 3;
    p.columnsFirst = false;
    p.rows = 2;
    p.columns = 5;
    p.hstep = 14.1732;
    p.repeats = 2;
    const std::string text = ColorBar::formatProperties(p);
    EXPECT_EQ(text, "1\n3\n0\n2 5\n14.173200 0.000000\n2\nSÿmbol ✓\n{spot1}, Black\nCyanMagenta\n");
    const Parameters back = ColorBar::parsePropertiesText(text);
    EXPECT_EQ(back.symbol, p.symbol);
    EXPECT_EQ(back.colors, p.colors);
    EXPECT_EQ(back.id, p.id);
    EXPECT_EQ(back.corner, 3);
    EXPECT_FALSE(back.columnsFirst);
    EXPECT_EQ(back.rows, 2);
    EXPECT_EQ(back.columns, 5);
    EXPECT_DOUBLE_EQ(back.hstep, 14.1732);
    EXPECT_EQ(back.repeats, 2);
}

// A global locale writing decimal commas and grouping thousands.
struct CommaNumbers : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: under this locale 12345 would be written "12.345" and 14.1732 with a
    // comma.
    std::string do_grouping() const override { return "\3"; }
};

TEST(ColorBarEntry, IgnoresTheGlobalLocale)
{
    // The locale owns the facet made with new and deletes it with its last copy.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    Parameters p;
    p.hstep = 14.1732;
    p.rows = 12345;
    const std::string text = ColorBar::formatProperties(p);
    const Parameters back = ColorBar::parsePropertiesText(text);
    // Put back before the checks, so that neither their messages nor later tests run under the
    // comma locale.
    std::locale::global(previous);
    EXPECT_EQ(text, "1\n0\n1\n12345 0\n14.173200 0.000000\n1\nColor Bar\n\n\n");
    EXPECT_DOUBLE_EQ(back.hstep, 14.1732);
    EXPECT_EQ(back.rows, 12345);
}

// An unreadable version counts as 0 and is refused like any other that is not 1. The corners 4 and
// -1 lie just outside each end of 0..3.
TEST(ColorBarEntry, RefusesOtherVersionsAndCorners)
{
    struct Case
    {
        std::string text;
        std::string error;
    };
    for (const Case &c : std::vector<Case>{
             {entry("2\n0\n1\n0 0\n0 0\n1\n"), "Unsupported color bar properties version: 2"},
             {entry("x\n"), "Unsupported color bar properties version: 0"},
             {entry("1\n4\n1\n0 0\n0 0\n1\n"), "Invalid color bar corner proprety value: 4"},
             {entry("1\n-1\n1\n0 0\n0 0\n1\n"), "Invalid color bar corner proprety value: -1"},
         }) {
        try {
            ColorBar::parsePropertiesText(c.text);
            // Reached when nothing was thrown.
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(ColorBarEntry, AMalformedNumberIsZeroAndLaterOnesKeepTheirDefaults)
{
    struct Case
    {
        std::string text;
        int corner, columnsFirst, rows, columns;
        double hstep, vstep;
        int repeats;
        bool names;
    };
    // Reading stops at the first bad number. In "3 x" rows is 3, columns becomes 0, and the good
    // lines after it are not used: repeats stays 1, not 5. "yes" gives false although the default
    // is true, and 99999999999 gives 0, not the largest int. The last case is well formed and
    // shows the values the others lose.
    const std::vector<Case> cases = {
        {entry("1\n2\nyes\n3 4\n1 2\n5\n"), 2, 0, 0, 0, 0, 0, 1, false},
        {entry("1\n2\n1\n3 x\n1 2\n5\n"), 2, 1, 3, 0, 0, 0, 1, false},
        {entry("1\n2\n1\n3 4\nnan 2\n5\n"), 2, 1, 3, 4, 0, 0, 1, false},
        {entry("1\n2\n1\n3 4\n1e999 2\n5\n"), 2, 1, 3, 4, 0, 0, 1, false},
        {entry("1\n2\n1\n99999999999 4\n1 2\n5\n"), 2, 1, 0, 0, 0, 0, 1, false},
        {entry("1\n2\n1\n3 4\n1 2\n5\n"), 2, 1, 3, 4, 1, 2, 5, true},
    };
    for (const Case &c : cases) {
        const Parameters p = ColorBar::parsePropertiesText(c.text);
        EXPECT_EQ(p.corner, c.corner) << c.text;
        EXPECT_EQ(p.columnsFirst, c.columnsFirst != 0) << c.text;
        EXPECT_EQ(p.rows, c.rows) << c.text;
        EXPECT_EQ(p.columns, c.columns) << c.text;
        EXPECT_EQ(p.hstep, c.hstep) << c.text;
        EXPECT_EQ(p.vstep, c.vstep) << c.text;
        EXPECT_EQ(p.repeats, c.repeats) << c.text;
        // The symbol ends up empty after a bad number; it does not fall back to "Color Bar".
        EXPECT_EQ(p.symbol.empty(), !c.names) << c.text;
    }
}

// Process inks first, then the spots in the given order, which is the order {spot1}, {spot2} count
// in.
std::vector<utils::Ink> cmykWith(std::vector<const char *> spots)
{
    std::vector<utils::Ink> inks = {
        {u("Cyan"), false}, {u("Magenta"), false}, {u("Yellow"), false}, {u("Black"), false}};
    for (const char *spot : spots)
        inks.push_back({u(spot), true});
    return inks;
}

// Joins the names with "|" and marks process inks "+p" and missing ones "+m".
std::string names(const std::vector<ColorBar::InkEntry> &entries)
{
    std::string out;
    // Appended piece by piece: "text" + a temporary draws a false -Wrestrict from GCC 12 at -O3.
    for (const ColorBar::InkEntry &e : entries) {
        out += out.empty() ? "" : "|";
        out += e.name.toUtf8();
        out += e.process ? "+p" : "";
        out += e.missing ? "+m" : "";
    }
    return out;
}

TEST(ColorBarInks, EntriesFromInksAndOverrides)
{
    struct Case
    {
        std::vector<const char *> spots;
        const char *colors;
        std::string expected;
    };
    // Placeholders count from 1: {Process1} is Cyan, and {spot2} with one spot is kept and marked
    // missing. {spot0} and a number too large to read are taken as plain names, not as missing
    // inks. Case and blanks inside the braces do not matter. A list of nothing but commas gives
    // one entry that carries the message.
    const std::vector<Case> cases = {
        {{"Gold"}, "", "Cyan+p|Magenta+p|Yellow+p|Black+p|Gold"},
        {{"Gold"}, "{spot2}, Magenta", "{spot2}+m|Magenta+p"},
        {{}, "Black, {Process1}", "Black+p|Cyan+p"},
        {{"Gold"}, "{spot0}", "{spot0}"},
        {{"Gold"}, "{spot99999999999}", "{spot99999999999}"},
        {{"Gold", "Silver"}, " { SPOT2 } ,{spot1}", "Silver|Gold"},
        {{}, " , ,, ", "No overriden colors exist"},
        {{}, "Pantone 123, Red", "Pantone 123|Red+p"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(ColorBar::inkEntries(cmykWith(c.spots), u(c.colors))), c.expected)
            << c.colors;
    // A process ink with no known colour definition cannot be painted, so it throws and is not
    // skipped.
    const std::vector<utils::Ink> odd = {{u("Orange"), false}};
    EXPECT_THROW(ColorBar::inkEntries(odd, {}), std::runtime_error);
    // Entry 1 is Magenta, whose own component, the second, is full.
    EXPECT_EQ(ColorBar::inkEntries(cmykWith({}), {})[1].definition.components[1], 1);
}

TEST(ColorBarInks, ShortInkIsTheFirstCodePointUpperCased)
{
    EXPECT_EQ(ColorBar::shortInk(u("gold")).toUtf8(), "G");
    EXPECT_EQ(ColorBar::shortInk(u("école")).toUtf8(), "É");
    // This letter takes two UTF-16 units; cutting after one would leave half a character. It has
    // no upper case form and stays as it is.
    EXPECT_EQ(ColorBar::shortInk(u("𝒜bc")).toUtf8(), "𝒜");
    EXPECT_EQ(ColorBar::shortInk({}).toUtf8(), "");
}

} // namespace
