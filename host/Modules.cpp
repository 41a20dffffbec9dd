// Installs the host's module libraries into a host, in this order.
#include "host/core/Modules.h"
#include "host/core/Host.h"

namespace host {

void installTextModule(Host &host);
void installSuitesModule(Host &host);

void installModules(Host &host)
{
    installTextModule(host);
    installSuitesModule(host);
}

} // namespace host
