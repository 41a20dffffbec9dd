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

} // namespace panelkit
