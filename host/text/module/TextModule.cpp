// The text engine's part of the stand-in host: text frames in documents, the text-engine suites,
// the AI Text Frame and AI Font suites, and the host commands about fonts and text.
#include "host/core/Host.h"

#include "host/text/module/AteSuites.h"
#include "host/text/module/HostSuites.h"
#include "host/text/module/TextCommands.h"
#include "host/text/module/TextFramePayload.h"

namespace host {

void installTextModule(Host &host);

void installTextModule(Host &host)
{
    host::text::TextFramePayload::registerKind();
    host::text::offerAteSuites(host.suites());
    host::text::offerTextFrameAndFontSuites(host.suites());
    host::text::addTextCommands(host.commands());
}

} // namespace host
