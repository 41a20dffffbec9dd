#pragma once

#include "plugin/tools/conical-label/MeshGeometry.h"

#include "plugin/core/RunEnd.h"

#include <memory>

namespace ConicalLabel {

// What the selection check finds.
enum SelectionWarning : int {
    NoWarning = 0,
    MonochromeImages = 1,
    LinkedImages = 2,
    NonNativeArt = 3
};

struct SelectionCheck
{
    SelectionWarning warning = NoWarning;
    bool proceed = true;
};

// Reads the current selection: placed art counts as linked, foreign art as non-native, 1-bit
// rasters as monochrome (not distortable); groups are skipped, everything else is distortable.
SelectionCheck checkSelection();
// The warning's text, word for word; empty for NoWarning.
const char *warningText(SelectionWarning warning);

// One run of Conical Label on the current document: the envelope "Conical Label" round the
// selection (or the active artboard's art), its mesh rebuilt for each parameter set, kept when
// the dialog accepts it and rolled back otherwise (RunEnd). No undo text is set.
class ConicalLabelImpl
{
public:
    ConicalLabelImpl();
    // Keeps the changes (silent mode off) when accepted, otherwise releases the envelope,
    // disposes of the mesh and undoes the run's changes.
    ~ConicalLabelImpl();
    ConicalLabelImpl(const ConicalLabelImpl &) = delete;
    ConicalLabelImpl &operator=(const ConicalLabelImpl &) = delete;

    // Artboard mode selects the active artboard's art and adds the helper rectangle; then the
    // selection check (showing its warning) and the envelope. False when the check says not to
    // go on. Throws Exception on a host failure.
    bool prepare(bool fromSelection);
    // Validates the parameters and rebuilds the mesh. Throws (the mesh keeps its shape) when the
    // label cannot be made; throws with the mesh half rebuilt on a host failure, which a
    // rebuild with other parameters undoes.
    LabelStatus applyParams(double topDiameter, double bottomDiameter, int alignment);
    RunEnd &runEnd() { return end; }

    double labelWidth() const { return width; }
    double labelHeight() const { return height; }
    const MeshGeometry *meshGeometry() const { return geometry.get(); }

private:
    void selectArtboardArt();
    void createEnvelope(bool fromSelection);
    void releasePartialState() noexcept;
    void resetMesh();
    void placeVertices(double topDiameter, double bottomDiameter, int alignment);

    std::unique_ptr<MeshGeometry> geometry;
    sdk::ArtHandle envelope = nullptr;
    sdk::ArtHandle mesh = nullptr;
    double width = 0;
    double height = 0;
    RunEnd end{"", ""};
};

} // namespace ConicalLabel
