#pragma once

#include <functional>
#include <string>

// A tool's own part of ending its run: run before the document is synchronised (keeping) or
// before the current undo context is undone (rolling back). Failures are logged and passed over.
struct RunEndSteps
{
    std::function<void()> beforeKeeping = {};
    std::function<void()> beforeRollingBack = {};
};

// The end of one tool run on the current document: keeps the run's changes as one named undo
// step or rolls them back, once. A tool's implementation object holds one and ends it from its
// destructor, so that the run ends however the menu entry is left. Main thread only.
//
// What is kept is decided by the run's final request, the first one only (RequestDispatcher
// tells it), and can only be the last state the run's steps applied whole: when the document
// holds no such state (a step failed halfway and it could not be put back), a keeping end rolls
// back instead and tells the user so in the host's alert.
class RunEnd
{
public:
    static constexpr const char *kNotKeptText =
        "The changes were not kept because an earlier step failed.";

    // The undo and redo texts of the kept step (platform encoding), and the alert's text when a
    // keeping end cannot keep.
    RunEnd(std::string undoText, std::string redoText, std::string notKeptText = kNotKeptText);
    // Ends the run by rolling back when it has not ended yet.
    ~RunEnd();
    RunEnd(const RunEnd &) = delete;
    RunEnd &operator=(const RunEnd &) = delete;

    // The final request asked to keep the result (true) or to roll it back; only the first
    // decision counts.
    void decide(bool keep);
    bool hasDecided() const { return decided; }
    bool isCommitted() const { return committed; }
    bool hasEnded() const { return ended; }

    // Whether the document holds a state the run's steps applied whole (the state before the
    // first step counts as one). True until a step says otherwise.
    void setHoldsWholeState(bool whole) { holdsWholeState = whole; }
    bool holdsAWholeState() const { return holdsWholeState; }

    using Steps = RunEndSteps;

    // With `keep`: the tool's step, synchronise the document, set the undo and redo texts.
    // Otherwise: the tool's step, undo the changes of the current undo context, synchronise.
    // Keeping a document that holds no whole state rolls back and shows the alert.
    // Only the first call does anything; never throws.
    void end(bool keep, const Steps &steps = {}) noexcept;
    // Ends as the final request decided (rolling back when none came).
    void finish(const Steps &steps = {}) noexcept { end(committed, steps); }

private:
    std::string undoText;
    std::string redoText;
    std::string notKeptText;
    bool decided = false;
    bool committed = false;
    bool holdsWholeState = true;
    bool ended = false;
};
