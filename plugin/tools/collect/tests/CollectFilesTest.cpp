// The file work of Collect Resources on real files: identities, unique names, whole copies.

#include "plugin/tools/collect/CollectFiles.h"

#include "CollectionBuilder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Collect;

namespace {

// The tests build their paths with std::filesystem while the code under test takes ai::FilePath;
// this hands the path's bytes over as UTF-8.
ai::FilePath pathOf(const fs::path &path)
{
    return ai::FilePath::FromUTF8(path.string());
}

// Makes the parent folders first, as an ofstream creates a file but no folder. The unnamed stream
// closes at the end of its statement, so the text can be read as soon as this returns.
void write(const fs::path &file, const std::string &text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class CollectFiles : public testing::Test
{
protected:
    TempFolder temp;
    const fs::path &root() const { return temp.path(); }
};

TEST_F(CollectFiles, OneFileUnderEverySpelling)
{
    write(root() / "B.ai", "b");
    fs::create_symlink(root() / "B.ai", root() / "link.ai");
    FileKeys keys;
    FileSet set(keys);
    // insert() returns true just for a file the set does not hold yet, so the "." spelling and the
    // symbolic link below have to come out as this same file.
    EXPECT_TRUE(set.insert(pathOf(root() / "B.ai")));
    EXPECT_FALSE(set.insert(pathOf(root() / "." / "B.ai")));
    EXPECT_FALSE(set.insert(pathOf(root() / "link.ai")));
    // The folder has to exist: the system walks into "sub" before it goes up again, so without it
    // the next path would lead to no file.
    fs::create_directories(root() / "sub");
    EXPECT_TRUE(set.contains(pathOf(root() / "sub" / ".." / "B.ai")));
    // Missing files by their normalised path.
    EXPECT_TRUE(set.insert(pathOf(root() / "gone.png")));
    // "x" is never created, so this spelling can match only by its text: "x/../gone.png" shortens
    // to "gone.png".
    EXPECT_FALSE(set.insert(pathOf(root() / "x" / ".." / "gone.png")));
    // Four insertions after the first, of which one was new: B.ai and gone.png remain.
    EXPECT_EQ(set.paths().size(), 2u);
}

// The two lists belong together by position: expected[i] is the name given to given[i].
struct NameCase
{
    std::vector<std::string> given; // file names, in order
    std::vector<std::string> expected;
};

class UniqueNames : public CollectFiles, public testing::WithParamInterface<NameCase>
{};

TEST_P(UniqueNames, NumberBeforeTheExtension)
{
    // Left empty, so a number can come only from names the registry gave out earlier in the same
    // case.
    SourceFiles sources;
    NameRegistry registry(pathOf(root()), sources);
    std::vector<std::string> names;
    // "/elsewhere" need not exist, as just the file name counts here. The registry remembers each
    // name it gives, which is why the order of the list decides who gets the number.
    for (const std::string &name : GetParam().given)
        names.push_back(uniqueFileName(registry, pathOf(fs::path("/elsewhere") / name)));
    EXPECT_EQ(names, GetParam().expected);
}

// The number goes before the last dot, so "x.tar.gz" becomes "x.tar1.gz". A name without a dot
// gets the number and a dot after it. "A.png" does not take the name "a.png", as case matters.
INSTANTIATE_TEST_SUITE_P(
    Cases, UniqueNames,
    testing::Values(NameCase{{"Poster.ai", "Poster.ai", "Poster.ai"},
                             {"Poster.ai", "Poster1.ai", "Poster2.ai"}},
                    NameCase{{"README", "README"}, {"README", "README1."}},
                    NameCase{{"a.png", "A.png", "a.png"}, {"a.png", "A.png", "a1.png"}},
                    NameCase{{"x.tar.gz", "x.tar.gz"}, {"x.tar.gz", "x.tar1.gz"}}));

TEST_F(CollectFiles, ASourceInTheFolderIsATakenName)
{
    write(root() / "Poster.ai", "source");
    SourceFiles sources;
    sources.add(pathOf(root() / "Poster.ai"));
    NameRegistry registry(pathOf(root()), sources);
    // A copy named Poster.ai would land on the source itself, so even the first request gets a
    // number.
    EXPECT_EQ(uniqueFileName(registry, pathOf("/other/Poster.ai")), "Poster1.ai");
    // A file that is not a source may be replaced.
    write(root() / "Old.ai", "old");
    EXPECT_EQ(uniqueFileName(registry, pathOf("/other/Old.ai")), "Old.ai");
}

TEST_F(CollectFiles, CopiesCreateFoldersAndReplaceOnlyWhenComplete)
{
    write(root() / "in" / "a.png", "new content");
    write(root() / "out" / "deep" / "a.png", "old");
    copyFile(pathOf(root() / "in" / "a.png"), pathOf(root() / "out" / "deep" / "a.png"));
    // Neither "fresh" nor "x" exists yet; copyFile has to make both.
    copyFile(pathOf(root() / "in" / "a.png"), pathOf(root() / "fresh" / "x" / "a.png"));
    EXPECT_EQ(fileText(root() / "out" / "deep" / "a.png"), "new content");
    EXPECT_EQ(fileText(root() / "fresh" / "x" / "a.png"), "new content");
    // One entry means that the old file was replaced and no working file was left beside it.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(root() / "out" / "deep"), fs::directory_iterator()),
        1);
}

TEST_F(CollectFiles, AMissingSourceFails)
{
    // Caught by hand instead of with EXPECT_THROW, as the text of the message is checked too.
    try {
        copyFile(pathOf(root() / "none.png"), pathOf(root() / "out.png"));
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Source file not found: '" + (root() / "none.png").string() + "'");
    }
    EXPECT_FALSE(fs::exists(root() / "out.png"));
}

TEST_F(CollectFiles, ACopyCutShortLeavesTheEarlierFile)
{
    write(root() / "big.png", std::string(3 << 20, 'x'));
    write(root() / "out" / "big.png", "earlier");
    {
        // The source holds 3 MiB and the limit is 1 MiB, so the write fails part of the way
        // through. The braces end the limit before the results are read.
        collecting::FileSizeLimit limit(1 << 20);
        EXPECT_THROW(copyFile(pathOf(root() / "big.png"), pathOf(root() / "out" / "big.png")),
                     std::exception);
    }
    EXPECT_EQ(fileText(root() / "out" / "big.png"), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(root() / "out"), fs::directory_iterator()), 1);
}

