// Installs every host module library of this build (offered suites, host commands, observers)
// into a host, in a fixed order; defined in host/Modules.cpp (the quillset_host library).
#pragma once

namespace host {

class Host;
void installModules(Host &host);

} // namespace host
