#pragma once

#include "panelkit/panelkit_global.h"

#include <QFont>

// The application's default font, which every control falls back to when none of the families it
// names is installed: the system's sans-serif face at the platform's size. Controls ask for the
// weights they need (bold, demi-bold) on top of it.
PANELKIT_EXPORT QFont systemSansSerifFont();

// Makes systemSansSerifFont() the application's font, for widgets and pages alike. Call it once
// the application object exists and before the first window.
PANELKIT_EXPORT void useSystemSansSerifFont();
