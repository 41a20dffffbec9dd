// Select By Name and select same font in the stand-in host: the plug-in build loaded into a host
// of its major version with the real document model, suites and text engine, the menu commands,
// and the scripted application sending the dialog's requests over the socket. One plug-in per
// process: each test runs in a process of its own.

#include "PluginHostTest.h"

#include "host/model/Model.h"
#include "host/suites/DocumentModule.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace model = host::model;
using nlohmann::json;

namespace {

// Single bits, as a document's "attributes" field holds them, so they can be combined: locked and
// selected is 0xa.
constexpr int kLocked = 0x2;
constexpr int kHidden = 0x4;
constexpr int kSelected = 0x8;
constexpr int kExpanded = 0x10;

using literals::tree::art;
using literals::tree::group;
using literals::tree::path;

// A run of text: its length and character features.
struct Run
{
    // Counts the paragraph end as well: "Alpha" has five letters and a run of 6, "Two fonts" has
    // nine and runs of 4 and 6, and an empty text still has a run of 1.
    int length;
    const char *font;
    double size = 12;
};

// An area text frame of one paragraph; `justification` 0 left, 2 centred.
json text(const std::string &name, const std::string &content, const std::vector<Run> &runs,
          int justification = 0, int attributes = 0)
{
    // Kept between calls, so every frame gets a place of its own: the first top is 660, and each
    // later one is 40 lower, which leaves 10 between frames 30 high. The 13 frames of the SameFont
    // fixture end at a top of 180.
    static double top = 700;
    top -= 40;
    json chars = json::array();
    for (const Run &run : runs)
        chars.push_back({{"length", run.length}, {"font", run.font}, {"size", run.size}});
    json a = {{"type", 12},
              {"name", name},
              {"closed", true},
              {"segments",
               json::array({{{"p", {0, top}}}, {{"p", {400, top}}}, {{"p", {400, top - 30}}}})},
              {"payload",
               {{"kind", "text-frame"},
                {"data",
                 {{"kind", "area"},
                  {"area", {0, top, 400, top - 30}},
                  {"story",
                   {{"text", content},
                    {"chars", chars},
                    {"paragraphs", json::array({{{"justification", justification}}})}}}}}}}};
    // Written only when a bit is set; otherwise the field is absent and the host's own default
    // holds.
    if (attributes)
        a["attributes"] = attributes;
    return a;
}

// Lock and visibility are fields of the layer itself, not bits in `attributes`, which serves here
// for the expanded flag.
json layer(const std::string &title, json art, bool locked = false, bool visible = true,
           int attributes = 0)
{
    json l = {{"title", title}, {"visible", visible}, {"locked", locked}, {"art", art}};
    if (attributes)
        l["attributes"] = attributes;
    return l;
}

// One element of the names reply. The flags default to false so that an expected row can stop
// early: {"Ring", 1} is a leaf that is neither selected nor expanded.
struct Listed
{
    std::string name;
    int level;
    bool selected = false;
    bool folder = false;
    bool expanded = false;
    // Compares all five fields, so a list matches only when names, levels, flags and order agree.
    bool operator==(const Listed &) const = default;
};

// Found by GoogleTest through the argument's namespace, so a failed comparison prints readable
// rows. Only the flags that are set are named.
void PrintTo(const Listed &e, std::ostream *out)
{
    *out << "{\"" << e.name << "\" " << e.level << (e.selected ? " selected" : "")
         << (e.folder ? " folder" : "") << (e.expanded ? " expanded" : "") << "}";
}

// The first "request" is the script's command, the second the field of the envelope in text
// format.
const std::string getNames = "request request { selectGetNames { } }";

// No indices still gives a request with its case set, "selectSetSelection { }", which is a commit
// of nothing and not a missing request. The order and any repeats in `indices` are passed on as
// given.
std::string setSelection(const std::vector<int> &indices)
{
    std::string text = "request request { selectSetSelection {";
    for (int index : indices)
        text += " indices: " + std::to_string(index);
    return text + " } }";
}

// Success is the reply without an `error` field, so comparing the whole line also proves that no
// error was sent.
const std::string selectionDone = "reply response { selectSetSelection { } }";
const std::string protocolError =
    "reply response { selectSetSelection { error: \"Protocol error, please contact developer\" } }";

class SelectHostTest : public PluginHostTest
{
protected:
    // A document of these layers.
    void open(const json &layers)
    {
        // Takes the surrounding fields from the shared helper and replaces only its layers,
        // because these tests need several layers with locks and visibility of their own.
        json document = documentOf(json::array());
        document["layers"] = layers;
        PluginHostTest::open(document);
    }

