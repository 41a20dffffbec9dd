// The commands that list the art: the layer tree, a mesh's vertices and the placed links.
#include "host/model/Mesh.h"
#include "host/suites/DocumentCommandSupport.h"

namespace host {

namespace {

using model::Art;
using model::Document;

// The art paths are made of the layer's index and then the child's index in the layer's group. The
// group itself gets no line, as the layer line stands for it.
void tree(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    expectCount(a, 0, 0, "tree");
    Document &doc = currentDocument(module);
    for (std::size_t i = 0; i < doc.layers().size(); ++i) {
        const model::Layer &layer = *doc.layers()[i];
        c.out << "layer " << i << " " << quotedValue(layer.title())
              << (layer.visible() ? "" : " hidden") << (layer.locked() ? " locked" : "")
              << (&layer == doc.currentLayer() ? " (current)" : "") << "\n";
        // Listing starts at depth 1, which puts the art one level under its layer.
        for (std::size_t k = 0; k < layer.group()->children().size(); ++k)
            listArt(c.out, doc, *layer.group()->children()[k], childPath(childPath("", i), k), 1);
    }
}

// Goes row by row with the column changing fastest.
void listMesh(std::ostream &out, const model::MeshGrid &grid)
{
    out << grid.columns() << " x " << grid.rows() << " patches\n";
    // Both loops include the end value because n patches have n + 1 vertices along a side: a mesh
    // of 2 x 1 patches prints 3 x 2 = 6 vertex lines.
    for (int j = 0; j <= grid.rows(); ++j) {
        for (int i = 0; i <= grid.columns(); ++i) {
            const model::MeshVertex &v = grid.vertex(i, j);
            out << i << " " << j << " " << number(v.point.x) << " " << number(v.point.y);
            // A present tangent prints two numbers and an absent one a single dash, so the dash
            // stands for the whole point and lines differ in their number of fields.
            for (const auto &t : v.tangents) {
                if (t)
                    out << " " << number(t->x) << " " << number(t->y);
                else
                    out << " -";
            }
            out << "\n";
        }
    }
}

// Prints the grid of each piece of art the name matches, in turn. The first one without a mesh
// ends the command with an error, after the grids before it have been written.
void mesh(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    if (a.empty())
        throw CommandError("usage: mesh <name or /tree/path>");
    Document &doc = currentDocument(module);
    for (const Art *art : namedArt(doc, joined(a))) {
        // An envelope is swapped for its mesh art first, since the cast below looks for the grid
        // in that art's payload.
        if (model::isEnvelope(*art))
            art = &model::envelopeMesh(*art);
        // The cast gives null both for art without a payload and for a payload of another kind, so
        // one test covers the two.
        const auto *grid = dynamic_cast<const model::MeshGrid *>(art->payload().get());
        if (!grid) {
            // Built piecewise: joining temporaries with + draws a false -Wrestrict from GCC 12
            // at -O3.
            std::string what = "\"";
            what += joined(a);
            what += "\" is no mesh";
            throw CommandError(what);
        }
        listMesh(c.out, *grid);
    }
}

// Walks the document's art and prints a line for each placed piece; `count` is kept just to tell
// an empty result from a printed one.
void links(DocumentModule &module, CommandContext &c, const CommandArguments &a)
{
    expectCount(a, 0, 0, "links");
    Document &doc = currentDocument(module);
    int count = 0;
    doc.forEachArt([&](const Art &art) {
        // Leaves the callback for this piece of art, not the command.
        if (art.type() != model::ArtType::Placed)
            return;
        c.out << quotedValue(doc.name(art)) << " " << printedValue(art.placedFile()) << "\n";
        ++count;
    });
    if (count == 0)
        c.out << "no placed art\n";
}

} // namespace

void addTreeCommands(Commands &commands, DocumentModule &module)
{
    commands.add("tree", "tree",
                 "list the current document's layers and art: tree path, type, name, "
                 "attributes, bounds",
                 withModule(module, tree));
    commands.add("mesh", "mesh <name or /tree/path>",
                 "print a mesh's vertices (an envelope's mesh too): i j, point, then the control "
                 "point of each tangent toward the previous and next column and row, - where none",
                 withModule(module, mesh));
    commands.add("links", "links",
                 "list the current document's placed art: name and linked file, one a line",
                 withModule(module, links));
}

} // namespace host
