// The text host commands on a sample document, as people and scripts see them.
#include "host/core/Host.h"
#include "host/suites/DocumentModule.h"

#include <gtest/gtest.h>

#include <sstream>

namespace host {
// Declared here by hand, so the signature and namespace must match the definition or the test will
// not link.
void installTextModule(Host &host);
}

namespace {

class TextCommands : public ::testing::Test
{
protected:
    TextCommands()
        : host(::host::HostOptions{30, std::nullopt, &output})
    {
        ::host::installTextModule(host);
        ::host::installSuitesModule(host);
    }

    std::string run(const std::string &line)
    {
        // Each command gets a fresh stream, so the result is that command's output alone, with
        // errors as text in it.
        std::ostringstream out;
        host.commands().run(host, line, out);
        return out.str();
    }

    // Declared before the host, which holds its address: members are destroyed in reverse order,
    // so the stream outlives the host.
    std::ostringstream output;
    ::host::Host host;
};

TEST_F(TextCommands, ShowTheTextOfNamedFrames)
{
    EXPECT_EQ(run("text"), "error: no document is open\n");
    // The quotes keep a samples path with spaces in one piece.
    run(std::string("open \"") + QUILLSET_SAMPLES_DIR + "/texts-and-shapes.ai\"");
    EXPECT_EQ(run("text Text r1c2"),
              "\"Text r1c2\": area text [222 700 342 670], 6 units, 1 lines\n"
              "line 1 [0, 6) \"merges\" justification 0\n"
              "  run [0, 6) \"merges\" font DejaVuSans, size 12, hscale 1, vscale 1, tracking 0, "
              "shift 0, fill cmyk(0 0 0 1), stroke none\n");
    EXPECT_EQ(run("text nothing"), "error: no text frame named \"nothing\"\n");
}

TEST_F(TextCommands, ListTheFonts)
{
    const std::string listed = run("fonts DejaVuSans-Bold");
    // The match stops at the first slash because the font's folder differs between machines.
    EXPECT_NE(listed.find("DejaVuSans-Bold \"DejaVu Sans Bold\" TrueType /"), std::string::npos);
    EXPECT_EQ(run("fonts a b"), "error: usage: fonts [<name part>]\n");
}

} // namespace
