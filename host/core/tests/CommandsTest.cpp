/*
 * Runs the host's text commands and the helpers behind them: splitting a line into arguments,
 * turning error codes into text and back, and wording the reason a menu item is disabled. Command
 * tests build a host through the fixture, pass lines to run() or a whole stream to runScript(),
 * and compare what lands in a string stream. Bad input is part of what is checked, because a
 * failing command has to come out as an error line while the host carries on with the next one.
 */
#include "host/core/tests/HostFixture.h"

#include "host/core/ErrorText.h"

#include <fstream>

namespace {

TEST(CommandSplitTest, QuotesKeepSpacesAndEscapes)
{
    using host::Commands;
    // The quotes group the words between them and are then dropped, so this line gives five
    // arguments, not seven.
    EXPECT_EQ(Commands::split(R"(fail "AI Art Suite" newArt NESS 2)"),
              (std::vector<std::string>{"fail", "AI Art Suite", "newArt", "NESS", "2"}));
    // Inside quotes a backslash escapes a quote, and an empty pair still counts as an argument. In
    // the unquoted x\y the backslash is an ordinary character and stays.
    EXPECT_EQ(Commands::split(R"(echo "say \"hi\"" "" x\y)"),
              (std::vector<std::string>{"echo", "say \"hi\"", "", "x\\y"}));
    EXPECT_TRUE(Commands::split("   ").empty());
    EXPECT_THROW(Commands::split("echo \"open"), host::CommandError);
}

TEST(ErrorTextTest, CodesAsTextAndBack)
{
    EXPECT_EQ(host::codeText(0), "0");
    EXPECT_EQ(host::codeText(sdk::kNoEditableLayerError), "'NESS'");
    // A code that does not read as four characters is printed as a plain signed number.
    EXPECT_EQ(host::codeText(-5), "-5");
    EXPECT_EQ(host::parseCode("NESS"), sdk::kNoEditableLayerError);
    EXPECT_EQ(host::parseCode("'!MEM'"), sdk::kOutOfMemoryError);
    EXPECT_EQ(host::parseCode("DBAI"), sdk::kNothingToRasterizeError);
    EXPECT_EQ(host::parseCode("0x49414244"), sdk::kNothingToRasterizeError);
    EXPECT_EQ(host::parseCode("-1"), -1);
    // Text that is no code gives no value at all, which keeps it distinct from the valid code 0.
    EXPECT_EQ(host::parseCode("toolong"), std::nullopt);
    EXPECT_EQ(host::parseCode(""), std::nullopt);
}

// A script through every core command, bad ones included, against the golden output.
TEST_F(HostFixture, ScriptOutputMatchesGolden)
{
    host::Host &h = startedHost();
    h.applicationStarted();
    std::ifstream script(QUILLSET_TEST_DATA "/core-script.txt");
    ASSERT_TRUE(script) << "missing script";
    std::ostringstream out;
    // The script has to end by quitting; running off its end would give another outcome and fail
    // here.
    EXPECT_EQ(h.commands().runScript(h, script, out, true), host::Commands::Outcome::Quit);
    // With this variable set, the run replaces the golden file before it is read back, so the
    // comparison below then passes by construction. The temporary stream closes at the end of the
    // statement, so the file is complete when it is reopened.
    if (std::getenv("QUILLSET_WRITE_GOLDEN"))
        std::ofstream(QUILLSET_TEST_DATA "/core-script.golden") << out.str();
    std::ifstream goldenFile(QUILLSET_TEST_DATA "/core-script.golden");
    ASSERT_TRUE(goldenFile) << "missing golden output";
    // Stream buffer iterators keep whitespace, so blank lines and line ends are compared too. The
    // extra parentheses stop the declaration from being parsed as a function.
    const std::string golden((std::istreambuf_iterator<char>(goldenFile)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(out.str(), golden);
}

TEST_F(HostFixture, ModulesAddCommands)
{
    host::Host &h = makeHost();
    int calls = 0;
    h.commands().add("twice", "twice <n>", "doubles",
                     [&](host::CommandContext &c, const std::vector<std::string> &arguments) {
                         ++calls;
                         // The arguments exclude the command's own name: "twice 21" arrives with
                         // size 1 and "twice" with size 0.
                         if (arguments.size() != 1)
                             throw host::CommandError("usage: twice <n>");
                         c.out << 2 * host::integerArgument(arguments[0], "n") << "\n";
                     });
    std::ostringstream out;
    h.commands().run(h, "twice 21", out);
    h.commands().run(h, "twice", out);
    h.commands().run(h, "twice x", out);
    // A thrown error is caught by run() and printed after "error: ", so the two bad calls still
    // return normally. All three calls reach the handler, which is why the counter ends at 3.
    EXPECT_EQ(out.str(),
              "42\nerror: usage: twice <n>\nerror: n must be a whole number, not \"x\"\n");
    EXPECT_EQ(calls, 3);
}

// What a disabled item's rule says is missing: the first condition that does not hold.
struct UnmetCase
{
    // Becomes the suffix of the generated test name, so it must be unique in the table and usable
    // in an identifier.
    const char *name;
    host::AutoEnableRule rule;
    host::MenuState now;
    // Empty when the rule holds.
    const char *why;
};

class UnmetRuleTest : public testing::TestWithParam<UnmetCase>
{};

TEST_P(UnmetRuleTest, SaysWhyTheItemIsDisabled)
{
    EXPECT_EQ(GetParam().rule.unmet(GetParam().now), GetParam().why);
    // The two answers must agree: holds() is true exactly when unmet() has nothing to say.
    EXPECT_EQ(GetParam().rule.holds(GetParam().now), std::string(GetParam().why).empty());
}

constexpr std::int32_t open = sdk::kIfDocumentOpen;

// In these rows the rule's fourth value lists wanted selection kinds, the fifth unwanted ones and
// the sixth required state bits; the state's second value is the selection and its third the state
// bits. The first row fails on both document and selection, yet only the document is named, which
// fixes the order of checks. Several wanted kinds are alternatives, hence "group or path". With
// raster and path selected and raster unwanted, the text names raster alone.
INSTANTIATE_TEST_SUITE_P(
    Rules, UnmetRuleTest,
    testing::Values(UnmetCase{"NoDocument",
                              {1, 0, 0, sdk::kIfAnySelection, 0, open, 0},
                              {},
                              "no document is open"},
                    UnmetCase{"NothingSelected",
                              {1, 0, 0, sdk::kIfAnySelection, 0, open, 0},
                              {0, 0, open},
                              "nothing is selected"},
                    UnmetCase{"NoTextSelected",
                              {1, 0, 0, sdk::kIfTextSelected, 0, 0, 0},
                              {0, sdk::kIfPathSelected, open},
                              "the selection has no text"},
                    UnmetCase{"NeitherKind",
                              {1, 0, 0, sdk::kIfGroupSelected | sdk::kIfPathSelected, 0, 0, 0},
                              {0, sdk::kIfTextSelected, open},
                              "the selection has no group or path"},
                    UnmetCase{"UnwantedKind",
                              {1, 0, 0, 0, sdk::kIfRasterSelected, 0, 0},
                              {0, sdk::kIfRasterSelected | sdk::kIfPathSelected, open},
                              "the selection has raster"},
                    UnmetCase{"LockedLayer",
                              {1, 0, 0, 0, 0, sdk::kIfLayerEditable, 0},
                              {0, 0, open},
                              "the current layer is locked or hidden"},
                    UnmetCase{"Holds",
                              {1, 0, 0, sdk::kIfAnySelection, 0, open, 0},
                              {0, sdk::kIfTextSelected, open},
                              ""}),
    [](const testing::TestParamInfo<UnmetCase> &info) { return std::string(info.param.name); });

// A person at the prompt reads "none" for an empty listing; a script gets no lines.
TEST_F(HostFixture, EmptyListingsSayNoneToAPerson)
{
    host::Host &h = startedHost();
    std::ostringstream script;
    std::ostringstream person;
    h.commands().run(h, "failures", script);
    // The last argument marks a person at the prompt; left out, the command answers as for a
    // script.
    h.commands().run(h, "failures", person, true);
    EXPECT_EQ(script.str(), "");
    EXPECT_EQ(person.str(), "none\n");
    h.failures().inject("AI Menu Suite", "enableMenuItem", sdk::kCantHappenError);
    std::ostringstream listed;
    h.commands().run(h, "failures", listed, true);
    EXPECT_EQ(listed.str().find("none"), std::string::npos) << listed.str();
}

TEST_F(HostFixture, HelpEndsWithTheGuide)
{
    host::Host &h = makeHost();
    h.commands().setGuide("Start with \"tree\".\n");
    std::ostringstream out;
    h.commands().run(h, "help", out);
    // The command list, a blank line, the guide.
    const std::string guide = "\n\nStart with \"tree\".\n";
    const std::string text = out.str();
    // Stops the test if the text is too short, since the unsigned subtraction below would wrap
    // around and substr() would throw.
    ASSERT_GT(text.size(), guide.size());
    EXPECT_EQ(text.substr(text.size() - guide.size()), guide) << text;
    EXPECT_NE(text.find("quit -- "), std::string::npos) << text;
}

} // namespace
