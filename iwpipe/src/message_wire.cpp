#include "message_wire.h"

#include "PeerReading.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>

namespace iwpipe::wire {

namespace {

// A frame's body is read straight into the message, in one read for up to this many bytes. Beyond
// it the message grows only as the bytes arrive (at most doubling), so a bogus length cannot
// exhaust memory up front.
constexpr std::size_t kFirstFrameWindow = 1 << 20;

// How long a send with a limit waits for room before it looks again, both at the socket and at
// how far the peer has read.
constexpr std::chrono::milliseconds kRetryInterval{50};

void EncodeLength(std::uint64_t length, char *out)
{
    for (int i = 7; i >= 0; --i) {
        out[i] = static_cast<char>(length & 0xff);
        length >>= 8;
    }
}

std::uint64_t DecodeLength(const char *in)
{
    std::uint64_t length = 0;
    for (int i = 0; i < 8; ++i) {
        length = (length << 8) | static_cast<unsigned char>(in[i]);
    }
    return length;
}

Received ReadSome(int socket, char *buffer, std::size_t size, std::size_t &count, int flags = 0)
{
    for (;;) {
        const ssize_t n = ::recv(socket, buffer, size, flags);
        if (n > 0) {
            count = static_cast<std::size_t>(n);
            return Received::Message;
        }
        if (n == 0) {
            return Received::Closed;
        }
        if (errno != EINTR) {
            return Received::Failed;
        }
    }
}

bool BytesWaiting(int socket)
{
    int waiting = 0;
    return ::ioctl(socket, FIONREAD, &waiting) == 0 && waiting > 0;
}

// The first chunk began with the frame marker; read the rest of the frame by its length.
Received ReceiveFramed(int socket, const char *first, std::size_t firstSize, std::string &message)
{
    std::string header(first, std::min(firstSize, kFrameHeaderSize));
    message.assign(first + header.size(), firstSize - header.size());
    while (header.size() < kFrameHeaderSize) {
        char part[kFrameHeaderSize];
        std::size_t n = 0;
        const Received result = ReadSome(socket, part, kFrameHeaderSize - header.size(), n);
        if (result != Received::Message) {
            return result;
        }
        header.append(part, n);
    }
    const std::uint64_t length = DecodeLength(header.data() + 1);
    if (length > kLargestMessage) {
        message.clear();
        errno = EMSGSIZE;
        return Received::Failed;
    }
    if (message.size() > length) {
        // Bytes beyond the frame can only come from a peer that broke the alternation.
        message.resize(length);
    }
    // The length is known: wait for the whole rest in one read instead of chunk by chunk.
    std::size_t have = message.size();
    while (have < length) {
        if (message.size() == have) {
            const std::uint64_t window = std::max(have, kFirstFrameWindow);
            message.resize(have + std::min<std::uint64_t>(length - have, window));
        }
        std::size_t n = 0;
        const Received result =
            ReadSome(socket, message.data() + have, message.size() - have, n, MSG_WAITALL);
        if (result != Received::Message) {
            message.resize(have);
            return result;
        }
        have += n;
    }
    return Received::Message;
}

enum class Room {
    Maybe, // the socket reports room, or is in error (the next send tells which)
    None,  // none came within the wait
    Failed // waiting failed; errno tells why
};

// Waits up to `wait` for the socket to report room. It does so only once most of its queue has
// drained, while a send succeeds as soon as the peer has read a whole piece of it: so the caller
// tries again after a short wait in any case.
Room WaitForRoom(int socket, std::chrono::milliseconds wait)
{
    pollfd waiting{socket, POLLOUT, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(wait.count()));
    if (ready > 0 || (ready < 0 && errno == EINTR)) {
        return Room::Maybe;
    }
    return ready == 0 ? Room::None : Room::Failed;
}

// Whether the peer has read more of the message since the last time this was asked: the bytes
// handed over less those the peer has still to read, which grows with each byte it reads. What
// the peer had not read of earlier messages lowers both counts alike.
class ReadingOfMessage
{
public:
    explicit ReadingOfMessage(int socket)
        : peer_(socket)
    {}

