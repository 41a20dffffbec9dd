// Color Bar in the stand-in host: the plug-in build loaded, the menu commands invoked, the
// scripted application sending the dialog's requests. One plug-in per process.
#include "PluginHostTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The reply lists the symbols, the ruler unit and the bar's present parameters, so a test can also
// send it after a refused request to see that nothing was written.
const std::string information = "request request { colorBarInformation {} }";

// Rows and both steps stay 0, so in these requests only the column limit can wrap the sequence.
// The texts pass through json's dump, which quotes and escapes them: a line break in `colors`
// travels as an escape inside the quotes and does not split the request.
std::string setParameters(int corner, int columns, int repeats = 1, const std::string &colors = "",
                          bool columnsFirst = true, const std::string &symbol = "Color Bar")
{
    return "request request { colorBarSetParameters { parameters { symbol: " + json(symbol).dump() +
           " corner: " + std::to_string(corner) +
           " columnsFirst: " + (columnsFirst ? "true" : "false") +
           " rows: 0 columns: " + std::to_string(columns) +
           " hstep: 0 vstep: 0 repeats: " + std::to_string(repeats) +
           " colors: " + json(colors).dump() + " } } }";
}

// Ends the dialog's run: true asks to keep the bar as one undo step, false to take everything
// back.
std::string done(bool commit)
{
    return std::string("request request { colorBarDone { commit: ") + (commit ? "true" : "false") +
           " } }";
}

using literals::goldDocument;

// y grows upwards, so top is the larger y.
struct Box
{
    double left, top, right, bottom;
};

Box boundsOf(const json &art)
{
    // Starts inside out, so the first point met replaces all four sides. Art without any segments
    // keeps these extreme values.
    Box b{1e300, -1e300, -1e300, 1e300};
    // A std::function because the walk calls itself by name. The sides come from the points under
    // "p"; no curve is evaluated.
    std::function<void(const json &)> walk = [&](const json &a) {
        for (const json &s : a.value("segments", json::array())) {
            const double x = s.at("p").at(0), y = s.at("p").at(1);
            b = {std::min(b.left, x), std::max(b.top, y), std::max(b.right, x),
                 std::min(b.bottom, y)};
        }
        // A copy may be a group whose points lie in its children, at any depth.
        for (const json &c : a.value("children", json::array()))
            walk(c);
    };
    walk(art);
    return b;
}

// Loads the plug-in before each test; the test then opens its own document, as a command needs
// one.
class ColorBarHostTest : public PluginHostTest
{
protected:
    void SetUp() override { loadBuild(); }

    // The first bar group of the first layer.
    json bar()
    {
        // Kept in a variable because the loop walks a reference into it; looping straight over
        // dump() would leave that reference dangling.
        const json document = dump();
        for (const json &art : document.at("layers").at(0).at("art"))
            if (art.contains("dictionary") &&
                art.at("dictionary").contains("com.tessel.quillset.colorbar"))
                return art;
        // A null value, which callers test with is_null() before reading the group.
        return {};
    }
};

// The group and its symbol are made before the dialog's first request is answered, which is why
// the information reply already lists "Color Bar". Cancelling therefore has to undo real changes,
// and comparing whole dumps also catches a symbol left behind.
TEST_F(ColorBarHostTest, CreateThenCancelLeavesTheDocumentAsItWas)
{
    open(goldDocument());
    const json before = dump();
    const auto record = invoke("Create Simple Color Bar", {information, done(false)});
    ASSERT_EQ(replies(record).size(), 2u) << printed();
    EXPECT_NE(replies(record)[0].find("symbols: \"Color Bar\""), std::string::npos)
        << replies(record)[0];
    EXPECT_EQ(dump(), before);
    // The cancelled command must not leave a named step either, even one that changes nothing.
    EXPECT_EQ(history().find("Color Bar"), std::string::npos);
}

