// The selection commands: select and deselect art by name, layer title or tree path.
#include "host/suites/DocumentCommandSupport.h"

#include <algorithm>

namespace host {

namespace {

const char *const kSelectUsage = "select [--only] <name, layer title or /tree/path>";
const char *const kDeselectUsage = "deselect [<name, layer title or /tree/path>]";

// Selects (or deselects) the art named; `only` deselects everything else first, and without
// art named everything is deselected.
void changeSelection(DocumentModule &module, CommandContext &c, const CommandArguments &named,
                     bool select, bool only)
{
    model::Document &doc = currentDocument(module);
    std::vector<model::Art *> arts;
    // The lookup comes before the change, so a lookup that throws leaves the selection as it was.
    if (!named.empty())
        arts = namedArt(doc, joined(named));
    inContext(c.host, module, [&] {
        // Clearing has to come first: after the loop it would also drop the art just selected.
        if (arts.empty() || only)
            doc.deselectAll();
        for (model::Art *art : arts)
            doc.select(*art, select);
    });
    // Counts the document's whole selection after the change, not the art named. Adding one piece
    // to two already selected prints 3.
    c.out << doc.selectedArt().size() << " selected\n";
}

void selectArt(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    // The flag counts only as the first argument; after a name it is taken as part of that name.
    const bool only = !a.empty() && a.front() == "--only";
    const CommandArguments named(a.begin() + (only ? 1 : 0), a.end());
    // Has to be refused here, as `changeSelection` takes an empty name list to mean "deselect
    // everything". A lone --only ends here too.
    if (named.empty())
        throw CommandError(std::string("usage: ") + kSelectUsage);
    changeSelection(module, c, named, true, only);
}

void deselectArt(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    changeSelection(module, c, a, false, false);
}

} // namespace

// Works in two steps: calling the probe records the selections, and calling the function it
// returns compares them with the selections at that moment and gives one line for each document
// that differs. `module` is held by reference and must outlive both.
Host::ChangeProbe selectionProbe(DocumentModule &module)
{
    return [&module] {
        // Each open document (once, however many windows show it) with its selection.
        std::vector<std::pair<const model::Document *, std::vector<model::Art *>>> before;
        model::DocumentList &list = module.documents().documents();
        for (std::size_t i = 0; i < list.count(); ++i) {
            const model::Document &doc = list.at(i);
            // Documents are told apart by address, so one that the list holds twice is recorded
            // once.
            if (std::none_of(before.begin(), before.end(),
                             [&doc](const auto &seen) { return seen.first == &doc; }))
                before.emplace_back(&doc, doc.selectedArt());
        }
        // `before` is copied into the returned function because the local ends with this call.
        return [&module, before] {
            std::vector<std::string> changes;
            model::DocumentList &list = module.documents().documents();
            // Compares addresses without following `doc`, which may point to a document closed
            // since the snapshot.
            const auto isOpen = [&list](const model::Document *doc) {
                for (std::size_t i = 0; i < list.count(); ++i)
                    if (&list.at(i) == doc)
                        return true;
                return false;
            };
            for (const auto &[doc, selected] : before) {
                // Must stay ahead of any use of `doc`; a closed document is passed over and
                // reports no change.
                if (!isOpen(doc))
                    continue;
                const std::vector<model::Art *> now = doc->selectedArt();
                // The recorded art pointers are only compared, never followed, so art deleted in
                // the meantime does no harm here. The order counts as well as the members.
                if (now == selected)
                    continue;
                changes.push_back("selection changed, " + std::to_string(now.size()) + " selected" +
                                  (list.count() > 1 ? " in " + quotedValue(doc->fileName()) : ""));
            }
            return changes;
        };
    };
}

void addSelectionCommands(Commands &commands, DocumentModule &module)
{
    commands.add("select", kSelectUsage,
                 "add the art of that name, or at that tree path, with its contents to the "
                 "selection (--only: select it alone); a layer title selects the layer's art",
                 withModule(module, selectArt));
    commands.add("deselect", kDeselectUsage,
                 "deselect the art named (everything without an argument)",
                 withModule(module, deselectArt));
}

} // namespace host
