// The one line that differs between the plug-in builds: the host major version each accepts.
// QUILLSET_HOST_MAJOR_VERSION is set per build by this folder's CMakeLists.txt.
#include "plugin/core/BuildSettings.h"

int buildMajorVersion()
{
    return QUILLSET_HOST_MAJOR_VERSION;
}
