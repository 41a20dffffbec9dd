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
    // Reads a document file (any extension); it becomes current. Throws ModelError(BadFile)
    // and changes nothing when the file cannot be read.
    Document &open(const std::string &path);
    // Lists an open document once more, as another window.
    Document &addWindow(Document &doc);
    void activate(Document &doc);
    // Closes every window of the document; the last remaining window becomes current.
    void close(Document &doc);
    // Writes the document to `path`; with `becomesFile` it then names that file and is clean.
    void save(Document &doc, const std::string &path, bool becomesFile = true);

private:
    std::shared_ptr<Document> shared(const Document &doc) const;

    std::shared_ptr<UndoJournal> journal_;
    std::vector<std::shared_ptr<Document>> windows_;
    Document *current_ = nullptr;
};

} // namespace host::model
