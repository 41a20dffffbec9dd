/*
 * Copies the chosen documents, their linked files and fonts into the target folder and points the
 * copied documents at the copies. collect() fixes the order: the export list first, then the
 * source files, then the fonts, then the projects, because the name registries consult
 * `sourceFiles` whenever they give out a name. exportProjects() plans a target for each file,
 * copies them all, and then has exportDocument() relink and rewrite the documents that place art.
 * Relinking happens in the open document itself, so a user's document gets its old links back,
 * also after a failure.
 */
#include "plugin/tools/collect/CollectImpl.h"
#include "plugin/tools/collect/HostDocument.h"

#include "plugin/core/Exception.h"
#include "plugin/core/LogFormat.h"
#include "plugin/core/Utils.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>

// The collection: the documents to export and their order, the fonts' files, the plan of where
// each file goes, the copies, and each exported document saved with its links moved to the
// collected files (and back).

namespace Collect {

namespace {

const sdk::SuitePointers &suites()
{
    return sdk::suites();
}

// Null for an extension other than these two, in any letter case; exportDocument then throws.
const char *saveFormat(const ai::FilePath &target)
{
    const std::string extension = lowered(target.GetFileExtension().toUtf8());
    if (extension == "ai")
        return "Adobe Illustrator Any Format Writer";
    if (extension == "eps")
        return "Adobe Illustrator EPSF";
    return nullptr;
}

// Font files that come with the host's font service may not be handed on.
bool isAdobeFont(const ai::FilePath &file)
{
    // Both names must occur as whole folder or file names, in any order and letter case:
    // ".../Adobe/CoreSync/a.otf" matches, while ".../Adobe Fonts/CoreSync/a.otf" does not, as
    // "adobe fonts" is not "adobe".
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

void updateLinks(const std::map<sdk::ArtHandle, ai::FilePath> &links)
{
    for (const auto &[art, path] : links) {
        spdlog::info(" --- updating '{}' with {}", artName(art), path);
        checkError("updating placed art", suites().placed->setPlacedFile(art, path));
    }
    checkError("updating links", suites().document->updateLinks(0));
}

void CollectImpl::collect(const ai::FilePath &target)
{
    const std::vector<DocumentPtr> exported = collectExported();
    // Every document and linked file read so far; collectFonts adds the font files.
    for (const DocumentPtr &document : documents)
        sourceFiles.add(document->path);
    // Linked files count as sources too: if the user picks a folder that already holds one of
    // them, a target of the same name gets a number instead of replacing it.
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
    // Comparing pointers is enough, since findDocument returns the first record for a file,
    // however the link spells it.
    const auto contains = [&](const DocumentPtr &document) {
        return std::find(exported.begin(), exported.end(), document) != exported.end();
    };
    // All projects go in before any link is followed. With projects A and B, where A links B and C
    // and B links D, the result is A, B, C, D.
    for (const ai::FilePath &project : projects) {
        const DocumentPtr document = findDocument(project);
        if (document && !contains(document))
            exported.push_back(document);
    }
    std::function<void(const Document &)> follow = [&](const Document &document) {
        for (const ai::FilePath &linked : document.linkedDocuments) {
            const DocumentPtr record = findDocument(linked);
            if (record && !contains(record)) {
                // Added before its own links are followed, so documents that link each other do
                // not recurse without end.
                exported.push_back(record);
                follow(*record);
            }
        }
    };
    // A project met as a link of another is not entered there, as it is in the list already; its
    // links are followed in its own turn here.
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
        // One such file rules out the whole font, including its files from other folders.
        if (adobe) {
            spdlog::warn(" ! This looks like Adobe Font, we can't copy it for legal reasons");
            continue;
        }
        for (const ai::FilePath &file : files) {
            fontFiles.insert(file);
            // All font files are registered before the first name is given out below, so a font
            // already lying in the target's "Fonts" folder is not overwritten by another of the
            // same name.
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
    // Fonts of equal name from two folders are both kept: the second "Arial.ttf" becomes
    // "Arial1.ttf".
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
    // Names are unique within each folder, so a project and a linked file may both keep the name
    // "Logo.ai".
    NameRegistry root(target, sourceFiles);
    NameRegistry linked(linkedFolder, sourceFiles);

    // Source path to target path; one entry per file, however often it is linked or spelt.
    std::map<ai::FilePath, ai::FilePath> plan;
    std::map<std::string, ai::FilePath> plannedTargets; // by the source's identity
    const auto addToPlan = [&](const ai::FilePath &source, NameRegistry &registry) {
        const std::string &key = fileKeys(source);
        // The first call for a file decides its folder and name; later ones, under whatever
        // spelling, change nothing.
        if (plannedTargets.contains(key))
            return;
        const ai::FilePath destination = registry.folder().AddComponent(
            ai::UnicodeString::FromUTF8(uniqueFileName(registry, source)));
        plan[source] = destination;
        plannedTargets[key] = destination;
    };
    // Documents are planned before placed art. A project B.ai that is also placed in A.ai
    // therefore goes to the root folder, and its later entry as placed art is skipped, so A's copy
    // links to B in the root.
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
    // Everything is copied before any document is relinked, so the new links lead to files that
    // exist. For images and documents without placed art this copy is the final result.
    for (const auto &[source, destination] : plan) {
        spdlog::info(" - copying {} to {}", source, destination);
        copyFile(source, destination);
    }

    spdlog::info("Exporting projects");
    for (const auto &[source, destination] : plan) {
        const DocumentPtr document = findDocument(source);
        // Null for a placed file that was not examined as a document, such as an image.
        if (document && !document->simple)
            exportDocument(*document, destination, plannedTargets);
    }
}

void CollectImpl::exportDocument(Document &document, const ai::FilePath &target,
                                 const std::map<std::string, ai::FilePath> &plannedTargets)
{
    spdlog::info(" - processing document {}", document.path);
    spdlog::info(" -- preparing artwork changes");
    // Both maps are completed before the document is touched, so a missing entry throws with
    // nothing to undo. They hold the same arts, which lets `backward` restore the links even if
    // only some were moved.
    std::map<sdk::ArtHandle, ai::FilePath> forward;
    std::map<sdk::ArtHandle, ai::FilePath> backward;
    for (sdk::ArtHandle art : document.placedArt) {
        const auto file = placedFiles.find(art);
        if (file == placedFiles.end()) {
            spdlog::error("Unable to find path for artwork");
            throw Exception(0, "Error preparing artwork changes. Please contact support with "
                               "the logs.");
        }
        const auto planned = plannedTargets.find(fileKeys(file->second));
        if (planned == plannedTargets.end()) {
            spdlog::error("Unable to find target path for {}", file->second);
            throw Exception(0, "Error preparing artwork changes. Please contact support with "
                               "the logs.");
        }
        forward[art] = planned->second;
        backward[art] = file->second;
    }

    spdlog::info(" -- activating document");
    // The undo, link and save calls that follow take no document handle and work on the current
    // document.
    activate(document.handle, "activating document");
    checkError("silenting undo", suites().undo->setSilent(true));

    try {
        utils::ContextFlagScope scope;
        spdlog::info(" -- updating links");
        updateLinks(forward);
        spdlog::info(" -- saving project to {}", target);
        // Looked up after the links have moved; the exception for an unknown extension passes
        // through the handler below, which puts them back.
        const char *format = saveFormat(target);
        if (format == nullptr)
            throw Exception(0, "Unable to find file format for the project. Please contact "
                               "developers");
        // Writes over the plain copy made in the pre-saving phase, this time with the links
        // leading to the collected files.
        checkError("saving collected project",
                   suites().document->writeDocument(target, format, sdk::kWriteCopyOption, false,
                                                    false, nullptr));
        // Still inside the try block, so if restoring the links fails here, the handler tries it
        // once more before passing the error on.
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

} // namespace Collect
