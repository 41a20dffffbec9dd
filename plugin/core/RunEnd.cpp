/*
 * Ends a tool's run once, either keeping the document's changes under the undo texts or undoing
 * them. The first request is stored by decide, finish passes it on to end, and the destructor
 * rolls back when the run has not ended before. Each step runs behind its own catch, so a failing
 * one does not stop those after it.
 */
#include "plugin/core/RunEnd.h"

#include "plugin/core/HostAlert.h"
#include "plugin/core/SdkIncludes.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <utility>

namespace {

// Runs one step of the end; what it throws is logged, the end goes on.
void tryStep(const char *what, const std::function<void()> &step) noexcept
{
    // Calling an empty std::function would throw; a tool without a step of its own is no failure
    // to log.
    if (!step)
        return;
    try {
        step();
    } catch (const std::exception &e) {
        spdlog::error("Ending the run: {} failed: {}", what, e.what());
    } catch (...) {
        spdlog::error("Ending the run: {} failed", what);
    }
}

} // namespace

RunEnd::RunEnd(std::string undoText, std::string redoText, std::string notKeptText)
    : undoText(std::move(undoText))
    , redoText(std::move(redoText))
    , notKeptText(std::move(notKeptText))
{}

RunEnd::~RunEnd()
{
    end(false);
}

void RunEnd::decide(bool keep)
{
    if (decided)
        return;
    decided = true;
    committed = keep;
}

void RunEnd::end(bool keep, const Steps &steps) noexcept
{
    if (ended)
        return;
    // Set before the steps run, so a step that calls end again, or the destructor later, returns
    // at once.
    ended = true;
    // Part of a step is never kept: the whole run goes, and the user learns why.
    const bool notKept = keep && !holdsWholeState;
    // The rollback branch now runs, while notKept still remembers for the alert that keeping was
    // asked for.
    if (notKept)
        keep = false;
    const sdk::SuitePointers &suites = sdk::suites();
    if (suites.document == nullptr || suites.undo == nullptr) {
        spdlog::error("Ending the run: the host's suites are gone");
        return;
    }
    if (keep) {
        tryStep("the tool's keeping step", steps.beforeKeeping);
        tryStep("synchronising", [&] { suites.document->syncDocument(); });
        tryStep("setting the undo texts", [&] {
            suites.undo->setUndoTexts(ai::UnicodeString(undoText), ai::UnicodeString(redoText));
        });
    } else {
        tryStep("the tool's rolling back step", steps.beforeRollingBack);
        tryStep("undoing", [&] { suites.undo->undoChanges(); });
        tryStep("synchronising", [&] { suites.document->syncDocument(); });
    }
    if (notKept) {
        spdlog::warn("Ending the run: kept nothing, the document held part of a step");
        showHostErrorAlert(notKeptText);
    }
}
