/*
 * Checks where companionAppPathFor expects the companion application for a plug-in file, using
 * real files and links in a TempFolder. Expected paths go through fs::canonical, so they still
 * match when the temporary folder is itself reached through a link.
 */
#include "plugin/core/CompanionApp.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Creates the parent folders first: an ofstream makes no folders and would fail without a word.
void touch(const fs::path &file)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "plug-in";
}

TEST(CompanionAppTest, PluginInsideTheBundleFindsTheBundle)
{
    TempFolder temp;
    const fs::path bundle = temp.path() / "Apps" / "Quillset.app";
    const fs::path plugin = bundle / "Contents/Resources/Extensions/quillset-2026.aip";
    touch(plugin);
    EXPECT_EQ(companionAppPathFor(plugin), fs::canonical(bundle).string());
}

TEST(CompanionAppTest, PluginElsewhereLooksBesideItself)
{
    TempFolder temp;
    const fs::path plugin = temp.path() / "Plug-ins" / "quillset-2026.aip";
    touch(plugin);
    EXPECT_EQ(companionAppPathFor(plugin),
              (fs::canonical(plugin.parent_path()) / "Quillset.app").string());
}

// Climbing from here as from a real Extensions folder would end at "a", so the folder name must
// match as a whole, not by its ending.
TEST(CompanionAppTest, FolderNamedLikeExtensionsIsNotExtensions)
{
    TempFolder temp;
    const fs::path plugin = temp.path() / "a/b/c/MyExtensions/quillset.aip";
    touch(plugin);
    EXPECT_EQ(companionAppPathFor(plugin),
              (fs::canonical(plugin.parent_path()) / "Quillset.app").string());
}

// The link is followed before the rule applies; the folder that holds the link has no say.
TEST(CompanionAppTest, LinkedPluginFindsTheBundleItWasInstalledFrom)
{
    TempFolder temp;
    const fs::path bundle = temp.path() / "Applications" / "Quillset.app";
    const fs::path plugin = bundle / "Contents/Resources/Extensions/quillset-2024.aip";
    touch(plugin);
    const fs::path link = temp.path() / "Illustrator 2024/Plug-ins.localized/quillset.aip";
    fs::create_directories(link.parent_path());
    fs::create_symlink(plugin, link);
    EXPECT_EQ(companionAppPathFor(link), fs::canonical(bundle).string());
}

TEST(CompanionAppTest, EmptyPathGivesEmptyResult)
{
    EXPECT_EQ(companionAppPathFor({}), "");
}

TEST(CompanionAppTest, OwnFileIsThisProgram)
{
    // Linked into a program rather than a plug-in, the rule applies to the program's file.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(companionAppPath(), (self.parent_path() / "Quillset.app").string());
}

} // namespace
