#include "PeerReading.h"
#include "message_wire.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <thread>

#include <pthread.h>

#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace iwpipe {
namespace {

// Two connected stream sockets, closed at the end.
class SocketPair
{
public:
    SocketPair()
    {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
            throw std::runtime_error("socketpair");
        }
        a = fds[0];
        b = fds[1];
    }
    ~SocketPair()
    {
        CloseA();
        CloseB();
    }
    void CloseA()
    {
        if (a >= 0) {
            ::close(a);
            a = -1;
        }
    }
    void CloseB()
    {
        if (b >= 0) {
            ::close(b);
            b = -1;
        }
    }
    int a = -1;
    int b = -1;
};

// Everything the other end sends until it closes.
std::string ReadAll(int fd)
{
    std::string all;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof(chunk))) > 0) {
        all.append(chunk, static_cast<std::size_t>(n));
    }
    return all;
}

std::string SentBytes(const std::string &message)
{
    SocketPair pair;
    bool sent = false;
    std::thread sender([&] {
        sent = wire::Send(pair.a, message);
        pair.CloseA();
    });
    std::string bytes = ReadAll(pair.b);
    sender.join();
    EXPECT_TRUE(sent);
    return bytes;
}

std::string Framed(const std::string &message)
{
    return test::FrameHeader(message.size()) + message;
}

class RawMessage : public testing::TestWithParam<std::size_t>
{};

TEST_P(RawMessage, TravelsAsItsBytesAlone)
{
    const std::string message = test::Pattern(GetParam());
    EXPECT_FALSE(wire::TravelsFramed(message));
    EXPECT_EQ(SentBytes(message), message);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RawMessage,
                         testing::Values(1, 13, 14, 4095, 4097, 8191, 8193, 32767));

class FramedMessage : public testing::TestWithParam<std::size_t>
{};

TEST_P(FramedMessage, TravelsBehindAZeroByteAndItsLength)
{
    const std::string message = test::Pattern(GetParam());
    EXPECT_TRUE(wire::TravelsFramed(message));
    EXPECT_EQ(SentBytes(message), Framed(message));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FramedMessage,
                         testing::Values(0, 4096, 8192, 32768, 32769, 300000));

TEST(FramedMessageLeadingZero, MessageStartingWithZeroIsFramed)
{
    const std::string message("\0abc", 4);
    EXPECT_EQ(SentBytes(message), Framed(message));
}

class RoundTrip : public testing::TestWithParam<std::size_t>
{};

