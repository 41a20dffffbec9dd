/*
 * Keeps the open documents as shared pointers, one entry per window, so the list holds a document
 * until its last entry goes. New and opened documents share one journal, are appended and become
 * current. The current document is a plain pointer into that list, so closing has to repoint it.
 * Adding a window, activating and closing look the document up by address first and throw
 * BadParameter when it is not listed.
 */
#include "host/model/DocumentList.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>

#include "host/model/DocumentFile.h"

namespace host::model {

DocumentList::DocumentList()
    : journal_(std::make_shared<UndoJournal>())
{}

DocumentList::~DocumentList()
{
    // Documents go first: undo records hold their art, and the journal forgets them on the way.
    current_ = nullptr;
    windows_.clear();
}

Document &DocumentList::at(std::size_t index) const
{
    if (index >= windows_.size())
        throw ModelError(Fault::BadParameter,
                         "document index " + std::to_string(index) + " is out of range");
    return *windows_[index];
}

Document *DocumentList::find(const void *handle) const
{
    // The handle is only compared, never dereferenced here; a live document that has no window
    // still gives null.
    if (!Document::isLive(handle))
        return nullptr;
    for (const auto &doc : windows_)
        if (doc.get() == handle)
            return doc.get();
    return nullptr;
}

std::shared_ptr<Document> DocumentList::shared(const Document &doc) const
{
    for (const auto &d : windows_)
        if (d.get() == &doc)
            return d;
    throw ModelError(Fault::BadParameter, "the document is not open");
}

Document &DocumentList::create()
{
    windows_.push_back(std::make_shared<Document>(journal_));
    current_ = windows_.back().get();
    return *current_;
}

Document *DocumentList::findFile(const std::string &path) const
{
    for (const auto &doc : windows_) {
        if (doc->filePath().empty())
            continue;
        std::error_code error;
        // With the error_code overload, a path that cannot be examined counts as no match instead
        // of throwing.
        if (std::filesystem::equivalent(path, doc->filePath(), error) && !error)
            return doc.get();
    }
    return nullptr;
}

Document &DocumentList::open(const std::string &path)
{
    if (Document *open = findFile(path)) {
        current_ = open;
        return *open;
    }
    // Reading comes before any change to the list, so a throw leaves the windows and the current
    // document as they were.
    std::shared_ptr<Document> doc = DocumentFile::read(path, journal_);
    windows_.push_back(std::move(doc));
    current_ = windows_.back().get();
    return *current_;
}

Document &DocumentList::addWindow(Document &doc)
{
    windows_.push_back(shared(doc));
    return doc;
}

void DocumentList::activate(Document &doc)
{
    current_ = shared(doc).get();
}

void DocumentList::close(Document &doc)
{
    // Holds the document through the erase, which may drop the list's last pointer to it while
    // `doc` is still in use.
    std::shared_ptr<Document> keep = shared(doc);
    if (keep->modified())
        closedUnsaved_.push_back(keep->filePath().empty() ? keep->fileName() : keep->filePath());
    std::erase_if(windows_, [&](const std::shared_ptr<Document> &d) { return d == keep; });
    // With windows A, B, A and A current, closing A leaves B current; closing a document that is
    // not current changes nothing here.
    if (current_ == keep.get())
        current_ = windows_.empty() ? nullptr : windows_.back().get();
}

void DocumentList::save(Document &doc, const std::string &path, bool becomesFile)
{
    try {
        // Made before the file is written: running out of memory for it leaves the old file.
        std::string full = becomesFile ? DocumentFile::fullPath(path) : std::string();
        DocumentFile::write(
            doc, path, becomesFile ? DocumentFile::Written::OwnFile : DocumentFile::Written::Copy);
        // Reached only when the write did not throw, so failed saves are not counted and leave
        // path and modified flag alone.
        ++writes_;
        if (becomesFile) {
            doc.setFilePath(std::move(full));
            doc.setModified(false);
        }
    } catch (const std::bad_alloc &) {
        throw DocumentFile::writeError(path);
    }
}

} // namespace host::model
