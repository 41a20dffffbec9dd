#pragma once

namespace MergeTexts {

// The "Merge Texts..." menu command: merges the fully selected text frames of the current
// document into one area text through the Merge Texts dialog. Shows its failures in the host's
// error alert and never throws. Main thread only.
void mergeTexts();

} // namespace MergeTexts
