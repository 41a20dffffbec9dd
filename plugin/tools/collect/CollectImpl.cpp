/*
 * Lists what each scanned main document links to, takes the user's choice and cleans up when the
 * run ends. The work rests on the records in `documents` and the paths in `placedFiles`, which
 * have to be filled first, and on `fileKeys`, so that two spellings of a file meet in one record.
 * sources() flattens the links below each main document for the dialog; setProjects() turns the
 * picked paths into `projects`, from which collect() starts. The destructor closes the background
 * documents.
 */
#include "plugin/tools/collect/CollectImpl.h"

#include "plugin/core/LogFormat.h"

#include <spdlog/spdlog.h>

#include <algorithm>

// The run's object: the dialog's list of the projects with what they link, the user's choice,
// and the clean-up of the documents the scan opened.

namespace Collect {

namespace {

const sdk::SuitePointers &suites()
{
    return sdk::suites();
}

} // namespace

CollectImpl::CollectImpl() = default;

CollectImpl::~CollectImpl()
{
    closeNestedDocuments();
    // Comes after the closing, which activates each document it closes and so leaves another one
    // current.
    if (startingDocument != nullptr) {
        const sdk::ErrorCode result =
            suites().documentList->activateDocument(startingDocument, true);
        spdlog::info("Activation of the current document returned {}", result);
    }
}

std::vector<CollectImpl::Source> CollectImpl::sources() const
{
    spdlog::info("Prepating initial collection structure for the UI");
    std::vector<Source> list;
    for (const auto &[path, handle] : mainDocuments) {
        spdlog::info("Main document: {}", path);
        // A fresh set for each main document: it also marks what the walk has visited, so a file
        // shared by two projects is listed under both.
        FileSet files(fileKeys);
        std::set<sdk::FontKey> fonts;
        collectLinks(handle, files, fonts);
        Source source{.path = path, .linked = {}, .fonts = {}};
        // The reference stays good while the loop looks up more keys, because the cache is a
        // std::map and inserting does not move its entries.
        const std::string &own = fileKeys(path);
        for (const ai::FilePath &file : files.paths()) {
            // The walk puts the starting document itself into the set; it is not one of its own
            // links.
            if (fileKeys(file) == own)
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
    // Inserted before the links are followed, which ends cycles: with A linking B and B linking A,
    // the walk from A enters B, finds A in the set and stops.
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
        // Keeps the record's own spelling of the path, since the collection looks up
        // `document->path` in `projects` by exact path.
        if (record && record->main)
            projects.insert(record->path);
        else
            spdlog::error("Unable to find main file {} in the documents map", path);
    }
}

void CollectImpl::closeNestedDocuments() noexcept
{
    spdlog::info("Closing nested documents");
    const sdk::SuitePointers &s = suites();
    for (const DocumentPtr &document : documents) {
        if (document->main || document->simple || !document->opened)
            continue;
        // A failure is logged and the loop goes on, so one document does not keep the others open.
        try {
            spdlog::info(" - closing: {}", document->path);
            sdk::ErrorCode error = s.documentList->activateDocument(document->handle, true);
            if (error != sdk::kNoError) {
                spdlog::error(" -- failed to activate it, error: {}", error);
                // The undo and modified calls below take no handle and act on the current
                // document, which here could be one of the user's.
                continue;
            }
            if ((error = s.undo->setSilent(true)) != sdk::kNoError)
                spdlog::error(" -- failed to make undo silent, error: {}", error);
            // Exporting leaves the links of a document opened by the run pointing at the collected
            // files; that change is to be dropped, not saved.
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
    const std::string &key = fileKeys(path);
    const auto found = std::find_if(documents.begin(), documents.end(),
                                    [&](const DocumentPtr &d) { return d->key == key; });
    return found == documents.end() ? nullptr : *found;
}

bool CollectImpl::isMainDocument(const ai::FilePath &path) const
{
    return mainDocumentKeys.contains(fileKeys(path));
}

} // namespace Collect
