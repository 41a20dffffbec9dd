/*
 * Supplies what the transport tests share: predictable message bytes, a callback that records
 * requests, throwaway folders and bundles, and both library-level and raw socket access to a
 * server. The waiting helpers poll against a steady-clock deadline and try at least once, even
 * with a limit of zero. The frame helpers build and parse the header by hand, so tests can check
 * the wire code against an independent encoding. The exception helpers work as a pair of steps:
 * one captures what a call threw, the others classify it later, on whichever thread asserts.
 */
#include "test_support.h"

#include "message_wire.h"
#include "socket_address.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace iwpipe::test {

std::string Pattern(std::size_t size)
{
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i) {
        // The result stays within 'A' (65) to 'z' (122), hence never zero. Steps of 7 alone would
        // repeat every 58 bytes; i / 26 shifts the sequence, so i = 26 gives (182 + 1) % 58 = 9,
        // 'J'.
        text[i] = static_cast<char>('A' + (i * 7 + i / 26) % 58);
    }
    return text;
}

std::string RecordingCallback::OnMessage(const std::string &request)
{
    std::function<std::string(const std::string &)> handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        // Copied under the lock but called after its release, so a handler may block or call
        // SetHandler or Requests without deadlock. The request is already recorded by then, even
        // if the handler throws.
        handler = handler_;
    }
    return handler ? handler(request) : request;
}

void RecordingCallback::SetHandler(std::function<std::string(const std::string &)> handler)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<std::string> RecordingCallback::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

TemporaryFolder::TemporaryFolder()
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/iwpipe_test_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // The error_code overload reports failure without throwing, as a destructor must. Links are
    // removed, not followed, so a bundle's link never costs the test program its file.
    std::filesystem::remove_all(path_, ignored);
}

std::string MakeBundleOfThisProgram(const std::string &folder, const std::string &bundleName,
                                    const std::string &executable,
                                    const std::string &plistExecutable)
{
    namespace fs = std::filesystem;
    const fs::path bundle = fs::path(folder) / bundleName;
    fs::create_directories(bundle / "Contents" / "MacOS");
    // The link is resolved first: one pointing at /proc/self/exe itself would name whichever
    // process opened it.
    fs::create_symlink(fs::read_symlink("/proc/self/exe"),
                       bundle / "Contents" / "MacOS" / executable);
    if (!plistExecutable.empty()) {
        std::ofstream plist(bundle / "Contents" / "Info.plist");
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
              << "\t<key>CFBundleName</key>\n\t<string>Probe</string>\n"
              << "\t<key>CFBundleExecutable</key>\n\t<string>" << plistExecutable
              << "</string>\n</dict>\n</plist>\n";
    }
    return bundle.string();
}

bool WaitForFile(const std::string &path, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::unique_ptr<IServerConnection> ConnectWhenListening(const std::string &pipeName)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        try {
            // Only runtime_error is retried; other exceptions leave at once. Past the deadline the
            // latest error is rethrown to the caller.
            return std::unique_ptr<IServerConnection>(ConnectToServer(pipeName));
        } catch (const std::runtime_error &) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

int ConnectRaw(const std::string &path, std::chrono::milliseconds limit)
{
    SocketAddress address;
    if (!MakeSocketAddress(path, address)) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Each attempt takes a new socket, since the state of one whose connect failed is
        // unspecified by POSIX. The caller owns the descriptor returned.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return -1;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address.address), address.length) ==
            0) {
            return fd;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() > deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string FrameHeader(std::uint64_t length)
{
    std::string header(1, '\0');
    // Highest byte first: 4096 (0x1000) gives six zero bytes, then 0x10 and 0x00.
    for (int shift = 56; shift >= 0; shift -= 8) {
        header += static_cast<char>((length >> shift) & 0xff);
    }
    return header;
}

std::string ReadFramedSlowly(int socket, std::size_t chunk, std::chrono::milliseconds pause,
                             std::chrono::milliseconds slowFor)
{
    const auto start = std::chrono::steady_clock::now();
    const auto slow = [&] {
        // The maximum is tested on its own because comparing it with a nanosecond duration would
        // overflow in the conversion.
        return slowFor == std::chrono::milliseconds::max() ||
               std::chrono::steady_clock::now() - start < slowFor;
    };
    char header[wire::kFrameHeaderSize];
    // An early end, an error or a nonzero first byte yields an empty string, the same result as a
    // frame of length 0.
    if (::recv(socket, header, sizeof(header), MSG_WAITALL) != sizeof(header) ||
        header[0] != '\0') {
        return {};
    }
    std::uint64_t length = 0;
    for (std::size_t i = 1; i < sizeof(header); ++i) {
        // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and overwrite
        // the higher bits.
        length = (length << 8) | static_cast<unsigned char>(header[i]);
    }
    std::string message;
    std::vector<char> buffer(chunk);
    while (message.size() < length) {
        std::size_t wanted = length - message.size();
        if (slow()) {
            std::this_thread::sleep_for(pause);
            wanted = std::min(chunk, wanted);
        }
        // While slow, wanted never exceeds chunk, so the buffer keeps its size. Afterwards it
        // grows to at most 1 MiB: with 3 MiB left and a chunk of 4096, both buffer and next read
        // become 1048576 bytes.
        buffer.resize(std::max(buffer.size(), std::min<std::size_t>(wanted, 1 << 20)));
        wanted = std::min(wanted, buffer.size());
        const ssize_t n = ::recv(socket, buffer.data(), wanted, 0);
        if (n <= 0) {
            break;
        }
        message.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return message;
}

std::exception_ptr CaptureException(const std::function<void()> &f)
{
    try {
        f();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

bool IsClientExited(std::exception_ptr e)
{
    try {
        // Requires a non-null e, as rethrow_exception does; rethrowing is how the stored type is
        // matched.
        std::rethrow_exception(e);
    } catch (const client_exited &) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string TextOf(std::exception_ptr e)
{
    // Tested first because a null pointer must not be rethrown; CaptureException returns null when
    // nothing was thrown.
    if (!e) {
        return "no exception";
    }
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace iwpipe::test
