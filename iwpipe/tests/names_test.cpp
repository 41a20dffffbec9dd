/*
 * Pins down the naming rules that server and client must share to meet: the random pipe name, the
 * socket path each side derives from it, and the address built from that path. The second half
 * checks how an application bundle's path leads to the name of its executable. Those tests build
 * small bundles on disk in a temporary folder and compare the returned name, where an empty string
 * means that there is none to run.
 */
#include "ApplicationLauncher.h"
#include "socket_address.h"
#include "test_support.h"

#include <iwpipe/pipe_name.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <set>

namespace iwpipe {
namespace {

TEST(PipeName, IsThePrefixAndTenLowercaseLetters)
{
    const std::string name = MakePipeName();
    ASSERT_EQ(name.size(), 24u);
    // The prefix is 14 characters long, which with ten letters makes the 24 above; substr(14)
    // leaves just the letters.
    EXPECT_TRUE(name.starts_with("quillset_pipe_"));
    for (char letter : name.substr(14)) {
        EXPECT_TRUE(letter >= 'a' && letter <= 'z') << name;
    }
}

TEST(PipeName, RunsInTheSameSecondGetDifferentNames)
{
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        names.insert(MakePipeName());
    }
    // A set drops duplicates, so one repeated name would leave fewer than 50. With 26^10 possible
    // names, a chance repeat is negligible.
    EXPECT_EQ(names.size(), 50u);
}

TEST(PipeName, UsesEveryLetter)
{
    std::set<char> letters;
    for (int i = 0; i < 200; ++i) {
        for (char letter : MakePipeName().substr(14)) {
            letters.insert(letter);
        }
    }
    // 200 names give 2000 letters, enough that missing one of the 26 by chance is practically
    // impossible.
    EXPECT_EQ(letters.size(), 26u);
}

struct PathCase
{
    const char *name;
    const char *serverPath;
    const char *clientPath;
};

class SocketPath : public testing::TestWithParam<PathCase>
{};

TEST_P(SocketPath, FollowsEachSidesRule)
{
    EXPECT_EQ(ServerSocketPath(GetParam().name), GetParam().serverPath);
    EXPECT_EQ(ClientSocketPath(GetParam().name), GetParam().clientPath);
}

// The second name shows where the sides part: the server keeps the path, the client prefixes it
// again. "/tmpx" lacks the slash after "tmp", so the server treats it as a bare name.
INSTANTIATE_TEST_SUITE_P(Names, SocketPath,
                         testing::Values(PathCase{"quillset_pipe_abcdefghij",
                                                  "/tmp/quillset_pipe_abcdefghij",
                                                  "/tmp/quillset_pipe_abcdefghij"},
                                         PathCase{"/tmp/quillset_pipe_x", "/tmp/quillset_pipe_x",
                                                  "/tmp//tmp/quillset_pipe_x"},
                                         PathCase{"/tmpx", "/tmp//tmpx", "/tmp//tmpx"}));

TEST(SocketAddressTest, LengthCoversThePathAndItsTerminatingZero)
{
    SocketAddress address;
    ASSERT_TRUE(MakeSocketAddress("/tmp/abc", address));
    EXPECT_EQ(address.address.sun_family, AF_UNIX);
    EXPECT_STREQ(address.address.sun_path, "/tmp/abc");
    // Eight characters of "/tmp/abc" and the zero make 9.
    EXPECT_EQ(address.length, offsetof(sockaddr_un, sun_path) + 9);
}

TEST(SocketAddressTest, RefusesPathsThatDoNotFit)
{
    SocketAddress address;
    const std::size_t room = sizeof(address.address.sun_path);
    // One byte less than the array holds still leaves space for the terminating zero; a path that
    // fills the array does not.
    EXPECT_TRUE(MakeSocketAddress(std::string(room - 1, 'a'), address));
    EXPECT_FALSE(MakeSocketAddress(std::string(room, 'a'), address));
    // The explicit length of 8 keeps the zero byte and the "b" after it, which a plain C string
    // would lose.
    EXPECT_FALSE(MakeSocketAddress(std::string("/tmp/a\0b", 8), address));
}

class BundleExecutableTest : public testing::Test
{
protected:
    // With an empty `plist` no Info.plist is written at all, which is a different case from a
    // plist that lacks the key.
    std::string MakeBundle(const std::string &name, const std::string &plist = {})
    {
        const auto bundle = std::filesystem::path(folder_.Path()) / name;
        std::filesystem::create_directories(bundle / "Contents" / "MacOS");
        if (!plist.empty()) {
            std::ofstream(bundle / "Contents" / "Info.plist") << plist;
        }
        return bundle.string();
    }
    static std::string PlistNaming(const std::string &executable)
    {
        // Another key with its own string comes first, so taking the first string found would give
        // "x". The line break between key and value must be tolerated too.
        return "<plist><dict><key>CFBundleIdentifier</key><string>x</string>\n"
               "  <key>CFBundleExecutable</key>\n  <string>" +
               executable + "</string></dict></plist>";
    }

    test::TemporaryFolder folder_;
};

TEST_F(BundleExecutableTest, WithoutPlistIsTheBundleNameWithoutApp)
{
    EXPECT_EQ(BundleExecutable(MakeBundle("Quillset.app")), "Quillset");
    EXPECT_EQ(BundleExecutable(MakeBundle("Quillset.app") + "/"), "Quillset");
    EXPECT_EQ(BundleExecutable(MakeBundle("Tool")), "Tool");
}

TEST_F(BundleExecutableTest, PlistNamesTheExecutable)
{
    EXPECT_EQ(BundleExecutable(MakeBundle("A.app", PlistNaming("Runner"))), "Runner");
    // The name is stored escaped as XML, so the entity has to come back as a plain "&".
    EXPECT_EQ(BundleExecutable(MakeBundle("B.app", PlistNaming("R&amp;D"))), "R&D");
}

TEST_F(BundleExecutableTest, PlistWithoutTheKeyFallsBackToTheName)
{
    EXPECT_EQ(BundleExecutable(MakeBundle("C.app", "<plist><dict></dict></plist>")), "C");
}

TEST_F(BundleExecutableTest, PlistNamingAPathIsRefused)
{
    // An unusable name gives an empty result, not the fallback to the bundle's name that a missing
    // key gets.
    EXPECT_EQ(BundleExecutable(MakeBundle("D.app", PlistNaming("../../bin/sh"))), "");
    EXPECT_EQ(BundleExecutable(MakeBundle("E.app", PlistNaming(".."))), "");
    EXPECT_EQ(BundleExecutable(MakeBundle("F.app", PlistNaming(""))), "");
}

TEST(BundleExecutableEmpty, EmptyPathHasNoExecutable)
{
    EXPECT_EQ(BundleExecutable(""), "");
}

} // namespace
} // namespace iwpipe
