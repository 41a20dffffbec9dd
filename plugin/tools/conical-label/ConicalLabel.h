#pragma once

// Conical Label: distorts the selection (or the active artboard's art) with an envelope mesh so
// that, printed flat and wrapped round a truncated cone, it looks undistorted.
namespace ConicalLabel {

// The menu entry: true for "Make From Selection...", false for "Make From Selected Artboard...".
// Reports its own failures.
void displayUI(bool fromSelection);
void displayFromSelection();
void displayFromArtboard();

// Whether each menu item is enabled: art selected in an open document; an active artboard.
bool canMakeFromSelection();
bool canMakeFromArtboard();

} // namespace ConicalLabel
