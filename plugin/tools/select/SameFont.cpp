/*
 * Selects the text frames styled like a selected one by comparing text signatures. Each command
 * calls selectSameFont with a mode; framesMatchingSelection then takes the signatures of the
 * selected frames and of all frames in the layers, and keeps the frames whose signature equals a
 * wanted one. A signature holds one string per distinct glyph run style, so neither the order nor
 * the length of the runs counts.
 */
#include "plugin/tools/select/SameFont.h"

#include "plugin/core/Exception.h"
#include "plugin/core/HostAlert.h"
#include "plugin/core/SelectedArt.h"
#include "plugin/core/Utils.h"

#include <ate/ATE.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <utility>

namespace {

// The line's paragraph alignments: "(" and each distinct value, ascending, with a blank after
// it, then ")".
std::string alignmentText(const ATE::ITextLine &line)
{
    // Values 2, 0, 2 give "(0 2 )": the set sorts them and drops repeats, so the order of the
    // paragraphs does not affect the text.
    const ATE::IArrayParagraphJustification justifications =
        line.GetTextRange().GetParaInspector().GetJustification();
    std::set<int> values;
    const std::int32_t count = justifications.GetSize();
    for (std::int32_t i = 0; i < count; ++i)
        values.insert(static_cast<int>(justifications.Item(i)));
    std::string text = "(";
    for (int value : values)
        text += std::to_string(value) + " ";
    return text + ")";
}

// The parts are added in a fixed order, because signatures are compared as text. Mode 0 gives the
// key alone, such as 0x1f0; the size bit adds ;12 and the details bit adds ;100 100 0 0 (0 ).
std::string runText(const ATE::ICharFeatures &features, int mode, const std::string &alignment)
{
    const ATE::IFont font = features.GetFont();
    sdk::FontKey key = nullptr;
    checkError("getting a font key", sdk::suites().font->fontKeyFromFont(font.GetRef(), &key));

    std::ostringstream text;
    text << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(key) << std::dec;
    if (mode & SameFontMode::size)
        text << ";" << features.GetFontSize();
    if (mode & SameFontMode::details) {
        text << ";" << features.GetHorizontalScale() << " " << features.GetVerticalScale() << " "
             << features.GetTracking() << " " << features.GetBaselineShift() << " " << alignment;
    }
    return text.str();
}

// Every signature is built before the selection changes, so that a failure changes nothing.
std::vector<sdk::ArtHandle> framesMatchingSelection(int mode)
{
    // One set per selected frame, not one merged set: a frame with styles A and B matches only a
    // frame with exactly A and B, not one with A alone. With no text frame selected the list is
    // empty and nothing matches.
    std::vector<std::set<std::string>> wanted;
    for (sdk::ArtHandle frame : selectedTextFrames())
        wanted.push_back(textStyleSignature(frame, mode));

    std::vector<sdk::ArtHandle> matching;
    for (sdk::ArtHandle frame : allTextFrames()) {
        if (std::find(wanted.begin(), wanted.end(), textStyleSignature(frame, mode)) !=
            wanted.end())
            matching.push_back(frame);
    }
    return matching;
}

} // namespace

// A selection the host cannot give, or an art it cannot tell about, lists nothing.
std::vector<sdk::ArtHandle> selectedTextFrames()
{
    std::vector<sdk::ArtHandle> frames;
    forEachFullySelectedArt(
        {},
        [](sdk::ArtHandle art) {
            std::int16_t type = sdk::kUnknownArt;
            sdk::suites().art->getArtType(art, &type);
            return type == sdk::kTextFrameArt;
        },
        [&](sdk::ArtHandle art, const Rect &) { frames.push_back(art); });
    return frames;
}

std::set<std::string> textStyleSignature(sdk::ArtHandle frame, int mode)
{
    sdk::ate::TextFrameRef frameRef = nullptr;
    checkError("getting a text frame", sdk::suites().textFrame->getTextFrameRef(frame, &frameRef));
    const ATE::ITextFrame textFrame(frameRef);

    // A style used in ten runs counts once. A frame without runs gives an empty set, which equals
    // that of any other such frame.
    std::set<std::string> signature;
    for (ATE::ITextLinesIterator lines = textFrame.GetTextLinesIterator(); !lines.AtEnd();
         lines.Next()) {
        const ATE::ITextLine line = lines.Current();
        const std::string alignment = alignmentText(line);
        for (ATE::IGlyphRunsIterator runs = line.GetGlyphRunsIterator(); !runs.AtEnd(); runs.Next())
            signature.insert(runText(runs.Current().GetCharFeatures(), mode, alignment));
    }
    return signature;
}

std::vector<sdk::ArtHandle> allTextFrames()
{
    std::vector<sdk::ArtHandle> frames;
    for (sdk::ArtHandle group : utils::layerGroups())
        utils::collectTextFrames(group, frames);
    return frames;
}

void selectSameFont(int mode)
{
    std::vector<sdk::ArtHandle> matching;
    try {
        matching = framesMatchingSelection(mode);
    } catch (const std::exception &e) {
        spdlog::error("Selecting the same font failed: {}", e.what());
        showHostErrorAlert(e.what());
        return;
    } catch (...) {
        spdlog::error("Selecting the same font failed");
        showHostErrorAlert("Unknown error");
        return;
    }

    const sdk::SuitePointers &suites = sdk::suites();
    // Reached with an empty list too, which then leaves nothing selected.
    suites.matchingArt->deselectAll();
    // The attribute is passed twice, first as the mask of what to change and then as its new
    // value, so other attributes of the frame stay as they are.
    for (sdk::ArtHandle frame : matching)
        suites.art->setArtUserAttributes(frame, sdk::kArtFullySelected, sdk::kArtFullySelected);
    suites.document->syncDocument();
    suites.document->redrawDocument();
    suites.undo->setSilent(true);
}

void selectSameFontFamily()
{
    selectSameFont(0);
}

void selectSameFontFamilyAndSize()
{
    selectSameFont(SameFontMode::size);
}

void selectSameFontEverything()
{
    selectSameFont(SameFontMode::size | SameFontMode::details);
}