// With the first layer locked the bar goes on a layer made for it. The request in between rebuilds
// the bar there, and the cancel must still remove the layer along with the group.
TEST_F(ColorBarHostTest, CreateOnALockedLayerThenCancelTakesTheNewLayerBack)
{
    json doc = goldDocument();
    doc["layers"][0]["locked"] = true;
    open(doc);
    const json before = dump();
    invoke("Create 40/80/100 Color Bar", {information, setParameters(0, 0), done(false)});
    EXPECT_EQ(dump(), before);
}

// The whole command, creation and dialog changes together, must be one step: a single undo has to
// bring back the exact document from before.
TEST_F(ColorBarHostTest, CommitMakesOneStepWhoseUndoRemovesTheBar)
{
    open(goldDocument());
    const json before = dump();
    // The symbol name is given here because the helper's default, "Color Bar", would switch the
    // new bar to the simple bar's symbol.
    const auto record =
        invoke("Create 40/80/100 Color Bar",
               {information, setParameters(0, 0, 1, "", true, "Color Bar 40/80/100"), done(true)});
    EXPECT_EQ(replies(record).at(1), "reply response { colorBarSetParameters { } }");
    const json made = bar();
    ASSERT_FALSE(made.is_null()) << dump().dump(1) << printed();
    // The group has the same name for both kinds of bar; only the symbol tells them apart.
    EXPECT_EQ(made.value("name", ""), "Color Bar");
    EXPECT_NE(history().find("Undo Create New Color Bar"), std::string::npos) << history();
    EXPECT_NE(run("symbols").find("\"Color Bar 40/80/100\""), std::string::npos);
    run("undo");
    EXPECT_EQ(dump(), before);
}

// Five inks with a limit of three columns fill one row of three and one of two. The rows start at
// the chosen corner and grow away from it, so the wrap direction differs between top and bottom
// corners.
TEST_F(ColorBarHostTest, LayoutWrapsAfterThreeColumnsFromEachCorner)
{
    // The artboard is 0..612 x 0..792; an element is 14.1732 square.
    const double e = 14.1732;
    struct Case
    {
        int corner;
        std::vector<std::pair<double, double>> origins; // left, bottom of each copy
    };
    // Origins are lower left points, so a right or top corner first steps back by one element. For
    // corner 1 the first row sits at 792 - 14.1732 = 777.8268 and the second at 763.6536; for
    // corner 2 the first copy starts at x = 612 - 14.1732 = 597.8268 and the next at 583.6536.
    const std::vector<Case> cases = {
        {0, {{0, 0}, {e, 0}, {2 * e, 0}, {0, e}, {e, e}}},
        {1, {{0, 792 - e}, {e, 792 - e}, {2 * e, 792 - e}, {0, 792 - 2 * e}, {e, 792 - 2 * e}}},
        {2, {{612 - e, 0}, {612 - 2 * e, 0}, {612 - 3 * e, 0}, {612 - e, e}, {612 - 2 * e, e}}},
        {3,
         {{612 - e, 792 - e},
          {612 - 2 * e, 792 - e},
          {612 - 3 * e, 792 - e},
          {612 - e, 792 - 2 * e},
          {612 - 2 * e, 792 - 2 * e}}},
    };
    open(goldDocument());
    std::string script;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.corner);
        invoke("Create Simple Color Bar", {setParameters(c.corner, 3), done(true)});
        json group = bar();
        ASSERT_FALSE(group.is_null());
        const json &children = group.at("children");
        // The clipping rectangle on top, then the copies, then the hidden symbol group.
        ASSERT_EQ(children.size(), 7u);
        EXPECT_TRUE(children.at(0).value("clippingPath", false));
        EXPECT_EQ(children.at(6).value("name", ""), "A group to hide the color bar symbol copy");
        // The four process inks come first, then the document's spot colour; the fourth and fifth
        // are the ones that wrap.
        const std::vector<std::string> inks = {"Cyan", "Magenta", "Yellow", "Black", "Gold"};
        for (std::size_t i = 0; i < inks.size(); ++i) {
            // Shifted by one to step over the clipping rectangle.
            const json &copy = children.at(i + 1);
            EXPECT_EQ(copy.value("name", ""), inks[i]);
            const Box b = boundsOf(copy);
            EXPECT_NEAR(b.left, c.origins[i].first, 1e-6) << inks[i];
            EXPECT_NEAR(b.bottom, c.origins[i].second, 1e-6) << inks[i];
        }
        // A forced rebuild of the unchanged bar keeps every copy where it was.
        const json first = group;
        // The parameters command is enabled for a selected bar, so the bar is selected first.
        run("select Color Bar");
        invoke("Color Bar Parameters...", {setParameters(c.corner, 3), done(true)});
        // Child 5 is the Gold copy, the last one placed. It is compared exactly and not within a
        // tolerance, so a small drift at each rebuild would show.
        EXPECT_EQ(boundsOf(bar().at("children").at(5)).left,
                  boundsOf(first.at("children").at(5)).left);
        // One undo for the parameters command and one for the creation. The next corner must start
        // without a bar, since bar() returns the first one it finds.
        run("undo");
        run("undo");
    }
}

