// The document host commands: open, activate, close and save documents; select and deselect art
// by name or tree path; list the tree, the symbols, the artboards, the gradients, patterns and
// swatches; rename a gradient, pattern or swatch; enter and leave symbol editing; list the placed
// links; dump the document file; undo and redo.
//
// A tree path names art by indices: "/0" is the group of layer 0, "/0/2" its third object from
// the top, "/0/2/1" the second child of that one.
#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "host/model/DocumentFile.h"
#include "host/model/Mesh.h"
#include "host/suites/DocumentModule.h"
#include "sdk/Messages.h"

namespace host {

namespace {

using model::Art;
using model::Document;

Document &currentDocument(DocumentModule &module)
{
    Document *doc = module.documents().documents().current();
    if (!doc)
        throw CommandError("no document is open");
    return *doc;
}

std::size_t windowIndex(DocumentModule &module, const std::string &text)
{
    long long index = integerArgument(text, "the document index");
    if (index < 0 || static_cast<std::size_t>(index) >= module.documents().documents().count())
        throw CommandError("there is no document " + text);
    return static_cast<std::size_t>(index);
}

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

const char *typeName(model::ArtType type)
{
    switch (type) {
    case model::ArtType::Group:
        return "group";
    case model::ArtType::Path:
        return "path";
    case model::ArtType::CompoundPath:
        return "compound-path";
    case model::ArtType::Placed:
        return "placed";
    case model::ArtType::Raster:
        return "raster";
    case model::ArtType::PluginArt:
        return "plugin-art";
    case model::ArtType::Mesh:
        return "mesh";
    case model::ArtType::TextFrame:
        return "text-frame";
    case model::ArtType::SymbolInstance:
        return "symbol-instance";
    case model::ArtType::Foreign:
        return "foreign";
    default:
        return "repeat";
    }
}

// The tree path of the index-th child of the art at `parent` ("" for the layers). Built piecewise:
// joining temporaries with + draws a false -Wrestrict from GCC 12 at -O3.
std::string childPath(const std::string &parent, std::size_t index)
{
    std::string path = parent;
    path += '/';
    path += std::to_string(index);
    return path;
}

std::string attributeWords(std::uint32_t bits)
{
    std::string words;
    auto add = [&](std::uint32_t bit, const char *word) {
        if (!(bits & bit))
            return;
        if (!words.empty())
            words += ',';
        words += word;
    };
    if (bits & model::attr::FullySelected)
        add(model::attr::FullySelected, "fully-selected");
    else
        add(model::attr::Selected, "selected");
    add(model::attr::Locked, "locked");
    add(model::attr::Hidden, "hidden");
    add(model::attr::Expanded, "expanded");
    return words.empty() ? "-" : words;
}

std::string number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

void listArt(std::ostream &out, const Document &doc, const Art &art, const std::string &path,
             int depth)
{
    bool isDefault = false;
    std::string name = doc.name(art, &isDefault);
    model::Rect box = doc.bounds(art);
    out << std::string(std::size_t(depth) * 2, ' ') << path << " " << typeName(art.type()) << " \""
        << name << "\"" << (isDefault ? " (default name)" : "") << " "
        << attributeWords(doc.attributes(art));
    if (box.isNone())
        out << " no bounds";
    else
        out << " bounds " << number(box.left) << " " << number(box.top) << " " << number(box.right)
            << " " << number(box.bottom);
    out << "\n";
    for (std::size_t i = 0; i < art.children().size(); ++i)
        listArt(out, doc, *art.children()[i], childPath(path, i), depth + 1);
}

// The art a command names: a tree path ("/0/1"), every art object of that name or, failing
// those, the art of every layer with that title.
std::vector<Art *> namedArt(const Document &doc, const std::string &which)
{
    std::vector<Art *> found;
    if (!which.empty() && which[0] == '/') {
        std::istringstream parts(which.substr(1));
        std::string part;
        Art *art = nullptr;
        while (std::getline(parts, part, '/')) {
            long long index = integerArgument(part, "the tree path \"" + which + "\"");
            const auto &items = art ? art->children() : std::vector<model::ArtPtr>{};
            std::size_t limit = art ? items.size() : doc.layers().size();
            if (index < 0 || static_cast<std::size_t>(index) >= limit)
                throw CommandError("nothing at the tree path \"" + which + "\"");
            art = art ? items[std::size_t(index)].get() : doc.layerAt(std::size_t(index))->group();
        }
        if (!art)
            throw CommandError("nothing at the tree path \"" + which + "\"");
        found.push_back(art);
        return found;
    }
    doc.forEachArt([&](const Art &art) {
        if (!art.layer() && doc.name(art) == which)
            found.push_back(const_cast<Art *>(&art));
    });
    // Without art of that name, a layer's title names the layer's art, as "tree" lists it.
    if (found.empty()) {
        for (const auto &layer : doc.layers())
            if (layer->title() == which)
                found.push_back(layer->group());
    }
    if (found.empty())
        throw CommandError("no art or layer named \"" + which + "\"");
    return found;
}

void addSelectCommand(Commands &commands, DocumentModule &module, bool select)
{
    const std::string name = select ? "select" : "deselect";
    const std::string usage = name + (select ? " [--only] <name, layer title or /tree/path>"
                                             : " [<name, layer title or /tree/path>]");
    commands.add(name, usage,
                 select ? "add the art of that name, or at that tree path, with its contents to "
                          "the selection (--only: select it alone); a layer title selects the "
                          "layer's art"
                        : "deselect the art named (everything without an argument)",
                 [&module, select, usage](CommandContext &c, std::vector<std::string> a) {
                     const bool only = select && !a.empty() && a.front() == "--only";
                     if (only)
                         a.erase(a.begin());
                     if (select && a.empty())
                         throw CommandError("usage: " + usage);
                     Document &doc = currentDocument(module);
                     std::vector<Art *> arts;
                     if (!a.empty())
                         arts = namedArt(doc, joined(a));
                     inContext(c.host, module, [&] {
                         if (arts.empty() || only)
                             doc.deselectAll();
                         for (Art *art : arts)
                             doc.select(*art, select);
                     });
                     c.out << doc.selectedArt().size() << " selected\n";
                 });
}

} // namespace

Host::ChangeProbe undoStepProbe(DocumentModule &module)
{
    return [&module] {
        // Each open document with the number of its undo steps: a step more is what a command
        // left there.
        std::vector<std::pair<const Document *, std::size_t>> before;
        model::DocumentList &list = module.documents().documents();
        for (std::size_t i = 0; i < list.count(); ++i)
            before.emplace_back(&list.at(i), list.at(i).undoSteps().size());
        return [&module, before] {
            std::vector<std::string> changes;
            model::DocumentList &list = module.documents().documents();
            for (std::size_t i = 0; i < list.count(); ++i) {
                const Document &doc = list.at(i);
                const auto was =
                    std::find_if(before.begin(), before.end(),
                                 [&doc](const auto &seen) { return seen.first == &doc; });
                const auto &steps = doc.undoSteps();
                for (std::size_t k = was == before.end() ? steps.size() : was->second;
                     k < steps.size(); ++k)
                    changes.push_back(
                        "undo step \"" + (steps[k].undoText.empty() ? "Undo" : steps[k].undoText) +
                        "\"" + (list.count() > 1 ? " in \"" + doc.fileName() + "\"" : ""));
            }
            return changes;
        };
    };
}

void addDocumentCommands(Commands &commands, DocumentModule &module)
{
    commands.add("open", "open <file>",
                 "open a document file (any extension), or the open document of that file; it "
                 "becomes current",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     if (a.empty())
                         throw CommandError("usage: open <file>");
                     model::DocumentList &list = module.documents().documents();
                     try {
                         Document &doc = list.open(joined(a));
                         std::size_t index = 0;
                         while (&list.at(index) != &doc)
                             ++index;
                         c.out << "opened \"" << doc.fileName() << "\" as document " << index
                               << "\n";
                     } catch (const model::ModelError &e) {
                         throw CommandError(e.what());
                     }
                 });
    commands.add("documents", "documents", "list the open document windows",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     expectCount(a, 0, 0, "documents");
                     model::DocumentList &list = module.documents().documents();
                     if (list.count() == 0)
                         c.out << "no documents\n";
                     for (std::size_t i = 0; i < list.count(); ++i) {
                         Document &doc = list.at(i);
                         c.out << i << " \"" << doc.fileName() << "\""
                               << (doc.filePath().empty() ? "" : " " + doc.filePath())
                               << (&doc == list.current() ? " (current)" : "")
                               << (doc.modified() ? " (modified)" : "") << "\n";
                     }
                 });
    commands.add("activate", "activate <document index>", "make a document the current one",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     expectCount(a, 1, 1, "activate <document index>");
                     model::DocumentList &list = module.documents().documents();
                     Document &doc = list.at(windowIndex(module, a[0]));
                     list.activate(doc);
                     c.out << "current document \"" << doc.fileName() << "\"\n";
                 });
    commands.add("close", "close [<document index>]",
                 "close a document (the current one without an index), unsaved changes and all",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     expectCount(a, 0, 1, "close [<document index>]");
                     model::DocumentList &list = module.documents().documents();
                     Document &doc =
                         a.empty() ? currentDocument(module) : list.at(windowIndex(module, a[0]));
                     if (c.host.busy())
                         throw CommandError("a command is running; close documents after it");
                     const std::string name = doc.fileName();
                     list.close(doc);
                     c.out << "closed \"" << name << "\"\n";
                 });
    commands.add("save", "save [<file>]",
                 "write the current document to its file, or to a new file that it then names",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     Document &doc = currentDocument(module);
                     std::string file = a.empty() ? doc.filePath() : joined(a);
                     if (file.empty())
                         throw CommandError("the document has no file yet: save <file>");
                     // As before every write: the plug-ins bring the document up to date first.
                     c.host.notify(sdk::kDocumentWritePreprocessNotifier);
                     inContext(c.host, module, [&] {
                         try {
                             module.documents().documents().save(doc, file);
                         } catch (const model::ModelError &e) {
                             throw CommandError(e.what());
                         }
                     });
                     c.out << "saved \"" << file << "\"\n";
                 });
    addSelectCommand(commands, module, true);
    addSelectCommand(commands, module, false);
    commands.add("tree", "tree",
                 "list the current document's layers and art: tree path, type, name, "
                 "attributes, bounds",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     expectCount(a, 0, 0, "tree");
                     Document &doc = currentDocument(module);
                     for (std::size_t i = 0; i < doc.layers().size(); ++i) {
                         const model::Layer &layer = *doc.layers()[i];
                         c.out << "layer " << i << " \"" << layer.title() << "\""
                               << (layer.visible() ? "" : " hidden")
                               << (layer.locked() ? " locked" : "")
                               << (&layer == doc.currentLayer() ? " (current)" : "") << "\n";
                         for (std::size_t k = 0; k < layer.group()->children().size(); ++k)
                             listArt(c.out, doc, *layer.group()->children()[k],
                                     childPath(childPath("", i), k), 1);
                     }
                 });
    commands.add(
        "symbols", "symbols", "list the current document's symbols with their definitions' art",
        [&module](CommandContext &c, const std::vector<std::string> &a) {
            expectCount(a, 0, 0, "symbols");
            Document &doc = currentDocument(module);
            if (doc.symbols().empty())
                c.out << "no symbols\n";
            for (std::size_t i = 0; i < doc.symbols().size(); ++i) {
                const model::Symbol &symbol = *doc.symbols()[i];
                c.out << "symbol " << i << " \"" << symbol.name() << "\""
                      << (symbol.listed() ? "" : " unlisted")
                      << (&symbol == doc.editingSymbol() ? " (editing)" : "") << "\n";
                listArt(c.out, doc, *symbol.definition(), "symbol " + std::to_string(i), 1);
            }
        });
    commands.add("edit-symbol", "edit-symbol [<symbol name>]",
                 "enter the editing of a symbol's definition (leave it without a name)",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     Document &doc = currentDocument(module);
                     if (a.empty()) {
                         doc.setEditingSymbol(nullptr);
                         c.out << "no symbol is being edited\n";
                         return;
                     }
                     const std::string name = joined(a);
                     model::SymbolPtr symbol = doc.findSymbol(name);
                     if (!symbol)
                         throw CommandError("no symbol named \"" + name + "\"");
                     doc.setEditingSymbol(symbol.get());
                     c.out << "editing symbol \"" << name << "\"\n";
                 });
    commands.add("artboards", "artboards", "list the current document's artboards",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     expectCount(a, 0, 0, "artboards");
                     Document &doc = currentDocument(module);
                     for (std::size_t i = 0; i < doc.artboards().size(); ++i) {
                         const model::Artboard &board = doc.artboards()[i];
                         c.out << i << " \"" << board.name << "\" " << number(board.position.left)
                               << " " << number(board.position.top) << " "
                               << number(board.position.right) << " "
                               << number(board.position.bottom)
                               << (board.selected ? " selected" : "")
                               << (std::int64_t(i) == doc.activeArtboard() ? " (active)" : "")
                               << "\n";
                     }
                 });
    for (int k = 0; k < model::kResourceKinds; ++k) {
        const auto kind = static_cast<model::ResourceKind>(k);
        const std::string word(model::resourceWord(kind));
        const std::string list = kind == model::ResourceKind::Swatch ? "swatches" : word + "s";
        commands.add(list, list, "list the current document's " + list + " by index",
                     [&module, kind, list](CommandContext &c, const std::vector<std::string> &a) {
                         expectCount(a, 0, 0, list);
                         Document &doc = currentDocument(module);
                         if (doc.resources(kind).empty())
                             c.out << "no " << list << "\n";
                         for (std::size_t i = 0; i < doc.resources(kind).size(); ++i)
                             c.out << i << " \"" << doc.resources(kind)[i]->name() << "\"\n";
                     });
        const std::string rename = "rename-" + word;
        const std::string usage = rename + " <index> <new name>";
        commands.add(
            rename, usage, "rename one of the current document's " + list,
            [&module, kind, usage, word](CommandContext &c, const std::vector<std::string> &a) {
                if (a.size() < 2)
                    throw CommandError("usage: " + usage);
                Document &doc = currentDocument(module);
                const long long index = integerArgument(a[0], "the " + word + " index");
                if (index < 0 || static_cast<std::size_t>(index) >= doc.resources(kind).size())
                    throw CommandError("there is no " + word + " " + a[0]);
                const std::string name = joined(std::vector<std::string>(a.begin() + 1, a.end()));
                model::Resource &resource = *doc.resources(kind)[static_cast<std::size_t>(index)];
                inContext(c.host, module, [&] {
                    try {
                        doc.setResourceName(resource, name);
                    } catch (const model::ModelError &e) {
                        throw CommandError(e.what());
                    }
                });
                c.out << word << " " << index << " \"" << name << "\"\n";
            });
    }
    commands.add("mesh", "mesh <name or /tree/path>",
                 "print a mesh's vertices (an envelope's mesh too): i j, point, then the control "
                 "point of each tangent toward the previous and next column and row, - where none",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     if (a.empty())
                         throw CommandError("usage: mesh <name or /tree/path>");
                     Document &doc = currentDocument(module);
                     for (const Art *art : namedArt(doc, joined(a))) {
                         if (model::isEnvelope(*art))
                             art = &model::envelopeMesh(*art);
                         const auto *grid =
                             dynamic_cast<const model::MeshGrid *>(art->payload().get());
                         if (!grid) {
                             // Built piecewise: joining temporaries with + draws a false
                             // -Wrestrict from GCC 12 at -O3.
                             std::string what = "\"";
                             what += joined(a);
                             what += "\" is no mesh";
                             throw CommandError(what);
                         }
                         c.out << grid->columns() << " x " << grid->rows() << " patches\n";
                         for (int j = 0; j <= grid->rows(); ++j) {
                             for (int i = 0; i <= grid->columns(); ++i) {
                                 const model::MeshVertex &v = grid->vertex(i, j);
                                 c.out << i << " " << j << " " << number(v.point.x) << " "
                                       << number(v.point.y);
                                 for (const auto &t : v.tangents) {
                                     if (t)
                                         c.out << " " << number(t->x) << " " << number(t->y);
                                     else
                                         c.out << " -";
                                 }
                                 c.out << "\n";
                             }
                         }
                     }
                 });
    commands.add("links", "links",
                 "list the current document's placed art: name and linked file, one a line",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     expectCount(a, 0, 0, "links");
                     Document &doc = currentDocument(module);
                     int count = 0;
                     doc.forEachArt([&](const Art &art) {
                         if (art.type() != model::ArtType::Placed)
                             return;
                         c.out << "\"" << doc.name(art) << "\" " << art.placedFile() << "\n";
                         ++count;
                     });
                     if (count == 0)
                         c.out << "no placed art\n";
                 });
    commands.add("dump", "dump", "print the current document as its document file",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     expectCount(a, 0, 0, "dump");
                     c.out << model::DocumentFile::toText(currentDocument(module));
                 });
    commands.add("history", "history", "list the current document's undo and redo steps",
                 [&module](CommandContext &c, const std::vector<std::string> &a) {
                     expectCount(a, 0, 0, "history");
                     Document &doc = currentDocument(module);
                     for (const auto &step : doc.undoSteps())
                         c.out << "undo \"" << (step.undoText.empty() ? "Undo" : step.undoText)
                               << "\"\n";
                     for (auto it = doc.redoSteps().rbegin(); it != doc.redoSteps().rend(); ++it)
                         c.out << "redo \"" << (it->redoText.empty() ? "Redo" : it->redoText)
                               << "\"\n";
                     if (c.person && doc.undoSteps().empty() && doc.redoSteps().empty())
                         c.out << "none\n";
                 });
    for (bool undo : {true, false}) {
        const std::string name = undo ? "undo" : "redo";
        commands.add(name, name,
                     undo ? "undo the current document's last step" : "redo the step undone last",
                     [&module, undo, name](CommandContext &c, const std::vector<std::string> &a) {
                         expectCount(a, 0, 0, name);
                         Document &doc = currentDocument(module);
                         if (c.host.busy())
                             throw CommandError("a command is running; " + name + " after it");
                         const auto &steps = undo ? doc.undoSteps() : doc.redoSteps();
                         if (steps.empty())
                             throw CommandError("nothing to " + name);
                         const std::string text =
                             undo ? steps.back().undoText : steps.back().redoText;
                         try {
                             undo ? doc.undo() : doc.redo();
                         } catch (const model::ModelError &e) {
                             throw CommandError(e.what());
                         }
                         c.host.documentChanged();
                         c.out << (text.empty() ? name : text) << "\n";
                     });
    }
}

} // namespace host
