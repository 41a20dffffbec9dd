#pragma once

namespace DynamicTexts {

// The "Dynamic Texts..." menu command: lets the user make text frames of the current document
// dynamic (or static again) in the Dynamic Texts dialog; after a commit every dynamic frame
// shows fresh values. Shows its failures in the host's error alert and never throws. Main
// thread only.
void showUI() noexcept;

// Rewrites every dynamic text frame of the current document with fresh values, as one undo step
// "Dynamic Texts Setup" of the current undo context (the automatic refresh makes it silent).
// Shows nothing and never throws: on a failure the changes of the current undo context are
// undone. Main thread only.
void updateAll() noexcept;

} // namespace DynamicTexts