// A request that fails with the bar half written leaves nothing a commit can keep, which the
// commit says; a later request applied whole is kept.
TEST_F(ColorBarHostTest, AFailedRequestMakesTheCommitKeepNothing)
{
    open(goldDocument());
    const json before = dump();
    // Corner 7 is refused when the entry's text is read back, so the entry has been written by
    // then. Values beyond the dialog's ranges are refused earlier, before any writing, and do not
    // spoil a later commit.
    auto record = invoke("Create Simple Color Bar", {setParameters(7, 0), done(true)});
    ASSERT_EQ(replies(record).size(), 2u);
    EXPECT_NE(replies(record)[0].find("Invalid color bar corner proprety value: 7"),
              std::string::npos)
        << replies(record)[0];
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(alerts(), std::vector<std::string>{"The color bar changes were not kept because an "
                                                 "earlier step failed."});

    // The second request writes a full set of parameters over the failed one, which makes the bar
    // whole again and lets the commit keep it.
    record =
        invoke("Create Simple Color Bar", {setParameters(7, 0), setParameters(0, 0), done(true)});
    ASSERT_EQ(replies(record).size(), 3u);
    EXPECT_EQ(replies(record)[1], "reply response { colorBarSetParameters { } }");
    EXPECT_FALSE(bar().is_null());
    // The list still holds the alert of the first run; the second commit adds none.
    EXPECT_EQ(alerts().size(), 1u);
}

// The entry keeps one name per line. "Gold\nBlack" would push the ink signature down a line, and
// "Black" would be read in its place.
TEST_F(ColorBarHostTest, RefusesLineBreaksAndStepsThatAreNoNumbers)
{
    open(goldDocument());
    // Written out by hand because the helper sends 0 for both steps.
    const std::string nan = "request request { colorBarSetParameters { parameters { symbol: "
                            "\"Color Bar\" corner: 0 columnsFirst: true rows: 0 columns: 0 hstep: "
                            "nan vstep: 0 repeats: 1 colors: \"\" } } }";
    const auto record = invoke("Create Simple Color Bar", {setParameters(0, 0, 1, "Gold\nBlack"),
                                                           nan, information, done(false)});
    ASSERT_EQ(replies(record).size(), 4u);
    EXPECT_NE(replies(record)[0].find("line breaks"), std::string::npos);
    EXPECT_NE(replies(record)[1].find("finite numbers"), std::string::npos);
    // The third reply answers the information request: the list is still empty after both
    // refusals.
    EXPECT_NE(replies(record)[2].find("colors: \"\""), std::string::npos) << "nothing written";
}

