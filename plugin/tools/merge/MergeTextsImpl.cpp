/*
 * Merges the selected text frames into one area text that is refilled on each parameter change.
 * prepare() must succeed first, since rebuild() takes the frame's size from the bounds and its
 * place from the first element. The sources are only hidden meanwhile, because each rebuild reads
 * their text again. A null mergedFrame means that nothing is built yet, and both rebuild() and the
 * destructor decide by it.
 */
#include "plugin/tools/merge/MergeTextsImpl.h"

#include "plugin/tools/merge/ReadingOrder.h"

#include "plugin/core/Exception.h"
#include "plugin/core/SdkIncludes.h"

#include "ate/ATE.h"

#include <cstdint>
#include <stdexcept>

namespace MergeTexts {

namespace {

// The text-engine frame of a text-frame art; a frame the host can't give fails the rebuild, so
// that no frame's text is silently left out.
ATE::ITextFrame textFrameOf(sdk::ArtHandle art, const char *description)
{
    sdk::ate::TextFrameRef frame = nullptr;
    checkError(description, sdk::suites().textFrame->getTextFrameRef(art, &frame));
    // A call that reports no error but gives no frame counts as a failure too.
    if (!frame)
        checkError(description, sdk::kBadHandleError);
    return ATE::ITextFrame(frame);
}

} // namespace

MergeTextsImpl::MergeTextsImpl()
    : end("Undo Merge Texts", "Redo Merge Texts")
{}

MergeTextsImpl::~MergeTextsImpl()
{
    const sdk::SuitePointers &suites = sdk::suites();
    // A commit keeps a merged frame that a rebuild filled whole (RunEnd keeps no half one); with
    // no merged frame nothing was merged, and the sources stay.
    end.finish({.beforeKeeping =
                    [&] {
                        if (!mergedFrame)
                            return;
                        for (const TextElement &element : elements)
                            suites.art->disposeArt(element.art);
                    },
                .beforeRollingBack = [&] { startAfresh(); }});
}

void MergeTextsImpl::startAfresh() noexcept
{
    const sdk::SuitePointers &suites = sdk::suites();
    if (mergedFrame)
        suites.art->disposeArt(mergedFrame);
    // Without this reset the next rebuild would refill a frame that is already disposed of.
    mergedFrame = nullptr;
    for (const TextElement &element : elements)
        suites.art->setArtUserAttributes(element.art, sdk::kArtHidden, 0);
}

void MergeTextsImpl::prepare()
{
    collect();
    if (elements.size() < 2)
        throw std::runtime_error("At least two text elements are needed to merge them");
    bounds = unionOf(elements);
    // Only a union with neither width nor height is refused; left = right = 10 with bottom 20 and
    // top 50 passes.
    if (bounds.left == bounds.right && bounds.bottom == bounds.top)
        throw std::runtime_error("Something is wrong with the text elements' boundaries. Please "
                                 "contact developers.");
    // Also sets each element's newRow, by which rebuild() picks the delimiter.
    putInReadingOrder(elements);
}

void MergeTextsImpl::collect()
{
    const sdk::ArtSuite &artSuite = *sdk::suites().art;
    forEachFullySelectedArt(
        {},
        [&](sdk::ArtHandle art) {
            std::int16_t type = sdk::kUnknownArt;
            return artSuite.getArtType(art, &type) == sdk::kNoError && type == sdk::kTextFrameArt;
        },
        [&](sdk::ArtHandle art, const Rect &bounds) {
            elements.push_back({.art = art, .bounds = bounds});
        });
}

void MergeTextsImpl::setParams(const std::string &hdelimiter, const std::string &vdelimiter,
                               bool resetStyles)
{
    this->hdelimiter = hdelimiter;
    this->vdelimiter = vdelimiter;
    this->resetStyles = resetStyles;
    rebuild();
}

void MergeTextsImpl::rebuild()
{
    const sdk::SuitePointers &suites = sdk::suites();

    if (!mergedFrame) {
        sdk::ArtHandle path = nullptr;
        const sdk::ErrorCode pathError = suites.shapeConstruction->newRectangle(
            bounds.top, bounds.left, bounds.width(), bounds.height(), false, false, false, &path);
        if (pathError != sdk::kNoError)
            throw Exception(pathError, "Error creating frame path");
        sdk::ArtHandle frame = nullptr;
        sdk::ErrorCode textError =
            suites.textFrame->newAreaText(sdk::kPlaceAbove, elements.front().art,
                                          sdk::kHorizontalText, path, nullptr, false, &frame);
        // Disposed of before the error checks, so the path doesn't stay behind when creating the
        // text fails.
        suites.art->disposeArt(path);
        if (textError == sdk::kNoError && !frame)
            textError = sdk::kCantHappenError;
        if (textError != sdk::kNoError)
            throw Exception(textError, "Error creating new text object");
        // Set only after both creations succeed, so after a failure the next rebuild tries again.
        mergedFrame = frame;
    }

    for (const TextElement &element : elements)
        suites.art->setArtUserAttributes(element.art, sdk::kArtHidden, sdk::kArtHidden);

    // Passing true includes overflow text, so text that doesn't fit its frame isn't lost.
    ATE::ITextRange merged =
        textFrameOf(mergedFrame, "getting the merged text frame").GetTextRange(true);
    merged.Remove();
    for (const TextElement &element : elements) {
        // No delimiter goes in while the merged text is empty. With ", " and "; " as horizontal
        // and vertical delimiters, A and B on one row and C on the next give "A, B; C".
        if (merged.GetSize() > 0) {
            const ai::UnicodeString delimiter =
                ai::UnicodeString::FromUTF8(element.newRow ? vdelimiter : hdelimiter);
            if (!delimiter.empty())
                merged.InsertAfter(delimiter.as_ASUnicode().c_str(),
                                   static_cast<std::int32_t>(delimiter.length()));
        }
        merged.InsertAfter(
            textFrameOf(element.art, "getting a source text frame").GetTextRange(true));
    }
    // Comes after the last insertion, so that the clearing covers the text of all sources.
    if (resetStyles) {
        merged.ClearLocalCharFeatures();
        merged.ClearLocalParaFeatures();
    }
    suites.document->redrawDocument();
}

// Can run in a circle: with half heights of 5 and centres (x, y) A (3, 10), B (2, 6), C (1, 2), C
// reads before B and B before A, each pair sharing a row, yet A reads before C, being higher on
// another row.
bool MergeTextsImpl::isBefore(const TextElement &a, const TextElement &b)
{
    return readsBefore(a, b);
}

} // namespace MergeTexts
