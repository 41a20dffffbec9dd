#pragma once

// The text frames of the current document whose content is made from a format with variable
// references such as "{date}", and the values of those variables. Main thread only.

#include "plugin/core/RunEnd.h"
#include "plugin/core/SdkIncludes.h"
#include "plugin/core/Utils.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace DynamicTexts {

// The art dictionary entry that marks a text frame as dynamic; its value is the format.
inline constexpr const char *kFormatKeyName = "com.tessel.quillset.dynamic-text-format";

class DynamicTextsImpl;

// One variable that a format may refer to as "{name}".
struct Variable
{
    ai::UnicodeString (DynamicTextsImpl::*getter)() const = nullptr;
    ai::UnicodeString name;
    ai::UnicodeString group;
    ai::UnicodeString description;
    ai::UnicodeString value; // the cached value; empty: not computed yet
};

// What a frame's dictionary says about it.
struct FrameFormat
{
    bool dynamic = false;
    ai::UnicodeString format;
};

// A text frame as the dialog sees it (texts in UTF-8).
struct TextElement
{
    std::string name;    // the art name; empty when the host gives none
    std::string content; // the whole text with overflow, line feeds for carriage returns
    bool selected = false;
    bool dynamic = false;
    std::string format; // empty for a static frame
};

// Lives for one dialog run or one refresh. Every value is computed when a format first needs it
// and kept for the object's life (until clearValues for the variables' values). Destroying it
// ends the run: committed, and with no rewrite of every frame left half done, the changes become
// the undo step "Dynamic Texts Setup"; otherwise the changes of the current undo context are
// undone.
class DynamicTextsImpl
{
public:
    DynamicTextsImpl();
    ~DynamicTextsImpl();
    DynamicTextsImpl(const DynamicTextsImpl &) = delete;
    DynamicTextsImpl &operator=(const DynamicTextsImpl &) = delete;

    // Collects the document's text frames, the fully selected ones and the variable rows.
    void init();
    bool hasTextFrames() const { return !textFrames.empty(); }

    // What the dialog shows of a frame. Throws when the text engine fails on a frame it gave.
    TextElement element(sdk::ArtHandle frame) const;
    // Replaces a dynamic frame's whole text with its expanded format (also when it would not
    // change); leaves a static frame alone. Throws when the text engine fails.
    void rewriteFrame(sdk::ArtHandle frame);
    // Rewrites every dynamic frame with the document's text reflow suspended; the reflow is
    // resumed also when a rewrite throws, and the run is then never kept.
    void updateTexts();
    // Makes the frame at `index` of frames() dynamic with `format` (UTF-8) and rewrites it, or
    // static, keeping its text; returns its element. Throws "Invalid element
    // index" (std::invalid_argument) for an index out of range, Exception for a failed dictionary
    // change.
    TextElement setText(std::int32_t index, bool dynamic, const std::string &format);

    // The format with each known "{name}" replaced by its value. Changes nothing in the
    // document.
    ai::UnicodeString expandFormat(const ai::UnicodeString &format);
    // Never throws: a frame whose entry cannot be read is static.
    FrameFormat readFormat(sdk::ArtHandle frame) const;
    // Throw Exception with the host's code.
    void setFormat(sdk::ArtHandle frame, const ai::UnicodeString &format);
    void clearFormat(sdk::ArtHandle frame);
    // Forgets the variables' values; the document lists stay.
    void clearValues();

    const std::vector<Variable> &variableRows() const { return variables; }
    const std::vector<sdk::ArtHandle> &frames() const { return textFrames; }
    const std::set<sdk::ArtHandle> &selected() const { return selectedFrames; }
    bool isCommitted() const { return end.isCommitted(); }
    RunEnd &runEnd() { return end; }

    ai::UnicodeString getterTime() const;
    ai::UnicodeString getterShortTime() const;
    ai::UnicodeString getterDate() const;
    ai::UnicodeString getterShortDate() const;
    ai::UnicodeString getterUserName() const;
    ai::UnicodeString getterUserOrganization() const;
    ai::UnicodeString getterOs() const;
    ai::UnicodeString getterOsVersion() const;
    ai::UnicodeString getterAiVersion() const;
    ai::UnicodeString getterPath() const;
    ai::UnicodeString getterDir() const;
    ai::UnicodeString getterFileName() const;
    ai::UnicodeString getterBaseName() const;
    ai::UnicodeString getterExt() const;
    ai::UnicodeString getterFontsComma() const;
    ai::UnicodeString getterFontsNewLine() const;
    ai::UnicodeString getterLayersComma() const;
    ai::UnicodeString getterLayersNewLine() const;
    ai::UnicodeString getterColorModel() const;
    ai::UnicodeString getterColorProfile() const;
    ai::UnicodeString getterColorsCount() const;
    ai::UnicodeString getterColorsComma() const;
    ai::UnicodeString getterColorsNewLine() const;
    ai::UnicodeString getterSpotColorsCount() const;
    ai::UnicodeString getterSpotColorsComma() const;
    ai::UnicodeString getterSpotColorsNewLine() const;
    ai::UnicodeString getterProcessColorsCount() const;
    ai::UnicodeString getterProcessColorsComma() const;
    ai::UnicodeString getterProcessColorsNewLine() const;

private:
    // The document's text frames in layer order and the fully selected ones.
    void collectFrames();
    // The current document's path: its cloud location when it lives in the cloud (in the
    // builds that ask), else its file; empty when the host cannot tell.
    ai::FilePath documentPath() const;
    ai::UnicodeString dateTimeText(bool time, std::int32_t format) const;
    const std::vector<ai::UnicodeString> &layerList() const;
    const std::vector<ai::UnicodeString> &fontList() const;
    std::vector<utils::Ink> inkList() const;
    ai::UnicodeString inkNames(bool (*wanted)(const utils::Ink &), const char *delimiter) const;
    ai::UnicodeString inkCount(bool (*wanted)(const utils::Ink &)) const;

    sdk::DictKey formatKey = nullptr;
    std::vector<Variable> variables;
    std::vector<sdk::ArtHandle> textFrames;
    std::set<sdk::ArtHandle> selectedFrames;
    RunEnd end; // whether the run is committed, and its end
    // A rewrite of every frame failed halfway: some frames show new values, others old ones or
    // none, which a commit never keeps.
    bool textsHalfUpdated = false;
    // The document lists, filled at their first successful computation (values computed on
    // demand, hence mutable).
    mutable std::vector<ai::UnicodeString> layerNames;
    mutable std::vector<ai::UnicodeString> fontNames;
    mutable std::vector<utils::Ink> inks;
};

// `items` joined by `delimiter`, the delimiter written only after a non-empty text.
ai::UnicodeString joinItems(const std::vector<ai::UnicodeString> &items,
                            const ai::UnicodeString &delimiter);

} // namespace DynamicTexts
