// The document window commands: open, list, activate, close and save documents, and dump one as
// its document file.
#include <new>

#include "host/model/DocumentFile.h"
#include "host/suites/DocumentCommandSupport.h"
#include "sdk/Messages.h"

namespace host {

namespace {

using model::Document;

// The number of arguments has no upper limit, because they are all handed to joined() to make one
// file name.
void open(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    // Checked by hand rather than with expectCount(), which the commands with a fixed number of
    // arguments use.
    if (a.empty())
        throw CommandError("usage: open <file>");
    model::DocumentList &list = module.documents().documents();
    try {
        Document &doc = list.open(joined(a));
        std::size_t index = 0;
        // The loop has no end check: it relies on open() returning a reference to a document that
        // is in the list. Documents are compared by address, so two windows with the same file
        // name are told apart. If the document sits third in the list, the loop stops at index 2,
        // and that is the number "activate" and "close" accept for it.
        while (&list.at(index) != &doc)
            ++index;
        c.out << "opened " << quotedValue(doc.fileName()) << " as document " << index << "\n";
    } catch (const model::ModelError &e) {
        // Model errors become command errors with the same text, so a file that cannot be opened
        // ends the command and not its caller.
        throw CommandError(e.text());
    }
}

void documents(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    expectCount(a, 0, 0, "documents");
    model::DocumentList &list = module.documents().documents();
    if (list.count() == 0)
        c.out << "no documents\n";
    // The number printed first is the list position at this moment. It is computed anew for each
    // listing, so numbers noted before a close may name another document afterwards.
    for (std::size_t i = 0; i < list.count(); ++i) {
        Document &doc = list.at(i);
        c.out << i << " " << quotedValue(doc.fileName());
        // A document that has no file yet is listed by its name alone.
        if (!doc.filePath().empty())
            c.out << " " << printedValue(doc.filePath());
        c.out << (&doc == list.current() ? " (current)" : "")
              << (doc.modified() ? " (modified)" : "") << "\n";
    }
}

void activate(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    expectCount(a, 1, 1, "activate <document index>");
    model::DocumentList &list = module.documents().documents();
    // Text from the command line goes through windowIndex() before at() sees it.
    Document &doc = list.at(windowIndex(module, a[0]));
    list.activate(doc);
    c.out << "current document " << quotedValue(doc.fileName()) << "\n";
}

void close(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    expectCount(a, 0, 1, "close [<document index>]");
    model::DocumentList &list = module.documents().documents();
    // The current document is looked up only when no index is given, so "close 1" does not depend
    // on which document is current.
    Document &doc = a.empty() ? currentDocument(module) : list.at(windowIndex(module, a[0]));
    // A running command may still be working on the document, so the close is refused before the
    // list is touched.
    if (c.host.busy())
        throw CommandError("a command is running; close documents after it");
    // The name is copied because doc must not be used once close() has taken the document out of
    // the list.
    const std::string name = doc.fileName();
    list.close(doc);
    c.out << "closed " << quotedValue(name) << "\n";
}

void save(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    Document &doc = currentDocument(module);
    // Without an argument the document's own path is used. It is empty for a document that has no
    // file yet, which the next check turns into a usage hint.
    std::string file = a.empty() ? doc.filePath() : joined(a);
    if (file.empty())
        throw CommandError("the document has no file yet: save <file>");
    // The try block takes in the notification as well as the write, so a model error from either
    // one is reported the same way.
    try {
        // As before every write: the plug-ins bring the document up to date first.
        c.host.notify(sdk::kDocumentWritePreprocessNotifier);
        inContext(c.host, module, [&] { module.documents().documents().save(doc, file); });
    } catch (const model::ModelError &e) {
        throw CommandError(e.text());
    } catch (const std::bad_alloc &) {
        // Running out of memory during the save is reported with the text of a failed write to
        // this file, so std::bad_alloc does not leave the command.
        throw CommandError(model::DocumentFile::writeError(file).text());
    }
    c.out << "saved " << quotedValue(file) << "\n";
}

void dump(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    expectCount(a, 0, 0, "dump");
    // Uses DocumentFile::toText() directly, so nothing is written to disk and the document's path
    // plays no part.
    writeJson(c.out, model::DocumentFile::toText(currentDocument(module)));
}

} // namespace

// Works in two steps. Calling the probe notes the number of writes so far and returns a second
// function, which reports the difference when it is called later. With 3 writes noted and 5 found
// afterwards it gives "2 documents written"; with no new write it gives an empty list. The module
// is captured by reference and must outlive both functions.
Host::ChangeProbe writtenProbe(DocumentModule &module)
{
    return [&module] {
        const std::size_t before = module.documents().documents().writes();
        return [&module, before] {
            const std::size_t written = module.documents().documents().writes() - before;
            // Both returns spell out the vector type because the lambda's return type is deduced
            // and must be the same in each.
            if (written == 0)
                return std::vector<std::string>{};
            return std::vector<std::string>{
                std::to_string(written) + (written == 1 ? " document" : " documents") + " written"};
        };
    };
}

// withModule() ties each handler to this module, so the module has to stay alive for as long as
// the commands can be called.
void addDocumentFileCommands(Commands &commands, DocumentModule &module)
{
    commands.add("open", "open <file>",
                 "open a document file (any extension), or the open document of that file; it "
                 "becomes current",
                 withModule(module, open));
    commands.add("documents", "documents", "list the open document windows",
                 withModule(module, documents));
    commands.add("activate", "activate <document index>", "make a document the current one",
                 withModule(module, activate));
    commands.add("close", "close [<document index>]",
                 "close a document (the current one without an index), unsaved changes and all",
                 withModule(module, close));
    commands.add("save", "save [<file>]",
                 "write the current document to its file, or to a new file that it then names",
                 withModule(module, save));
    commands.add("dump", "dump", "print the current document as its document file",
                 withModule(module, dump));
}

} // namespace host
