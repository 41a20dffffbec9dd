#pragma once

#include "panelkit/panelkit_global.h"

class QUrl;
class QWidget;

namespace panelkit {

// Opens a link in the web browser, or a local folder or file in the program the desktop has for
// it, through the desktop's own opener. When there is none, or it reports that nothing could open
// the address, a message box over `parent`'s window says so and holds the address (or the local
// path) for the user to copy. Returns at once: the opener's answer comes later.
PANELKIT_EXPORT void openExternally(const QUrl &url, QWidget *parent);

// Whether `url` is an absolute http or https address with a host. Its text starts with the
// scheme, so the opener cannot take it for an option.
PANELKIT_EXPORT bool isWebLink(const QUrl &url);

// Opens a link that came from outside (a page's text, a service's answer) in the web browser as
// openExternally does. Anything but a web link (a local file or program, another scheme, a bare
// path) is left unopened with a warning in the log.
PANELKIT_EXPORT void openWebLink(const QUrl &url, QWidget *parent);

} // namespace panelkit
