/*
 * Checks the suite calls that wrap selected art in an envelope, edit the mesh behind it, and then
 * save, undo or release the result. The fixture can lay out three rectangles and turns suite
 * handles back into model art, so both views of the document can be compared. Control runs from
 * the selection to the envelope, from the envelope to its mesh, and from the mesh to single
 * vertices through handles that must be released after use. Grid positions are measured in
 * patches, so a mesh of 3 by 2 patches has vertices 0..3 by 0..2.
 */
#include "host/model/DocumentFile.h"
#include "host/model/Mesh.h"
#include "host/model/RasterImage.h"
#include "host/suites/tests/SuiteFixture.h"

using namespace host;
using namespace host::test;
using model::ArtType;
using model::Placement;

namespace {

class EnvelopeSuites : public SuiteFixture
{
protected:
    const sdk::EnvelopeSuite &envelopes = SuiteRegistry::guarded<sdk::EnvelopeSuite>();
    const sdk::MeshSuite &meshes = SuiteRegistry::guarded<sdk::MeshSuite>();
    const sdk::MeshVertexSuite &vertices = SuiteRegistry::guarded<sdk::MeshVertexSuite>();

    // Two selected rectangles side by side over x 0..100, y 0..50, and one unselected above.
    void selectTwoRectangles()
    {
        // Boxes are given as left, top, right, bottom with y growing upward. AboveAll stacks each
        // later rectangle on top, so the order from the top is other, second, first; the check of
        // the envelope's place in the stack relies on that.
        first = &doc.newRectangle({0, 50, 40, 0}, Placement::AboveAll, nullptr);
        second = &doc.newRectangle({60, 50, 100, 0}, Placement::AboveAll, nullptr);
        other = &doc.newRectangle({200, 50, 240, 0}, Placement::AboveAll, nullptr);
        doc.select(*first, true);
        doc.select(*second, true);
    }

    // A null list with a count of 0 makes the suite take the current selection, so art must be
    // selected beforehand. EXPECT records a failure but goes on, so after a refused call the
    // caller may receive null.
    sdk::ArtHandle makeEnvelope()
    {
        sdk::ArtHandle envelope = nullptr;
        sdk::EnvelopeOptions options{0xFFFF, 100};
        EXPECT_EQ(envelopes.makeEnvelope(nullptr, 0, nullptr, options, &envelope), sdk::kNoError);
        return envelope;
    }

    sdk::ArtHandle meshOf(sdk::ArtHandle envelope)
    {
        sdk::ArtHandle mesh = nullptr;
        EXPECT_EQ(envelopes.getEnvelopeObject(envelope, &mesh), sdk::kNoError);
        return mesh;
    }

    // Counts patches, not grid lines: a result of {3, 2} means 4 by 3 vertices.
    std::pair<int, int> size(sdk::ArtHandle mesh)
    {
        std::int32_t columns = 0;
        std::int32_t rows = 0;
        EXPECT_EQ(meshes.getMeshSize(mesh, &columns, &rows), sdk::kNoError);
        return {columns, rows};
    }

    // Here i counts columns from the left and j counts rows from the bottom, both up to and
    // including the far edge. The vertex handle is released before returning, so the caller keeps
    // only a copy of the position.
    sdk::Point pointAt(sdk::ArtHandle mesh, int i, int j)
    {
        sdk::MeshVertexHandle vertex = nullptr;
        EXPECT_EQ(meshes.getMeshVertex(mesh, i, j, &vertex), sdk::kNoError);
        sdk::Point point;
        EXPECT_EQ(vertices.getVertexPoint(vertex, &point), sdk::kNoError);
        EXPECT_EQ(vertices.releaseVertex(vertex), sdk::kNoError);
        return point;
    }

