#pragma once

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

// The plug-in looks for its application beside its own file, so a tool-run test program runs a
// copy of itself from a fresh folder, where the test installs the scripted application. `name`
// is the copy's file name, `marker` the environment variable that tells the copy apart.
inline int runTestsFromOwnFolder(int argc, char **argv, const char *name, const char *marker)
{
    if (std::getenv(marker) != nullptr) {
        testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    TempFolder folder;
    const std::filesystem::path copy = folder.path() / "plugin" / name;
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe"), copy);
    setenv(marker, "1", 1);
    const pid_t child = fork();
    if (child == 0) {
        argv[0] = const_cast<char *>(copy.c_str());
        execv(copy.c_str(), argv);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
