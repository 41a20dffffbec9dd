/*
 * Loads real plug-in libraries from disk, where the other host tests link the plug-in in. Each
 * test gets its own temporary folder laid out like an installation, and a host that prints into a
 * string. The tests follow a library from loading through a menu call to shutdown, and check that
 * unusable files and folders are reported without leaving a plug-in behind.
 */
#include "host/core/Host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PluginLoadingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart; the removal below
        // clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("quillset-host-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Illustrator 2026" / "Plug-ins.localized");
    }
    // Removing the tree deletes the symbolic links themselves, not the plug-in library they point
    // to.
    void TearDown() override { fs::remove_all(root); }

    host::Host &makeHost()
    {
        host::HostOptions options;
        options.facts = host::RuntimeFacts::fixed(30);
        options.out = &printed;
        h = std::make_unique<host::Host>(options);
        return *h;
    }

    fs::path root;
    std::ostringstream printed;
    // Declared after the stream so that it is destroyed first, as the host holds a pointer to it
    // for its output.
    std::unique_ptr<host::Host> h;
};

// One process, one plug-in library: the linked library of an installation is loaded, started
// and shut down; a second library is refused; files that are no library fail cleanly.
TEST_F(PluginLoadingTest, InstallationWithLinkedPluginStartsItAndOnlyOneLibraryLoads)
{
    const fs::path plugins = root / "Illustrator 2026" / "Plug-ins.localized";
    fs::create_symlink(QUILLSET_TEST_PLUGIN, plugins / "quillset-2026.aip");
    std::ofstream(plugins / "readme.txt") << "not a plug-in";
    // The target is not created, so this link has a plug-in's extension but nothing to load.
    fs::create_symlink(root / "missing.aip", plugins / "dangling.aip");

    host::Host &host = makeHost();
    // Of the three entries only the real library counts; the text file and the dangling link do
    // not stop it from loading.
    EXPECT_EQ(host.loadInstallation(root / "Illustrator 2026"), 1) << printed.str();
    ASSERT_EQ(host.plugins().size(), 1u);
    EXPECT_TRUE(host.plugins().front()->started);
    // The name comes from the plug-in, not from the file name of the link.
    EXPECT_EQ(host.plugins().front()->name, "Test");
    EXPECT_EQ(host.suites().totalAcquired(), 7 + sdk::tableSuiteCount(30));
    sdk::MenuItemObject *item = host.menus().findItem("Updated Item...");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(host.invokeMenuItem(*item), host::Host::Invoked::Went);

    std::string why;
    // Even the library that is already loaded is refused a second time.
    EXPECT_EQ(host.loadPlugin(QUILLSET_TEST_PLUGIN, &why), sdk::kFileError);
    EXPECT_NE(why.find("one plug-in library per host process"), std::string::npos);

    host.shutdown();
    // Shutdown must give back each suite acquired since loading. The plug-in stays listed, now
    // marked as not started.
    EXPECT_EQ(host.suites().totalAcquired(), 0);
    EXPECT_FALSE(host.plugins().front()->started);
}

TEST_F(PluginLoadingTest, BadLibrariesAndFoldersGiveClearErrors)
{
    host::Host &host = makeHost();
    // The temporary stream closes at the end of the statement, so the whole content is on disk
    // before the load.
    std::ofstream(root / "broken.aip") << "garbage";
    std::string why;
    EXPECT_EQ(host.loadPlugin(root / "broken.aip", &why), sdk::kFileError);
    EXPECT_NE(why.find("cannot load"), std::string::npos);
    EXPECT_EQ(host.loadInstallation(root / "nowhere"), 0);
    EXPECT_NE(printed.str().find("no plug-in folder"), std::string::npos);
    // A library that cannot be loaded leaves no entry, unlike a plug-in that loads but fails to
    // start.
    EXPECT_TRUE(host.plugins().empty());
}

} // namespace
