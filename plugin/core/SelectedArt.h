#pragma once

// The fully selected art of the current document and its bounds, for the tools. Main thread
// only.

#include "plugin/core/SdkIncludes.h"

#include <functional>
#include <vector>

// A rectangle in the host's artwork coordinates, where y grows upward: left <= right and
// bottom <= top.
struct Rect
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    // The host's art bounds, normalised (the two horizontal values swapped when left > right,
    // the two vertical ones when bottom > top).
    static Rect fromBounds(const AIDoubleRect &bounds);

    double width() const { return right - left; }
    double height() const { return top - bottom; }
    double area() const { return width() * height(); }
    double centerX() const { return left + width() / 2; }
    double centerY() const { return bottom + height() / 2; }
    // The smallest rectangle holding both.
    Rect united(const Rect &other) const;

    bool operator==(const Rect &) const = default;
};

// Where the tools differ in reading the selection.
struct SelectionReading
{
    // A selection the host cannot give throws Exception(code, unreadable); null: it reads as
    // no art.
    const char *unreadable = nullptr;
    // The start of the error line logged for an art that cannot be read, as in
    // "<logPrefix> can't get artwork bounds, error = <code text>"; null: such art is left out
    // silently.
    const char *logPrefix = nullptr;
};

// The art of the current selection in the host's order, fully selected or not; empty when the
// host cannot give it. The host's list is released before it returns.
std::vector<sdk::ArtHandle> selectedArt();

// Logs that reading one art failed at `step` ("can't get artwork name"), as `reading` says.
void logUnreadableArt(const SelectionReading &reading, const char *step, sdk::ErrorCode code);

// Calls `take` for every fully selected art of the current document, in the host's selection
// order, with its normalised bounds. Each art first goes through `accept`, the tool's own tests
// (false leaves it out), then the fully-selected test, then the bounds; an art that cannot be
// read is logged as `reading` says and left out. The host's list of the selection is released
// however the reading ends.
void forEachFullySelectedArt(const SelectionReading &reading,
                             const std::function<bool(sdk::ArtHandle)> &accept,
                             const std::function<void(sdk::ArtHandle, const Rect &)> &take);
