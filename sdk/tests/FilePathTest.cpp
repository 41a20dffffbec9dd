/*
 * Exercises splitting, building and comparing file paths. Paths made from UTF-8 text, plain
 * strings or a file URL are taken apart into directory, name and extension, extended by a
 * component and walked back to the parent. Each test builds its own values and shares no state.
 */
#include "ai/FilePath.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using ai::FilePath;
using ai::UnicodeString;

TEST(FilePathTest, PartsOfAPath)
{
    const FilePath path = FilePath::FromUTF8("/Users/anna/Projekte/Übersicht.final.ai");
    EXPECT_EQ(path.GetFullPath(false).toUtf8(), "/Users/anna/Projekte/Übersicht.final.ai");
    EXPECT_EQ(path.GetDirectory(false).toUtf8(), "/Users/anna/Projekte");
    EXPECT_EQ(path.GetFileName(false).toUtf8(), "Übersicht.final.ai");
    // Only the last dot separates the extension, so the earlier one stays in the name.
    EXPECT_EQ(path.GetFileNameNoExt().toUtf8(), "Übersicht.final");
    EXPECT_EQ(path.GetFileExtension().toUtf8(), "ai");
    EXPECT_TRUE(path.StartsWithDelimiter());
    EXPECT_EQ(path.components().size(), 4u);
}

TEST(FilePathTest, EmptyAndRelativePaths)
{
    EXPECT_TRUE(FilePath().IsEmpty());
    EXPECT_TRUE(FilePath(UnicodeString("")).IsEmpty());
    const FilePath relative(UnicodeString("cloud/doc.ai"), false, false);
    EXPECT_FALSE(relative.StartsWithDelimiter());
    EXPECT_EQ(relative.GetFileName().toUtf8(), "doc.ai");
    const FilePath expanded(UnicodeString("doc.ai"), true, false);
    EXPECT_TRUE(expanded.StartsWithDelimiter());
    EXPECT_EQ(FilePath::FromUTF8("/a/noext").GetFileExtension().toUtf8(), "");
    // A leading dot belongs to the name and starts no extension.
    EXPECT_EQ(FilePath::FromUTF8("/.hidden").GetFileNameNoExt().toUtf8(), ".hidden");
}

TEST(FilePathTest, UrlsAreDecoded)
{
    const FilePath path(UnicodeString("file:///tmp/a%20b/c.ai"), true, true);
    EXPECT_EQ(path.utf8(), "/tmp/a b/c.ai");
}

TEST(FilePathTest, ComponentsOrderingAndParents)
{
    const FilePath target = FilePath::FromUTF8("/tmp/out/");
    const FilePath fonts = target.AddComponent(UnicodeString("Fonts"));
    EXPECT_EQ(fonts.utf8(), "/tmp/out/Fonts");
    // The target was built with a trailing slash, yet it equals the parent of /tmp/out/Fonts, so
    // that slash does not affect equality.
    EXPECT_EQ(fonts.GetParent(), target);
    EXPECT_EQ(FilePath::FromUTF8("/a").GetParent().utf8(), "/");
    // The set drops entries that are equivalent under the path ordering, so the repeated /a leaves
    // two.
    std::set<FilePath> ordered = {FilePath::FromUTF8("/b"), FilePath::FromUTF8("/a"),
                                  FilePath::FromUTF8("/a")};
    EXPECT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered.begin()->utf8(), "/a");
}

} // namespace
