/*
 * Finds the document's text frames and keeps each dynamic frame's format under formatKey in the
 * frame's art dictionary, so a readable entry there is what makes a frame dynamic. collectFrames
 * fills the frame list and the selection that the other methods use. setText stores or deletes a
 * format and, for a dynamic frame, rewrites its text at once, while updateTexts goes through the
 * whole list. A rewrite runs from readFormat through expandFormat to the frame's text range. A
 * failed read of the dictionary counts as a static frame, but a failed change of it throws.
 */
#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"

#include "plugin/core/ArtTree.h"
#include "plugin/core/Exception.h"
#include "plugin/core/SelectedArt.h"

#include <ate/ATE.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

// The dynamic frames: the document's text frames, the format kept in a frame's dictionary, and
// a frame's text rewritten from it.

namespace DynamicTexts {

namespace {

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

std::int16_t artType(sdk::ArtHandle art)
{
    // The error code of the call is dropped, so the type starts as unknown art, which the caller
    // does not take for a text frame.
    std::int16_t type = sdk::kUnknownArt;
    host().art->getArtType(art, &type);
    return type;
}

std::set<sdk::ArtHandle> fullySelectedTextFrames()
{
    std::set<sdk::ArtHandle> frames;
    for (sdk::ArtHandle art : selectedArt()) {
        // Starts at zero so that art for which the host reports nothing fails the comparison below
        // and is left out.
        std::int32_t attributes = 0;
        host().art->getArtUserAttributes(art, sdk::kArtFullySelected, &attributes);
        if (attributes == sdk::kArtFullySelected && artType(art) == sdk::kTextFrameArt)
            frames.insert(art);
    }
    return frames;
}

// The art's dictionary, released at the end of the scope.
class ArtDictionary
{
public:
    ArtDictionary() = default;
    ~ArtDictionary()
    {
        // The reference is still null when open was not called or obtained nothing, and then there
        // is nothing to release.
        if (ref)
            host().dictionary->releaseDictionary(ref);
    }
    // A copy would hold the same reference and release it a second time.
    ArtDictionary(const ArtDictionary &) = delete;
    ArtDictionary &operator=(const ArtDictionary &) = delete;

