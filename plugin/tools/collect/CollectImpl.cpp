#include "plugin/tools/collect/CollectImpl.h"

#include "plugin/core/Exception.h"
#include "plugin/core/LogFormat.h"
#include "plugin/core/Utils.h"

#include <ate/ATE.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>

namespace Collect {

namespace {

const sdk::SuitePointers &suites()
{
    return sdk::suites();
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Illustrator and EPS documents place art of their own: the scan follows them.
bool isRecursiveFormat(const ai::FilePath &path)
{
    const std::string extension = lowered(path.GetFileExtension().toUtf8());
    return extension == "ai" || extension == "eps";
}

const char *saveFormat(const ai::FilePath &target)
{
    const std::string extension = lowered(target.GetFileExtension().toUtf8());
    if (extension == "ai")
        return "Adobe Illustrator Any Format Writer";
    if (extension == "eps")
        return "Adobe Illustrator EPSF";
    return nullptr;
}

std::string artName(sdk::ArtHandle art)
{
    ai::UnicodeString name;
    suites().art->getArtName(art, &name, nullptr);
    return name.toUtf8();
}

void activate(sdk::DocumentHandle document, const char *description)
{
    checkError(description, suites().documentList->activateDocument(document, true));
}

sdk::DocumentHandle currentDocument()
{
    sdk::DocumentHandle document = nullptr;
    checkError("getting current document", suites().document->getDocument(&document));
    return document;
}

// The art walk: groups are entered, placed art (7) and text frames (12) given to `visit`.
void forEachArt(sdk::ArtHandle art, const std::function<void(sdk::ArtHandle, std::int16_t)> &visit)
{
    const sdk::ArtSuite &artSuite = *suites().art;
    std::int16_t type = sdk::kUnknownArt;
    checkError("getting art type", artSuite.getArtType(art, &type));
    if (type == sdk::kGroupArt) {
        sdk::ArtHandle child = nullptr;
        checkError("getting first child", artSuite.getFirstChild(art, &child));
        while (child != nullptr) {
            forEachArt(child, visit);
            sdk::ArtHandle next = nullptr;
            checkError("getting sibling item", artSuite.getNextSibling(child, &next));
            child = next;
        }
    } else if (type == sdk::kPlacedArt || type == sdk::kTextFrameArt) {
        visit(art, type);
    }
}

// Font files that come with the host's font service may not be handed on.
bool isAdobeFont(const ai::FilePath &file)
{
    bool adobe = false;
    bool coreSync = false;
    for (const std::filesystem::path &component : std::filesystem::path(file.utf8())) {
        const std::string name = lowered(component.string());
        adobe = adobe || name == "adobe";
        coreSync = coreSync || name == "coresync";
    }
    return adobe && coreSync;
}

void rollBackLinks(const CollectImpl::Document &document,
                   const std::map<sdk::ArtHandle, ai::FilePath> &backward)
{
    // The user's documents get their own links back; the ones this run opened are closed
    // without saving.
    if (!document.opened) {
        utils::ContextFlagScope scope;
        spdlog::info(" -- rolling back links");
        updateLinks(backward);
    } else {
        spdlog::info(" -- no need to roll back links in nested document");
    }
}

} // namespace

std::string fontName(sdk::FontKey key, bool strict)
{
    const sdk::FontSuite &font = *suites().font;
    ai::UnicodeString name;
    if (font.getFontNameWithFlag(key, 0, &name) == sdk::kNoError)
        return name.toUtf8();
    const sdk::ErrorCode error = font.getFontNameWithFlag(key, 1, &name);
    if (error == sdk::kNoError)
        return name.toUtf8();
    if (strict)
        checkError("getting font name", error);
    return fmt::format("Font_{0:x}", reinterpret_cast<std::uintptr_t>(key));
}

void updateLinks(const std::map<sdk::ArtHandle, ai::FilePath> &links)
{
    for (const auto &[art, path] : links) {
        spdlog::info(" --- updating '{}' with {}", artName(art), path);
        checkError("updating placed art", suites().placed->setPlacedFile(art, path));
    }
    checkError("updating links", suites().document->updateLinks(0));
}

CollectImpl::CollectImpl() = default;

CollectImpl::~CollectImpl()
{
    closeNestedDocuments();
    if (startingDocument != nullptr) {
        const sdk::ErrorCode result =
            suites().documentList->activateDocument(startingDocument, true);
        spdlog::info("Activation of the current document returned {}", result);
    }
}

void CollectImpl::scan()
{
    spdlog::info("");
    spdlog::info("=====================================");
    spdlog::info("Collecting Resources");

    const sdk::DocumentListSuite &list = *suites().documentList;
    const sdk::DocumentSuite &documentSuite = *suites().document;
    std::int32_t count = 0;
    checkError("getting open documents count", list.countDocuments(&count));
    spdlog::info("Found {} open windows", count);
    for (std::int32_t index = 0; index < count; ++index) {
        sdk::DocumentHandle document = nullptr;
        checkError("getting open document handle", list.getNthDocument(index, &document));
        userDocuments.insert(document);
    }
    spdlog::info("Found {} unique documents", userDocuments.size());

    startingDocument = currentDocument();

    spdlog::info("Pre-processing documents...");
    for (sdk::DocumentHandle document : userDocuments) {
        activate(document, "activating document");
        ai::UnicodeString name;
        checkError("gettting document file name", documentSuite.getDocumentFileName(&name));
        spdlog::info(" - processing document {}", name);

        bool cloud = false;
        if (documentSuite.isCloudDocument(&cloud) == sdk::kNoError && cloud) {
            spdlog::warn(" -- this is a cloud document, skipping");
            continue;
        }
        ai::FilePath path;
        checkError("getting file specs for " + name.toUtf8(),
                   documentSuite.getDocumentFileSpecification(&path));
        spdlog::info(" -- full document path is {}", path);

        std::error_code error;
        const std::filesystem::file_type type =
            std::filesystem::status(std::filesystem::path(path.utf8()), error).type();
        if (type != std::filesystem::file_type::not_found &&
            type != std::filesystem::file_type::none) {
            mainDocuments[path] = document;
            mainDocumentKeys.insert(fileKey(path));
        } else {
            spdlog::warn(" !! file is not saved on disk, can't collect them for now");
        }
    }
    spdlog::info("Done pre-processing documents");

    spdlog::info("Start scanning documents for resources");
    for (const auto &[path, document] : mainDocuments) {
        spdlog::info(" - activating {}", path);
        activate(document, "activating document");
        processDocument(path, document, true);
    }
    spdlog::info("Done scanning documents for resources");

    projects.clear();
    for (const auto &[path, document] : mainDocuments)
        projects.insert(path);
}

void CollectImpl::processDocument(const ai::FilePath &path, sdk::DocumentHandle handle, bool main)
{
    spdlog::info("Processing {} document: {}", main ? "main" : "linked", path);
    auto record = std::make_shared<Document>();
    record->path = path;
    record->key = fileKey(path);
    record->handle = handle;
    record->main = main;
    record->opened = !main && !userDocuments.contains(handle);
    documents.push_back(record);
    Document &document = *record;
    spdlog::info(" - processing resources");

    const sdk::SuitePointers &s = suites();
    std::int32_t layers = 0;
    checkError("getting layers count", s.layer->countLayers(&layers));
    for (std::int32_t index = 0; index < layers; ++index) {
        sdk::LayerHandle layer = nullptr;
        checkError("getting nth layer", s.layer->getNthLayer(index, &layer));
        sdk::ArtHandle art = nullptr;
        checkError("getting first art of layer", s.art->getFirstArtOfLayer(layer, &art));
        if (art == nullptr)
            continue;
        forEachArt(art, [&](sdk::ArtHandle found, std::int16_t type) {
            if (type == sdk::kTextFrameArt) {
                processTextFrame(found, document);
            } else {
                processPlacedArt(found, document);
                document.simple = false;
            }
        });
    }

    spdlog::info(" - the document {} is considered {}", path,
                 document.simple ? "simple" : "complex");
    if (document.simple && !document.main && document.opened) {
        spdlog::info(" - closing file");
        checkError("closing temporary document", s.documentList->closeDocument(handle));
    }
}

void CollectImpl::processPlacedArt(sdk::ArtHandle art, Document &document)
{
    const std::string name = artName(art);
    ai::FilePath file;
    checkError("getting placed file specs", suites().placed->getPlacedFile(art, &file));
    placedFiles[art] = file;
    document.placedArt.insert(art);
    spdlog::info(" - found linked artwork '{}' with file {}", name, file);

    const bool recursive = isRecursiveFormat(file);
    if (recursive)
        document.linkedDocuments.insert(file);

    if (!linksSeen.insert(file)) {
        spdlog::info(" - already processed earlier, skipping");
        return;
    }
    spdlog::info(" - recursive format: {}", recursive ? "yes" : "no");
    if (!recursive)
        return;
    if (isMainDocument(file)) {
        spdlog::info(" - this linked document is a part of the main set, skipping");
        return;
    }
    spdlog::info(" - processing linked document {}", file);
    loadLinkedDocument(file, document);
    spdlog::info(" - done processing linked document {}, switching back to {}", file,
                 document.path);
}

void CollectImpl::loadLinkedDocument(const ai::FilePath &path, const Document &parent)
{
    const sdk::DocumentHandle remembered = currentDocument();
    spdlog::info(" - loading linked document {}", path);
    try {
        sdk::DocumentHandle handle = nullptr;
        const sdk::ErrorCode error = suites().documentList->openDocument(path, -1, 0, 0, &handle);
        if (error != sdk::kNoError) {
            spdlog::error("Failed to load linked document {}, error: {}", path, error);
            throw Exception(error, "Failed to load linked document '" + path.utf8() + "'\n" +
                                       "Used by document '" + parent.path.utf8() + "'\n" +
                                       "Make sure the file is there and in correct format.");
        }
        processDocument(path, handle, false);
        activate(remembered, "restoring current document");
    } catch (...) {
        if (remembered != nullptr)
            suites().documentList->activateDocument(remembered, true);
        throw;
    }
}

void CollectImpl::processTextFrame(sdk::ArtHandle art, Document &document)
{
    sdk::ate::TextFrameRef frameRef = nullptr;
    checkError("getting ate text frame", suites().textFrame->getTextFrameRef(art, &frameRef));
    const ATE::ITextFrame textFrame(frameRef);
    for (ATE::ITextLinesIterator lines = textFrame.GetTextLinesIterator(); !lines.AtEnd();
         lines.Next()) {
        const ATE::ITextLine line = lines.Current();
        for (ATE::IGlyphRunsIterator runs = line.GetGlyphRunsIterator(); !runs.AtEnd();
             runs.Next()) {
            const ATE::IFont font = runs.Current().GetCharFeatures().GetFont();
            sdk::FontKey key = nullptr;
            checkError("getting font key", suites().font->fontKeyFromFont(font.GetRef(), &key));
            try {
                fontName(key, true);
            } catch (const std::exception &e) {
                ai::UnicodeString name;
                checkError("getting art name for failed font",
                           suites().art->getArtName(art, &name, nullptr));
                spdlog::error("{} associated with element named '{}'", e.what(), name);
            }
            document.fonts.insert(key);
        }
    }
}

std::vector<CollectImpl::Source> CollectImpl::sources() const
{
    spdlog::info("Prepating initial collection structure for the UI");
    std::vector<Source> list;
    for (const auto &[path, handle] : mainDocuments) {
        spdlog::info("Main document: {}", path);
        FileSet files;
        std::set<sdk::FontKey> fonts;
        collectLinks(handle, files, fonts);
        Source source{.path = path, .linked = {}, .fonts = {}};
        const std::string own = fileKey(path);
        for (const ai::FilePath &file : files.paths()) {
            if (fileKey(file) == own)
                continue;
            spdlog::info(" - linked: {}", file);
            source.linked.push_back(file);
        }
        for (sdk::FontKey key : fonts) {
            std::string name = fontName(key, false);
            spdlog::info(" - font: {}", name);
            source.fonts.push_back(std::move(name));
        }
        list.push_back(std::move(source));
    }
    return list;
}

void CollectImpl::collectLinks(sdk::DocumentHandle handle, FileSet &files,
                               std::set<sdk::FontKey> &fonts) const
{
    const auto found = std::find_if(documents.begin(), documents.end(),
                                    [&](const DocumentPtr &d) { return d->handle == handle; });
    if (found != documents.end())
        collectLinks(**found, files, fonts);
}

// Goes on with the records found by path: a handle is an address, and a document closed
// during the scan may have left its handle to one opened later.
void CollectImpl::collectLinks(const Document &document, FileSet &files,
                               std::set<sdk::FontKey> &fonts) const
{
    files.insert(document.path);
    for (const ai::FilePath &linked : document.linkedDocuments) {
        if (files.contains(linked))
            continue;
        if (const DocumentPtr record = findDocument(linked))
            collectLinks(*record, files, fonts);
    }
    for (sdk::ArtHandle art : document.placedArt) {
        const auto file = placedFiles.find(art);
        if (file != placedFiles.end())
            files.insert(file->second);
    }
    fonts.insert(document.fonts.begin(), document.fonts.end());
}

void CollectImpl::setProjects(const std::vector<ai::FilePath> &paths)
{
    projects.clear();
    if (paths.empty())
        return;
    spdlog::info("Project list to collect:");
    for (const ai::FilePath &path : paths) {
        spdlog::info(" - {}", path);
        const DocumentPtr record = findDocument(path);
        if (record && record->main)
            projects.insert(record->path);
        else
            spdlog::error("Unable to find main file {} in the documents map", path);
    }
}

void CollectImpl::collect(const ai::FilePath &target)
{
    const std::vector<DocumentPtr> exported = collectExported();
    // Every document and linked file read so far; collectFonts adds the font files.
    for (const DocumentPtr &document : documents)
        sourceFiles.add(document->path);
    for (const auto &[art, file] : placedFiles)
        sourceFiles.add(file);
    collectFonts(exported, target);
    exportProjects(exported, target);
}

// The order of the exported documents decides which of two equal names gets a number: the
// projects first, in path order, then the other linked documents as first reached, depth first
// from each project in turn.
std::vector<CollectImpl::DocumentPtr> CollectImpl::collectExported() const
{
    std::vector<DocumentPtr> exported;
    const auto contains = [&](const DocumentPtr &document) {
        return std::find(exported.begin(), exported.end(), document) != exported.end();
    };
    for (const ai::FilePath &project : projects) {
        const DocumentPtr document = findDocument(project);
        if (document && !contains(document))
            exported.push_back(document);
    }
    std::function<void(const Document &)> follow = [&](const Document &document) {
        for (const ai::FilePath &linked : document.linkedDocuments) {
            const DocumentPtr record = findDocument(linked);
            if (record && !contains(record)) {
                exported.push_back(record);
                follow(*record);
            }
        }
    };
    for (const ai::FilePath &project : projects)
        if (const DocumentPtr document = findDocument(project))
            follow(*document);

    spdlog::info("Collected projects for export");
    for (const DocumentPtr &document : exported)
        spdlog::info(" - {}, initially {}, now {}", document->path,
                     document->main ? "main" : "linked",
                     projects.contains(document->path) ? "main" : "linked");
    return exported;
}

void CollectImpl::collectFonts(const std::vector<DocumentPtr> &exported, const ai::FilePath &target)
{
    spdlog::info("Collecting font files");
    std::set<sdk::FontKey> keys;
    for (const DocumentPtr &document : exported)
        keys.insert(document->fonts.begin(), document->fonts.end());

    const sdk::FontSuite &font = *suites().font;
    std::set<ai::FilePath> fontFiles;
    for (sdk::FontKey key : keys) {
        const std::string name = fontName(key, false);
        std::int32_t count = 0;
        checkError("getting font file paths count", font.countFontFiles(key, &count));
        spdlog::info(" - font '{}' contains of {} file(s)", name, count);
        std::vector<ai::FilePath> files;
        bool adobe = false;
        for (std::int32_t index = 0; index < count; ++index) {
            ai::FilePath file;
            checkError("getting nth font file path", font.getFontFile(key, index, &file));
            spdlog::info(" -- {}", file);
            adobe = adobe || isAdobeFont(file);
            files.push_back(file);
        }
        if (adobe) {
            spdlog::warn(" ! This looks like Adobe Font, we can't copy it for legal reasons");
            continue;
        }
        for (const ai::FilePath &file : files) {
            fontFiles.insert(file);
            sourceFiles.add(file);
        }
    }

    if (fontFiles.empty()) {
        spdlog::info(" - no fonts to export");
        return;
    }
    spdlog::info("Copying font files");
    const ai::FilePath folder = target.AddComponent(ai::UnicodeString("Fonts"));
    NameRegistry registry(folder, sourceFiles);
    for (const ai::FilePath &file : fontFiles) {
        const ai::FilePath destination =
            folder.AddComponent(ai::UnicodeString::FromUTF8(uniqueFileName(registry, file)));
        spdlog::info(" - {} to {}", file, destination);
        copyFile(file, destination);
    }
    spdlog::info("All fonts copied");
}

void CollectImpl::exportProjects(const std::vector<DocumentPtr> &exported,
                                 const ai::FilePath &target)
{
    const ai::FilePath linkedFolder = target.AddComponent(ai::UnicodeString("Linked"));
    NameRegistry root(target, sourceFiles);
    NameRegistry linked(linkedFolder, sourceFiles);

    // Source path to target path; one entry per file, however often it is linked or spelt.
    std::map<ai::FilePath, ai::FilePath> plan;
    std::map<std::string, ai::FilePath> plannedTargets; // by fileKey of the source
    const auto addToPlan = [&](const ai::FilePath &source, NameRegistry &registry) {
        const std::string key = fileKey(source);
        if (plannedTargets.contains(key))
            return;
        const ai::FilePath destination = registry.folder().AddComponent(
            ai::UnicodeString::FromUTF8(uniqueFileName(registry, source)));
        plan[source] = destination;
        plannedTargets[key] = destination;
    };
    for (const DocumentPtr &document : exported)
        addToPlan(document->path, projects.contains(document->path) ? root : linked);
    for (const DocumentPtr &document : exported) {
        for (sdk::ArtHandle art : document->placedArt) {
            const auto file = placedFiles.find(art);
            if (file != placedFiles.end())
                addToPlan(file->second, linked);
        }
    }

    spdlog::info("Resources copying plan:");
    for (const auto &[source, destination] : plan)
        spdlog::info(" - {} to {}", source, destination);

    spdlog::info("Pre-saving phase");
    for (const auto &[source, destination] : plan) {
        spdlog::info(" - copying {} to {}", source, destination);
        copyFile(source, destination);
    }

    spdlog::info("Exporting projects");
    for (const auto &[source, destination] : plan) {
        const DocumentPtr document = findDocument(source);
        if (document && !document->simple)
            exportDocument(*document, destination, plannedTargets);
    }
}

void CollectImpl::exportDocument(Document &document, const ai::FilePath &target,
                                 const std::map<std::string, ai::FilePath> &plannedTargets)
{
    spdlog::info(" - processing document {}", document.path);
    spdlog::info(" -- preparing artwork changes");
    std::map<sdk::ArtHandle, ai::FilePath> forward;
    std::map<sdk::ArtHandle, ai::FilePath> backward;
    for (sdk::ArtHandle art : document.placedArt) {
        const auto file = placedFiles.find(art);
        if (file == placedFiles.end()) {
            spdlog::error("Unable to find path for artwork");
            throw Exception(0, "Error preparing artwork changes. Please contact support with "
                               "the logs.");
        }
        const auto planned = plannedTargets.find(fileKey(file->second));
        if (planned == plannedTargets.end()) {
            spdlog::error("Unable to find target path for {}", file->second);
            throw Exception(0, "Error preparing artwork changes. Please contact support with "
                               "the logs.");
        }
        forward[art] = planned->second;
        backward[art] = file->second;
    }

    spdlog::info(" -- activating document");
    activate(document.handle, "activating document");
    checkError("silenting undo", suites().undo->setSilent(true));

    try {
        utils::ContextFlagScope scope;
        spdlog::info(" -- updating links");
        updateLinks(forward);
        spdlog::info(" -- saving project to {}", target);
        const char *format = saveFormat(target);
        if (format == nullptr)
            throw Exception(0, "Unable to find file format for the project. Please contact "
                               "developers");
        checkError("saving collected project",
                   suites().document->writeDocument(target, format, sdk::kWriteCopyOption, false,
                                                    false, nullptr));
        rollBackLinks(document, backward);
    } catch (...) {
        try {
            rollBackLinks(document, backward);
        } catch (...) {
            // The first failure is the one reported.
        }
        throw;
    }
}

void CollectImpl::closeNestedDocuments() noexcept
{
    spdlog::info("Closing nested documents");
    const sdk::SuitePointers &s = suites();
    for (const DocumentPtr &document : documents) {
        if (document->main || document->simple || !document->opened)
            continue;
        try {
            spdlog::info(" - closing: {}", document->path);
            sdk::ErrorCode error = s.documentList->activateDocument(document->handle, true);
            if (error != sdk::kNoError) {
                spdlog::error(" -- failed to activate it, error: {}", error);
                continue;
            }
            if ((error = s.undo->setSilent(true)) != sdk::kNoError)
                spdlog::error(" -- failed to make undo silent, error: {}", error);
            if ((error = s.document->setDocumentModified(false)) != sdk::kNoError)
                spdlog::error(" -- failed to reset modification flag, error: {}", error);
            if ((error = s.documentList->closeDocument(document->handle)) != sdk::kNoError)
                spdlog::error(" -- failed to close the document, error: {}", error);
        } catch (const std::exception &e) {
            spdlog::error(" -- failed to close the document: {}", e.what());
        }
    }
    spdlog::info("Done closing nested documents");
}

CollectImpl::DocumentPtr CollectImpl::findDocument(const ai::FilePath &path) const
{
    const std::string key = fileKey(path);
    const auto found = std::find_if(documents.begin(), documents.end(),
                                    [&](const DocumentPtr &d) { return d->key == key; });
    return found == documents.end() ? nullptr : *found;
}

bool CollectImpl::isMainDocument(const ai::FilePath &path) const
{
    return mainDocumentKeys.contains(fileKey(path));
}

} // namespace Collect