    // These stay null in a test that does not call selectTwoRectangles.
    model::Art *first = nullptr;
    model::Art *second = nullptr;
    model::Art *other = nullptr;
};

TEST_F(EnvelopeSuites, EnvelopeHoldsTheSelectionUnderAMeshOverItsBounds)
{
    selectTwoRectangles();
    const sdk::ArtHandle envelope = makeEnvelope();
    model::Art &env = art(envelope);
    EXPECT_EQ(env.type(), ArtType::PluginArt);
    // In the place of the topmost selected rectangle, under the unselected one.
    EXPECT_EQ(env.parent(), other->parent());
    // Indices count from the top of the parent, so one more than the index of other means directly
    // below it.
    EXPECT_EQ(env.indexInParent(), other->indexInParent() + 1);
    // The selection passes from the two rectangles to the new envelope, which is now the only
    // selected art.
    EXPECT_EQ(doc.selectedArt(), std::vector<model::Art *>{&env});

    sdk::ArtHandle contents = nullptr;
    ASSERT_EQ(envelopes.getEnvelopeContents(envelope, &contents), sdk::kNoError);
    EXPECT_EQ(art(contents).type(), ArtType::Group);
    EXPECT_EQ(art(contents).children().size(), 2u);
    // The rectangles are moved into the group, not copied: the pointers taken before the call
    // still refer to them, with a new parent.
    EXPECT_EQ(first->parent(), &art(contents));
    EXPECT_EQ(second->parent(), &art(contents));

    const sdk::ArtHandle mesh = meshOf(envelope);
    std::int16_t type = 0;
    ASSERT_EQ(arts.getArtType(mesh, &type), sdk::kNoError);
    EXPECT_EQ(type, 11);
    // With these options the grid starts as 3 columns by 2 rows. Over the 100 by 50 bounds that
    // gives patches of about 33.33 by 25 points.
    EXPECT_EQ(size(mesh), std::make_pair(3, 2));
    // The last vertex lies on the upper right corner of the joint bounds, so the mesh also spans
    // the gap between x 40 and x 60.
    const sdk::Point corner = pointAt(mesh, 3, 2);
    EXPECT_DOUBLE_EQ(corner.x, 100);
    EXPECT_DOUBLE_EQ(corner.y, 50);
    EXPECT_DOUBLE_EQ(pointAt(mesh, 0, 0).x, 0);

    // The art suites do not walk into plug-in art.
    sdk::ArtHandle child = h(*first);
    // The handle starts as a real one, so null afterwards shows that the call wrote it. The call
    // succeeds and reports no children instead of failing.
    ASSERT_EQ(arts.getFirstChild(envelope, &child), sdk::kNoError);
    EXPECT_EQ(child, nullptr);
}

TEST_F(EnvelopeSuites, RefusedCalls)
{
    sdk::ArtHandle envelope = nullptr;
    const sdk::EnvelopeOptions options{0xFFFF, 100};
    // Nothing selected.
    EXPECT_NE(envelopes.makeEnvelope(nullptr, 0, nullptr, options, &envelope), sdk::kNoError);
    EXPECT_EQ(envelope, nullptr);
    model::Art &plain = doc.newRectangle({0, 10, 10, 0}, Placement::AboveAll, nullptr);
    sdk::ArtHandle object = nullptr;
    // A live handle to art of another kind gives the wrong-type code, which differs from the code
    // for a bad parameter.
    EXPECT_EQ(envelopes.getEnvelopeObject(h(plain), &object), sdk::kWrongTypeError);
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    EXPECT_EQ(meshes.getMeshSize(h(plain), &columns, &rows), sdk::kWrongTypeError);
    // An art list of its own is not served.
    doc.select(plain, true);
    // The listed art is selected as well, so this refusal comes from passing a list and not from
    // an empty selection.
    sdk::ArtHandle list[] = {h(plain)};
    EXPECT_EQ(envelopes.makeEnvelope(list, 1, nullptr, options, &envelope),
              sdk::kBadParameterError);
}

TEST_F(EnvelopeSuites, GridLinesAreRemovedWhereWholeAndInsertedInsideAPatch)
{
    selectTwoRectangles();
    const sdk::ArtHandle mesh = meshOf(makeEnvelope());
    struct Step
    {
        double u;
        double v;
        std::pair<int, int> size;
    };
    // Fractions and outside positions remove nothing; whole inner lines do.
    const Step steps[] = {{0.5, 0.5, {3, 2}},
                          {3.0, 2.0, {3, 2}},
                          {1.0, 0.5, {2, 2}},
                          {1.0, 1.0, {1, 1}},
                          {1.0, 1.0, {1, 1}}};
    // The steps run one after another on the same mesh, so their order matters. In a 3 by 2 mesh,
    // (3, 2) names the outer edges and removes nothing. (1, 0.5) removes one column line and
    // leaves 2 by 2, then (1, 1) removes a line each way and leaves 1 by 1. Repeating (1, 1) now
    // names the outer edges again, so nothing changes.
    for (const Step &step : steps) {
        EXPECT_EQ(meshes.deleteGridLines(mesh, step.u, step.v), sdk::kNoError);
        EXPECT_EQ(size(mesh), step.size) << step.u << " " << step.v;
    }
    // The bisection of the tool: 4 columns, 2 rows, evenly spaced.
    std::int32_t index = -1;
    ASSERT_EQ(meshes.insertU(mesh, 0.5, &index), sdk::kNoError);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(meshes.insertU(mesh, 0.5, &index), sdk::kNoError);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(meshes.insertU(mesh, 2.5, &index), sdk::kNoError);
    EXPECT_EQ(index, 3);
    ASSERT_EQ(meshes.insertV(mesh, 0.5, &index), sdk::kNoError);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(size(mesh), std::make_pair(4, 2));
    for (int i = 0; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(pointAt(mesh, i, 1).x, 25.0 * i);
    EXPECT_DOUBLE_EQ(pointAt(mesh, 2, 1).y, 25.0);
    // A whole-number or outside position splits nothing.
    EXPECT_EQ(meshes.insertU(mesh, 1.0, &index), sdk::kBadParameterError);
    // Two rows make 0..2 the range of v, so 2.5 is outside the mesh.
    EXPECT_EQ(meshes.insertV(mesh, 2.5, &index), sdk::kBadParameterError);
}

TEST_F(EnvelopeSuites, VertexTangentsExistOnlyTowardNeighbours)
{
    selectTwoRectangles();
    const sdk::ArtHandle mesh = meshOf(makeEnvelope());
    struct Case
    {
        int i;
        int j;
        std::int32_t mask;
    };
    // A bit is set where a neighbour exists. Vertex (0, 1) lacks only a previous column and has
    // bit 0 clear; (0, 0) also lacks a previous row and has bit 2 clear as well. Bits 1 and 3 are
    // the two next directions, both clear at the far corner (3, 2).
    const Case cases[] = {{0, 0, 0b1010}, {3, 2, 0b0101}, {1, 1, 0b1111}, {0, 1, 0b1110}};
    for (const Case &c : cases) {
        sdk::MeshVertexHandle vertex = nullptr;
        ASSERT_EQ(meshes.getMeshVertex(mesh, c.i, c.j, &vertex), sdk::kNoError);
        std::int32_t mask = 0;
        EXPECT_EQ(vertices.getTangentMask(vertex, &mask), sdk::kNoError);
        EXPECT_EQ(mask, c.mask) << c.i << " " << c.j;
        EXPECT_EQ(vertices.releaseVertex(vertex), sdk::kNoError);
    }
    sdk::MeshVertexHandle corner = nullptr;
    ASSERT_EQ(meshes.getMeshVertex(mesh, 0, 0, &corner), sdk::kNoError);
    EXPECT_EQ(vertices.setVertexPoint(corner, {-5, -5}), sdk::kNoError);
    EXPECT_EQ(vertices.setTangent(corner, sdk::kTangentNextColumn, {3, -5}), sdk::kNoError);
    // Column 0 has no column before it, so this tangent does not exist and cannot be set.
    EXPECT_EQ(vertices.setTangent(corner, sdk::kTangentPreviousColumn, {1, 1}),
              sdk::kBadParameterError);
    sdk::Point tangent;
    EXPECT_EQ(vertices.getTangent(corner, sdk::kTangentNextColumn, &tangent), sdk::kNoError);
    EXPECT_DOUBLE_EQ(tangent.x, 3);
    EXPECT_EQ(vertices.releaseVertex(corner), sdk::kNoError);
    // A vertex handle is good for one release; the second is refused.
    EXPECT_EQ(vertices.releaseVertex(corner), sdk::kBadParameterError);
    // The moved point belongs to the mesh and outlasts the handle it was set through.
    EXPECT_DOUBLE_EQ(pointAt(mesh, 0, 0).x, -5);
    // Three columns have vertices 0..3, so 4 is one past the end.
    EXPECT_EQ(meshes.getMeshVertex(mesh, 4, 0, &corner), sdk::kBadParameterError);
}

TEST_F(EnvelopeSuites, RollBackAndUndoRestoreEveryStepExactly)
{
    selectTwoRectangles();
    // Closing here puts the rectangles in a finished step of their own. Without it the rollback
    // below would take them back too and the text could not match.
    host.documents().journal().close();
    const std::string before = model::DocumentFile::toText(doc);

    host.documents().journal().open();
    const sdk::ArtHandle envelope = makeEnvelope();
    const sdk::ArtHandle mesh = meshOf(envelope);
    std::int32_t index = 0;
    EXPECT_EQ(meshes.deleteGridLines(mesh, 1.0, 1.0), sdk::kNoError);
    EXPECT_EQ(meshes.insertU(mesh, 0.5, &index), sdk::kNoError);
    sdk::MeshVertexHandle vertex = nullptr;
    ASSERT_EQ(meshes.getMeshVertex(mesh, 1, 1, &vertex), sdk::kNoError);
    EXPECT_EQ(vertices.setVertexPoint(vertex, {7, 7}), sdk::kNoError);
    EXPECT_EQ(vertices.releaseVertex(vertex), sdk::kNoError);
    // Taken before the release, while the envelope still exists, for the comparison at the end.
    const std::string distorted = model::DocumentFile::toText(doc);
    EXPECT_EQ(envelopes.releaseEnvelope(envelope), sdk::kNoError);
    // Released: the mesh and the contents group stand where the envelope was.
    EXPECT_EQ(art(mesh).parent(), other->parent());
    EXPECT_EQ(first->parent()->parent(), other->parent());
    // One rollback covers the creation, the grid edits, the moved vertex and the release, all made
    // since the journal was opened.
    host.documents().journal().rollback();
    EXPECT_EQ(model::DocumentFile::toText(doc), before);
    host.documents().journal().close();

    // As an undo step: undo gives back the plain rectangles, redo the distorted envelope.
    host.documents().journal().open();
    const sdk::ArtHandle again = makeEnvelope();
    EXPECT_EQ(meshes.deleteGridLines(meshOf(again), 1.0, 1.0), sdk::kNoError);
    const std::string made = model::DocumentFile::toText(doc);
    host.documents().journal().close();
    doc.undo();
    EXPECT_EQ(model::DocumentFile::toText(doc), before);
    doc.redo();
    EXPECT_EQ(model::DocumentFile::toText(doc), made);
    // This envelope has a 2 by 1 grid and no moved vertex, so its text must differ from the first
    // one; equal texts would mean that the mesh edits are not written out.
    EXPECT_NE(made, distorted);
}

TEST_F(EnvelopeSuites, DocumentFileKeepsEnvelopesMeshesAndMonochromeRasters)
{
    selectTwoRectangles();
    const sdk::ArtHandle mesh = meshOf(makeEnvelope());
    sdk::MeshVertexHandle vertex = nullptr;
    ASSERT_EQ(meshes.getMeshVertex(mesh, 1, 1, &vertex), sdk::kNoError);
    EXPECT_EQ(vertices.setTangent(vertex, sdk::kTangentNextRow, {1.25, 2.5}), sdk::kNoError);
    EXPECT_EQ(vertices.releaseVertex(vertex), sdk::kNoError);
    model::Art &bitmap = doc.newArt(ArtType::Raster, Placement::AboveAll, nullptr);
    model::RasterImage image(model::ColorModel::Gray, {}, {0, 10, 10, 0}, 10, 10);
    // The image is built as an ordinary gray one; this flag is what brings it down to the 1 bit
    // per pixel expected below.
    image.setMonochrome(true);
    doc.setPayload(bitmap, std::make_shared<model::RasterImage>(image));
    host.documents().journal().close();

    const std::string text = model::DocumentFile::toText(doc);
    // The copy gets its own journal, so reading it records nothing in the one of the open
    // document. Writing it again must give the same text, which covers the mesh and the raster
    // together.
    const auto copy =
        model::DocumentFile::fromText(text, "copy.ai", std::make_shared<model::UndoJournal>());
    EXPECT_EQ(model::DocumentFile::toText(*copy), text);

    sdk::RasterInfo info;
    ASSERT_EQ(SuiteRegistry::guarded<sdk::RasterSuite>().getRasterInfo(h(bitmap), &info),
              sdk::kNoError);
    EXPECT_EQ(info.bitsPerPixel, 1);
    EXPECT_NE(command("mesh Envelope").find("3 x 2 patches"), std::string::npos);
    // The numbers are i, j, the point, then the tangents toward the previous column, next column,
    // previous row and next row, as positions and not offsets. Untouched tangents sit a third of
    // the way to the neighbour: 33.3333 - 33.3333 / 3 = 22.2222 and 25 - 25 / 3 = 16.6667. Only
    // the last pair was set by hand.
    EXPECT_NE(command("mesh Envelope")
                  .find("1 1 33.3333 25 22.2222 25 44.4444 25 33.3333 16.6667 1.25 2.5"),
              std::string::npos);
}

} // namespace
