#pragma once

// The select-same-font commands: the selection becomes every text frame of the document whose
// text style signature equals that of a selected text frame. Main thread only.

#include "plugin/core/SdkIncludes.h"

#include <set>
#include <string>
#include <vector>

// Bits of the signature's mode.
namespace SameFontMode {
inline constexpr int size = 0x1;    // adds the font size
inline constexpr int details = 0x2; // adds scales, tracking, baseline shift and alignment
} // namespace SameFontMode

// The fully selected text frames, in the host's selection order.
std::vector<sdk::ArtHandle> selectedTextFrames();
// The distinct texts of the frame's glyph runs under `mode`; throws when the text engine fails.
std::set<std::string> textStyleSignature(sdk::ArtHandle frame, int mode);
// Every text frame in the layers, at any depth, locked and hidden ones too.
std::vector<sdk::ArtHandle> allTextFrames();

// Selects the frames matching the selected ones under `mode`. A failure leaves the selection
// as it was and is shown in the host's alert; nothing is thrown.
void selectSameFont(int mode);

void selectSameFontFamily();        // mode 0
void selectSameFontFamilyAndSize(); // mode 1
void selectSameFontEverything();    // mode 3
