#pragma once

// The host's open documents, as windows: the same document may be listed more than once. One
// undo journal serves them all, since one host message may change several documents.

#include <memory>
#include <string>
#include <vector>

#include "host/model/Document.h"
#include "host/model/UndoJournal.h"

namespace host::model {

class DocumentList
{
public:
    DocumentList();
    ~DocumentList();

    UndoJournal &journal() { return *journal_; }
    const std::shared_ptr<UndoJournal> &sharedJournal() const { return journal_; }

    std::size_t count() const { return windows_.size(); }
    Document &at(std::size_t index) const;
    Document *current() const { return current_; }
    // The open document a handle from outside names, or null.
    Document *find(const void *handle) const;

    // A new untitled document; it becomes current.
    Document &create();
    // Reads a document file (any extension); it becomes current. A file that is already open
    // (the same file, however the path spells it: a relative path, "./", a symbolic link) is
    // not read again: its open document becomes current, unsaved changes and all. Throws
    // ModelError(BadFile) and changes nothing when the file cannot be read.
    Document &open(const std::string &path);
    // The open document of that file (compared by file identity), or null.
    Document *findFile(const std::string &path) const;
    // Lists an open document once more, as another window.
    Document &addWindow(Document &doc);
    void activate(Document &doc);
    // Closes every window of the document, without asking anything, unsaved changes and all; the
    // last remaining window becomes current. A document closed with unsaved changes is noted.
    void close(Document &doc);
    // The documents closed with unsaved changes so far: their file paths (their names when
    // never saved), in the order they were closed.
    const std::vector<std::string> &closedUnsaved() const { return closedUnsaved_; }
    // Writes the document to `path`; with `becomesFile` it then names that file and is clean,
    // without it the file is a copy (see DocumentFile::Written).
    void save(Document &doc, const std::string &path, bool becomesFile = true);
    // How many times save() wrote a file so far.
    std::size_t writes() const { return writes_; }

private:
    std::shared_ptr<Document> shared(const Document &doc) const;

    std::shared_ptr<UndoJournal> journal_;
    std::vector<std::shared_ptr<Document>> windows_;
    Document *current_ = nullptr;
    std::vector<std::string> closedUnsaved_;
    std::size_t writes_ = 0;
};

} // namespace host::model
