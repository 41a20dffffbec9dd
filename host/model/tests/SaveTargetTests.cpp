#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <linux/fs.h>
#include <map>
#include <poll.h>
#include <set>
#include <string>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "host/model/Model.h"
#include "host/model/SaveTarget.h"

using namespace host::model;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534;

// The file system's own flags of a file or folder (append-only, immutable), set or cleared.
bool setFlags(const fs::path &file, long flags)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return set;
}

class SaveTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("quillset-save-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        setFlags(dir_ / "append-only", 0); // a test that stopped halfway leaves the flag
        fs::remove_all(dir_);
    }

    std::string path(const std::string &name) const { return (dir_ / name).string(); }
    static std::string readText(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeText(const fs::path &file, const std::string &text)
    {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::set<std::string> entries(const fs::path &folder)
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    static Document &withPath(DocumentList &docs)
    {
        Document &doc = docs.create();
        doc.newArt(ArtType::Path, Placement::AboveAll, nullptr);
        return doc;
    }

    fs::path dir_;
};

TEST(TemporaryName, FitsTheNameLimitAndCutsNoCharacter)
{
    const std::string e = "\xC3\xA9";             // é, two bytes
    const std::string smile = "\xF0\x9F\x98\x80"; // four bytes
    std::string e127, smiles;
    for (int i = 0; i < 127; ++i)
        e127 += e;
    for (int i = 0; i < 63; ++i)
        smiles += smile;
    struct Case
    {
        const char *what;
        std::string name;
        std::size_t limit;
        std::string prefix;
    };
    const std::vector<Case> cases = {
        {"a short name", "doc.ai", 255, ".doc.ai."},
        {"a name that just fits", std::string(247, 'a'), 255, "." + std::string(247, 'a') + "."},
        {"a name one byte over", std::string(248, 'a'), 255, "." + std::string(247, 'a') + "."},
        {"the longest name", std::string(255, 'a'), 255, "." + std::string(247, 'a') + "."},
        {"two-byte characters", e127, 255, "." + e127.substr(0, 246) + "."},
        {"four-byte characters", "ab" + smiles, 255, ".ab" + smiles.substr(0, 244) + "."},
        {"a limit with no room for the name", "doc.ai", 8, ".."},
    };
    for (const Case &c : cases) {
        const std::string prefix = detail::temporaryPrefix(c.name, 6, c.limit);
        EXPECT_EQ(prefix, c.prefix) << c.what;
        EXPECT_LE(prefix.size() + 6, std::max<std::size_t>(c.limit, 8)) << c.what;
    }
}

// A document whose name is as long as a file name may be is saved under its own name: as a new
// file, over its file, and into its file when another name leads there too.
TEST_F(SaveTargetTest, ADocumentWithTheLongestNameIsSavedInPlace)
{
    std::string e127;
    for (int i = 0; i < 127; ++i)
        e127 += "\xC3\xA9";
    for (const std::string &name :
         {std::string(248, 'n'), std::string(255, 'n'), e127, std::string(252, 'n') + ".ai"}) {
        DocumentList docs;
        Document &doc = withPath(docs);
        for (const bool otherName : {false, false, true}) {
            if (otherName)
                fs::create_hard_link(path(name), path("other.ai"));
            doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
            try {
                docs.save(doc, path(name));
            } catch (const ModelError &e) {
                ADD_FAILURE() << name.size() << " bytes: " << e.what();
            }
            EXPECT_EQ(readText(path(name)), DocumentFile::toText(doc)) << name.size();
        }
        EXPECT_EQ(entries(dir_), (std::set<std::string>{name, "other.ai"})) << name.size();
        fs::remove(path(name));
        fs::remove(path("other.ai"));
    }
}

// Runs `swap` once, in a thread of its own, as soon as an entry whose name starts with `prefix`
// appears in `folder`, as another user who watches the folder would.
class SwapWhenCreated
{
public:
    SwapWhenCreated(const fs::path &folder, std::string prefix, std::function<void()> swap)
        : watch_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
        , stop_(::eventfd(0, EFD_CLOEXEC))
    {
        EXPECT_GE(::inotify_add_watch(watch_, folder.c_str(), IN_CREATE), 0)
            << std::strerror(errno);
        thread_ = std::thread([this, prefix = std::move(prefix), swap = std::move(swap)] {
            alignas(inotify_event) char events[4096];
            for (;;) {
                pollfd ready[] = {{watch_, POLLIN, 0}, {stop_, POLLIN, 0}};
                if (::poll(ready, 2, -1) < 0 || (ready[1].revents & POLLIN))
                    return;
                const ssize_t size = ::read(watch_, events, sizeof events);
                for (ssize_t at = 0; at < size;) {
                    const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                    if (event->len > 0 && std::string(event->name).rfind(prefix, 0) == 0) {
                        swap();
                        return;
                    }
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
        });
    }
    ~SwapWhenCreated()
    {
        const std::uint64_t one = 1;
        EXPECT_EQ(::write(stop_, &one, sizeof one), static_cast<ssize_t>(sizeof one));
        thread_.join();
        ::close(watch_);
        ::close(stop_);
    }
    SwapWhenCreated(const SwapWhenCreated &) = delete;
    SwapWhenCreated &operator=(const SwapWhenCreated &) = delete;

private:
    int watch_;
    int stop_;
    std::thread thread_;
};

// Another user owns the document file in a folder of /tmp's kind and, as soon as the save's
// temporary file appears, puts a link to a file of the saver's in its place. The save writes
// only into the file it found: it succeeds into that file, or fails with the reason and leaves
// it as it was; the saver's file is never written. With another name of the document's file the
// content is copied into it; without, the new file takes its place.
TEST_F(SaveTargetTest, AFileSwappedForALinkDuringTheSaveIsNotWrittenThrough)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs an administrator";
    const fs::path shared = dir_ / "shared";
    const fs::path mine = dir_ / "mine";
    fs::create_directories(shared);
    fs::create_directories(mine);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(mine.c_str(), 0700), 0);
    const fs::path precious = mine / "secret.ai";
    writeText(precious, "the saver's own");
    const fs::path document = shared / "doc.ai";
    const fs::path planted = shared / "planted";
    DocumentList docs;
    Document &doc = withPath(docs);
    // Big enough that writing it takes the save a while.
    doc.setName(doc.newArt(ArtType::Group, Placement::AboveAll, nullptr),
                std::string(4 << 20, 'x'));
    const std::string text = DocumentFile::toText(doc);
    for (const bool otherName : {false, true}) {
        for (int round = 0; round < 8; ++round) {
            writeText(document, "the old content");
            ASSERT_EQ(::chown(document.c_str(), kOtherUser, kOtherUser), 0);
            ASSERT_EQ(::chmod(document.c_str(), 0666), 0);
            if (otherName)
                fs::create_hard_link(document, shared / "other.ai");
            fs::create_symlink(precious, planted);
            ASSERT_EQ(::lchown(planted.c_str(), kOtherUser, kOtherUser), 0);

            std::string error;
            {
                const SwapWhenCreated swapper(shared, ".doc.ai.", [&] {
                    ::renameat2(AT_FDCWD, planted.c_str(), AT_FDCWD, document.c_str(),
                                RENAME_EXCHANGE);
                });
                try {
                    docs.save(doc, document.string(), false);
                } catch (const ModelError &e) {
                    error = e.what();
                }
            }
            const std::string at = std::to_string(otherName) + "/" + std::to_string(round);
            ASSERT_TRUE(readText(precious) == "the saver's own") << at << ": written through";
            // The file found: wherever the swap left it, and under its other name.
            const fs::path found = fs::is_symlink(document) ? planted : document;
            if (error.empty()) {
                EXPECT_TRUE(readText(found) == text) << at;
            } else {
                EXPECT_EQ(error, "Can't write document '" + document.string() +
                                     "': the file was moved or replaced while it was being saved")
                    << at;
                EXPECT_EQ(readText(found), "the old content") << at;
            }
            if (otherName) {
                EXPECT_TRUE(fs::equivalent(found, shared / "other.ai")) << at;
            }
            std::set<std::string> expected = {"doc.ai", "planted"};
            if (otherName)
                expected.insert("other.ai");
            EXPECT_EQ(entries(shared), expected) << at;
            for (const auto &entry : fs::directory_iterator(shared))
                fs::remove(entry.path());
        }
    }
}

// While the document is saved, someone who may rename the folder's entries keeps exchanging the
// document's file with another entry (a pipe) and back. However the save ends, it removes nothing
// it did not make: every entry that was there stays in the folder, the file itself too when the
// save fails, and any other name left behind is named in the error.
TEST_F(SaveTargetTest, ASaveRacedByExchangesRemovesOnlyWhatItMade)
{
    const fs::path document = dir_ / "doc.ai";
    const fs::path other = dir_ / "x";
    DocumentList docs;
    Document &doc = withPath(docs);
    const std::string text = DocumentFile::toText(doc);
    auto inodes = [this] {
        std::map<ino_t, std::string> found;
        for (const auto &entry : fs::directory_iterator(dir_)) {
            struct stat facts
            {};
            if (::lstat(entry.path().c_str(), &facts) == 0)
                found[facts.st_ino] = entry.path().filename().string();
        }
        return found;
    };
    auto inodeOf = [](const fs::path &file) {
        struct stat facts
        {};
        EXPECT_EQ(::lstat(file.c_str(), &facts), 0) << file;
        return facts.st_ino;
    };
    int failed = 0;
    for (int round = 0; round < 300; ++round) {
        writeText(document, "the old content");
        ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0);
        const ino_t file = inodeOf(document);
        const ino_t pipe = inodeOf(other);
        std::atomic<bool> stop = false;
        std::atomic<bool> started = false;
        std::thread exchanger([&] {
            while (!stop) {
                if (::renameat2(AT_FDCWD, document.c_str(), AT_FDCWD, other.c_str(),
                                RENAME_EXCHANGE) == 0)
                    while (::renameat2(AT_FDCWD, document.c_str(), AT_FDCWD, other.c_str(),
                                       RENAME_EXCHANGE) != 0) {
                    }
                started = true;
            }
        });
        while (!started) {
        }
        std::string error;
        try {
            docs.save(doc, document.string(), false);
        } catch (const ModelError &e) {
            error = e.what();
        }
        stop = true;
        exchanger.join();
        const std::string at = "round " + std::to_string(round) + ": " + error;
        const auto left = inodes();
        EXPECT_TRUE(left.contains(pipe)) << at << ": the pipe was removed";
        if (!error.empty()) {
            ++failed;
            EXPECT_TRUE(left.contains(file)) << at << ": the file was removed";
        }
        bool saved = false;
        for (const auto &[inode, name] : left) {
            if (name != "doc.ai" && name != "x") {
                EXPECT_NE(error.find(name), std::string::npos) << at << ": " << name;
            }
            if (inode != file && inode != pipe && readText(dir_ / name) == text)
                saved = true;
        }
        if (error.empty()) {
            EXPECT_TRUE(saved) << at;
        }
        for (const auto &entry : fs::directory_iterator(dir_))
            fs::remove(entry.path());
        if (HasFailure())
            break;
    }
    std::cout << failed << " of the saves failed\n";
}

