#pragma once

#include "plugin/core/SdkIncludes.h"

class RunEnd;

namespace ColorBar {

// The menu entries; each reports its own failures.
void createColorBar(int type);
void editColorBar();
void updateAllColorBars();
// The silent refresh of the automatic refresh, inside its silent undo context; never reports.
void refreshColorBars() noexcept;
// A bar is fully selected.
bool isColorBarSelected();
// The menu states: with a current document, "Color Bar Parameters..." exactly when a bar is
// selected, the two create commands exactly when none is.
bool canEditColorBar();
bool canCreateColorBar();
// One dialog run on the bar `group` (none: no run), whose final request decides `end`.
void showUI(sdk::ArtHandle group, RunEnd &end);

} // namespace ColorBar