TEST_F(ColorBarHostTest, RefusesParametersBeyondTheDialogsRangesAndGoesOn)
{
    // Each request is answered with an error, writes nothing, and the run goes on: a valid
    // request and the commit that follow keep a bar of one Gold copy.
    auto request = [](const std::string &fields) {
        return "request request { colorBarSetParameters { parameters { " + fields + " } } }";
    };
    // The fields shared by the hand-written requests; symbol, columnsFirst, rows, columns and
    // repeats are left for the case to add.
    const std::string valid = "corner: 0 hstep: 0 vstep: 0 colors: \"Gold\" ";
    struct Case
    {
        std::string request;
        // The words that follow "The " at the start of the error.
        std::string error;
    };
    // 10001 is one more than the dialog's largest number of repeats, 10000. 2147483647 still fits
    // an int, so the range check has to refuse it and not the reading of the number. The last case
    // sends a step that is infinite, not merely large.
    const std::vector<Case> cases = {
        {setParameters(0, 0, 10001, "Gold"), "repeats"},
        {setParameters(0, 0, 2147483647, "Gold"), "repeats"},
        {setParameters(0, 10001, 1, "Gold"), "rows and columns limits"},
        {request(valid + "symbol: \"Color Bar\" columnsFirst: false rows: 10001 columns: 0 "
                         "repeats: 1"),
         "rows and columns limits"},
        {setParameters(0, 0, 1, "Gold", true, std::string(1025, 'n')), "symbol name"},
        {request("symbol: \"Color Bar\" corner: 0 columnsFirst: true rows: 0 columns: 0 "
                 "hstep: 0 vstep: -inf repeats: 1 colors: \"Gold\""),
         "steps"},
    };
    open(goldDocument());
    for (const Case &c : cases) {
        // Cut short because one request carries a symbol name of 1025 letters.
        SCOPED_TRACE(c.request.substr(0, 160));
        const auto record =
            invoke("Create Simple Color Bar",
                   {c.request, information, setParameters(0, 0, 1, "Gold"), done(true)});
        ASSERT_EQ(replies(record).size(), 4u) << printed();
        EXPECT_NE(replies(record)[0].find("error: \"The " + c.error), std::string::npos)
            << replies(record)[0].substr(0, 160);
        // These are the defaults of a new bar, so no field of the refused request got through, not
        // even the valid "Gold".
        EXPECT_NE(replies(record)[1].find("rows: 0 columns: 0 hstep: 0 vstep: 0 repeats: 1 "
                                          "colors: \"\""),
                  std::string::npos)
            << "nothing written: " << replies(record)[1];
        EXPECT_EQ(replies(record)[2], "reply response { colorBarSetParameters { } }");
        const json made = bar();
        ASSERT_FALSE(made.is_null());
        // The clipping rectangle, the Gold copy and the hidden symbol group.
        ASSERT_EQ(made.at("children").size(), 3u);
        EXPECT_EQ(made.at("children").at(1).value("name", ""), "Gold");
        // Removes the kept bar so that bar() finds the next case's own.
        run("undo");
    }
}

// Zero and negative repeats are accepted, unlike those above the upper limit. The command still
// keeps a group with its entry, so the bar can be given copies later.
TEST_F(ColorBarHostTest, RepeatsBelowOneDrawNothing)
{
    open(goldDocument());
    for (int repeats : {0, -7}) {
        SCOPED_TRACE(repeats);
        const auto record =
            invoke("Create Simple Color Bar", {setParameters(0, 0, repeats, "Gold"), done(true)});
        EXPECT_EQ(replies(record).at(0), "reply response { colorBarSetParameters { } }");
        const json made = bar();
        ASSERT_FALSE(made.is_null());
        // Only the hidden symbol group: no copy, nothing to clip.
        ASSERT_EQ(made.at("children").size(), 1u);
        EXPECT_EQ(made.at("children").at(0).value("name", ""),
                  "A group to hide the color bar symbol copy");
        run("undo");
    }
}

