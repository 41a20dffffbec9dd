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
//   RasterImage    the payload of raster art (size, colour space); rasterizing art into it
//   Change         the five primitive changes (insert, remove, set property, set payload,
//                  reorder) with old and new values
//   UndoJournal    the open undo context: collects Changes, rolls back, makes UndoSteps
//   DocumentFile   the JSON document file: write, read (all or nothing)
//
// Handles given to plug-ins are raw pointers to Document, Layer and Art; check them with
// DocumentList::find, Layer::isLive and Art::isLive (plus document()) before use.

#include "model/Art.h"
#include "model/ArtKinds.h"
#include "model/ArtPayload.h"
#include "model/Artboard.h"
#include "model/Change.h"
#include "model/CustomColor.h"
#include "model/Dictionary.h"
#include "model/Document.h"
#include "model/DocumentFile.h"
#include "model/DocumentList.h"
#include "model/Geometry.h"
#include "model/Layer.h"
#include "model/ModelError.h"
#include "model/PathStyle.h"
#include "model/RasterImage.h"
#include "model/UndoJournal.h"
