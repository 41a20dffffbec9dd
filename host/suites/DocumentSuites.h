#pragma once

// The suite tables of the document side of the host, each function working on
// DocumentHost::active(). The module entry offers them to the suite registry; tests call them
// directly.

#include "sdk/Suites.h"

namespace host {

const sdk::ArtSuite &artSuite();
const sdk::ArtSetSuite &artSetSuite();
const sdk::MatchingArtSuite &matchingArtSuite();
const sdk::GroupSuite &groupSuite();
const sdk::PathSuite &pathSuite();
const sdk::PathStyleSuite &pathStyleSuite();
const sdk::ShapeConstructionSuite &shapeConstructionSuite();
const sdk::DictionarySuite &dictionarySuite();
const sdk::PlacedSuite &placedSuite();
const sdk::DocumentSuite &documentSuite();
const sdk::DocumentListSuite &documentListSuite();
const sdk::LayerSuite &layerSuite();
const sdk::UndoSuite &undoSuite();
const sdk::ArtboardSuite &artboardSuite();
const sdk::ColorConversionSuite &colorConversionSuite();
const sdk::CustomColorSuite &customColorSuite();
const sdk::RasterSuite &rasterSuite();
const sdk::RasterizeSuite &rasterizeSuite();
const sdk::EnvelopeSuite &envelopeSuite();
const sdk::MeshSuite &meshSuite();
const sdk::MeshVertexSuite &meshVertexSuite();
const sdk::SymbolSuite &symbolSuite();
const sdk::TransformArtSuite &transformArtSuite();
const sdk::GradientSuite &gradientSuite();
const sdk::PatternSuite &patternSuite();
const sdk::SwatchListSuite &swatchListSuite();
// Offered by the registry only to the host majors whose suite list has it.
const sdk::RepeatSuite &repeatSuite();

// Offers every table above through `offer(table)` (the suite registry's offer).
template<class Offer>
void offerDocumentSuites(Offer &&offer)
{
    offer(artSuite());
    offer(artSetSuite());
    offer(matchingArtSuite());
    offer(groupSuite());
    offer(pathSuite());
    offer(pathStyleSuite());
    offer(shapeConstructionSuite());
    offer(dictionarySuite());
    offer(placedSuite());
    offer(documentSuite());
    offer(documentListSuite());
    offer(layerSuite());
    offer(undoSuite());
    offer(artboardSuite());
    offer(colorConversionSuite());
    offer(customColorSuite());
    offer(rasterSuite());
    offer(rasterizeSuite());
    offer(envelopeSuite());
    offer(meshSuite());
    offer(meshVertexSuite());
    offer(symbolSuite());
    offer(transformArtSuite());
    offer(gradientSuite());
    offer(patternSuite());
    offer(swatchListSuite());
    offer(repeatSuite());
}

} // namespace host