// Two ways to add no step: without bars there is nothing to name, and with bars the update runs
// silently. The command opens no dialog, so it is run without scripted requests.
TEST_F(ColorBarHostTest, UpdateAllWithoutBarsNamesNothingAndWithBarsIsSilent)
{
    open(goldDocument());
    const std::string historyBefore = history();
    run("invoke Update All Color Bars");
    EXPECT_EQ(history(), historyBefore);
    invoke("Create Simple Color Bar", {setParameters(0, 0), done(true)});
    const std::string afterCreate = history();
    run("invoke Update All Color Bars");
    // The command turns silent mode on before naming its step: the host keeps no step of it.
    EXPECT_EQ(history(), afterCreate);
    EXPECT_TRUE(alerts().empty());
}

// A damaged bar is rebuilt without an undo step: the host names that change all the same. With
// no bar the command changes nothing.
TEST_F(ColorBarHostTest, UpdateAllNamesTheRebuildOfADamagedBar)
{
    open(goldDocument());
    EXPECT_EQ(run("invoke Update All Color Bars"),
              "invoked \"Update All Color Bars\": no change\n");
    invoke("Create Simple Color Bar", {setParameters(0, 0), done(true)});
    const json whole = bar();
    json damaged = dump();
    // Takes the last child off the bar, which is the hidden symbol group. The copies stay, so the
    // bar looks complete while the art it needs is gone.
    for (json &art : damaged.at("layers").at(0).at("art"))
        if (art.contains("dictionary"))
            art.at("children").erase(art.at("children").size() - 1);
    // The damage exists in the dumped text alone until the document is opened again from it.
    run("close");
    open(damaged);
    EXPECT_EQ(run("invoke Update All Color Bars"),
              "invoked \"Update All Color Bars\": document changed, no undo step\n");
    // The same number of children means the hidden group was made again and no copy was doubled.
    EXPECT_EQ(bar().at("children").size(), whole.at("children").size());
}

TEST_F(ColorBarHostTest, MenuStatesFollowTheSelection)
{
    // The " <" after the name keeps a label from matching the start of a longer one. "missing" is
    // kept apart from "disabled", so a renamed or absent item fails the test and does not pass as
    // a disabled one.
    auto state = [&](const std::string &item) {
        const std::string menus = run("menus");
        const auto at = menus.find(item + " <");
        if (at == std::string::npos)
            return std::string("missing");
        const auto end = menus.find('\n', at);
        return menus.substr(at, end - at).find("(enabled)") != std::string::npos
                   ? std::string("enabled")
                   : std::string("disabled");
    };
    // Without a document both commands are off. With one open, the two exclude each other in this
    // test: creating is possible until the bar is selected, editing once the whole bar is.
    EXPECT_EQ(state("Color Bar Parameters..."), "disabled");
    EXPECT_EQ(state("Create Simple Color Bar"), "disabled");
    open(goldDocument());
    EXPECT_EQ(state("Color Bar Parameters..."), "disabled");
    EXPECT_EQ(state("Create 40/80/100 Color Bar"), "enabled");
    invoke("Create Simple Color Bar", {setParameters(0, 0), done(true)});
    run("select Color Bar");
    EXPECT_EQ(state("Color Bar Parameters..."), "enabled");
    EXPECT_EQ(state("Create Simple Color Bar"), "disabled");
    // Deselecting a single copy leaves the group partly selected, which is not enough for editing.
    run("deselect Cyan");
    EXPECT_EQ(state("Color Bar Parameters..."), "disabled") << "a partly selected bar";
}

} // namespace

