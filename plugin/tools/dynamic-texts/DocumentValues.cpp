/*
 * Computes the text of variables that describe the document. Fonts, layers and inks are gathered
 * on first use and kept in members, so the comma, new line and count variants share one scan. An
 * empty member means "not gathered yet", so an empty result is gathered again at the next call.
 * Nothing here clears these members, so later changes to the document do not show in a list
 * already filled. Failed host calls lead to a skipped entry, a blank title or the unknown() text
 * instead of an exception.
 */
#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"

#include "plugin/tools/dynamic-texts/ValueTexts.h"

#include "plugin/core/Exception.h"
#include "plugin/core/PluginTool.h"

#include <ate/ATE.h>

#include <algorithm>
#include <set>
#include <string>

// The values of the document's variables: fonts, layers, colour model and profile, inks.

namespace DynamicTexts {

namespace {

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

// These three functions are passed as filters to inkNames and inkCount. isSpot and isProcess are
// opposites, so the spot and process counts add up to the count of all inks.
bool isSpot(const utils::Ink &ink)
{
    return ink.spot;
}
bool isProcess(const utils::Ink &ink)
{
    return !ink.spot;
}
bool anyInk(const utils::Ink &)
{
    return true;
}

} // namespace

const std::vector<ai::UnicodeString> &DynamicTextsImpl::fontList() const
{
    if (!fontNames.empty())
        return fontNames;
    // The set drops duplicates: a font used in ten frames is listed once.
    std::set<sdk::FontKey> keys;
    for (sdk::ArtHandle frame : textFrames) {
        sdk::ate::TextFrameRef frameRef = nullptr;
        if (host().textFrame->getTextFrameRef(frame, &frameRef) != sdk::kNoError)
            continue;
        try {
            const ATE::ITextFrame textFrame(frameRef);
            // Passing true includes overflow text, so fonts used just in the part that does not
            // fit the frame are found too.
            const ATE::IArrayFontRef fonts =
                textFrame.GetTextRange(true).GetCharInspector().GetFont();
            const std::int32_t count = fonts.GetSize();
            for (std::int32_t i = 0; i < count; ++i) {
                sdk::FontKey key = nullptr;
                if (host().font->fontKeyFromFont(fonts.Item(i).GetRef(), &key) == sdk::kNoError)
                    keys.insert(key);
            }
        } catch (const std::exception &) {
            // A frame the text engine cannot read adds no fonts.
        }
    }
    std::vector<ai::UnicodeString> entries;
    for (sdk::FontKey key : keys) {
        std::array<char, 1024> buffer{};
        bool missing = false;
        if (host().font->getFontName(key, buffer.data(),
                                     static_cast<std::int32_t>(buffer.size())) != sdk::kNoError ||
            host().font->isFontMissing(key, &missing) != sdk::kNoError)
            continue;
        // Guarantees a terminator even if the name fills the whole buffer.
        buffer.back() = '\0';
        std::string entry = buffer.data();
        // A missing font gets this note in place of a technology, and its font info is not
        // requested.
        if (missing) {
            entry += " (not installed)";
        } else {
            sdk::FontInfo info;
            if (host().font->getFontInfo(key, &info) != sdk::kNoError)
                continue;
            // The order decides: a font that reports both TrueType and OpenType is marked
            // "(TrueType)". One that matches none of the tests keeps its bare name.
            if (info.technology == sdk::kTrueTypeFont)
                entry += " (TrueType)";
            else if (info.bitmap)
                entry += " (Bitmap)";
            else if (info.openType)
                entry += " (OTF)";
        }
        entries.emplace_back(entry);
    }
    // The set is ordered by font key, which says nothing about names, so the entries are sorted
    // for a stable, readable list.
    std::sort(
        entries.begin(), entries.end(),
        [](const ai::UnicodeString &a, const ai::UnicodeString &b) { return a.compare(b) < 0; });
    // Stored after the scan is complete, so the member never holds a half-built or unsorted list.
    fontNames = std::move(entries);
    return fontNames;
}

ai::UnicodeString DynamicTextsImpl::getterFontsComma() const
{
    return joinItems(fontList(), text(", "));
}
ai::UnicodeString DynamicTextsImpl::getterFontsNewLine() const
{
    return joinItems(fontList(), text("\n"));
}

const std::vector<ai::UnicodeString> &DynamicTextsImpl::layerList() const
{
    if (!layerNames.empty())
        return layerNames;
    std::int32_t count = 0;
    if (host().layer->countLayers(&count) != sdk::kNoError)
        return layerNames;
    std::vector<ai::UnicodeString> titles;
    for (std::int32_t i = 0; i < count; ++i) {
        sdk::LayerHandle layer = nullptr;
        ai::UnicodeString title;
        if (host().layer->getNthLayer(i, &layer) == sdk::kNoError)
            host().layer->getLayerTitle(layer, &title);
        // A layer that cannot be read still adds a blank title, so the list has as many entries as
        // the document has layers.
        titles.push_back(title);
    }
    layerNames = std::move(titles);
    return layerNames;
}

ai::UnicodeString DynamicTextsImpl::getterLayersComma() const
{
    return joinItems(layerList(), text(", "));
}
ai::UnicodeString DynamicTextsImpl::getterLayersNewLine() const
{
    return joinItems(layerList(), text("\n"));
}

ai::UnicodeString DynamicTextsImpl::getterColorModel() const
{
    // -1 matches none of the cases below.
    std::int16_t model = -1;
    if (host().document->getDocumentColorModel(&model) != sdk::kNoError)
        return unknown();
    switch (model) {
    case 0:
        return text("Grayscale");
    case 1:
        return text("RGB");
    case 2:
        return text("CMYK");
    default:
        return unknown();
    }
}

ai::UnicodeString DynamicTextsImpl::getterColorProfile() const
{
    sdk::ColorProfileRef rgb = nullptr, cmyk = nullptr, gray = nullptr;
    std::int16_t model = -1;
    if (host().document->getDocumentColorProfiles(&rgb, &cmyk, &gray) != sdk::kNoError ||
        host().document->getDocumentColorModel(&model) != sdk::kNoError)
        return unknown();
    // The document hands out three profiles, and the colour model selects the one in use: model 2
    // gives the CMYK profile. Another model gives null and so the unknown() text.
    const sdk::ColorProfileRef profile = model == 1   ? rgb
                                         : model == 2 ? cmyk
                                         : model == 0 ? gray
                                                      : nullptr;
    ai::UnicodeString name;
    if (!profile || host().colorConversion->getProfileName(profile, &name) != sdk::kNoError)
        return unknown();
    return name;
}

// Returns a copy, because the failure path has no member to refer to. The error text then stands
// in as the name of a single process ink and is not stored, so the next call tries again.
std::vector<utils::Ink> DynamicTextsImpl::inkList() const
{
    if (!inks.empty())
        return inks;
    try {
        inks = utils::getInks(utils::documentColorSpace(artLeftOutOfInks()));
        return inks;
    } catch (const std::exception &error) {
        return {utils::Ink{text(error.what()), false}};
    }
}

// Inks keep the order of inkList(), and the delimiter is placed between the names that pass the
// filter.
ai::UnicodeString DynamicTextsImpl::inkNames(bool (*wanted)(const utils::Ink &),
                                             const char *delimiter) const
{
    std::vector<ai::UnicodeString> names;
    for (const utils::Ink &ink : inkList())
        if (wanted(ink))
            names.push_back(ink.name);
    return joinItems(names, text(delimiter));
}

ai::UnicodeString DynamicTextsImpl::inkCount(bool (*wanted)(const utils::Ink &)) const
{
    // One local copy is needed: begin() and end() on two separate inkList() calls would belong to
    // different vectors.
    const std::vector<utils::Ink> list = inkList();
    return number(std::count_if(list.begin(), list.end(), wanted));
}

ai::UnicodeString DynamicTextsImpl::getterColorsCount() const
{
    return inkCount(&anyInk);
}
ai::UnicodeString DynamicTextsImpl::getterColorsComma() const
{
    return inkNames(&anyInk, ", ");
}
ai::UnicodeString DynamicTextsImpl::getterColorsNewLine() const
{
    return inkNames(&anyInk, "\n");
}
ai::UnicodeString DynamicTextsImpl::getterSpotColorsCount() const
{
    return inkCount(&isSpot);
}
ai::UnicodeString DynamicTextsImpl::getterSpotColorsComma() const
{
    return inkNames(&isSpot, ", ");
}
ai::UnicodeString DynamicTextsImpl::getterSpotColorsNewLine() const
{
    return inkNames(&isSpot, "\n");
}
// If the inks cannot be read, the single error entry counts here: process and total counts are 1,
// the spot count is 0, and the process names show the error text.
ai::UnicodeString DynamicTextsImpl::getterProcessColorsCount() const
{
    return inkCount(&isProcess);
}
ai::UnicodeString DynamicTextsImpl::getterProcessColorsComma() const
{
    return inkNames(&isProcess, ", ");
}
ai::UnicodeString DynamicTextsImpl::getterProcessColorsNewLine() const
{
    return inkNames(&isProcess, "\n");
}

} // namespace DynamicTexts
