// The undo history: list the steps, undo and redo, and the steps a command left ("invoke" says
// them).
#include "host/suites/DocumentCommandSupport.h"

#include <algorithm>

namespace host {

namespace {

using model::Document;

void history(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    expectCount(a, 0, 0, "history");
    Document &doc = currentDocument(module);
    for (const auto &step : doc.undoSteps())
        c.out << "undo " << quotedValue(step.undoText.empty() ? "Undo" : step.undoText) << "\n";
    // replay takes the back of either list, so the next step to redo is stored last. Walking
    // backwards prints the steps in the order they would be redone: after A, B, C and two undos
    // the output is undo A, redo B, redo C.
    for (auto it = doc.redoSteps().rbegin(); it != doc.redoSteps().rend(); ++it)
        c.out << "redo " << quotedValue(it->redoText.empty() ? "Redo" : it->redoText) << "\n";
    // Only a person gets the word; any other caller sees an empty history as empty output.
    if (c.person && doc.undoSteps().empty() && doc.redoSteps().empty())
        c.out << "none\n";
}

// Undoes the last step, or redoes the step undone last.
void replay(DocumentModule &module, CommandContext &c, const CommandArguments &a, bool undo)
{
    // Serves as the command name in the argument check, as the verb in the error texts and as the
    // printed result when the step has no text.
    const std::string name = undo ? "undo" : "redo";
    expectCount(a, 0, 0, name);
    Document &doc = currentDocument(module);
    if (c.host.busy())
        throw CommandError("a command is running; " + name + " after it");
    const auto &steps = undo ? doc.undoSteps() : doc.redoSteps();
    if (steps.empty())
        throw CommandError("nothing to " + name);
    // Copied before the replay, because undo() and redo() change the lists that steps refers to.
    const std::string text = undo ? steps.back().undoText : steps.back().redoText;
    try {
        undo ? doc.undo() : doc.redo();
    } catch (const model::ModelError &e) {
        throw CommandError(e.text());
    }
    // Reached only after a successful replay; each refusal above has already thrown.
    c.host.documentChanged();
    c.out << printedValue(text.empty() ? name : text) << "\n";
}

} // namespace

// Works in two stages: calling the probe records the state before a command, and calling the
// function it returns compares that with the state afterwards and gives one line per change. Both
// hold module by reference, so it must outlive them.
Host::ChangeProbe undoStepProbe(DocumentModule &module)
{
    return [&module] {
        // Each open document with the number of its undo steps and its revision: a step more is
        // what a command left there; a new revision without one, a change it left no step of.
        struct Seen
        {
            // Compared by address only and never read through, since the document may have been
            // closed in the meantime.
            const Document *doc;
            std::size_t steps;
            std::uint64_t revision;
        };
        std::vector<Seen> before;
        model::DocumentList &list = module.documents().documents();
        for (std::size_t i = 0; i < list.count(); ++i)
            before.push_back({&list.at(i), list.at(i).undoSteps().size(), list.at(i).revision()});
        // before is copied into the closure because the local vector is gone by the time the
        // comparison runs.
        return [&module, before] {
            std::vector<std::string> changes;
            model::DocumentList &list = module.documents().documents();
            for (std::size_t i = 0; i < list.count(); ++i) {
                const Document &doc = list.at(i);
                bool listedBefore = false; // in another window of it
                // A document listed at two places is reported once, at its first.
                for (std::size_t k = 0; k < i; ++k)
                    listedBefore = listedBefore || &list.at(k) == &doc;
                if (listedBefore)
                    continue;
                const auto was =
                    std::find_if(before.begin(), before.end(),
                                 [&doc](const Seen &seen) { return seen.doc == &doc; });
                std::string in; // built piecewise: GCC 12 warns falsely of "text" + temporary
                if (list.count() > 1)
                    in.append(" in ").append(quotedValue(doc.fileName()));
                const auto &steps = doc.undoSteps();
                // With 3 steps before and 5 now, steps 3 and 4 are reported. A document that was
                // not open before starts at its current size, so its steps are not put down to the
                // command.
                const std::size_t first = was == before.end() ? steps.size() : was->steps;
                for (std::size_t k = first; k < steps.size(); ++k) {
                    std::string step = "undo step ";
                    step += quotedValue(steps[k].undoText.empty() ? "Undo" : steps[k].undoText);
                    changes.push_back(step + in);
                }
                // first >= steps.size() means that no step was added, which also covers a list
                // that got shorter.
                if (was != before.end() && first >= steps.size() && doc.revision() != was->revision)
                    changes.push_back("document changed, no undo step" + in);
            }
            return changes;
        };
    };
}

void addHistoryCommands(Commands &commands, DocumentModule &module)
{
    commands.add("history", "history", "list the current document's undo and redo steps",
                 withModule(module, history));
    // The lambda passes on whatever withModule supplies and appends the flag that picks the
    // direction.
    commands.add("undo", "undo", "undo the current document's last step",
                 withModule(module, [](auto &...arguments) { replay(arguments..., true); }));
    commands.add("redo", "redo", "redo the step undone last",
                 withModule(module, [](auto &...arguments) { replay(arguments..., false); }));
}

} // namespace host
