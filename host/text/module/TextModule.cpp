// The text engine's part of the stand-in host: text frames in documents, the text-engine suites,
// the AI Text Frame and AI Font suites, and the host commands about fonts and text.
#include "core/Host.h"

#include "text/module/AteSuites.h"
#include "text/module/HostSuites.h"
#include "text/module/TextCommands.h"
#include "text/module/TextFramePayload.h"

namespace host {

void installTextModule(Host &host);

void installTextModule(Host &host)
{
    quillset::host::text::TextFramePayload::registerKind();
    quillset::host::text::offerAteSuites(host.suites());
    quillset::host::text::offerTextFrameAndFontSuites(host.suites());
    quillset::host::text::addTextCommands(host.commands());
}

} // namespace host
