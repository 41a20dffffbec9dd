// The symbol commands: list the symbols with their definitions, enter and leave the editing of
// one.
#include "host/suites/DocumentCommandSupport.h"

namespace host {

namespace {

// Each symbol gets a heading line, followed by the art of its definition one level deeper.
void symbols(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    expectCount(a, 0, 0, "symbols");
    model::Document &doc = currentDocument(module);
    if (doc.symbols().empty())
        c.out << "no symbols\n";
    for (std::size_t i = 0; i < doc.symbols().size(); ++i) {
        // Unlisted symbols are shown too and take up an index, so these numbers match
        // `getNthSymbol` with includeUnlisted set, and may differ from it otherwise.
        const model::Symbol &symbol = *doc.symbols()[i];
        c.out << "symbol " << i << " " << quotedValue(symbol.name())
              << (symbol.listed() ? "" : " unlisted")
              << (&symbol == doc.editingSymbol() ? " (editing)" : "") << "\n";
        listArt(c.out, doc, *symbol.definition(), "symbol " + std::to_string(i), 1);
    }
}

void editSymbol(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    model::Document &doc = currentDocument(module);
    if (a.empty()) {
        // A null symbol ends the editing. Nothing checks whether one was being edited, so the
        // command may be repeated.
        doc.setEditingSymbol(nullptr);
        c.out << "no symbol is being edited\n";
        return;
    }
    const std::string name = joined(a);
    model::SymbolPtr symbol = doc.findSymbol(name);
    // An unknown name throws before `setEditingSymbol` is reached, so the symbol being edited
    // stays the same.
    if (!symbol)
        throw CommandError("no symbol named \"" + name + "\"");
    // Moves straight from one symbol to another, without a leaving step in between.
    doc.setEditingSymbol(symbol.get());
    c.out << "editing symbol " << quotedValue(name) << "\n";
}

} // namespace

void addSymbolCommands(Commands &commands, DocumentModule &module)
{
    commands.add("symbols", "symbols",
                 "list the current document's symbols with their definitions' art",
                 withModule(module, symbols));
    commands.add("edit-symbol", "edit-symbol [<symbol name>]",
                 "enter the editing of a symbol's definition (leave it without a name)",
                 withModule(module, editSymbol));
}

} // namespace host