TEST_P(RoundTrip, ReceiverGetsExactlyTheMessage)
{
    SocketPair pair;
    const std::string message = test::Pattern(GetParam());
    bool sent = false;
    std::thread sender([&] { sent = wire::Send(pair.a, message); });
    std::string received = "left over";
    EXPECT_EQ(wire::Receive(pair.b, received), wire::Received::Message);
    sender.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(received.size(), message.size());
    EXPECT_EQ(received, message);
    int waiting = -1;
    ASSERT_EQ(::ioctl(pair.b, FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoundTrip,
                         testing::Values(0, 1, 4095, 4096, 4097, 8192, 12288, 32767, 32768, 40000,
                                         1 << 20));

TEST(RoundTripLeadingZero, ZeroLeadingMessageArrivesUnchanged)
{
    SocketPair pair;
    const std::string message("\0\0\x01zero", 7);
    ASSERT_TRUE(wire::Send(pair.a, message));
    std::string received;
    EXPECT_EQ(wire::Receive(pair.b, received), wire::Received::Message);
    EXPECT_EQ(received, message);
}

// What the peer has still to read is counted byte by byte, also inside a queued piece that it has
// read only part of, where the sender's own counts see no change.
class PeerUnread : public testing::TestWithParam<std::size_t>
{};

TEST_P(PeerUnread, CountsEachByteRead)
{
    SocketPair pair;
    const std::string queued = test::Pattern(100000);
    ASSERT_EQ(::send(pair.a, queued.data(), queued.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(queued.size()));
    std::string read(GetParam(), '\0');
    if (!read.empty()) {
        ASSERT_EQ(::recv(pair.b, read.data(), read.size(), MSG_WAITALL),
                  static_cast<ssize_t>(read.size()));
    }
    PeerReading peer(pair.a);
    EXPECT_EQ(peer.Unread(), queued.size() - GetParam());
}

INSTANTIATE_TEST_SUITE_P(Read, PeerUnread, testing::Values(0, 1, 1000, 4096, 99999, 100000));

TEST(Receive, ReadsOnWhileBytesAreWaiting)
{
    SocketPair pair;
    ASSERT_EQ(::write(pair.a, "short piece,", 12), 12);
    ASSERT_EQ(::write(pair.a, " more", 5), 5);
    std::string received;
    EXPECT_EQ(wire::Receive(pair.b, received), wire::Received::Message);
    EXPECT_EQ(received, "short piece, more");
}

TEST(Receive, ConsecutiveMessagesStaySeparateWhenAlternating)
{
    SocketPair pair;
    for (const std::size_t size : {4096u, 10u, 8192u, 4097u}) {
        const std::string message = test::Pattern(size);
        ASSERT_TRUE(wire::Send(pair.a, message));
        std::string received;
        ASSERT_EQ(wire::Receive(pair.b, received), wire::Received::Message);
        EXPECT_EQ(received, message);
    }
}

TEST(Receive, PeerClosingIsReportedAsClosed)
{
    SocketPair pair;
    pair.CloseA();
    std::string received;
    EXPECT_EQ(wire::Receive(pair.b, received), wire::Received::Closed);
    EXPECT_TRUE(received.empty());
}

TEST(Receive, PeerClosingInsideAFrameKeepsWhatArrived)
{
    SocketPair pair;
    const std::string frame = Framed(test::Pattern(8192)).substr(0, 9 + 100);
    ASSERT_EQ(::write(pair.a, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    pair.CloseA();
    std::string received;
    EXPECT_EQ(wire::Receive(pair.b, received), wire::Received::Closed);
    EXPECT_EQ(received, test::Pattern(100));
}

TEST(Receive, ResetByPeerIsAFailure)
{
    SocketPair pair;
    // Closing with unread bytes resets the connection.
    ASSERT_EQ(::write(pair.b, "unread", 6), 6);
    pair.CloseA();
    std::string received;
    EXPECT_EQ(wire::Receive(pair.b, received), wire::Received::Failed);
    EXPECT_EQ(errno, ECONNRESET);
}

// A frame that announces more than a message may hold is refused at once, before any of its
// body is waited for. The receiving socket's time-out is only a guard, so that a receiver that
// waits fails the test, not hangs it.
class OversizedFrame : public testing::TestWithParam<std::uint64_t>
{};

TEST_P(OversizedFrame, IsRefusedWithoutWaitingForItsBody)
{
    SocketPair pair;
    const timeval guard{10, 0};
    ASSERT_EQ(::setsockopt(pair.b, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard)), 0);
    const std::string header = test::FrameHeader(GetParam()) + "some of the body";
    ASSERT_EQ(::write(pair.a, header.data(), header.size()), static_cast<ssize_t>(header.size()));
    std::string received = "earlier";
    errno = 0;
    EXPECT_EQ(wire::Receive(pair.b, received), wire::Received::Failed);
    EXPECT_EQ(errno, EMSGSIZE);
    EXPECT_TRUE(received.empty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, OversizedFrame,
                         testing::Values(wire::kLargestMessage + 1, std::uint64_t{1} << 62,
                                         UINT64_MAX));

void IgnoreSignal(int) {}

// Signals that interrupt both ends mid-message cut the send into pieces and break reads off (and,
// with a limit, the waits for room between the pieces); all are resumed, and the message arrives
// whole.
class Interrupted : public testing::TestWithParam<std::optional<std::chrono::milliseconds>>
{};

TEST_P(Interrupted, SendAndReceiveResumeAfterSignals)
{
    struct sigaction interrupting = {};
    interrupting.sa_handler = IgnoreSignal; // without SA_RESTART: calls return early
    struct sigaction previous = {};
    ASSERT_EQ(::sigaction(SIGUSR1, &interrupting, &previous), 0);

    SocketPair pair;
    const std::string message = test::Pattern(8 << 20);
    std::atomic<bool> sending{true};
    bool sent = false;
    std::thread sender([&] {
        sent = wire::Send(pair.a, message, GetParam());
        ::shutdown(pair.a, SHUT_WR); // a lost piece shows as a short message, not a hang
        sending = false;
    });
    std::string received;
    std::thread receiver([&] { wire::Receive(pair.b, received); });
    const pthread_t sendingThread = sender.native_handle();
    const pthread_t receivingThread = receiver.native_handle();
    while (sending) {
        ::pthread_kill(sendingThread, SIGUSR1);
        ::pthread_kill(receivingThread, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    sender.join();
    receiver.join();
    ::sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_TRUE(sent);
    EXPECT_EQ(received.size(), message.size());
    EXPECT_TRUE(received == message);
}

// Without a limit, and with one far beyond what the message needs.
INSTANTIATE_TEST_SUITE_P(Limits, Interrupted,
                         testing::Values(std::nullopt, std::chrono::milliseconds(60000)));

// A peer that has stopped reading: with a limit, sending gives up once no byte could go out for
// that long, whether the socket refused the message at once or took a part of it. The socket's own
// send time-out is only a guard, so that a send that ignores the limit fails the test, not hangs
// it.
class SendLimit : public testing::TestWithParam<std::size_t>
{};

TEST_P(SendLimit, GivesUpOnAPeerThatDoesNotRead)
{
    SocketPair pair;
    const timeval guard{10, 0};
    ASSERT_EQ(::setsockopt(pair.a, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof(guard)), 0);
    const std::string message = test::Pattern(GetParam());
    std::size_t sent = 0;
    errno = 0;
    while (wire::Send(pair.a, message, std::chrono::milliseconds(50))) {
        ++sent;
    }
    EXPECT_EQ(errno, ETIMEDOUT) << "after " << sent << " messages";
}

// Raw, framed, and larger than the socket's whole buffer.
INSTANTIATE_TEST_SUITE_P(Sizes, SendLimit, testing::Values(100, 4096, 1 << 20));

// The limit is on progress: a peer that reads steadily, if slowly, gets a message that takes it
// far longer than the limit to read.
TEST(SendProgress, KeepsSendingToAPeerThatReadsSteadily)
{
    SocketPair pair;
    const timeval guard{10, 0};
    ASSERT_EQ(::setsockopt(pair.b, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard)), 0);
    const std::string message = test::Pattern(4 << 20);
    std::string received;
    std::thread reader(
        [&] { received = test::ReadFramedSlowly(pair.b, 4096, std::chrono::milliseconds(2)); });
    errno = 0;
    EXPECT_TRUE(wire::Send(pair.a, message, std::chrono::milliseconds(1000))) << errno;
    reader.join();
    EXPECT_EQ(received.size(), message.size());
    EXPECT_TRUE(received == message);
}

// A message longer than the receiver would take is refused before any of it goes out. (Its pages
// are mapped, never touched.)
TEST(Send, RefusesAMessageOverTheLargest)
{
    const std::size_t size = wire::kLargestMessage + 1;
    void *pages =
        ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    SocketPair pair;
    errno = 0;
    EXPECT_FALSE(wire::Send(pair.a, std::string_view(static_cast<const char *>(pages), size),
                            std::chrono::milliseconds(50)));
    EXPECT_EQ(errno, EMSGSIZE);
    int waiting = -1;
    ASSERT_EQ(::ioctl(pair.b, FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 0);
    ::munmap(pages, size);
}

TEST(Send, ToAClosedPeerFailsWithoutSignal)
{
    SocketPair pair;
    pair.CloseB();
    errno = 0;
    EXPECT_FALSE(wire::Send(pair.a, "to nobody"));
    EXPECT_EQ(errno, EPIPE);
    EXPECT_FALSE(wire::Send(pair.a, test::Pattern(4096)));
    errno = 0;
    EXPECT_FALSE(wire::Send(pair.a, "to nobody", std::chrono::milliseconds(60000)));
    EXPECT_EQ(errno, EPIPE);
}

} // namespace
} // namespace iwpipe
