// The commands of the document's lists: the artboards, and the gradients, patterns and swatches
// with their renaming.
#include "host/suites/DocumentCommandSupport.h"

namespace host {

namespace {

using model::Document;

// Prints one line a board: index, name, left, top, right, bottom, then its marks. A document's
// boards are read anew on each pass, and the command changes nothing.
void artboards(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    expectCount(a, 0, 0, "artboards");
    Document &doc = currentDocument(module);
    for (std::size_t i = 0; i < doc.artboards().size(); ++i) {
        // The active index is compared as a signed 64-bit number, so a negative one would match no
        // board.
        const model::Artboard &board = doc.artboards()[i];
        c.out << i << " " << quotedValue(board.name) << " " << number(board.position.left) << " "
              << number(board.position.top) << " " << number(board.position.right) << " "
              << number(board.position.bottom) << (board.selected ? " selected" : "")
              << (std::int64_t(i) == doc.activeArtboard() ? " (active)" : "") << "\n";
    }
}

// The listing and the renaming of one kind of resource ("gradients", "rename-gradient").
struct ResourceCommands
{
    model::ResourceKind kind;
    std::string word; // "gradient"
    // Kept apart from `word` because the plural is not always the word plus "s". It is also the
    // listing command's own name.
    std::string list; // "gradients"

    std::string renameUsage() const { return "rename-" + word + " <index> <new name>"; }

    // An empty list gets its own line, "no gradients" for example, and the loop after it then runs
    // zero times.
    void listAll(DocumentModule &module, CommandContext &c, const CommandArguments &a) const
    {
        expectCount(a, 0, 0, list);
        Document &doc = currentDocument(module);
        if (doc.resources(kind).empty())
            c.out << "no " << list << "\n";
        for (std::size_t i = 0; i < doc.resources(kind).size(); ++i)
            c.out << i << " " << quotedValue(doc.resources(kind)[i]->name()) << "\n";
    }

    // The first argument is the index and the rest are joined into the name, so a name of several
    // words needs no quoting of its own. Bad arguments are refused before the document is touched.
    void rename(DocumentModule &module, CommandContext &c, const CommandArguments &a) const
    {
        if (a.size() < 2)
            throw CommandError("usage: " + renameUsage());
        Document &doc = currentDocument(module);
        const long long index = integerArgument(a[0], "the " + word + " index");
        // With three gradients, 0 to 2 pass and 3 is refused. The sign is tested before the cast,
        // which would turn -1 into a huge unsigned number.
        if (index < 0 || static_cast<std::size_t>(index) >= doc.resources(kind).size())
            throw CommandError("there is no " + word + " " + a[0]);
        const std::string name = joined(CommandArguments(a.begin() + 1, a.end()));
        model::Resource &resource = *doc.resources(kind)[static_cast<std::size_t>(index)];
        inContext(c.host, module, [&] {
            try {
                doc.setResourceName(resource, name);
            } catch (const model::ModelError &e) {
                // Turned into a CommandError inside the callback, so a name the model refuses
                // leaves `inContext` as the same kind of error as a bad index.
                throw CommandError(e.text());
            }
        });
        c.out << word << " " << index << " " << quotedValue(name) << "\n";
    }
};

} // namespace

void addResourceCommands(Commands &commands, DocumentModule &module)
{
    commands.add("artboards", "artboards", "list the current document's artboards",
                 withModule(module, artboards));
    for (int k = 0; k < model::kResourceKinds; ++k) {
        // Relies on the kinds being numbered from 0 without gaps up to kResourceKinds.
        const auto kind = static_cast<model::ResourceKind>(k);
        const std::string word(model::resourceWord(kind));
        const ResourceCommands resource{
            kind, word, kind == model::ResourceKind::Swatch ? "swatches" : word + "s"};
        // The callbacks capture `resource` by value, since the loop's local is gone by the time a
        // command runs.
        commands.add(
            resource.list, resource.list,
            "list the current document's " + resource.list + " by index",
            withModule(module, [resource](auto &...arguments) { resource.listAll(arguments...); }));
        commands.add(
            "rename-" + word, resource.renameUsage(),
            "rename one of the current document's " + resource.list,
            withModule(module, [resource](auto &...arguments) { resource.rename(arguments...); }));
    }
}

} // namespace host
