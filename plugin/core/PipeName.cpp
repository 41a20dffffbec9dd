/*
 * Builds a pipe name, mapping each random remainder from 0 to 25 onto a to z.
 */
#include "core/PipeName.h"

#include <cstdlib>
#include <ctime>

std::string makePipeName()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::string letters;
    for (int i = 0; i < 10; ++i)
        letters += static_cast<char>('a' + std::rand() % 26);
    return "quillset_pipe_" + letters;
}
