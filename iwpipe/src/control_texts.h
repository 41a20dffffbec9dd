// The two texts that travel on the socket beside the serialized messages.
#pragma once

#include <string_view>

namespace iwpipe {

// Sent by the application as its last request; any message that begins with it ends the run.
inline constexpr std::string_view kChildClose = "#!child:close";
// Sent by the server in place of an empty reply, so that a waiting client always gets bytes.
inline constexpr std::string_view kSendNothing = "#!send:nothing";

} // namespace iwpipe
