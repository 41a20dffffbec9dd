#pragma once

// Alternate signal stacks, on which the crash handler runs when a thread's own stack has
// overflowed. Every thread started through pthread_create while the program runs (the toolkit's,
// the standard library's, other libraries') gets one of its own as it starts and gives it up as
// it ends: this library puts its own pthread_create in front of the system's, so no place that
// starts a thread needs to know. The main thread gets its stack from the crash handler.
namespace crash {

// Gives the calling thread an alternate signal stack for the rest of its life. False when none
// could be made.
bool giveThreadSignalStack();

} // namespace crash
