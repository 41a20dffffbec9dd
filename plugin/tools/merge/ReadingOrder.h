#pragma once

// The reading order of the frames of a merge: rows from top to bottom, each row from left to
// right.
//
// Two frames share a row when each one's vertical centre lies strictly inside the other's
// vertical extent. That relation is not transitive for staggered frames (a frame can share a row
// with two frames that do not share one), so the pairwise test readsBefore cannot drive a sort.
// putInReadingOrder instead forms rows first: it walks the frames from the highest centre down
// and starts a new row with the first frame that does not share a row with every frame of the
// current one; then it sorts by row and, inside a row, by horizontal centre. That is a strict
// weak ordering on keys, so every frame is kept exactly once whatever the input. For frames that
// form rows and columns (sharing a row is an equivalence) the result is one that readsBefore
// accepts: no frame is placed after a frame that readsBefore puts behind it.

#include "plugin/tools/merge/TextElement.h"

#include <vector>

namespace MergeTexts {

// a and b lie on one row.
bool onOneRow(const TextElement &a, const TextElement &b);

// The pairwise reading order: on one row the left frame first, otherwise the higher one. Not a
// strict weak ordering for staggered frames; never hand it to a sort.
bool readsBefore(const TextElement &a, const TextElement &b);

// Sorts the elements into reading order and sets their newRow flags.
void putInReadingOrder(std::vector<TextElement> &elements);

// Sets newRow of every element but the first when it does not lie on one row with the element
// before it.
void markNewRows(std::vector<TextElement> &elements);

} // namespace MergeTexts
