#pragma once

// The stand-in host's document model. Map of the types:
//
//   DocumentList   the open documents (windows) and the current one; owns the UndoJournal
//   Document       layers, artboards, document payloads, file facts, undo history; every
//                  change to anything below goes through one of its operations
//   Layer          title, visible, locked, selected, and its group Art (the layer's content)
//   Art            one object of the tree: type, attributes, name, dictionary, path data
//                  (Segments, PathStyle), clipping flags, placed link, ArtPayload, children
//   ArtPayload     extension point: typed data another module attaches to art or a document
//   Artboard       one artboard's properties, a value
//   CustomColor    a named colour of a document that path styles paint with, at a tint
//   Symbol         a named definition art outside the layers; SymbolInstance art shows it
//   RasterImage    the payload of raster art (size, colour space); rasterizing art into it
//   Change         the five primitive changes (insert, remove, set property, set payload,
//                  reorder) with old and new values
//   UndoJournal    the open undo context: collects Changes, rolls back, makes UndoSteps
//   DocumentFile   the JSON document file: write, read (all or nothing)
//
// Handles given to plug-ins are raw pointers to Document, Layer and Art; check them with
// DocumentList::find, Layer::isLive and Art::isLive (plus document()) before use.

#include "host/model/Art.h"
#include "host/model/ArtKinds.h"
#include "host/model/ArtPayload.h"
#include "host/model/Artboard.h"
#include "host/model/Change.h"
#include "host/model/CustomColor.h"
#include "host/model/Dictionary.h"
#include "host/model/Document.h"
#include "host/model/DocumentFile.h"
#include "host/model/DocumentList.h"
#include "host/model/Geometry.h"
#include "host/model/Layer.h"
#include "host/model/ModelError.h"
#include "host/model/PathStyle.h"
#include "host/model/RasterImage.h"
#include "host/model/Symbol.h"
#include "host/model/UndoJournal.h"
