// How many reads a framed message costs the receiver. The C library's recv is stood in for by a
// counting one, so the test sees every read the wire makes on the socket it watches.
#include "message_wire.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::atomic<int> watchedSocket{-1};
std::atomic<int> readsOnWatched{0};

} // namespace

extern "C" ssize_t recv(int socket, void *buffer, size_t size, int flags)
{
    using Recv = ssize_t (*)(int, void *, size_t, int);
    static const auto next = reinterpret_cast<Recv>(::dlsym(RTLD_NEXT, "recv"));
    if (socket == watchedSocket) {
        ++readsOnWatched;
    }
    return next(socket, buffer, size, flags);
}

namespace iwpipe {
namespace {

struct Reads
{
    wire::Received result;
    std::string message;
    int count;
};

// Sends `message` from one end of a socket pair while the other end receives it, counting reads.
Reads ReceiveCounting(const std::string &message)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        throw std::runtime_error("socketpair");
    }
    readsOnWatched = 0;
    watchedSocket = fds[1];
    std::thread sender([&] { wire::Send(fds[0], message); });
    Reads reads;
    reads.result = wire::Receive(fds[1], reads.message);
    sender.join();
    watchedSocket = -1;
    reads.count = readsOnWatched;
    ::close(fds[0]);
    ::close(fds[1]);
    return reads;
}

class FramedRead : public testing::TestWithParam<std::size_t>
{};

// The first read finds the frame's length; the second waits for all the rest, however the
// sender's bytes trickle in.
TEST_P(FramedRead, TakesTheBodyInOneRead)
{
    const std::string message = test::Pattern(GetParam());
    ASSERT_TRUE(wire::TravelsFramed(message));
    const Reads reads = ReceiveCounting(message);
    EXPECT_EQ(reads.result, wire::Received::Message);
    EXPECT_TRUE(reads.message == message) << reads.message.size() << " bytes arrived";
    EXPECT_LE(reads.count, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FramedRead,
                         testing::Values(4096, 32768, 32769, 65536, 65537, 262144, 1 << 20,
                                         (1 << 20) + 4000));

// Beyond the first window the message grows as its bytes arrive, doubling each time.
TEST(FramedRead, LargerMessagesGrowByDoubling)
{
    const std::string message = test::Pattern((5 << 20) + 3);
    const Reads reads = ReceiveCounting(message);
    EXPECT_EQ(reads.result, wire::Received::Message);
    EXPECT_TRUE(reads.message == message) << reads.message.size() << " bytes arrived";
    EXPECT_LE(reads.count, 5);
}

TEST(FramedRead, EmptyFrameNeedsOneRead)
{
    const Reads reads = ReceiveCounting(std::string());
    EXPECT_EQ(reads.result, wire::Received::Message);
    EXPECT_TRUE(reads.message.empty());
    EXPECT_EQ(reads.count, 1);
}

// Small messages keep the raw rule: chunks of 4096 bytes until a short read with nothing waiting.
TEST(RawRead, SmallMessagesStillReadInChunks)
{
    const std::string message = test::Pattern(3 * 4096 + 5);
    ASSERT_FALSE(wire::TravelsFramed(message));
    const Reads reads = ReceiveCounting(message);
    EXPECT_EQ(reads.result, wire::Received::Message);
    EXPECT_EQ(reads.message, message);
    EXPECT_GE(reads.count, 4);
}

// A frame whose sender stops short: what arrived is kept, and the message never holds more.
TEST(FramedRead, PeerClosingInsideALargeFrameKeepsWhatArrived)
{
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    const std::string body = test::Pattern(100000);
    // The largest length a frame may announce.
    const std::string frame = test::FrameHeader(wire::kLargestMessage) + body;
    std::thread sender([&] {
        ASSERT_EQ(::write(fds[0], frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
        ::close(fds[0]);
    });
    std::string received;
    EXPECT_EQ(wire::Receive(fds[1], received), wire::Received::Closed);
    sender.join();
    EXPECT_TRUE(received == body) << received.size() << " bytes kept";
    ::close(fds[1]);
}

} // namespace
} // namespace iwpipe