    bool HasGrown(std::size_t handedOver)
    {
        const std::optional<std::size_t> unread = peer_.Unread();
        if (!unread) {
            return false;
        }
        const auto read =
            static_cast<std::int64_t>(handedOver) - static_cast<std::int64_t>(*unread);
        const bool grown = mostRead_ && read > *mostRead_;
        if (!mostRead_ || grown) {
            mostRead_ = read;
        }
        return grown;
    }

private:
    PeerReading peer_;
    std::optional<std::int64_t> mostRead_;
};

} // namespace

bool TravelsFramed(std::string_view message)
{
    return message.size() % kChunkSize == 0 || message.size() > kLargestRawMessage ||
           message.front() == '\0';
}

bool Send(int socket, std::string_view message, std::optional<std::chrono::milliseconds> limit)
{
    if (message.size() > kLargestMessage) {
        errno = EMSGSIZE;
        return false;
    }
    // With a limit the socket is never waited on inside sendmsg but in poll, up to the deadline,
    // which every byte that the peer reads moves on: the limit is on the peer's progress, not on
    // the whole message. A message the rule sends raw fits one piece of the socket's queue, so a
    // send that may not wait takes it whole or not at all, as a waiting one does.
    const auto later = [&] {
        return limit ? std::chrono::steady_clock::now() + *limit
                     : std::chrono::steady_clock::time_point::max();
    };
    auto deadline = later();
    const int flags = MSG_NOSIGNAL | (limit ? MSG_DONTWAIT : 0);
    char header[kFrameHeaderSize] = {};
    iovec parts[2];
    int partCount = 0;
    if (TravelsFramed(message)) {
        EncodeLength(message.size(), header + 1);
        parts[partCount++] = {header, kFrameHeaderSize};
    }
    if (!message.empty()) {
        parts[partCount++] = {const_cast<char *>(message.data()), message.size()};
    }

    // Asked only while a send waits for longer than a moment, so a peer that reads at full speed
    // costs nothing more.
    std::optional<ReadingOfMessage> reading;
    std::size_t handedOver = 0;
    msghdr outgoing{};
    outgoing.msg_iov = parts;
    outgoing.msg_iovlen = static_cast<std::size_t>(partCount);
    while (outgoing.msg_iovlen > 0) {
        ssize_t sent = ::sendmsg(socket, &outgoing, flags);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (!limit || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                return false;
            }
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) {
                errno = ETIMEDOUT;
                return false;
            }
            // Rounded up, so that the last wait does not end just short of the deadline.
            switch (WaitForRoom(socket, std::min(std::chrono::ceil<std::chrono::milliseconds>(left),
                                                 kRetryInterval))) {
            case Room::Maybe:
                break;
            case Room::None:
                if (!reading) {
                    reading.emplace(socket);
                }
                if (reading->HasGrown(handedOver)) {
                    deadline = later();
                }
                break;
            case Room::Failed:
                return false;
            }
            continue;
        }
        deadline = later();
        handedOver += static_cast<std::size_t>(sent);
        // A partial send: drop what went out and hand over the rest.
        while (outgoing.msg_iovlen > 0 &&
               static_cast<std::size_t>(sent) >= outgoing.msg_iov->iov_len) {
            sent -= static_cast<ssize_t>(outgoing.msg_iov->iov_len);
            ++outgoing.msg_iov;
            --outgoing.msg_iovlen;
        }
        if (outgoing.msg_iovlen > 0) {
            outgoing.msg_iov->iov_base = static_cast<char *>(outgoing.msg_iov->iov_base) + sent;
            outgoing.msg_iov->iov_len -= static_cast<std::size_t>(sent);
        }
    }
    return true;
}

Received Receive(int socket, std::string &message)
{
    message.clear();
    char chunk[kChunkSize];
    std::size_t n = 0;
    Received result = ReadSome(socket, chunk, kChunkSize, n);
    if (result != Received::Message) {
        return result;
    }
    if (chunk[0] == '\0') {
        return ReceiveFramed(socket, chunk, n, message);
    }
    message.append(chunk, n);
    while (n == kChunkSize || BytesWaiting(socket)) {
        if (message.size() > kLargestMessage) {
            errno = EMSGSIZE;
            return Received::Failed;
        }
        result = ReadSome(socket, chunk, kChunkSize, n);
        if (result != Received::Message) {
            return result;
        }
        message.append(chunk, n);
    }
    return Received::Message;
}

} // namespace iwpipe::wire
