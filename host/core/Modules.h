// Installs every host module library of this build (offered suites, host commands, observers)
// into a host; defined by the quillset_host library (host/CMakeLists.txt).
#pragma once

namespace host {

class Host;
void installModules(Host &host);

} // namespace host