TEST_F(CollectFiles, ACopyCutShortToANewNameLeavesNoFile)
{
    write(root() / "big.png", std::string(3 << 20, 'x'));
    {
        collecting::FileSizeLimit limit(1 << 20);
        EXPECT_THROW(copyFile(pathOf(root() / "big.png"), pathOf(root() / "out" / "big.png")),
                     std::exception);
    }
    // is_empty() throws for a missing path, so the folder itself is expected to be there after the
    // failed copy.
    EXPECT_TRUE(fs::is_empty(root() / "out"));
}

TEST_F(CollectFiles, CopiesFromAnotherFileSystem)
{
    // Memory-backed files on most systems: a file system of its own, which the kernel may not
    // copy from directly.
    const fs::path shared = "/dev/shm";
    struct stat here = {};
    struct stat there = {};
    // A different st_dev shows that the two folders lie on different file systems. Without that,
    // or without write access, the test would prove nothing and is skipped.
    if (::stat(root().c_str(), &here) != 0 || ::stat(shared.c_str(), &there) != 0 ||
        here.st_dev == there.st_dev || ::access(shared.c_str(), W_OK) != 0)
        GTEST_SKIP() << "no second file system to copy from";
    // This folder is shared by the whole system; the process id keeps test runs at the same time
    // from using one file.
    const fs::path source = shared / ("quillset-collect-" + std::to_string(::getpid()) + ".png");
    const std::string content(300000, 'y');
    write(source, content);
    // An EXPECT and not an ASSERT: after a failure the test must still go on to remove the source,
    // which lies outside the temporary folder.
    EXPECT_NO_THROW(copyFile(pathOf(source), pathOf(root() / "out" / "shared.png")));
    fs::remove(source);
    EXPECT_EQ(fileText(root() / "out" / "shared.png"), content);
}

} // namespace
