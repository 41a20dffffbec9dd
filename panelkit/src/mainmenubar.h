#pragma once

namespace panelkit {

// Enables or disables the menu bar of the application's active main window.
void setMainMenuBarEnabled(bool enabled);

} // namespace panelkit
