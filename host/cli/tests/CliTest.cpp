/*
 * Runs the built host program as a child process through the shell and checks what it prints and
 * its exit status. Each test hands arguments, and often commands for standard input, to run, then
 * searches the ProgramRun it gets back. The tables of cases cover failed loading, wrong options
 * and documents with hostile values; for the last, the test writes the document to a temporary
 * folder first. Paths to the program, the test plug-in, the samples and the test data come from
 * macros the build has to define.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct ProgramRun
{
    std::string output;
    // Stays -1 when the command could not be started or did not exit normally, which matches no
    // status the tests expect.
    int status = -1;
};

// Runs the program with `input` on its standard input; its output with standard error, or its
// standard output alone.
ProgramRun run(const std::string &arguments, const std::string &input = "", bool withErrors = true)
{
    // The arguments reach the shell as they are, so that one string can hold several; callers put
    // single quotes around paths themselves.
    std::string command = std::string("'") + QUILLSET_HOST_PROGRAM + "' " + arguments +
                          (withErrors ? " 2>&1" : " 2>/dev/null");
    // The input stands between single quotes and so must not contain one. The '%s' format keeps
    // printf from interpreting percent signs and backslashes in it. A pipeline's status is that of
    // its last command, the host. Without input the program keeps the test process's own standard
    // input.
    if (!input.empty())
        command = "printf '%s' '" + input + "' | " + command;
    ProgramRun result;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    // Reads to the end before pclose waits: a child with more output than the pipe holds would
    // otherwise block on writing.
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code; the code can be taken out only after a normal
    // exit.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A file that cannot be opened gives an empty string, so a missing golden file shows up as a
// difference in the comparison.
std::string file(const std::string &path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compares the whole output, standard error included, byte for byte. That works only with
// --fixed-facts, which keeps the user, system and date the same on every machine.
TEST(CliTest, ScriptWithThePluginMatchesGolden)
{
    const ProgramRun result = run(std::string("--fixed-facts --plugin '") + QUILLSET_TEST_PLUGIN +
                                  "' --script '" + QUILLSET_TEST_DATA + "/plugin-script.txt'");
    EXPECT_EQ(result.status, 0);
    // With the variable set to anything, this run rewrites the golden file and then compares the
    // output with itself, so look at the file's changes before keeping them. The temporary stream
    // closes at the end of the statement, before file reads it back.
    if (std::getenv("QUILLSET_WRITE_GOLDEN"))
        std::ofstream(QUILLSET_TEST_DATA "/plugin-script.golden") << result.output;
    EXPECT_EQ(result.output, file(QUILLSET_TEST_DATA "/plugin-script.golden"));
}

// The input is a pipe, so main picks the manual clock and the help must describe that one. The
// piece ending in "\n  /" checks that an absolute path follows on the next line.
TEST(CliTest, HelpShowsWhereToStartAndWhereTheOtherOutputGoes)
{
    const ProgramRun result = run("--fixed-facts", "help\n");
    EXPECT_EQ(result.status, 0);
    for (const char *expected :
         {"select [--only] <name, layer title or /tree/path> -- add ", "host/samples",
          "quillset-host> select Texts", "quillset-host> invoke Merge Texts...",
          "(emptied at each dialog)\n  /", "/application-output.txt\n", "--show-output",
          "The host's clock moves only with \"advance\""})
        EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n"
                                                                   << result.output;
}

// With --show-output the other output shows here too, and still goes to its files.
TEST(CliTest, HelpWithShownOutputStillNamesTheFiles)
{
    const ProgramRun result = run("--fixed-facts --show-output", "help\n");
    EXPECT_EQ(result.status, 0);
    // The pieces include the help's line breaks: wrapping that text differently fails the test
    // even when its words stay the same.
    for (const char *expected : {"show here\ntoo (--show-output)", "plugin-<year>-Intel.txt\n",
                                 "(emptied at each dialog)\n  /", "/application-output.txt\n"})
        EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n"
                                                                   << result.output;
}

// Standard error is thrown away here, so the text is found only if it went to standard output. The
// line break and two spaces before each option make it match the option's own entry, not a mention
// inside another one or in the synopsis.
TEST(CliTest, HelpOptionExplainsEveryOptionOnStandardOutput)
{
    const ProgramRun result = run("--help", "", false);
    EXPECT_EQ(result.status, 0);
    for (const char *option :
         {"--major N ", "--plugin FILE ", "--installation DIR ", "--script FILE ", "--no-echo ",
          "--fixed-facts ", "--clock real|manual ", "--show-output ", "-h, --help ",
          "DOCUMENT... "})
        EXPECT_NE(result.output.find(std::string("\n  ") + option), std::string::npos)
            << option << "\n"
            << result.output;
}

// What the plug-ins print (the plug-in's log echoes every line to standard output) stays off the
// host's own output unless asked for.
TEST(CliTest, PluginsOwnOutputIsShownOnlyWhenAskedFor)
{
    const std::string arguments =
        std::string("--fixed-facts --plugin '") + QUILLSET_TEST_PLUGIN + "'";
    const ProgramRun hidden = run(arguments, "invoke Modal Run...\n");
    EXPECT_EQ(hidden.output.find("test plug-in: modal run"), std::string::npos) << hidden.output;
    // The host's own line proves the command ran; without it, the missing plug-in line above could
    // just mean that nothing was invoked.
    EXPECT_NE(hidden.output.find("invoked \"Modal Run...\""), std::string::npos) << hidden.output;
    const ProgramRun shown = run(arguments + " --show-output", "invoke Modal Run...\n");
    EXPECT_NE(shown.output.find("test plug-in: modal run"), std::string::npos) << shown.output;
}

// One start of the host: `arguments` follow --fixed-facts, `input` is piped in as commands, and
// every piece in `said` must appear somewhere in the output, in any order.
struct LoadingCase
{
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *name;
    std::string arguments;
    const char *input;
    // 1 when a plug-in was asked for and is not running, 0 when none was asked for.
    int status;
    std::vector<std::string> said;
};

// Adds nothing of its own; it ties the case type to the TEST_P body and the table below.
class LoadingTest : public testing::TestWithParam<LoadingCase>
{};

// A plug-in that did not load says what failed and what to do, and fails a script.
TEST_P(LoadingTest, LoadingSaysWhatFailedAndWhatToDo)
{
    const ProgramRun result = run("--fixed-facts " + GetParam().arguments, GetParam().input);
    EXPECT_EQ(result.status, GetParam().status) << result.output;
    for (const std::string &expected : GetParam().said)
        EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n"
                                                                   << result.output;
}

// The host goes on to run its commands after a failed load, so one output holds both the advice
// and the replies to "state" or "menus", and the status 1 comes only at the end. A plug-in that
// loaded but did not start gives "no plug-in is running"; an empty list gives "no plug-in is
// loaded". The advice follows the same split in main's loadPlugins, which reports success at once
// when neither option is given, hence 0 in the last case.
INSTANTIATE_TEST_SUITE_P(
    Failures, LoadingTest,
    testing::Values(
        // The test plug-in is built for 30: a host of 26 lacks its suite versions.
        LoadingCase{"WrongHostVersion",
                    std::string("--major 26 --plugin '") + QUILLSET_TEST_PLUGIN + "'",
                    "state\nmenus\n",
                    1,
                    {"start-up failed with 'S!FD': it needs a suite version that this host "
                     "(major 26) does not offer",
                     "the plug-in is not running: give --major the host version its build is for",
                     ": not started", "no menu items: no plug-in is running"}},
        LoadingCase{"NoInstallationFolder",
                    "--installation /nonexistent",
                    "menus\n",
                    1,
                    {"no plug-in folder /nonexistent/Plug-ins.localized",
                     "give --installation the folder that holds Plug-ins.localized",
                     "no menu items: no plug-in is loaded"}},
        LoadingCase{"NotALibrary",
                    "--plugin /nonexistent/quillset.aip",
                    "",
                    1,
                    {"cannot load /nonexistent/quillset.aip",
                     "give --plugin a plug-in build (a .aip file)"}},
        LoadingCase{"NoneAskedFor", "", "menus\n", 0, {"no menu items: no plug-in is loaded"}}),
    [](const testing::TestParamInfo<LoadingCase> &info) { return info.param.name; });

// Without a name field, the tests of this table are numbered by their position in it.
struct BadOptionCase
{
    const char *arguments;
    const char *message;
};

class BadOptionTest : public testing::TestWithParam<BadOptionCase>
{};

// 2 is main's status for a command line that parse refused, distinct from the 1 of a plug-in that
// is not running. The message and synopsis go to standard error, which run merges into the output
// by default.
TEST_P(BadOptionTest, BadOptionsGiveAnErrorAndUsage)
{
    const ProgramRun result = run(GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("usage: quillset-host"), std::string::npos);
}

// 21 lies just below the range, and "x" makes the number conversion throw. "--plugin" stands last,
// with no argument left to take. The files a and b need not exist, because parse refuses the pair
// before anything is loaded.
INSTANTIATE_TEST_SUITE_P(
    Options, BadOptionTest,
    testing::Values(BadOptionCase{"--major 21", "--major must be between 22 and 30"},
                    BadOptionCase{"--major x", "--major needs a number"},
                    BadOptionCase{"--bogus", "unknown option --bogus"},
                    BadOptionCase{"--plugin", "--plugin needs a value"},
                    BadOptionCase{"--plugin a --installation b", "not both"},
                    BadOptionCase{"--script /nonexistent/script.txt", "cannot read"}));

} // namespace

namespace {

// With the document model installed, an open document enables the items whose rule asks for one.
TEST(CliTest, OpenDocumentEnablesDocumentItems)
{
    // Asks the program itself whether it has the "open" command, by its line in the command list,
    // and skips where a document could not be opened.
    const ProgramRun help = run("--fixed-facts", "help\n");
    if (help.output.find("\nopen <") == std::string::npos)
        GTEST_SKIP() << "this host build has no document model";
    const std::string plugin = std::string("--fixed-facts --plugin '") + QUILLSET_TEST_PLUGIN + "'";
    const ProgramRun without = run(plugin, "menus\n");
    EXPECT_NE(without.output.find("Needs Document... <Test Document> (disabled)"),
              std::string::npos)
        << without.output;
    // main opens the documents named as arguments before it reads commands, so "menus" already
    // sees this one. The only difference from the run above is the document.
    const ProgramRun with =
        run(plugin + " '" + QUILLSET_SAMPLES + "/texts-and-shapes.ai'", "menus\n");
    EXPECT_NE(with.output.find("Needs Document... <Test Document> (enabled)"), std::string::npos)
        << with.output;
}

} // namespace

namespace {

// A document whose values are hostile, the command that prints them and the lines it must print:
// values from a file are escaped on their line and a long one is cut, so no document writes a
// line of the host's output.
struct HostileCase
{
    // Names the test and also its temporary folder, so it must suit both.
    const char *name;
    nlohmann::json document;
    const char *command;
    // Whole lines, compared for equality: a value that spills onto another line, or text added to
    // the line, fails.
    std::vector<std::string> lines;
    // What the line of a document that could not be read holds ("" when it opens).
    std::string refusal = "";
};

class HostileValueTest : public testing::TestWithParam<HostileCase>
{};

// A closed path with corners at 0 and 10, which the expected lines show as "bounds 0 10 10 0".
// Cases vary the name, or change the object afterwards.
nlohmann::json square(const std::string &name)
{
    return {{"name", name},
            {"type", 2},
            {"closed", true},
            {"segments", {{{"p", {0, 10}}}, {{"p", {10, 10}}}, {{"p", {10, 0}}}, {{"p", {0, 0}}}}}};
}

// Puts the art into a single layer of a document with one artboard. `more` works on top-level keys
// and replaces a value whole: "artboards" there takes the place of the default list, "symbols" is
// added. It must be a JSON object, as update throws for other types.
nlohmann::json documentWith(nlohmann::json art, nlohmann::json more = nlohmann::json::object())
{
    nlohmann::json document = {{"format", "quillset-document"},
                               {"version", 1},
                               {"artboards", {{{"name", "Page"}, {"position", {0, 792, 612, 0}}}}},
                               {"layers", {{{"title", "Layer"}, {"art", std::move(art)}}}}};
    document.update(more);
    return document;
}

// Printed raw, this would add a line starting with "opened " and one starting with "saved ", which
// the count in the test below would catch.
const std::string kForged = "x'\nopened \"forged.ai\" as document 7\nsaved \"x\"";
// 1 << 20 is 1048576, the length that the LongArtName case expects in the "cut from" note.
const std::string kMegabyte(1 << 20, 'L');

TEST_P(HostileValueTest, ValuesFromAFileCannotWriteTheHostsOutput)
{
    // A folder for each case keeps cases that run at the same time from overwriting each other's
    // document.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         (std::string("quillset-hostile-") + GetParam().name);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "hostile.ai";
    // dump writes control characters as JSON escapes, so the file itself is valid and the hostile
    // value appears only once the host has read it. The stream closes with this statement, before
    // the program starts.
    std::ofstream(file) << GetParam().document.dump();

    // Without the echo, no "> command" line mixes with the lines checked below.
    const ProgramRun result = run("--fixed-facts --no-echo '" + file.string() + "'",
                                  std::string(GetParam().command) + "\n");
    // A refused document does not change the status; main's result depends on plug-ins alone.
    EXPECT_EQ(result.status, 0);
    std::vector<std::string> lines;
    std::istringstream output(result.output);
    // A line break that reached the output unescaped splits here into lines of its own, which is
    // how the checks below notice it.
    for (std::string line; std::getline(output, line);)
        lines.push_back(line);
    for (const std::string &expected : GetParam().lines)
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << expected.substr(0, 300) << "\n---\n"
            << result.output.substr(0, 2000);
    // Only the host's own lines: the one document it opened (or the one line saying why it did
    // not), nothing saved, no long line.
    const bool refused = !GetParam().refusal.empty();
    // Stops the test here, since front() of an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    if (refused) {
        // Documents are opened before any command runs, so the refusal must be the first line.
        // rfind with position 0 tests only the start of the line.
        EXPECT_EQ(lines.front().rfind("error: Can't open document", 0), 0u) << lines.front();
        EXPECT_NE(lines.front().find(GetParam().refusal), std::string::npos)
            << lines.front().substr(0, 2000);
    }
    // An opened document accounts for exactly one such line and a refused one for none. If kForged
    // got through raw as an art name, the count would be 3.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string &line) {
                                return line.rfind("opened ", 0) == 0 ||
                                       line.rfind("saved ", 0) == 0;
                            }),
              refused ? 0 : 1)
        << result.output.substr(0, 2000);
    // A cut value keeps 1000 characters, and the rest of the line has to fit in the remaining 200:
    // the LongArtName line comes to 1066.
    for (const std::string &line : lines)
        EXPECT_LE(line.size(), 1200u) << line.substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HostileValueTest,
    testing::Values(
        HostileCase{"LayerTitle",
                    [] {
                        // The title lies inside the layer, out of reach of documentWith's `more`,
                        // which would replace the whole layer list; so it is set afterwards.
                        nlohmann::json document = documentWith({square("Box")});
                        document["layers"][0]["title"] = "Layer\nlayer 9 \"forged\"";
                        return document;
                    }(),
                    "tree",
                    {"layer 0 \"Layer\\nlayer 9 \\\"forged\\\"\" (current)"}},
        HostileCase{"ArtName",
                    documentWith({square("Box\x1b[31m red\tx\\"), square(kForged)}),
                    "tree",
                    {"  /0/0 path \"Box\\x1b[31m red\\tx\\\\\" - bounds 0 10 10 0",
                     "  /0/1 path \"x'\\nopened \\\"forged.ai\\\" as document 7\\nsaved "
                     "\\\"x\\\"\" - bounds 0 10 10 0"}},
        HostileCase{"LongArtName",
                    documentWith({square(kMegabyte)}),
                    "tree",
                    {"  /0/0 path \"" + std::string(1000, 'L') +
                     "\"... (cut from 1048576 characters) - bounds 0 10 10 0"}},
        HostileCase{"ArtboardName",
                    documentWith({square("Box")},
                                 {{"artboards",
                                   {{{"name", "Board \"1\"\\\nopened \"x.ai\" as document 3"},
                                     {"position", {0, 792, 612, 0}}}}}}),
                    "artboards",
                    {"0 \"Board \\\"1\\\"\\\\\\nopened \\\"x.ai\\\" as document 3\" 0 792 612 0 "
                     "(active)"}},
        HostileCase{
            "SymbolName",
            documentWith({square("Box")},
                         {{"symbols",
                           {{{"name", "Dot\r\nsymbol 1 \"forged\""},
                             {"listed", true},
                             {"definition", {{"type", 1}, {"children", {square("Inside\n")}}}}}}}}),
            "symbols",
            {"symbol 0 \"Dot\\r\\nsymbol 1 \\\"forged\\\"\"",
             "    symbol 0/0 path \"Inside\\n\" - bounds 0 10 10 0"}},
        HostileCase{"TextFrame",
                    [] {
                        // Starts from the square for its name and outline, then turns into a text
                        // frame through the type and payload.
                        nlohmann::json frame = square("Frame\n");
                        frame["type"] = 12;
                        // Counts as 14 units: "one", escape, "[2J", tab, "two", a backslash, an
                        // "n" and the bell. The backslash and "n" are two real characters and must
                        // print with the backslash doubled, so they cannot be taken for an escaped
                        // line break.
                        const nlohmann::json story = {{"text", "one\x1b[2J\ttwo\\n\x07"}};
                        const nlohmann::json data = {
                            {"kind", "area"}, {"area", {0, 100, 600, 0}}, {"story", story}};
                        frame["payload"] = {{"kind", "text-frame"}, {"data", data}};
                        return documentWith({frame});
                    }(),
                    "text",
                    {"\"Frame\\n\": area text [0 100 600 0], 14 units, 1 lines",
                     "line 1 [0, 14) \"one\\x1b[2J\\ttwo\\\\n\\x07\" justification 0"}},
        // The reader's message quotes the value: the error stays one line.
        HostileCase{"ForgedColourKind",
                    [] {
                        // The reader refuses this colour kind, so the document never opens and
                        // "documents" lists none. In the error the line breaks are escaped but the
                        // quotes stay bare, unlike in the listings above.
                        nlohmann::json art = square("p");
                        art["style"] = {{"fill", {{"kind", kForged}}}};
                        return documentWith({art});
                    }(),
                    "documents",
                    {"no documents"},
                    "x'\\nopened \"forged.ai\" as document 7\\nsaved \"x\"'"},
        HostileCase{"LongColourKind",
                    [] {
                        // Only the cut itself is checked here, not the length it reports.
                        nlohmann::json art = square("p");
                        art["style"] = {{"fill", {{"kind", kMegabyte}}}};
                        return documentWith({art});
                    }(),
                    "documents",
                    {"no documents"},
                    "... (cut from "}),
    [](const testing::TestParamInfo<HostileCase> &info) { return info.param.name; });

} // namespace
