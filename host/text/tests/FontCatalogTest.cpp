/*
 * Checks how font faces get their keys: one key per PostScript name, with installed faces kept
 * apart from missing ones that are made on request. Small catalogs built from literal Font values
 * cover merging and missing names, while the last two tests use the machine's real fonts and need
 * DejaVu Sans installed. Keys are pointers, so comparing two keys compares identity, not names.
 */
#include "host/text/tests/TextFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace host::text {
namespace {

using namespace testing;

TEST(FontCatalog, OneKeyPerFaceOrderedByName)
{
    const auto keys = testFonts().installed();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0]->postscriptName, "Sans-Bold");
    EXPECT_EQ(keys[1]->postscriptName, "Sans-Regular");
    EXPECT_EQ(keys[2]->postscriptName, "Serif-Regular");
    EXPECT_NE(sans(), sansBold()); // styles of one family differ
    EXPECT_EQ(sans()->fullName, "Sans Regular");
    EXPECT_FALSE(sans()->missing);
}

TEST(FontCatalog, RepeatedFacesMergeTheirFiles)
{
    Font a;
    a.postscriptName = "Face";
    a.files = {"/a.ttf"};
    Font b = a;
    b.files = {"/b.ttf"};
    Font unnamed;
    unnamed.files = {"/c.ttf"};
    // Faces with the same PostScript name become one entry whose files are joined in the order
    // given. The face without a name is dropped, since nothing could look it up.
    FontCatalog catalog({a, b, unnamed});
    ASSERT_EQ(catalog.installed().size(), 1u);
    EXPECT_EQ(catalog.find("Face")->files, (std::vector<std::string>{"/a.ttf", "/b.ttf"}));
}

TEST(FontCatalog, MissingFontsHaveTheirOwnKeyAndNoFiles)
{
    FontCatalog catalog({});
    // A plain lookup returns null and adds nothing; findOrMissing makes the entry.
    EXPECT_EQ(catalog.find("Nowhere-Bold"), nullptr);
    const FontKey missing = catalog.findOrMissing("Nowhere-Bold");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->missing);
    EXPECT_TRUE(missing->files.empty());
    EXPECT_EQ(missing->postscriptName, "Nowhere-Bold");
    // Asking again must return the same pointer, or text set in one missing font would seem to use
    // two.
    EXPECT_EQ(catalog.findOrMissing("Nowhere-Bold"), missing);
    EXPECT_NE(catalog.findOrMissing("Nowhere-Italic"), missing);
    // A missing font belongs to the catalog, yet it isn't listed among the installed ones.
    EXPECT_TRUE(catalog.contains(missing));
    EXPECT_TRUE(catalog.installed().empty());
    EXPECT_THROW(catalog.findOrMissing(""), std::invalid_argument);
    // Without installed fonts new text still gets a font: a missing one.
    EXPECT_TRUE(catalog.defaultFont()->missing);
}

TEST(FontCatalog, TheMachinesFontsComeWithTheirFiles)
{
    FontCatalog &system = FontCatalog::system();
    const auto keys = system.installed();
    std::set<std::string> families;
    for (FontKey key : keys) {
        families.insert(key->family);
        // Stops the test at the first face without files, naming it.
        ASSERT_FALSE(key->files.empty()) << key->postscriptName;
        for (const auto &file : key->files) {
            EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
        }
    }
    EXPECT_GE(families.size(), 2u);
    // The install script's fonts: a family with several styles, each its own face.
    const FontKey book = system.find("DejaVuSans");
    const FontKey bold = system.find("DejaVuSans-Bold");
    ASSERT_NE(book, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(book, bold);
    EXPECT_EQ(book->family, bold->family);
    EXPECT_EQ(book->technology, FontTechnology::TrueType);
    // The default font is the regular face itself, the very key that find returns.
    EXPECT_EQ(system.defaultFont(), book);
}

} // namespace
// A folder stands for the installed fonts (QUILLSET_FONT_FOLDER): its font files at any depth,
// each with its own path.
TEST(FontCatalog, AFolderOfFontsStandsForTheMachines)
{
    const FontKey machine = FontCatalog::system().find("DejaVuSans");
    ASSERT_NE(machine, nullptr);
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "quillset-font-folder-test";
    // Clears what a stopped earlier run left behind: copy_file throws when its target exists, and
    // a failed ASSERT below skips the removal at the end.
    std::filesystem::remove_all(folder);
    const std::filesystem::path deep = folder / "Adobe" / "CoreSync" / "face.ttf";
    std::filesystem::create_directories(deep.parent_path());
    std::filesystem::copy_file(machine->files.front(), deep);

    FontCatalog catalog(FontCatalog::scanFolder(folder.string()));
    const auto keys = catalog.installed();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]->postscriptName, "DejaVuSans");
    EXPECT_EQ(keys[0]->files, std::vector<std::string>{deep.string()});
    // A folder that doesn't exist gives no fonts rather than an exception.
    EXPECT_TRUE(FontCatalog::scanFolder((folder / "none").string()).empty());
    std::filesystem::remove_all(folder);
}

} // namespace host::text
