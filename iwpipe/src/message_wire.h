// How one message crosses the socket. Both halves send and receive through these functions, so
// they always share one delimiting rule.
//
// A message normally travels as its raw bytes, without prefix or delimiter. The receiver reads
// chunks of at most 4096 bytes: a full chunk is always followed by another read; a short one ends
// the message once no further bytes are waiting on the socket.
//
// That rule cannot see the end of a message whose length is a multiple of 4096 (the empty message
// included: both sides would wait for ever), and it may cut a message that is too large to reach
// the peer in one piece. Those messages, and any message that begins with a zero byte, travel
// framed: a zero byte, the message length as 8 bytes in network order, then the message, which
// the receiver reads by its length. No serialized protocol message (field number 0 does not exist)
// and neither control text begins with a zero byte, so the first byte tells the forms apart and
// every other message keeps its raw form.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace iwpipe::wire {

inline constexpr std::size_t kChunkSize = 4096;
// The largest message sent raw: the local socket hands a message of up to this size to the
// peer's queue in one piece, so a short read can only be its end.
inline constexpr std::size_t kLargestRawMessage = 32768;
// Zero byte and 8-byte length.
inline constexpr std::size_t kFrameHeaderSize = 9;
// The largest message either side sends or takes (1 GiB): far above the largest request or reply
// of a tool run (a listing of a document's art is a few MB), below what a protocol message can
// hold. A frame that announces more is refused at once instead of waited for.
inline constexpr std::size_t kLargestMessage = std::size_t{1} << 30;

bool TravelsFramed(std::string_view message);

// Hands the whole message to one send call (continuing only after a partial send). Never raises
// SIGPIPE. With a limit, gives up (errno ETIMEDOUT) when, while the message waits for room, the
// peer has read no byte for that long: it has stopped reading. A peer that reads, however slowly,
// gets the whole message (where the system cannot tell how far the peer has read, only bytes
// that go out count as its reading). Without a limit, waits as long as it takes. A message longer
// than kLargestMessage is refused unsent (errno EMSGSIZE). False when sending failed; errno tells
// why.
bool Send(int socket, std::string_view message,
          std::optional<std::chrono::milliseconds> limit = std::nullopt);

enum class Received {
    Message, // a whole message is in `message`
    Closed,  // the peer closed its end; `message` holds what had arrived
    Failed,  // a read failed; errno tells why, `message` holds what had arrived
};

// Reads one message into `message`, replacing its content. Interrupted reads are resumed. A
// message longer than kLargestMessage fails (errno EMSGSIZE) without waiting for its bytes; the
// rest of it stays unread, so the connection is of no further use.
Received Receive(int socket, std::string &message);

} // namespace iwpipe::wire
