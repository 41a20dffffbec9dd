// Documents that take much memory to read: more values than a document may hold, and reading
// when memory runs out, in a child process whose address space is bounded a little above what
// it takes already. AddressSanitizer reserves far more address space than any such bound, and
// builds millions of values slowly: these tests are left out of the sanitizer build.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/model/Model.h"

using namespace host::model;
namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The address space this process takes now, from /proc/self/status.
rlim_t addressSpace()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<rlim_t>(std::strtoull(line.c_str() + 7, nullptr, 10)) * 1024;
    return 0;
}

// What opening `file` says in a child process that may take `headroom` more bytes of address
// space (or any): the error's text, "opened", or how the child ended. The child's memory goes
// with it, so that what one case took leaves no room for the next.
std::string openInChild(const std::string &file, rlim_t headroom = RLIM_INFINITY)
{
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const rlim_t bound = headroom == RLIM_INFINITY ? headroom : addressSpace() + headroom;
        const rlimit limit{bound, bound};
        std::string said = "no limit";
        if (headroom == RLIM_INFINITY || ::setrlimit(RLIMIT_AS, &limit) == 0) {
            try {
                DocumentList docs;
                docs.open(file);
                said = "opened";
            } catch (const ModelError &e) {
                said = e.what();
            }
        }
        const ssize_t written = ::write(out[1], said.data(), said.size());
        ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(out[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status)) + " after: " + said;
    return said;
}

std::string document(const std::string &art, const std::string &payloadData)
{
    return R"({"format": "quillset-document", "version": 1, "artboards": [{}], "layers": [{"art": [)" +
           art + R"({"type": 2, "payload": {"kind": "x-unknown", "data": )" + payloadData +
           "}}]}]}";
}

// `count` copies of `item`, separated by commas.
std::string repeated(const std::string &item, std::size_t count)
{
    std::string text;
    text.reserve((item.size() + 1) * count);
    for (std::size_t i = 0; i < count; ++i)
        text += i == 0 ? item : "," + item;
    return text;
}

// A JSON list of `items`; joined to a named value, as "[" + a temporary draws a false -Wrestrict
// from GCC 12 at -O3.
std::string listOf(const std::string &items)
{
    return "[" + items + "]";
}

} // namespace

// The file's values are counted as they are read: the first value past the bound ends the
// reading, before the rest are built.
TEST(DocumentMemoryTest, AFileOfMoreValuesThanTheBoundIsRefused)
{
    const fs::path folder =
        fs::temp_directory_path() / ("quillset-values-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "lists.ai").string();
    struct Case
    {
        std::size_t lists;
        std::string said;
    };
    // The document around the lists holds 13 values.
    const std::size_t fit = DocumentFile::kMaxValues - 13;
    for (const Case &c :
         {Case{fit, "opened"},
          Case{fit + 1, "Can't open document '" + file + "': it holds more than 4000000 values"}}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << document("", listOf(repeated("[]", c.lists)));
        EXPECT_EQ(openInChild(file), c.said) << c.lists << " lists";
    }
    fs::remove_all(folder);
}

TEST(DocumentMemoryTest, RunningOutOfMemoryWhileReadingIsTheDocumentsError)
{
    if (kSanitized)
        GTEST_SKIP() << "AddressSanitizer does not run under a bound on the address space";
    const fs::path folder =
        fs::temp_directory_path() / ("quillset-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    struct Case
    {
        std::string label;
        std::string text;
        rlim_t headroom;
    };
    constexpr rlim_t kMiB = 1 << 20;
    // 2,000,000 empty lists in a payload take about 64 MiB once read; 400,000 paths take more.
    const std::string lists = document("", listOf(repeated("[]", 2'000'000)));
    const std::string paths = document(repeated(R"({"type": 2})", 400'000) + ",", "[]");
    const std::vector<Case> cases = {
        {"lists, 8 MiB", lists, 8 * kMiB},   {"lists, 20 MiB", lists, 20 * kMiB},
        {"lists, 32 MiB", lists, 32 * kMiB}, {"lists, 48 MiB", lists, 48 * kMiB},
        {"paths, 16 MiB", paths, 16 * kMiB}, {"paths, 40 MiB", paths, 40 * kMiB},
        {"paths, 64 MiB", paths, 64 * kMiB},
    };
    const std::string file = (folder / "large.ai").string();
    for (const Case &c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(openInChild(file, c.headroom),
                  "Can't open document '" + file + "': not enough memory to read it")
            << c.label;
    }
    fs::remove_all(folder);
}
