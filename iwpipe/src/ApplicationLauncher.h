// Starting the companion application: the one platform operation behind the launch.
#pragma once

#include <iwpipe/server.h>

#include <string>
#include <vector>

#include <sys/types.h>

namespace iwpipe {

class ApplicationLauncher
{
public:
    virtual ~ApplicationLauncher() = default;
    // Starts the application bundle with exactly these arguments and returns the new process's
    // identifier once it runs. Its standard output and error go to ApplicationOutputPath()
    // (iwpipe/server.h); `output`, when given, is set to the file they went to (empty: the
    // host's own streams).
    // Throws std::runtime_error "NSWorkspace failed to launch process, error = " followed by
    // the system's description when it cannot be started.
    virtual pid_t LaunchProcess(const std::string &applicationPath,
                                const std::vector<std::string> &arguments, std::string *output) = 0;
};

// Runs "<bundle>/Contents/MacOS/<executable>" directly, without a shell.
ApplicationLauncher &SystemApplicationLauncher();

// The executable of a bundle: the one its Contents/Info.plist names (CFBundleExecutable), else
// the bundle's name without ".app". Empty when the plist names something that is not a plain
// file name.
std::string BundleExecutable(const std::string &bundlePath);

} // namespace iwpipe
