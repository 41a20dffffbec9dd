// How far the peer of a connected local stream socket has read what it received.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace iwpipe {

// The peer's unread bytes, counted byte by byte. The sending side cannot see this itself: the
// system frees the room of a queued piece (and lets a send go on) only once the peer has read all
// of it, and a piece may be a hundred KB long, so a peer that reads slowly but steadily may make
// no room for many seconds. The peer's own queue, as the system reports it for diagnostics
// (the same count that "ss -x" shows), leaves out what the peer has read of a partly read piece.
class PeerReading
{
public:
    explicit PeerReading(int socket);
    ~PeerReading();
    PeerReading(const PeerReading &) = delete;
    PeerReading &operator=(const PeerReading &) = delete;

    // The bytes waiting in the peer's queue that it has not read yet; empty when the system
    // cannot tell (no peer, or no diagnostics for local sockets).
    std::optional<std::size_t> Unread();

private:
    std::optional<std::size_t> Ask(std::uint32_t inode, unsigned show);

    int socket_;
    int diagnostics_ = -1;
    std::uint32_t peer_ = 0;
    bool unknown_ = false;
};

} // namespace iwpipe