namespace {

// Adds a run that opens the dialog, asks for its information and cancels, for tests that look at
// the reply alone.
class ColorBarRequestTest : public ColorBarHostTest
{
protected:
    // The information reply of a dialog opened by "Create Simple Color Bar" and cancelled.
    std::string informationWith(int rulerUnits)
    {
        // The symbols are stored as "zeta", "Alpha", the reverse of the sorted order, so a reply
        // in stored order would be noticed.
        json doc = goldDocument();
        doc["rulerUnits"] = rulerUnits;
        doc["symbols"] = json::array({{{"name", "zeta"}, {"definition", {{"type", 1}}}},
                                      {{"name", "Alpha"}, {"definition", {{"type", 1}}}}});
        open(doc);
        const auto record = invoke("Create Simple Color Bar", {information, done(false)});
        // With no reply the text is empty and the caller's check fails with a message; front() on
        // an empty list would be undefined.
        return replies(record).empty() ? std::string() : replies(record).front();
    }
};

// "Color Bar" is listed although the document has only the other two, because the command adds it
// before the dialog asks. The multiplier turns points into the unit: 2.54 / 72 = 0.03527..., and
// the expected text stops early so that rounding of the last digits does not matter.
TEST_F(ColorBarRequestTest, InformationListsSymbolsSortedWithTheRulerUnit)
{
    const std::string reply = informationWith(2);
    EXPECT_NE(reply.find("symbols: \"Alpha\" symbols: \"Color Bar\" symbols: \"zeta\""),
              std::string::npos)
        << reply;
    EXPECT_NE(reply.find("unitName: \"cm\" unitMultiplier: 0.035277"), std::string::npos) << reply;
}

TEST_F(ColorBarRequestTest, UnitZeroIsPoints)
{
    const std::string reply = informationWith(0);
    EXPECT_NE(reply.find("unitName: \"pt\" unitMultiplier: 1"), std::string::npos) << reply;
}

// Unit 2 gives centimetres when it can be read, so "pt" here shows the fallback. The failed read
// does not make the request fail.
TEST_F(ColorBarRequestTest, AFailedUnitReadIsPoints)
{
    host().failures().inject("AI Document Suite", "getRulerUnits", sdk::kCantHappenError, 100);
    const std::string reply = informationWith(2);
    EXPECT_NE(reply.find("unitName: \"pt\" unitMultiplier: 1"), std::string::npos) << reply;
}

// The cases are a response where a request is due, the closing request of another dialog, a corner
// out of range, and bytes that are no message. A commit follows each of them, and "commit: true"
// inside the foreign request must not count as this dialog's own.
TEST_F(ColorBarRequestTest, MalformedRequestsKeepNothing)
{
    // Each is answered with an error or ends the run; the commit that follows keeps nothing.
    const std::vector<std::string> requests = {
        "request response { colorBarDone { } }",
        "request request { mergeDone { commit: true } }",
        setParameters(99, 0, -5),
        "raw \x01\x02garbage",
    };
    open(goldDocument());
    const json before = dump();
    for (const std::string &request : requests) {
        SCOPED_TRACE(request);
        invoke("Create Simple Color Bar", {request, done(true)});
        EXPECT_EQ(dump(), before);
    }
}

} // namespace

namespace {

// The bar's inks have not changed, yet the command places its copies again and so reaches the
// failing transform. The rollback must restore the bar that stood before, not remove it.
TEST_F(ColorBarHostTest, AFailingHostCallRollsTheCommandBackAndAsksForAReport)
{
    open(goldDocument());
    invoke("Create Simple Color Bar", {setParameters(0, 0), done(true)});
    const json before = dump();
    host().failures().inject("AI Transform Art Suite", "transformArt", sdk::kCantHappenError);
    run("invoke Update All Color Bars");
    EXPECT_EQ(dump(), before);
    const auto shown = alerts();
    // Stops the test here, because back() on an empty list would be undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("Unable to transform art"), std::string::npos) << shown.back();
    EXPECT_NE(shown.back().find("Please report this to developers at "), std::string::npos)
        << shown.back();
}

} // namespace
