// Names for the local socket of a tool run.
//
// MakePipeName returns "quillset_pipe_" followed by 10 lowercase letters drawn from the system's
// unpredictable random source, so two runs in the same second, or another local user, can
// neither collide with nor guess a run's socket. The result is the bare name that SpawnProcess
// and ConnectToServer expect. Throws std::system_error if the random source fails.
#pragma once

#include <string>

namespace iwpipe {

inline constexpr char kPipeNamePrefix[] = "quillset_pipe_";
inline constexpr int kPipeNameLetters = 10;

std::string MakePipeName();

} // namespace iwpipe
