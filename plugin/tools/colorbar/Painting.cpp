/*
 * Gives one piece of art the colours and name of an ink, going down through groups. Only custom
 * colours are exchanged, so parts of an element painted in another kind of colour keep it. Locked
 * art keeps its colours too, along with everything inside a locked group, but the placeholders in
 * its text are still filled in.
 */
#include "plugin/tools/colorbar/BarArt.h"

#include "plugin/core/ArtTree.h"

#include "plugin/core/Exception.h"

#include <string>
#include <utility>

namespace ColorBar {

namespace {

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

// Replaces every `what` in `text` with `with`, searching on after each inserted text.
bool replaceAll(ai::UnicodeString &text, const ai::UnicodeString &what,
                const ai::UnicodeString &with)
{
    bool found = false;
    std::size_t at = text.find(what);
    while (at != ai::UnicodeString::npos) {
        found = true;
        text.replace(at, what.size(), with);
        // Going on behind the inserted text keeps an ink whose own name contains the placeholder
        // from being replaced without end.
        at = text.find(what, at + with.size());
    }
    return found;
}

void paintText(sdk::ArtHandle art, const PaintInk &ink, bool skip)
{
    sdk::ate::TextFrameRef frameRef = nullptr;
    checkError("Unable to get text frame", host().textFrame->getTextFrameRef(art, &frameRef),
               FailureText::AsGiven);
    ATE::ITextRange range = ATE::ITextFrame(frameRef).GetTextRange(true);
    if (!skip) {
        ATE::ICharFeatures features = range.GetCommonCharFeatures();
        bool changed = false;
        for (bool fill : {true, false}) {
            bool assigned = false;
            ATE::IApplicationPaint paint =
                fill ? features.GetFillColor(&assigned) : features.GetStrokeColor(&assigned);
            // The common features hold only what the whole range shares, so text with two
            // different fill colours has no assigned fill here and keeps both.
            if (!assigned)
                continue;
            sdk::Color color;
            checkError(fill ? "Unable to get fill ai color from char features"
                            : "Unable to get stroke ai color from char features",
                       host().atePaint->colorFromPaint(paint.GetRef(), &color),
                       FailureText::AsGiven);
            if (color.kind != sdk::kCustomColor)
                continue;
            fill ? features.SetFillColor(*ink.paint) : features.SetStrokeColor(*ink.paint);
            changed = true;
        }
        if (changed)
            range.SetLocalCharFeatures(features);
    }
    std::u16string buffer(static_cast<std::size_t>(range.GetSize()), u'\0');
    // Cut to the count that was really delivered, so that no zero characters from the buffer end
    // up in the text.
    buffer.resize(static_cast<std::size_t>(range.GetContents(buffer.data(), range.GetSize())));
    ai::UnicodeString text(buffer);
    const bool inkFound = replaceAll(text, ai::UnicodeString("{ink}"), ink.name);
    const bool shortFound = replaceAll(text, ai::UnicodeString("{inkShort}"), ink.shortName);
    // Removing and inserting rewrites the whole range, so text without a placeholder is left
    // alone. This is done even when skip is set, since skip concerns colours only.
    if (inkFound || shortFound) {
        range.Remove();
        range.InsertAfter(text.as_ASUnicode().c_str(), static_cast<std::int32_t>(text.size()));
    }
}

} // namespace

void paint(sdk::ArtHandle art, const PaintInk &ink, bool skip)
{
    // Starting from 0 makes art whose attributes cannot be read count as unlocked.
    std::int32_t attributes = 0;
    host().art->getArtUserAttributes(art, sdk::kArtLocked, &attributes);
    // The flag is handed down to the children and can only be turned on, so an unlocked path in a
    // locked group still keeps its colours.
    skip = skip || (attributes & sdk::kArtLocked) != 0;
    switch (typeOf(art)) {
    case sdk::kPathArt:
    case sdk::kCompoundPathArt: {
        if (!skip) {
            sdk::PathStyle style;
            checkError("Unable to get path style", host().pathStyle->getPathStyle(art, &style),
                       FailureText::AsGiven);
            bool changed = false;
            // The pairs point into style, so a colour changed through them is part of what
            // setPathStyle writes. A fill or stroke that is switched off is passed over.
            for (auto [on, color] : {std::pair{style.fillPaint, &style.fill},
                                     std::pair{style.strokePaint, &style.stroke}})
                if (on && color->kind == sdk::kCustomColor) {
                    color->custom = ink.color;
                    changed = true;
                }
            if (changed)
                checkError("Unable to set path style", host().pathStyle->setPathStyle(art, style),
                           FailureText::AsGiven);
        }
        break;
    }
    case sdk::kTextFrameArt:
        paintText(art, ink, skip);
        break;
    // The group itself has nothing to paint; each child is handled by its own type, however deep
    // the nesting.
    case sdk::kGroupArt:
        for (sdk::ArtHandle child : utils::children(art))
            paint(child, ink, skip);
        break;
    default:
        break;
    }
}

} // namespace ColorBar
