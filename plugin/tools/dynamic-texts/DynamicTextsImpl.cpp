#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"

#include "plugin/tools/colorbar/ColorBar.h"

#include "plugin/core/BuildSettings.h"
#include "plugin/core/Exception.h"

#include <ate/ATE.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace DynamicTexts {

namespace {

constexpr std::int32_t kFullySelected = 0x8;
constexpr std::int32_t kTrueTypeTechnology = 1;

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

ai::UnicodeString text(const char *utf8)
{
    return ai::UnicodeString::FromUTF8(utf8);
}

ai::UnicodeString number(long long value)
{
    return text(std::to_string(value).c_str());
}

ai::UnicodeString unknown()
{
    return text("Unknown");
}

std::int16_t artType(sdk::ArtHandle art)
{
    std::int16_t type = sdk::kUnknownArt;
    host().art->getArtType(art, &type);
    return type;
}

void collectTextFrames(sdk::ArtHandle art, std::vector<sdk::ArtHandle> &frames)
{
    const std::int16_t type = artType(art);
    if (type == sdk::kTextFrameArt) {
        frames.push_back(art);
        return;
    }
    if (type != sdk::kGroupArt)
        return;
    sdk::ArtHandle child = nullptr;
    host().art->getFirstChild(art, &child);
    while (child) {
        collectTextFrames(child, frames);
        sdk::ArtHandle next = nullptr;
        host().art->getNextSibling(child, &next);
        child = next;
    }
}

std::set<sdk::ArtHandle> fullySelectedTextFrames()
{
    std::set<sdk::ArtHandle> frames;
    sdk::MemoryHandle memory = nullptr;
    std::int32_t count = 0;
    if (host().matchingArt->getSelectedArt(&memory, &count) != sdk::kNoError)
        return frames;
    std::vector<sdk::ArtHandle> selected;
    void *data = nullptr;
    if (count > 0 && memory && host().mdMemory->getMemoryPointer(memory, &data) == sdk::kNoError &&
        data) {
        selected.resize(static_cast<std::size_t>(count));
        std::memcpy(selected.data(), data, selected.size() * sizeof(sdk::ArtHandle));
    }
    if (memory)
        host().mdMemory->disposeMemory(memory);
    for (sdk::ArtHandle art : selected) {
        std::int32_t attributes = 0;
        host().art->getArtUserAttributes(art, kFullySelected, &attributes);
        if (attributes == kFullySelected && artType(art) == sdk::kTextFrameArt)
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
        if (ref)
            host().dictionary->releaseDictionary(ref);
    }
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

ai::UnicodeString joinItems(const std::vector<ai::UnicodeString> &items,
                            const ai::UnicodeString &delimiter)
{
    ai::UnicodeString joined;
    for (const ai::UnicodeString &item : items) {
        if (!joined.empty())
            joined += delimiter;
        joined += item;
    }
    return joined;
}

DynamicTextsImpl::DynamicTextsImpl()
    : runEnd("Undo Dynamic Texts Setup", "Redo Dynamic Texts Setup")
{
    host().dictionary->keyFromName(kFormatKeyName, &formatKey);
}

DynamicTextsImpl::~DynamicTextsImpl()
{
    runEnd.end(runEnd.isCommitted());
}

void DynamicTextsImpl::init()
{
    std::int32_t layers = 0;
    host().layer->countLayers(&layers);
    for (std::int32_t i = 0; i < layers; ++i) {
        sdk::LayerHandle layer = nullptr;
        sdk::ArtHandle first = nullptr;
        if (host().layer->getNthLayer(i, &layer) == sdk::kNoError &&
            host().art->getFirstArtOfLayer(layer, &first) == sdk::kNoError && first)
            collectTextFrames(first, textFrames);
    }
    selectedFrames = fullySelectedTextFrames();

    using I = DynamicTextsImpl;
    struct Row
    {
        ai::UnicodeString (I::*getter)() const;
        const char *name;
        const char *group;
        const char *description;
    };
    static constexpr std::array<Row, 29> rows = {{
        {&I::getterTime, "time", "System", "Current time"},
        {&I::getterShortTime, "stime", "System", "Current time (short format)"},
        {&I::getterDate, "date", "System", "Current date"},
        {&I::getterShortDate, "sdate", "System", "Current date (short format)"},
        {&I::getterUserName, "username", "System", "Current user name"},
        {&I::getterUserOrganization, "userorg", "System", "Current user organization"},
        {&I::getterOs, "os", "System", "Operating system"},
        {&I::getterOsVersion, "osver", "System", "Operating system version"},
        {&I::getterAiVersion, "aiver", "System", "Illustrator version"},
        {&I::getterPath, "path", "File", "Project file path, name and extension"},
        {&I::getterDir, "dir", "File", "Project file directory"},
        {&I::getterFileName, "filename", "File", "Project file name and extension"},
        {&I::getterBaseName, "basename", "File", "Project file name without extension"},
        {&I::getterExt, "ext", "File", "Project file extension"},
        {&I::getterFontsComma, "fonts-comma", "Document", "Document fonts, comma-separated"},
        {&I::getterFontsNewLine, "fonts-lines", "Document", "Document fonts, one per line"},
        {&I::getterLayersComma, "layers-comma", "Document", "Document layers, comma-separated"},
        {&I::getterLayersNewLine, "layers-lines", "Document", "Document layers, one per line"},
        {&I::getterColorModel, "color-model", "Document", "Document color model"},
        {&I::getterColorProfile, "color-profile", "Document", "Document color profile"},
        {&I::getterColorsCount, "colors-count", "Document", "Number of the document colors"},
        {&I::getterColorsComma, "colors-comma", "Document",
         "All the document colors, comma-separated"},
        {&I::getterColorsNewLine, "colors-lines", "Document",
         "All the document colors, one per line"},
        {&I::getterSpotColorsCount, "spot-colors-count", "Document",
         "Number of the document spot colors"},
        {&I::getterSpotColorsComma, "spot-colors-comma", "Document",
         "Document spot colors, comma-separated"},
        {&I::getterSpotColorsNewLine, "spot-colors-lines", "Document",
         "Document spot colors, one per line"},
        {&I::getterProcessColorsCount, "process-colors-count", "Document",
         "Number of the document process colors"},
        {&I::getterProcessColorsComma, "process-colors-comma", "Document",
         "Document process colors, comma-separated"},
        {&I::getterProcessColorsNewLine, "process-colors-lines", "Document",
         "Document process colors, one per line"},
    }};
    variables.clear();
    for (const Row &row : rows)
        variables.push_back(
            {row.getter, text(row.name), text(row.group), text(row.description), {}});
}

ai::UnicodeString DynamicTextsImpl::expandFormat(const ai::UnicodeString &format)
{
    // The scan goes on right after each inserted value, so the text written so far is never read
    // again: the result is built piece by piece in one pass over the format.
    ai::UnicodeString result;
    ai::UnicodeString::size_type position = 0;
    while (true) {
        const auto open = format.find(u'{', position);
        if (open == ai::UnicodeString::npos)
            break;
        const auto close = format.find(u'}', open + 1);
        if (close == ai::UnicodeString::npos)
            break;
        const ai::UnicodeString name = format.substr(open + 1, close - open - 1);
        const auto row = std::find_if(variables.begin(), variables.end(), [&](const Variable &v) {
            return v.name.caseCompare(name) == 0;
        });
        if (row == variables.end()) {
            result += format.substr(position, close + 1 - position);
        } else {
            if (row->value.empty())
                row->value = (this->*(row->getter))();
            result += format.substr(position, open - position);
            result += row->value;
        }
        position = close + 1;
    }
    result += format.substr(position);
    return result;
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
    result.dynamic = true;
    return result;
}

void DynamicTextsImpl::setFormat(sdk::ArtHandle frame, const ai::UnicodeString &format)
{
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
    if (host().textFrame->getTextFrameRef(frame, &frameRef) == sdk::kNoError) {
        const ATE::ITextRange range = ATE::ITextFrame(frameRef).GetTextRange(true);
        const std::int32_t size = std::max(range.GetSize(), 0);
        std::u16string units(static_cast<std::size_t>(size) + 1, u'\0');
        const std::int32_t copied = std::clamp(range.GetContents(units.data(), size), 0, size);
        units.resize(static_cast<std::size_t>(copied));
        std::replace(units.begin(), units.end(), u'\r', u'\n');
        result.content = ai::UnicodeString(std::move(units)).toUtf8();
    }
    const FrameFormat format = readFormat(frame);
    result.dynamic = format.dynamic;
    result.format = format.format.toUtf8();
    result.selected = selectedFrames.count(frame) != 0;
    return result;
}

void DynamicTextsImpl::rewriteFrame(sdk::ArtHandle frame)
{
    const FrameFormat format = readFormat(frame);
    if (!format.dynamic)
        return;
    const ai::UnicodeString expanded = expandFormat(format.format);
    sdk::ate::TextFrameRef frameRef = nullptr;
    if (host().textFrame->getTextFrameRef(frame, &frameRef) != sdk::kNoError)
        return;
    ATE::ITextRange range = ATE::ITextFrame(frameRef).GetTextRange(true);
    range.Remove();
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
    for (sdk::ArtHandle frame : textFrames)
        rewriteFrame(frame);
}

TextElement DynamicTextsImpl::setText(std::int32_t index, bool dynamic, const std::string &format)
{
    if (static_cast<std::uint32_t>(index) >= textFrames.size())
        throw std::runtime_error("Invalid element index");
    const sdk::ArtHandle frame = textFrames[static_cast<std::uint32_t>(index)];
    const ai::UnicodeString text = ai::UnicodeString::FromUTF8(format);
    if (dynamic) {
        setFormat(frame, text);
        rewriteFrame(frame);
        host().document->redrawDocument();
    } else {
        clearFormat(frame);
    }
    return element(frame);
}

void DynamicTextsImpl::clearValues()
{
    for (Variable &variable : variables)
        variable.value.clear();
}

ai::UnicodeString DynamicTextsImpl::dateTimeText(bool time, std::int32_t format) const
{
    sdk::DateTime now = 0;
    ai::UnicodeString result;
    if (host().user->getDateTime(&now) != sdk::kNoError)
        return unknown();
    const sdk::ErrorCode error = time ? host().user->formatTime(now, format, &result)
                                      : host().user->formatDate(now, format, &result);
    return error == sdk::kNoError ? result : unknown();
}

ai::UnicodeString DynamicTextsImpl::getterTime() const
{
    return dateTimeText(true, sdk::kLongDateTime);
}
ai::UnicodeString DynamicTextsImpl::getterShortTime() const
{
    return dateTimeText(true, sdk::kShortDateTime);
}
ai::UnicodeString DynamicTextsImpl::getterDate() const
{
    return dateTimeText(false, sdk::kLongDateTime);
}
ai::UnicodeString DynamicTextsImpl::getterShortDate() const
{
    return dateTimeText(false, sdk::kShortDateTime);
}

ai::UnicodeString DynamicTextsImpl::getterUserName() const
{
    ai::UnicodeString name;
    return host().runtime->getUserName(&name) == sdk::kNoError ? name : unknown();
}

ai::UnicodeString DynamicTextsImpl::getterUserOrganization() const
{
    ai::UnicodeString organization;
    return host().runtime->getUserOrganization(&organization) == sdk::kNoError ? organization
                                                                               : unknown();
}

ai::UnicodeString DynamicTextsImpl::getterOs() const
{
    bool mac = false;
    host().runtime->isMacPlatform(&mac);
    return text(mac ? "macOS" : "Windows");
}

ai::UnicodeString DynamicTextsImpl::getterOsVersion() const
{
    std::int32_t version = 0;
    host().runtime->getSystemVersion(&version);
    ai::UnicodeString result = number(version / 100);
    result += text(".");
    result += number(version % 100);
    return result;
}

ai::UnicodeString DynamicTextsImpl::getterAiVersion() const
{
    std::int32_t major = 0, minor = 0, revision = 0;
    host().runtime->getHostVersion(&major, &minor, &revision);
    return text(
        (std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision))
            .c_str());
}

ai::FilePath DynamicTextsImpl::documentPath() const
{
    if (buildSettings().cloudDocumentPath) {
        bool cloud = false;
        if (host().document->isCloudDocument(&cloud) == sdk::kNoError && cloud) {
            ai::UnicodeString location;
            if (host().document->getCloudLocation(&location) != sdk::kNoError)
                return {};
            return ai::FilePath(location, true, false);
        }
    }
    ai::FilePath file;
    if (host().document->getDocumentFileSpecification(&file) != sdk::kNoError)
        return {};
    return file;
}

ai::UnicodeString DynamicTextsImpl::getterPath() const
{
    const ai::FilePath path = documentPath();
    return path.IsEmpty() ? unknown() : path.GetFullPath(false);
}

ai::UnicodeString DynamicTextsImpl::getterDir() const
{
    const ai::FilePath path = documentPath();
    if (path.IsEmpty())
        return unknown();
    return path.StartsWithDelimiter() ? path.GetDirectory(false) : ai::UnicodeString();
}

ai::UnicodeString DynamicTextsImpl::getterFileName() const
{
    const ai::FilePath path = documentPath();
    return path.IsEmpty() ? unknown() : path.GetFileName(false);
}

ai::UnicodeString DynamicTextsImpl::getterBaseName() const
{
    const ai::FilePath path = documentPath();
    return path.IsEmpty() ? unknown() : path.GetFileNameNoExt();
}

ai::UnicodeString DynamicTextsImpl::getterExt() const
{
    const ai::FilePath path = documentPath();
    return path.IsEmpty() ? unknown() : path.GetFileExtension();
}

const std::vector<ai::UnicodeString> &DynamicTextsImpl::fontList() const
{
    if (!fontNames.empty())
        return fontNames;
    std::set<sdk::FontKey> keys;
    for (sdk::ArtHandle frame : textFrames) {
        sdk::ate::TextFrameRef frameRef = nullptr;
        if (host().textFrame->getTextFrameRef(frame, &frameRef) != sdk::kNoError)
            continue;
        try {
            const ATE::ITextFrame textFrame(frameRef);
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
        buffer.back() = '\0';
        std::string entry = buffer.data();
        if (missing) {
            entry += " (not installed)";
        } else {
            sdk::FontInfo info;
            if (host().font->getFontInfo(key, &info) != sdk::kNoError)
                continue;
            if (info.technology == kTrueTypeTechnology)
                entry += " (TrueType)";
            else if (info.bitmap)
                entry += " (Bitmap)";
            else if (info.openType)
                entry += " (OTF)";
        }
        entries.emplace_back(entry);
    }
    std::sort(
        entries.begin(), entries.end(),
        [](const ai::UnicodeString &a, const ai::UnicodeString &b) { return a.compare(b) < 0; });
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
    const sdk::ColorProfileRef profile = model == 1   ? rgb
                                         : model == 2 ? cmyk
                                         : model == 0 ? gray
                                                      : nullptr;
    ai::UnicodeString name;
    if (!profile || host().colorConversion->getProfileName(profile, &name) != sdk::kNoError)
        return unknown();
    return name;
}

std::vector<utils::Ink> DynamicTextsImpl::inkList() const
{
    if (!inks.empty())
        return inks;
    try {
        const std::vector<sdk::ArtHandle> bars = ColorBar::allColorBars();
        inks = utils::getInks(
            utils::documentColorSpace(std::set<sdk::ArtHandle>(bars.begin(), bars.end())));
        return inks;
    } catch (const std::exception &error) {
        return {utils::Ink{text(error.what()), false}};
    }
}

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
