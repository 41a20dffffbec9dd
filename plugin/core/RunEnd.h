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
class RunEnd
{
public:
    // The undo and redo texts of the kept step (platform encoding).
    RunEnd(std::string undoText, std::string redoText);
    // Ends the run by rolling back when it has not ended yet.
    ~RunEnd();
    RunEnd(const RunEnd &) = delete;
    RunEnd &operator=(const RunEnd &) = delete;

    // The final request asked to keep the result.
    void setCommit() { committed = true; }
    bool isCommitted() const { return committed; }
    bool hasEnded() const { return ended; }

    using Steps = RunEndSteps;

    // With `keep`: the tool's step, synchronise the document, set the undo and redo texts.
    // Otherwise: the tool's step, undo the changes of the current undo context, synchronise.
    // Only the first call does anything; never throws.
    void end(bool keep, const Steps &steps = {}) noexcept;

private:
    std::string undoText;
    std::string redoText;
    bool committed = false;
    bool ended = false;
};
