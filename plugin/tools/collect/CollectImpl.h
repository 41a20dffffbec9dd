#pragma once

#include "plugin/tools/collect/CollectFiles.h"

#include "plugin/core/SdkIncludes.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Collect {

// One run of Collect Resources on the host's main thread: the scan of the open documents (and,
// in the background, of the Illustrator and EPS documents they place), the dialog's list, and
// the collection of the chosen documents with their linked files and fonts into one folder.
// Destroying it closes the documents it opened and makes the starting document current again.
//
// Files are compared by identity (fileKeys): a link that spells an open document another way is
// that document. Documents the user had open are never closed by the run.
class CollectImpl
{
public:
    struct Document
    {
        ai::FilePath path;
        std::string key; // its identity (fileKeys)
        sdk::DocumentHandle handle = nullptr;
        bool main = false;   // one of the saved open documents
        bool simple = true;  // places no art
        bool opened = false; // opened by this run in the background (closed by it)
        std::set<ai::FilePath> linkedDocuments;
        std::set<sdk::FontKey> fonts;
        std::set<sdk::ArtHandle> placedArt;
    };
    using DocumentPtr = std::shared_ptr<Document>;

    // One entry of the dialog's list.
    struct Source
    {
        ai::FilePath path;
        std::vector<ai::FilePath> linked;
        std::vector<std::string> fonts;
    };

    CollectImpl();
    ~CollectImpl();
    CollectImpl(const CollectImpl &) = delete;
    CollectImpl &operator=(const CollectImpl &) = delete;

    void scan();
    bool isEmpty() const { return projects.empty(); }
    std::vector<Source> sources() const;
    void setProjects(const std::vector<ai::FilePath> &paths);
    void collect(const ai::FilePath &target);

private:
    void processDocument(const ai::FilePath &path, sdk::DocumentHandle handle, bool main);
    void loadLinkedDocument(const ai::FilePath &path, const Document &parent);
    void processPlacedArt(sdk::ArtHandle art, Document &document);
    void processTextFrame(sdk::ArtHandle art, Document &document);
    void collectLinks(sdk::DocumentHandle handle, FileSet &files,
                      std::set<sdk::FontKey> &fonts) const;
    void collectLinks(const Document &document, FileSet &files,
                      std::set<sdk::FontKey> &fonts) const;
    std::vector<DocumentPtr> collectExported() const;
    void collectFonts(const std::vector<DocumentPtr> &exported, const ai::FilePath &target);
    void exportProjects(const std::vector<DocumentPtr> &exported, const ai::FilePath &target);
    void exportDocument(Document &document, const ai::FilePath &target,
                        const std::map<std::string, ai::FilePath> &plannedTargets);
    void closeNestedDocuments() noexcept;

    // The first examined document of that file, or null.
    DocumentPtr findDocument(const ai::FilePath &path) const;
    bool isMainDocument(const ai::FilePath &path) const;

    FileKeys fileKeys;
    std::map<ai::FilePath, sdk::DocumentHandle> mainDocuments;
    std::set<std::string> mainDocumentKeys;
    std::map<sdk::ArtHandle, ai::FilePath> placedFiles;
    FileSet linksSeen{fileKeys};
    std::vector<DocumentPtr> documents;
    sdk::DocumentHandle startingDocument = nullptr;
    std::set<ai::FilePath> projects;
    // The documents open when the scan began: the user's, never closed by the run.
    std::set<sdk::DocumentHandle> userDocuments;
    // Every existing file the collection reads: no target may replace one.
    SourceFiles sourceFiles;
};

// A font's name: the full name, else the face's name; when neither can be read, a failure
// (strict) or "Font_" followed by the key in lower-case hexadecimal.
std::string fontName(sdk::FontKey key, bool strict);

// Sets each art's placed file (in art order) and then asks the host to update the current
// document's links.
void updateLinks(const std::map<sdk::ArtHandle, ai::FilePath> &links);

} // namespace Collect
