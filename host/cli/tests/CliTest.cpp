#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace {

struct ProgramRun
{
    std::string output;
    int status = -1;
};

ProgramRun run(const std::string &arguments, const std::string &input = "")
{
    std::string command = std::string("'") + QUILLSET_HOST_PROGRAM + "' " + arguments + " 2>&1";
    if (!input.empty())
        command = "printf '%s' '" + input + "' | " + command;
    ProgramRun result;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string file(const std::string &path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(CliTest, ScriptWithThePluginMatchesGolden)
{
    const ProgramRun result = run(std::string("--fixed-facts --plugin '") + QUILLSET_TEST_PLUGIN +
                                  "' --script '" + QUILLSET_TEST_DATA + "/plugin-script.txt'");
    EXPECT_EQ(result.status, 0);
    if (std::getenv("QUILLSET_WRITE_GOLDEN"))
        std::ofstream(QUILLSET_TEST_DATA "/plugin-script.golden") << result.output;
    EXPECT_EQ(result.output, file(QUILLSET_TEST_DATA "/plugin-script.golden"));
}

TEST(CliTest, HelpShowsWhereToStart)
{
    const ProgramRun result = run("--fixed-facts", "help\n");
    EXPECT_EQ(result.status, 0);
    for (const char *expected :
         {"select <name, layer title or /tree/path> -- ", "host/samples",
          "quillset-host> select Texts", "quillset-host> invoke Merge Texts..."})
        EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n"
                                                                   << result.output;
}

TEST(CliTest, WrongHostVersionRefusesTheBuild)
{
    // The test plug-in is built for 30: a host of 26 lacks its suite versions.
    const ProgramRun result = run(
        std::string("--fixed-facts --major 26 --plugin '") + QUILLSET_TEST_PLUGIN + "'", "state\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("start-up failed with 'S!FD'"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(": not started"), std::string::npos) << result.output;
}

struct BadOptionCase
{
    const char *arguments;
    const char *message;
};

class BadOptionTest : public testing::TestWithParam<BadOptionCase>
{};

TEST_P(BadOptionTest, BadOptionsGiveAnErrorAndUsage)
{
    const ProgramRun result = run(GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("usage: quillset-host"), std::string::npos);
}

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
    const ProgramRun help = run("--fixed-facts", "help\n");
    if (help.output.find("\nopen <") == std::string::npos)
        GTEST_SKIP() << "this host build has no document model";
    const std::string plugin = std::string("--fixed-facts --plugin '") + QUILLSET_TEST_PLUGIN + "'";
    const ProgramRun without = run(plugin, "menus\n");
    EXPECT_NE(without.output.find("Needs Document... <Test Document> (disabled)"),
              std::string::npos)
        << without.output;
    const ProgramRun with =
        run(plugin + " '" + QUILLSET_SAMPLES + "/texts-and-shapes.ai'", "menus\n");
    EXPECT_NE(with.output.find("Needs Document... <Test Document> (enabled)"), std::string::npos)
        << with.output;
}

} // namespace