    // Runs "Select By Name..." with the application's script; the replies and how it ended.
    std::vector<std::string> selectByName(const std::vector<std::string> &script)
    {
        // The last line of the record tells how the run ended and is added after the replies, so
        // one request gives two lines, such as the reply and "ended close". An empty record has no
        // last line to take.
        const std::vector<std::string> record = invoke("Select By Name...", script);
        std::vector<std::string> lines = replies(record);
        if (!record.empty())
            lines.push_back(record.back());
        return lines;
    }

    // The elements of the names reply (read from its text form: the plug-in in this process
    // has the message classes already).
    std::vector<Listed> listed()
    {
        // Runs the command with the names request alone and no commit, so listing leaves the
        // selection as it is.
        const std::vector<std::string> replies = selectByName({getNames});
        EXPECT_EQ(replies.size(), 2u);
        // Relies on the printed field order and on every flag being printed, false ones included.
        // A name with an escaped quote would not match and its element would be missing from the
        // list, so the tests use plain names.
        static const std::regex element(
            R"re(elements \{ level: (\d+) name: "([^"]*)" selected: (\w+) folder: (\w+) )re"
            R"re(expanded: (\w+) \})re");
        std::vector<Listed> elements;
        // at() throws when there was no reply, which fails the test instead of reading past the
        // end. The iterators below point into this string, so it has to outlive the loop.
        const std::string &reply = replies.at(0);
        for (auto it = std::sregex_iterator(reply.begin(), reply.end(), element);
             it != std::sregex_iterator(); ++it) {
            const std::smatch &m = *it;
            // The reply has the level before the name, Listed the name before the level, hence
            // group 2 ahead of group 1.
            elements.push_back(
                {m[2], std::stoi(m[1]), m[3] == "true", m[4] == "true", m[5] == "true"});
        }
        return elements;
    }

    // Looked up at each call, so it follows whichever document is current. One has to be open, as
    // the pointer is dereferenced unchecked.
    model::Document &document()
    {
        return *host::DocumentModule::installed()->documents().documents().current();
    }

    // The names of the art the host lists as selected.
    std::vector<std::string> selection()
    {
        // This is the host's shortened view: a fully selected group appears once, without its
        // contents. For the Badge group it gives one name where fullySelected() gives three.
        std::vector<std::string> names;
        for (const model::Art *a : document().selectedArt())
            names.push_back(document().name(*a));
        return names;
    }

    // The art whose fully-selected bit is set, by name, in tree order.
    std::vector<std::string> fullySelected(bool textFramesOnly = false)
    {
        std::vector<std::string> names;
        // Art that stands for a layer is passed over, so committing the layer at position 0 yields
        // the names of its contents but not "Art".
        document().forEachArt([&](const model::Art &a) {
            if (!a.layer() && (document().attributes(a) & model::attr::FullySelected) &&
                (!textFramesOnly || a.type() == model::ArtType::TextFrame))
                names.push_back(document().name(a));
        });
        return names;
    }
};

// ---------------------------------------------------------------- the tree

TEST_F(SelectHostTest, ListsTheUnlockedTreeWithLevelsAndFlags)
{
    loadBuild();
    // Only Deep carries the selected bit and only some elements the expanded one, so each flag
    // expected below can be traced to its source.
    open(json::array(
        {layer("Art",
               json::array(
                   {group("Outer",
                          json::array(
                              {group("Inner", json::array({path("Deep", kSelected)})),
                               path("Locked leaf", kLocked),
                               group("Locked group", json::array({path("Under lock")}), kLocked),
                               path("Sibling", kExpanded)}),
                          kExpanded),
                    art(3, "Ring", 0, json::array({path("Ring outer"), path("Ring inner")})),
                    path("Hidden", kHidden)}),
               false, true, kExpanded),
         layer("Locked layer", json::array({path("Behind the lock")}), true),
         layer("Hidden layer", json::array({path("Under cover")}), false, false)}));

    // A lock hides an element together with everything under it, while hidden art and hidden
    // layers stay listed. Inner counts as selected because its only child is; Outer does not, as
    // Sibling is unselected. Ring, a compound path, is a single leaf without its parts. Sibling
    // shows that the expanded flag is reported even for a leaf.
    EXPECT_EQ(listed(), (std::vector<Listed>{{"Art", 0, false, true, true},
                                             {"Outer", 1, false, true, true},
                                             {"Inner", 2, true, true, false},
                                             {"Deep", 3, true},
                                             {"Sibling", 2, false, false, true},
                                             {"Ring", 1},
                                             {"Hidden", 1},
                                             {"Hidden layer", 0, false, true, false},
                                             {"Under cover", 1}}));
    EXPECT_TRUE(alerts().empty());
}

// Every layer locked lists nothing; a commit of no position then only deselects, redraws and
// leaves no undo step.
TEST_F(SelectHostTest, NothingListedLeavesACommitThatOnlyDeselects)
{
    loadBuild();
    // Both layers hold selected art, so the deselection below has something to clear although
    // neither is listed.
    open(json::array({layer("Locked", json::array({path("Kept", kSelected)}), true),
                      layer("Locked too", json::array({path("Chosen", kSelected)}), true)}));
    EXPECT_TRUE(listed().empty());
    // Read after the listing, so that only the commit's own redraw is counted.
    const int redraws = document().redrawCount();
    EXPECT_EQ(selectByName({setSelection({})}),
              (std::vector<std::string>{selectionDone, "ended close"}));
    // The deselection reaches into locked layers too: Kept and Chosen are both cleared.
    EXPECT_TRUE(fullySelected().empty());
    EXPECT_EQ(document().redrawCount(), redraws + 1);
    EXPECT_EQ(history(), "");
}

// A layer count the host cannot give reads as no layer.
TEST_F(SelectHostTest, AFailingLayerCountListsNothing)
{
    loadBuild();
    open(json::array({layer("Art", json::array({path("Shape")}))}));
    // Set once the document is open, so opening it is not affected by the failure.
    run("fail \"AI Layer Suite\" countLayers PARM always");
    // listed() also expects a reply and an ending, so the command has to answer with an empty list
    // and not break off.
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(alerts().empty());
}

// ---------------------------------------------------------------- the selection

class Commit : public SelectHostTest
{
protected:
    // Positions count the listed elements from the top down, a parent before its children. Ring's
    // parts are not listed and take no number, so Loose is 5 and not 7. Loose starts selected to
    // show that a commit drops what was not checked.
    void SetUp() override
    {
        loadBuild();
        open(json::array({layer(
            "Art",
            json::array({group("Badge", json::array({path("Star"), path("Rim")})),
                         art(3, "Ring", 0, json::array({path("Ring outer"), path("Ring inner")})),
                         path("Loose", kSelected)}))}));
        // 0 Art, 1 Badge, 2 Star, 3 Rim, 4 Ring, 5 Loose
    }
};

TEST_F(Commit, SelectsExactlyTheCheckedElementsWithTheirContents)
{
    // The rows run on one document without a reset, so each also proves that the selection of the
    // row before it is gone. The first gives a child ahead of its group: neither that order nor
    // the overlap changes the result, which is in tree order.
    const struct
    {
        const char *title;
        std::vector<int> indices;
        std::vector<std::string> selected;
    } rows[] = {
        {"a group and one of its children", {2, 1}, {"Badge", "Star", "Rim"}},
        {"a compound path selects its parts", {4}, {"Ring", "Ring outer", "Ring inner"}},
        {"leaves in two places", {3, 5}, {"Rim", "Loose"}},
        {"no position", {}, {}},
        {"the layer", {0}, {"Badge", "Star", "Rim", "Ring", "Ring outer", "Ring inner", "Loose"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title);
        // Taken anew for each row, because every commit adds exactly one redraw, even the one
        // without positions.
        const int redraws = document().redrawCount();
        EXPECT_EQ(selectByName({setSelection(row.indices)}),
                  (std::vector<std::string>{selectionDone, "ended close"}));
        EXPECT_EQ(fullySelected(), row.selected);
        EXPECT_EQ(document().redrawCount(), redraws + 1);
        // Compares running totals: each redraw so far has had one sync, with none left over from
        // earlier rows.
        EXPECT_EQ(document().syncCount(), document().redrawCount());
        EXPECT_EQ(history(), ""); // silent: no undo step
    }
    // The group is listed once, as the host lists a fully selected group.
    selectByName({setSelection({1, 2})});
    EXPECT_EQ(selection(), (std::vector<std::string>{"Badge"}));
}

TEST_F(Commit, ARepeatedCommitReplacesTheEarlierResult)
{
    // Index 2 is the answer to the second commit, after the names reply and the first commit's
    // answer. Both commits belong to one run, so they use the same numbering.
    EXPECT_EQ(selectByName({getNames, setSelection({2}), setSelection({3, 5})})[2], selectionDone);
    // Star, chosen by the first commit, is gone: commits do not add up.
    EXPECT_EQ(fullySelected(), (std::vector<std::string>{"Rim", "Loose"}));
}

// A bad position anywhere in the list: the error goes back and nothing is changed, not even
// by the positions before it.
TEST_F(Commit, ABadPositionAnswersTheErrorAndChangesNothing)
{
    // Loose is selected from the start, so this list is not empty and a stray deselection would
    // show.
    const std::vector<std::string> selectedBefore = fullySelected();
    const std::string before = run("dump");
    // The values just outside the valid range of 0 to 5.
    for (int bad : {-1, 6}) {
        SCOPED_TRACE(bad);
        const int redraws = document().redrawCount();
        // The bad value stands between two good ones. If positions were applied as they are read,
        // Rim would be selected before the error was found, so the whole list has to be checked
        // first.
        EXPECT_EQ(selectByName({setSelection({3, bad, 2})}),
                  (std::vector<std::string>{protocolError, "ended close"}));
        EXPECT_EQ(fullySelected(), selectedBefore);
        EXPECT_EQ(run("dump"), before);
        // A refused commit does not redraw either.
        EXPECT_EQ(document().redrawCount(), redraws);
        EXPECT_EQ(history(), "");
    }
    EXPECT_TRUE(alerts().empty());
}

TEST_F(Commit, ACancelChangesNothing)
{
    const std::string before = run("dump");
    // The script ends after the names reply without a commit, which is how a cancelled dialog
    // looks to the plug-in.
    EXPECT_EQ(selectByName({getNames}).back(), "ended close");
    EXPECT_EQ(run("dump"), before);
    EXPECT_EQ(history(), "");
}

// ---------------------------------------------------------------- same font

const char *const kRegular = "DejaVuSans";
const char *const kBold = "DejaVuSans-Bold";
const char *const kMono = "DejaVuSansMono";

// These have to equal the item names in the tool's menu table, as the tests invoke the commands by
// name and compare the menu listing with them.
const char *const kFamily = "Font Family";
const char *const kFamilySize = "Font Family and Size";
const char *const kEverything = "Font Family, Size and Everything";

class SameFont : public SelectHostTest
{
protected:
    void SetUp() override
    {
        // The last major version that has the same font items; with a later one there would be no
        // command to invoke.
        loadBuild(25);
        // Apart from their letters, most frames differ from Plain in one respect: Bold in the
        // face, Larger in the size (12.5), Centred in the justification. Nested, Locked text and
        // Hidden text differ only in where they are.
        open(json::array(
            {layer("Texts",
                   json::array({text("Plain", "Alpha", {{6, kRegular}}),
                                text("Plain too", "Beta gamma", {{11, kRegular}}),
                                text("Bold", "Bold", {{5, kBold}}),
                                text("Mixed", "Two fonts", {{4, kRegular}, {6, kMono}}),
                                text("Mixed reversed", "Two fonts", {{4, kMono}, {6, kRegular}}),
                                text("Mixed other", "Two fonts", {{4, kRegular}, {6, kBold}}),
                                text("Larger", "Larger", {{7, kRegular, 12.5}}),
                                text("Centred", "Centred", {{8, kRegular}}, 2),
                                group("Deep", json::array({group(
                                                  "Deeper", json::array({text("Nested", "Nested",
                                                                              {{7, kRegular}}),
                                                                         path("Beside")}))})),
                                text("Empty", "", {{1, kRegular}}),
                                text("Empty too", "", {{1, kBold}}), path("Shape")})),
             layer("Locked", json::array({text("Locked text", "Locked", {{7, kRegular}})}), true),
             layer("Hidden", json::array({text("Hidden text", "Hidden", {{7, kRegular}})}), false,
                   false)}));
    }

    // Selects the frames named, chooses the command and returns the selected frames.
    std::vector<std::string> sameFont(const char *command, const std::vector<std::string> &frames)
    {
        // The rows of a test share one document, so the previous result has to be cleared before
        // the frames are chosen.
        run("deselect");
        for (const std::string &frame : frames)
            run("select \"" + frame + "\"");
        // Read after choosing the frames, so that the comparison below sees only what the command
        // did. From Bold alone the result equals the choice, and the host has to say "no change".
        const std::vector<std::string> before = fullySelected(true);
        const std::string out = run("invoke \"" + std::string(command) + "\"");
        EXPECT_NE(out.find("invoked"), std::string::npos) << out;
        // The host names a changed selection; "no change" only when it stayed.
        const std::vector<std::string> after = fullySelected(true);
        EXPECT_EQ(out.find(": selection changed, ") != std::string::npos, after != before) << out;
        EXPECT_EQ(out.find(": no change") != std::string::npos, after == before) << out;
        return after;
    }
};

TEST_F(SameFont, SelectsTheFramesOfEqualSignature)
{
    // The frames equal to Plain in all three modes, in tree order.
    const std::vector<std::string> plainEverywhere = {"Plain", "Plain too", "Nested", "Locked text",
                                                      "Hidden text"};
    // Puts the extra names at index 2, behind "Plain too" and ahead of "Nested", where the
    // document has them. With Larger and Centred the list is Plain, Plain too, Larger, Centred,
    // Nested, Locked text, Hidden text.
    auto with = [&](std::vector<std::string> names) {
        std::vector<std::string> all = plainEverywhere;
        all.insert(all.begin() + 2, names.begin(), names.end());
        return all;
    };
    // From Plain the three commands narrow step by step: the family keeps Larger and Centred,
    // adding the size drops Larger, and the last one drops Centred as well.
    const struct
    {
        const char *command;
        std::vector<std::string> chosen;
        std::vector<std::string> selected;
    } rows[] = {
        // Locked, hidden and nested frames are compared like the others.
        {kFamily, {"Plain"}, with({"Larger", "Centred"})},
        {kFamilySize, {"Plain"}, with({"Centred"})},
        {kEverything, {"Plain"}, plainEverywhere},
        {kEverything, {"Nested"}, plainEverywhere},
        // One face of a family is not another.
        {kFamily, {"Bold"}, {"Bold"}},
        // Two fonts match the same two in any order of runs, and nothing else.
        {kFamily, {"Mixed"}, {"Mixed", "Mixed reversed"}},
        {kFamilySize, {"Larger"}, {"Larger"}},
        {kEverything, {"Centred"}, {"Centred"}},
        // Frames without lines have equal (empty) signatures.
        {kFamily, {"Empty"}, {"Empty", "Empty too"}},
        // Each selected frame brings its matches.
        {kFamily, {"Bold", "Mixed other"}, {"Bold", "Mixed other"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.command) + " from " + row.chosen.front());
        EXPECT_EQ(sameFont(row.command, row.chosen), row.selected);
        // Like a commit in the dialog, the command changes the selection without an undo step.
        EXPECT_EQ(history(), "");
    }
    EXPECT_TRUE(alerts().empty());
}

TEST_F(SameFont, ATextEngineFailureLeavesTheSelectionWithOneAlert)
{
    run("select \"Plain\"");
    run("select \"Bold\"");
    // Taken with both frames selected, so a selection that was cleared or half replaced before the
    // failure would show in the comparison.
    const std::string before = run("dump");
    run("fail \"ATE GlyphRun Suite\" getCharFeatures PARM");
    run("invoke \"" + std::string(kEverything) + "\"");
    EXPECT_EQ(run("dump"), before);
    // One alert for the whole command, although two frames were selected.
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_NE(run("tree").find("Plain"), std::string::npos); // the host is alive
}

// ---------------------------------------------------------------- menus

// The host's "Same" menu group as "menus" lists it, empty when the group has no items.
std::string sameMenu(const std::string &menus)
{
    // Collects the lines after the "[Same]" heading until the next heading in brackets. A group
    // that is not there at all gives the same empty string as one without items.
    std::istringstream in(menus);
    std::string line;
    std::string same;
    bool inSame = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            inSame = line == "[Same]";
        else if (inSame)
            same += line + "\n";
    }
    return same;
}

// The parameter is the host's major version.
class Menus : public SelectHostTest, public testing::WithParamInterface<int>
{};

TEST_P(Menus, SameFontItemsOnlyUpToMajor25)
{
    loadBuild(GetParam());
    open(json::array({layer("Texts", json::array({text("Plain", "Alpha", {{6, kRegular}}),
                                                  text("Other", "Beta", {{5, kBold}})}))}));
    const std::string menus = run("menus");
    // Above 25 the separator has to be missing too, not just the items, so the whole group reads
    // as empty. There is nothing to invoke then, and the test ends here.
    if (GetParam() > 25) {
        EXPECT_EQ(sameMenu(menus), "") << menus;
        return;
    }
    // Nothing is selected yet, so the items are listed but disabled.
    EXPECT_EQ(sameMenu(menus), "  ---- Font ----\n"
                               "  Font Family (disabled)\n"
                               "  Font Family and Size (disabled)\n"
                               "  Font Family, Size and Everything (disabled)\n")
        << menus;
    for (const char *command : {kFamily, kFamilySize, kEverything}) {
        // Clears the frame that the previous command left selected; otherwise the item would be
        // enabled and the check for the refusal would fail.
        run("deselect");
        EXPECT_NE(run("invoke \"" + std::string(command) + "\"").find("is disabled"),
                  std::string::npos)
            << command;
        run("select \"Plain\"");
        EXPECT_NE(run("invoke \"" + std::string(command) + "\"").find("invoked"),
                  std::string::npos);
        // Other is set in the bold face, so Plain matches only itself in each of the three modes.
        EXPECT_EQ(fullySelected(true), (std::vector<std::string>{"Plain"}));
    }
}

// 25 and 26 lie on either side of the limit; 22 and 30 check that the rule also holds further away
// from it.
INSTANTIATE_TEST_SUITE_P(InTheHost, Menus, testing::Values(22, 25, 26, 30));

} // namespace
