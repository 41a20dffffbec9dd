/*
 * Builds a pipe name by appending random lowercase letters to the fixed prefix, one kernel random
 * byte per try, until the name has its full length.
 */
#include <iwpipe/pipe_name.h>

#include <cerrno>
#include <system_error>

#include <sys/random.h>

namespace iwpipe {

namespace {

constexpr unsigned kLetterCount = 26;
// Bytes at or above this would favour the first letters; they are drawn again.
constexpr unsigned kUnbiasedLimit = 256 - 256 % kLetterCount;

unsigned char RandomByte()
{
    unsigned char byte = 0;
    for (;;) {
        const ssize_t n = ::getrandom(&byte, 1, 0);
        if (n == 1) {
            return byte;
        }
        if (n < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
    }
}

} // namespace

std::string MakePipeName()
{
    std::string name = kPipeNamePrefix;
    // The prefix is an array, so sizeof counts its terminating zero too; the - 1 takes that off.
    while (name.size() < sizeof(kPipeNamePrefix) - 1 + kPipeNameLetters) {
        const unsigned char byte = RandomByte();
        // 256 % 26 is 22, so the limit is 234: byte 233 still gives 'z', while 234 is drawn again.
        if (byte < kUnbiasedLimit) {
            name += static_cast<char>('a' + byte % kLetterCount);
        }
    }
    return name;
}

} // namespace iwpipe
