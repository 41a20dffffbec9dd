#pragma once

#include "panelkit/panelkit_global.h"

#include <QSettings>

#include <memory>

namespace panelkit {

// The settings file format of Quillset: every value keeps its type across runs (a stored bool
// reads back as a bool), unlike the INI files that QSettings writes natively on Linux.
PANELKIT_EXPORT QSettings::Format settingsFormat();

// The application's one user-scope settings store: the application's organisation name and its
// application name with blanks removed, in settingsFormat(). Shared by the application and the
// remembered folders of the `Ui` file dialogs.
PANELKIT_EXPORT std::unique_ptr<QSettings> openSettings();

} // namespace panelkit
