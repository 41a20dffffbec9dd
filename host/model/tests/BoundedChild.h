#pragma once

// Running a piece of a test in a child process whose address space is bounded a little above
// what it takes already, to see what the host does when memory runs out. AddressSanitizer
// reserves far more address space than any such bound: tests that bound it skip under it.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/model/Model.h"

namespace host::model::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// The address space this process takes now, from /proc/self/status.
inline rlim_t addressSpace()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<rlim_t>(std::strtoull(line.c_str() + 7, nullptr, 10)) * 1024;
    return 0;
}

// What `work` says in a child process that may take `headroom` more bytes of address space (or
// any) once `prepare` has run there: its text, or how the child ended. The child's memory goes
// with it, so that what one case took leaves no room for the next.
inline std::string inChild(const std::function<void()> &prepare,
                           const std::function<std::string()> &work,
                           rlim_t headroom = RLIM_INFINITY)
{
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string said = "no limit";
        try { // nothing may leave the child but what it says
            if (prepare)
                prepare();
            const rlim_t bound = headroom == RLIM_INFINITY ? headroom : addressSpace() + headroom;
            const rlimit limit{bound, bound};
            if (headroom == RLIM_INFINITY || ::setrlimit(RLIMIT_AS, &limit) == 0)
                said = work();
        } catch (const std::exception &e) {
            said = std::string("threw: ") + e.what();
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

// What opening `file` says in a child process (see inChild): the error's text, or "opened".
inline std::string openInChild(const std::string &file, rlim_t headroom = RLIM_INFINITY)
{
    return inChild(
        {},
        [&file] {
            try {
                DocumentList docs;
                docs.open(file);
                return std::string("opened");
            } catch (const ModelError &e) {
                return std::string(e.what());
            }
        },
        headroom);
}

inline std::string contentOf(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How saving the document of `file` over it goes in a child process (see inChild) once `change`
// has changed it there: "saved" when it is saved and opens again, else the error's text, followed
// by " (the old file changed)" and " (a temporary file is left)" where they are so. The file's
// folder holds nothing else.
inline std::string savedInChild(const std::string &file,
                                const std::function<void(Document &)> &change, rlim_t headroom)
{
    namespace fs = std::filesystem;
    const std::string old = contentOf(file);
    std::optional<DocumentList> docs; // made in the child only
    std::string said = inChild(
        [&] {
            docs.emplace();
            change(docs->open(file));
        },
        [&] {
            try {
                docs->save(*docs->current(), file);
                return std::string("saved");
            } catch (const ModelError &e) {
                return std::string(e.what());
            }
        },
        headroom);
    if (said == "saved") {
        const std::string opened = openInChild(file);
        return opened == "opened" ? said : said + ", but it does not open: " + opened;
    }
    if (contentOf(file) != old)
        said += " (the old file changed)";
    const fs::path folder = fs::path(file).parent_path();
    if (std::distance(fs::directory_iterator(folder), fs::directory_iterator()) != 1)
        said += " (a temporary file is left)";
    return said;
}

} // namespace host::model::test
