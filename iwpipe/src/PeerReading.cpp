/*
 * Asks the Linux kernel's socket diagnostics, over netlink, how many bytes the other end of a
 * connected local socket has still to read. The first Unread opens the netlink socket, takes the
 * inode of socket_ and asks for its peer's inode; later calls reuse both and ask just for the
 * queue length. Ask does each exchange and needs diagnostics_ open. Once a step fails, unknown_
 * stays set and the answer is empty from then on.
 */
#include "PeerReading.h"

#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace iwpipe {

PeerReading::PeerReading(int socket)
    : socket_(socket)
{}

// Closes the diagnostics socket alone; socket_ stays with whoever passed it in.
PeerReading::~PeerReading()
{
    if (diagnostics_ >= 0) {
        ::close(diagnostics_);
    }
}

std::optional<std::size_t> PeerReading::Unread()
{
    if (unknown_) {
        return std::nullopt;
    }
    if (diagnostics_ < 0) {
        struct stat own = {};
        diagnostics_ = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
        if (diagnostics_ < 0 || ::fstat(socket_, &own) != 0) {
            unknown_ = true;
            return std::nullopt;
        }
        const auto peer = Ask(static_cast<std::uint32_t>(own.st_ino), UDIAG_SHOW_PEER);
        // An inode of 0 names no socket, so there would be no queue to ask about.
        if (!peer || *peer == 0) {
            unknown_ = true;
            return std::nullopt;
        }
        peer_ = static_cast<std::uint32_t>(*peer);
    }
    const auto unread = Ask(peer_, UDIAG_SHOW_RQLEN);
    if (!unread) {
        // The peer has gone, or the system stopped answering: the send itself will tell.
        unknown_ = true;
    }
    return unread;
}

// One request for one socket, by its inode; the answer's attribute for what was shown.
std::optional<std::size_t> PeerReading::Ask(std::uint32_t inode, unsigned show)
{
    struct
    {
        nlmsghdr header;
        unix_diag_req request;
    } question = {};
    question.header.nlmsg_len = sizeof(question);
    question.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    question.header.nlmsg_flags = NLM_F_REQUEST;
    question.request.sdiag_family = AF_UNIX;
    question.request.udiag_ino = inode;
    question.request.udiag_show = show;
    question.request.udiag_cookie[0] = question.request.udiag_cookie[1] = ~0U; // any socket
    ssize_t n;
    do {
        n = ::send(diagnostics_, &question, sizeof(question), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(sizeof(question))) {
        return std::nullopt;
    }
    alignas(nlmsghdr) char answer[1024];
    do {
        n = ::recv(diagnostics_, answer, sizeof(answer), 0);
    } while (n < 0 && errno == EINTR);
    const auto *header = reinterpret_cast<const nlmsghdr *>(answer);
    // A refusal comes back as another message type, such as NLMSG_ERROR, so type and length are
    // checked before the payload is read as unix_diag_msg.
    if (n < 0 || !NLMSG_OK(header, static_cast<unsigned>(n)) ||
        header->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
        header->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg))) {
        return std::nullopt;
    }
    const auto *message = static_cast<const unix_diag_msg *>(NLMSG_DATA(header));
    if (message->udiag_ino != inode) {
        return std::nullopt;
    }
    // The bytes of attributes after the fixed part, which RTA_NEXT counts down. With a 16-byte
    // header and a 16-byte message, an nlmsg_len of 44 leaves 12: one queue-length attribute, 4
    // bytes of header and 8 of payload.
    int left = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof(unix_diag_msg)));
    const auto wanted = show == UDIAG_SHOW_PEER ? UNIX_DIAG_PEER : UNIX_DIAG_RQLEN;
    for (auto *attribute = reinterpret_cast<const rtattr *>(message + 1); RTA_OK(attribute, left);
         attribute = RTA_NEXT(attribute, left)) {
        if (attribute->rta_type != wanted) {
            continue;
        }
        if (wanted == UNIX_DIAG_PEER && RTA_PAYLOAD(attribute) >= sizeof(std::uint32_t)) {
            std::uint32_t peer = 0;
            std::memcpy(&peer, RTA_DATA(attribute), sizeof(peer));
            return peer;
        }
        if (wanted == UNIX_DIAG_RQLEN && RTA_PAYLOAD(attribute) >= sizeof(unix_diag_rqlen)) {
            unix_diag_rqlen lengths = {};
            std::memcpy(&lengths, RTA_DATA(attribute), sizeof(lengths));
            return lengths.udiag_rqueue;
        }
    }
    return std::nullopt;
}

} // namespace iwpipe