// In a folder that only takes new entries, the file cannot be replaced and the temporary file
// cannot be removed: the error says where it is and whether it holds the whole document.
TEST_F(SaveTargetTest, ATemporaryFileThatCannotBeRemovedIsNamed)
{
    const fs::path folder = dir_ / "append-only";
    fs::create_directories(folder);
    const fs::path file = folder / "doc.ai";
    DocumentList docs;
    Document &doc = withPath(docs);
    docs.save(doc, file.string());
    const std::string before = readText(file);
    if (!setFlags(folder, FS_APPEND_FL))
        GTEST_SKIP() << "cannot mark " << folder << " append-only (" << std::strerror(errno) << ")";
    struct Case
    {
        const char *what;
        std::function<void(Document &)> change;
        std::string problem;
        const char *left;
        const char *after;
    };
    const std::vector<Case> cases = {
        {"a document that cannot take the file's place",
         [](Document &d) { d.newArt(ArtType::Group, Placement::AboveAll, nullptr); },
         std::strerror(EPERM), " and the document is saved in '", "' instead"},
        {"a document the reader would refuse",
         [](Document &d) {
             d.setDictionaryEntry(*d.layers()[0]->group()->firstChild(), "r",
                                  std::numeric_limits<double>::infinity());
         },
         "it holds a number that is not finite", " and part of the document is left in '", "'"},
    };
    for (const Case &c : cases) {
        c.change(doc);
        std::string error;
        try {
            docs.save(doc, file.string());
            ADD_FAILURE() << c.what << ": saved";
        } catch (const ModelError &e) {
            error = e.what();
        }
        std::set<std::string> left = entries(folder);
        left.erase("doc.ai");
        ASSERT_EQ(left.size(), 1u) << c.what;
        const fs::path temporary = folder / *left.begin();
        EXPECT_EQ(error, "Can't write document '" + file.string() + "': " + c.problem +
                             "; the file is unchanged" + c.left + temporary.string() + c.after)
            << c.what;
        EXPECT_EQ(readText(file), before) << c.what;
        if (std::string(c.after) == "' instead") {
            EXPECT_EQ(readText(temporary), DocumentFile::toText(doc)) << c.what;
        }
        ASSERT_TRUE(setFlags(folder, 0));
        fs::remove(temporary);
        ASSERT_TRUE(setFlags(folder, FS_APPEND_FL));
    }
    ASSERT_TRUE(setFlags(folder, 0));
}

} // namespace
