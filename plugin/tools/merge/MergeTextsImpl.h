#pragma once

#include "plugin/tools/merge/TextElement.h"

#include "plugin/core/RunEnd.h"

#include "sdk/Handles.h"

#include <string>
#include <vector>

namespace MergeTexts {

// One Merge Texts run on the current document: the fully selected text frames in reading order
// and the merged frame that previews their union. The document itself is the preview: every
// parameter change rebuilds the merged frame from the still existing (hidden) source frames.
// Destroying the object ends the run as its final request decided (RunEnd): a commit keeps the
// merged frame and deletes the sources, anything else rolls the document back. Main thread only.
class MergeTextsImpl
{
public:
    MergeTextsImpl();
    ~MergeTextsImpl();

    MergeTextsImpl(const MergeTextsImpl &) = delete;
    MergeTextsImpl &operator=(const MergeTextsImpl &) = delete;

    // Collects the fully selected text frames, checks them, computes their union and puts them
    // in reading order. Throws std::runtime_error with the user's message when they can't be
    // merged.
    void prepare();
    // Takes the delimiters (UTF-8) and the reset flag, then rebuilds.
    void setParams(const std::string &hdelimiter, const std::string &vdelimiter, bool resetStyles);
    // Creates the merged frame when there is none and refills it. Throws Exception.
    void rebuild();
    // Disposes of the merged frame and shows the sources again, as before the first rebuild, so
    // that the next one builds the merged frame anew. Never throws.
    void startAfresh() noexcept;
    RunEnd &runEnd() { return end; }

    // The pairwise reading order of two elements (see ReadingOrder.h: not for sorting).
    static bool isBefore(const TextElement &a, const TextElement &b);

    const std::vector<TextElement> &textElements() const { return elements; }
    const Rect &unionBounds() const { return bounds; }
    sdk::ArtHandle mergedFrameArt() const { return mergedFrame; }
    bool isCommitted() const { return end.isCommitted(); }

private:
    void collect();

    std::vector<TextElement> elements;
    Rect bounds;
    std::string hdelimiter;
    std::string vdelimiter;
    bool resetStyles = false;
    sdk::ArtHandle mergedFrame = nullptr;
    RunEnd end;
};

} // namespace MergeTexts
