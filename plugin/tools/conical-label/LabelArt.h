#pragma once

// The art round a label, for the files of the tool: the host calls whose failure ends the run,
// rectangles, the active artboard and what of an element is visible.

#include "plugin/core/SdkIncludes.h"
#include "plugin/core/SelectedArt.h"

#include <functional>
#include <optional>

namespace ConicalLabel {

Rect normalized(const AIDoubleRect &bounds);
bool isEmpty(const Rect &r);
// The two rectangles overlap or touch.
bool meets(const Rect &a, const Rect &b);
// The overlap of the two; empty when they do not meet.
Rect intersected(const Rect &a, const Rect &b);
// All four edges of `inner` lie within `outer`.
bool isInside(const Rect &inner, const Rect &outer);
// The active artboard's rectangle; the texts are the failures' messages.
Rect activeArtboardRect(const char *noActive, const char *noDimensions);
// Children of a container, walked with the given failure texts.
void forEachChild(sdk::ArtHandle container, const char *firstText, const char *nextText,
                  const std::function<void(sdk::ArtHandle)> &visit);
// What is visible of an element: its bounds, or for a group the union of its children's within
// its clipping paths. Locked and hidden elements contribute nothing.
std::optional<Rect> contentRect(sdk::ArtHandle element);

} // namespace ConicalLabel
