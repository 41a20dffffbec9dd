#include "Run.h"

int main(int argc, char **argv)
{
    return run(argc, argv, quillsetToolModes(), RunHooks{});
}
