// What the document host commands share: the current document, tree paths and art names, the
// silent undo context of a command's own change, the tree listing; and the topics' adders,
// which addDocumentCommands calls.
//
// A tree path names art by indices: "/0" is the group of layer 0, "/0/2" its third object from
// the top, "/0/2/1" the second child of that one.
#pragma once

#include "host/core/Printed.h"
#include "host/suites/DocumentModule.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace host {

using CommandArguments = std::vector<std::string>;

// A handler that takes the module first: f(module, context, arguments).
template<class Handler>
CommandHandler withModule(DocumentModule &module, Handler handler)
{
    return [&module, handler](CommandContext &c, const CommandArguments &arguments) {
        handler(module, c, arguments);
    };
}

model::Document &currentDocument(DocumentModule &module);
// The index of an open document window, checked.
std::size_t windowIndex(DocumentModule &module, const std::string &text);

// Runs a change in the undo context of the running message, or in a silent one of its own.
template<class Change>
void inContext(Host &host, DocumentModule &module, Change &&change)
{
    model::UndoJournal &journal = module.documents().documents().journal();
    if (journal.isOpen()) {
        change();
        return;
    }
    journal.open();
    journal.setSilent(true);
    try {
        change();
    } catch (...) {
        journal.close();
        throw;
    }
    const bool changed = journal.changeCount() > 0;
    journal.close();
    if (changed)
        host.documentChanged();
}

// The art a command names: a tree path ("/0/1"), every art object of that name or, failing
// those, the art of every layer with that title.
std::vector<model::Art *> namedArt(const model::Document &doc, const std::string &which);

// The tree path of the index-th child of the art at `parent` ("" for the layers).
std::string childPath(const std::string &parent, std::size_t index);
// A number as the listings print it.
std::string number(double value);
// One art object and its contents, a line each: tree path, type, name, attributes, bounds.
void listArt(std::ostream &out, const model::Document &doc, const model::Art &art,
             const std::string &path, int depth);

void addDocumentFileCommands(Commands &commands, DocumentModule &module); // open ... save, dump
void addSelectionCommands(Commands &commands, DocumentModule &module);    // select, deselect
void addTreeCommands(Commands &commands, DocumentModule &module);         // tree, mesh, links
void addSymbolCommands(Commands &commands, DocumentModule &module);       // symbols, edit-symbol
void addResourceCommands(Commands &commands, DocumentModule &module); // artboards, gradients ...
void addHistoryCommands(Commands &commands, DocumentModule &module);  // history, undo, redo

} // namespace host