    sdk::ErrorCode open(sdk::ArtHandle art) { return host().art->getDictionary(art, &ref); }
    sdk::DictionaryRef get() const { return ref; }

private:
    sdk::DictionaryRef ref = nullptr;
};

bool hasDictionary(sdk::ArtHandle art)
{
    bool has = false;
    return host().art->hasDictionary(art, &has) == sdk::kNoError && has;
}

} // namespace

void DynamicTextsImpl::collectFrames()
{
    // The order in which the frames are collected here is the order that setText's index counts
    // in.
    for (sdk::ArtHandle group : utils::layerGroups())
        utils::collectTextFrames(group, textFrames);
    selectedFrames = fullySelectedTextFrames();
}

FrameFormat DynamicTextsImpl::readFormat(sdk::ArtHandle frame) const
{
    if (!hasDictionary(frame))
        return {};
    ArtDictionary dictionary;
    if (dictionary.open(frame) != sdk::kNoError)
        return {};
    bool known = false;
    if (host().dictionary->isKnownKey(dictionary.get(), formatKey, &known) != sdk::kNoError ||
        !known)
        return {};
    FrameFormat result;
    if (host().dictionary->getUnicodeEntry(dictionary.get(), formatKey, &result.format) !=
        sdk::kNoError)
        return {};
    // Set because the read succeeded, whatever the text is: an entry with an empty format still
    // makes the frame dynamic, and a rewrite then empties the frame.
    result.dynamic = true;
    return result;
}

void DynamicTextsImpl::setFormat(sdk::ArtHandle frame, const ai::UnicodeString &format)
{
    // Opened without asking hasDictionary first, unlike in the read and the clear: a frame that
    // becomes dynamic may have no dictionary yet.
    ArtDictionary dictionary;
    if (const sdk::ErrorCode error = dictionary.open(frame); error != sdk::kNoError)
        throw Exception(error, "Can't get the dictionary of element");
    if (const sdk::ErrorCode error =
            host().dictionary->setUnicodeEntry(dictionary.get(), formatKey, format);
        error != sdk::kNoError)
        throw Exception(error, "Can't change the element of dictionary");
}

void DynamicTextsImpl::clearFormat(sdk::ArtHandle frame)
{
    if (!hasDictionary(frame))
        return;
    ArtDictionary dictionary;
    if (const sdk::ErrorCode error = dictionary.open(frame); error != sdk::kNoError)
        throw Exception(error, "Can't get the dictionary of element");
    bool known = false;
    host().dictionary->isKnownKey(dictionary.get(), formatKey, &known);
    // A frame without the entry is already static, so setText can ask for a static frame twice
    // without an error.
    if (!known)
        return;
    if (const sdk::ErrorCode error = host().dictionary->deleteEntry(dictionary.get(), formatKey);
        error != sdk::kNoError)
        throw Exception(error, "Can't delete dictionary element");
}

TextElement DynamicTextsImpl::element(sdk::ArtHandle frame) const
{
    TextElement result;
    ai::UnicodeString name;
    if (host().art->getArtName(frame, &name, nullptr) == sdk::kNoError)
        result.name = name.toUtf8();
    sdk::ate::TextFrameRef frameRef = nullptr;
    // When the host gives no text frame, the content stays empty but the format and the flags are
    // still filled in below.
    if (host().textFrame->getTextFrameRef(frame, &frameRef) == sdk::kNoError) {
        const ATE::ITextRange range = ATE::ITextFrame(frameRef).GetTextRange(true);
        // A negative size would become a huge length in the conversion to size_t on the next line,
        // so it is raised to 0.
        const std::int32_t size = std::max(range.GetSize(), 0);
        std::u16string units(static_cast<std::size_t>(size) + 1, u'\0');
        // The buffer has one unit more than GetContents is told about, which leaves room for a
        // terminator. For the text "a", carriage return, "b" the size is 3, the buffer 4 units,
        // and the resize below cuts it back to the 3 copied. The clamp keeps that resize within
        // the buffer whatever count comes back.
        const std::int32_t copied = std::clamp(range.GetContents(units.data(), size), 0, size);
        units.resize(static_cast<std::size_t>(copied));
        std::replace(units.begin(), units.end(), u'\r', u'\n');
        result.content = ai::UnicodeString(std::move(units)).toUtf8();
    }
    const FrameFormat format = readFormat(frame);
    result.dynamic = format.dynamic;
    result.format = format.format.toUtf8();
    // Tells the selection as collectFrames found it, not the selection at the time of this call.
    result.selected = selectedFrames.count(frame) != 0;
    return result;
}

void DynamicTextsImpl::rewriteFrame(sdk::ArtHandle frame)
{
    const FrameFormat format = readFormat(frame);
    if (!format.dynamic)
        return;
    // Expanded before the old text is touched, so a getter that throws leaves the frame as it was.
    const ai::UnicodeString expanded = expandFormat(format.format);
    sdk::ate::TextFrameRef frameRef = nullptr;
    if (host().textFrame->getTextFrameRef(frame, &frameRef) != sdk::kNoError)
        return;
    ATE::ITextRange range = ATE::ITextFrame(frameRef).GetTextRange(true);
    range.Remove();
    // The count of -1 makes the text engine take the length from the terminating zero of the
    // string.
    range.InsertAfter(expanded.as_ASUnicode().c_str(), -1);
}

void DynamicTextsImpl::updateTexts()
{
    host().document->suspendTextReflow();
    // The reflow is resumed whatever a rewrite throws: a document must not be left suspended.
    struct ReflowResumer
    {
        ~ReflowResumer() { host().document->resumeTextReflow(); }
    } resumer;
    // Cleared only when every frame has been rewritten.
    textsHalfUpdated = true;
    // The list holds static frames too; rewriteFrame returns for them before it changes anything.
    for (sdk::ArtHandle frame : textFrames)
        rewriteFrame(frame);
    textsHalfUpdated = false;
}

TextElement DynamicTextsImpl::setText(std::int32_t index, bool dynamic, const std::string &format)
{
    // The cast lets one comparison cover both ends: -1 becomes 4294967295 and is refused like any
    // index past the end. With 3 frames, 0 to 2 pass.
    if (static_cast<std::uint32_t>(index) >= textFrames.size())
        throw std::invalid_argument("Invalid element index");
    const sdk::ArtHandle frame = textFrames[static_cast<std::uint32_t>(index)];
    const ai::UnicodeString text = ai::UnicodeString::FromUTF8(format);
    if (dynamic) {
        // The format must be stored first, because rewriteFrame reads it back from the dictionary.
        setFormat(frame, text);
        rewriteFrame(frame);
        host().document->redrawDocument();
    } else {
        clearFormat(frame);
    }
    // Read from the document after the change, so the caller gets the expanded text and not just
    // the format it sent.
    return element(frame);
}

} // namespace DynamicTexts
