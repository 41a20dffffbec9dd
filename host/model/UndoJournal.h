#pragma once

// The undo context of the host message being handled, shared by all open documents.
//
// The host opens a context when a message (menu command, timer, notifier, host command) starts
// and closes it when the message is done. Every primitive change made in between is recorded
// here. rollback() reverts them all, newest first, so the documents are exactly as they were
// when the context opened, and the context stays open for what follows. On close the records
// become one step per touched document: named by the undo/redo texts when set; a silent context
// makes no step of its own, its records join the document's last step (or are forgotten when
// the document has none), so older steps still replay exactly.

#include <string>
#include <vector>

#include "host/model/Change.h"

namespace host::model {

struct UndoStep
{
    std::string undoText;
    std::string redoText;
    std::vector<Change> changes;
};

class UndoJournal
{
public:
    void open();
    void close();
    bool isOpen() const { return open_; }

    void setTexts(std::string undoText, std::string redoText);
    void setSilent(bool silent) { silent_ = silent; }
    bool silent() const { return silent_; }
    // The context kind the plug-in may set; kept, it does not change how the context works.
    void setKind(int kind) { kind_ = kind; }
    int kind() const { return kind_; }
    const std::string &undoText() const { return undoText_; }

    // Undo every change of the open context.
    void rollback();
    bool hasChangesFor(const Document *doc) const;
    std::size_t changeCount() const { return changes_.size(); }

    // Called by Document after applying a change; dropped when no context is open.
    void record(Change change);
    // A document is going away: drop its records.
    void forget(const Document *doc);

private:
    bool open_ = false;
    bool silent_ = false;
    int kind_ = 0;
    std::string undoText_;
    std::string redoText_;
    std::vector<Change> changes_;
    std::vector<Change> rolledBack_;
};

} // namespace host::model
