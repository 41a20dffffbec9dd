#include "host/model/UndoJournal.h"

#include <algorithm>

#include "host/model/Document.h"

namespace host::model {

void UndoJournal::open()
{
    if (open_)
        close();
    open_ = true;
}

void UndoJournal::close()
{
    std::vector<Change> changes = std::move(changes_);
    changes_.clear();
    // One step per touched document, in the order the documents were first changed.
    std::vector<Document *> touched;
    for (const Change &c : changes)
        if (std::find(touched.begin(), touched.end(), c.document()) == touched.end())
            touched.push_back(c.document());
    for (Document *doc : touched) {
        std::vector<Change> own;
        for (Change &c : changes)
            if (c.document() == doc)
                own.push_back(std::move(c));
        if (silent_)
            doc->mergeIntoLastStep(std::move(own));
        else
            doc->pushStep(UndoStep{undoText_, redoText_, std::move(own)});
    }
    rolledBack_.clear();
    open_ = false;
    silent_ = false;
    kind_ = 0;
    undoText_.clear();
    redoText_.clear();
}

void UndoJournal::setTexts(std::string undoText, std::string redoText)
{
    undoText_ = std::move(undoText);
    redoText_ = std::move(redoText);
}

void UndoJournal::rollback()
{
    while (!changes_.empty()) {
        changes_.back().revert();
        // Art that the rollback took away stays alive until the context ends, so handles the
        // plug-in still holds are recognised as disposed art rather than freed memory.
        rolledBack_.push_back(std::move(changes_.back()));
        changes_.pop_back();
    }
}

bool UndoJournal::hasChangesFor(const Document *doc) const
{
    return std::any_of(changes_.begin(), changes_.end(),
                       [doc](const Change &c) { return c.document() == doc; });
}

void UndoJournal::record(Change change)
{
    if (!open_)
        return;
    // A payload set again and again (a text edited piece by piece) is kept as one change from
    // the first old value to the last new one, so the context holds no copy in between.
    if (!changes_.empty() && changes_.back().setsSamePayloadAs(change)) {
        changes_.back().absorb(change);
        return;
    }
    changes_.push_back(std::move(change));
}

void UndoJournal::forget(const Document *doc)
{
    std::erase_if(changes_, [doc](const Change &c) { return c.document() == doc; });
    std::erase_if(rolledBack_, [doc](const Change &c) { return c.document() == doc; });
}

} // namespace host::model
