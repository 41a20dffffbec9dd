#include "plugin/tools/merge/MergeTextsImpl.h"

#include "plugin/tools/merge/ReadingOrder.h"

#include "plugin/core/Exception.h"
#include "plugin/core/SdkIncludes.h"

#include "ate/ATE.h"

#include <cstdint>
#include <stdexcept>

namespace MergeTexts {

namespace {

// The host memory that holds the selected art, disposed however collection ends.
class SelectedArt
{
public:
    SelectedArt()
    {
        const sdk::SuitePointers &suites = sdk::suites();
        std::int32_t found = 0;
        if (suites.matchingArt->getSelectedArt(&memory, &found) != sdk::kNoError || !memory ||
            found <= 0)
            return;
        void *data = nullptr;
        if (suites.mdMemory->getMemoryPointer(memory, &data) != sdk::kNoError || !data)
            return;
        arts = static_cast<const sdk::ArtHandle *>(data);
        count = found;
    }
    ~SelectedArt()
    {
        if (memory)
            sdk::suites().mdMemory->disposeMemory(memory);
    }
    SelectedArt(const SelectedArt &) = delete;
    SelectedArt &operator=(const SelectedArt &) = delete;

    const sdk::ArtHandle *begin() const { return arts; }
    const sdk::ArtHandle *end() const { return arts + count; }

private:
    sdk::MemoryHandle memory = nullptr;
    const sdk::ArtHandle *arts = nullptr;
    std::int32_t count = 0;
};

// The text-engine frame of a text-frame art; a frame the host can't give fails the rebuild, so
// that no frame's text is silently left out.
ATE::ITextFrame textFrameOf(sdk::ArtHandle art, const char *description)
{
    sdk::ate::TextFrameRef frame = nullptr;
    checkError(description, sdk::suites().textFrame->getTextFrameRef(art, &frame));
    if (!frame)
        checkError(description, sdk::kBadHandleError);
    return ATE::ITextFrame(frame);
}

} // namespace

MergeTextsImpl::MergeTextsImpl()
    : runEnd("Undo Merge Texts", "Redo Merge Texts")
{}

MergeTextsImpl::~MergeTextsImpl()
{
    const sdk::SuitePointers &suites = sdk::suites();
    // A commit keeps the merge only when the merged frame holds every source's text; deleting
    // the sources after a failed rebuild would lose text, so that run is rolled back instead.
    runEnd.end(runEnd.isCommitted() && mergedComplete,
               {.beforeKeeping =
                    [&] {
                        for (const TextElement &element : elements)
                            suites.art->disposeArt(element.art);
                    },
                .beforeRollingBack =
                    [&] {
                        if (mergedFrame)
                            suites.art->disposeArt(mergedFrame);
                        for (const TextElement &element : elements)
                            suites.art->setArtUserAttributes(element.art, sdk::kArtHidden, 0);
                    }});
}

void MergeTextsImpl::prepare()
{
    collect();
    if (elements.size() < 2)
        throw std::runtime_error("At least two text elements are needed to merge them");
    bounds = unionOf(elements);
    if (bounds.left == bounds.right && bounds.minY == bounds.maxY)
        throw std::runtime_error("Something is wrong with the text elements' boundaries. Please "
                                 "contact developers.");
    putInReadingOrder(elements);
}

void MergeTextsImpl::collect()
{
    const sdk::SuitePointers &suites = sdk::suites();
    for (sdk::ArtHandle art : SelectedArt()) {
        std::int32_t attributes = 0;
        if (suites.art->getArtUserAttributes(art, sdk::kArtFullySelected, &attributes) !=
                sdk::kNoError ||
            attributes != sdk::kArtFullySelected)
            continue;
        std::int16_t type = sdk::kUnknownArt;
        if (suites.art->getArtType(art, &type) != sdk::kNoError || type != sdk::kTextFrameArt)
            continue;
        AIDoubleRect artBounds;
        if (suites.art->getArtBounds(art, &artBounds) != sdk::kNoError)
            continue;
        elements.push_back(TextElement::fromBounds(art, artBounds));
    }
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
    mergedComplete = false;

    if (!mergedFrame) {
        sdk::ArtHandle path = nullptr;
        const sdk::ErrorCode pathError = suites.shapeConstruction->newRectangle(
            bounds.maxY, bounds.left, bounds.right - bounds.left, bounds.maxY - bounds.minY, false,
            false, false, &path);
        if (pathError != sdk::kNoError)
            throw Exception(pathError, "Error creating frame path");
        sdk::ArtHandle frame = nullptr;
        sdk::ErrorCode textError =
            suites.textFrame->newAreaText(sdk::kPlaceAbove, elements.front().art,
                                          sdk::kHorizontalText, path, nullptr, false, &frame);
        suites.art->disposeArt(path);
        if (textError == sdk::kNoError && !frame)
            textError = sdk::kCantHappenError;
        if (textError != sdk::kNoError)
            throw Exception(textError, "Error creating new text object");
        mergedFrame = frame;
    }

    for (const TextElement &element : elements)
        suites.art->setArtUserAttributes(element.art, sdk::kArtHidden, sdk::kArtHidden);

    ATE::ITextRange merged =
        textFrameOf(mergedFrame, "getting the merged text frame").GetTextRange(true);
    merged.Remove();
    for (const TextElement &element : elements) {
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
    if (resetStyles) {
        merged.ClearLocalCharFeatures();
        merged.ClearLocalParaFeatures();
    }
    suites.document->redrawDocument();
    mergedComplete = true;
}

void MergeTextsImpl::setCommit()
{
    runEnd.setCommit();
}

bool MergeTextsImpl::isBefore(const TextElement &a, const TextElement &b)
{
    return readsBefore(a, b);
}

} // namespace MergeTexts
