// AI Document, Document List, Layer, Undo, Artboard and colour-conversion suites over the
// document model.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/FilePath.h"
#include "ai/UnicodeString.h"
#include "host/core/SuiteRegistry.h"
#include "host/model/DocumentFile.h"
#include "host/suites/DocumentHost.h"
#include "host/suites/DocumentSuites.h"

namespace host {

namespace {

using model::Document;

// Asked anew on every call. The suite tables are built once, so a stored reference would tie them
// to the host that was active at that moment.
DocumentHost &dh()
{
    return DocumentHost::active();
}

// Formats the document writer knows. Whatever the format, the file is the host's own.
bool knownFormat(const char *format)
{
    // The whole name must match, upper and lower case included. A null format is turned away
    // before strcmp() could read it.
    static const char *const formats[] = {"Adobe Illustrator Any Format Writer",
                                          "Adobe Illustrator EPSF", "Quillset Document"};
    return format &&
           std::any_of(std::begin(formats), std::end(formats),
                       [format](const char *known) { return std::strcmp(known, format) == 0; });
}

// ---------------------------------------------------------------- AI Document Suite

sdk::DocumentSuite makeDocumentSuite()
{
    // The lambdas capture nothing, which lets them convert to the plain function pointers of the
    // table. Each entry returns kNoError on success and reports failure by throwing.
    sdk::DocumentSuite s;
    s.getDocument = [](sdk::DocumentHandle *document) {
        // Set to null first, so that the caller is not left with an old handle when current()
        // throws because no document is open.
        out(document) = nullptr;
        *document = DocumentHost::handle(&dh().current());
        return sdk::kNoError;
    };
    s.getDocumentModified = [](bool *modified) {
        out(modified) = dh().current().modified();
        return sdk::kNoError;
    };
    s.setDocumentModified = [](bool modified) {
        dh().current().setModified(modified);
        return sdk::kNoError;
    };
    s.getRulerUnits = [](std::int16_t *units) {
        // The model's number is passed on without translation, so the enumerators in the model
        // have to carry the values the SDK expects. The same holds for the colour model below.
        out(units) = static_cast<std::int16_t>(dh().current().rulerUnits());
        return sdk::kNoError;
    };
    s.getDocumentColorModel = [](std::int16_t *colorModel) {
        out(colorModel) = static_cast<std::int16_t>(dh().current().colorModel());
        return sdk::kNoError;
    };
    s.syncDocument = [] {
        dh().current().synchronize();
        return sdk::kNoError;
    };
    s.redrawDocument = [] {
        dh().current().redraw();
        return sdk::kNoError;
    };
    s.suspendTextReflow = [] {
        dh().current().suspendTextReflow();
        return sdk::kNoError;
    };
    s.resumeTextReflow = [] {
        dh().current().resumeTextReflow();
        return sdk::kNoError;
    };
    s.isCloudDocument = [](bool *cloud) {
        out(cloud) = dh().current().isCloud();
        return sdk::kNoError;
    };
    s.getCloudLocation = [](ai::UnicodeString *location) {
        Document &doc = dh().current();
        // Tested before the location is written, so the caller's string stays as it was for a
        // document that is not in the cloud.
        if (!doc.isCloud())
            throw ai::Error(sdk::kNotFoundError);
        out(location) = ai::UnicodeString::FromUTF8(doc.cloudLocation());
        return sdk::kNoError;
    };
    s.getDocumentFileSpecification = [](ai::FilePath *file) {
        // A document without a file yields the path made from an empty string, not an error.
        out(file) = ai::FilePath::FromUTF8(dh().current().filePath());
        return sdk::kNoError;
    };
    s.getDocumentFileName = [](ai::UnicodeString *name) {
        out(name) = ai::UnicodeString::FromUTF8(dh().current().fileName());
        return sdk::kNoError;
    };
    s.getDocumentColorProfiles = [](sdk::ColorProfileRef *rgb, sdk::ColorProfileRef *cmyk,
                                    sdk::ColorProfileRef *gray) {
        // Each profile may be missing on its own, and its reference is then null. References stand
        // for names, so two documents that use the same profile name get the same reference.
        const model::ColorProfiles &p = dh().current().colorProfiles();
        out(rgb) = dh().profile(p.rgb);
        out(cmyk) = dh().profile(p.cmyk);
        out(gray) = dh().profile(p.gray);
        return sdk::kNoError;
    };
    s.writeDocument = [](const ai::FilePath &file, const char *fileFormat, std::int32_t options,
                         bool /*askForReplace*/, bool keepAsCurrentFile, void * /*reserved*/) {
        Document &doc = dh().current();
        // Bad arguments are refused before the notification goes out, so a call that cannot
        // succeed does not set plug-ins to work.
        if (file.IsEmpty() || !knownFormat(fileFormat))
            throw ai::Error(sdk::kBadParameterError);
        // Sent ahead of the save so that what plug-ins change in response is part of the written
        // file.
        dh().notify("AI Document Write Preprocess Notifier");
        // The copy option overrides keepAsCurrentFile. With both set, the last argument of save()
        // is true && !true, which is false; it is true only when the file is to be kept and no
        // copy was asked for.
        const bool copy = (options & sdk::kWriteCopyOption) != 0;
        try {
            dh().documents().save(doc, file.utf8(), keepAsCurrentFile && !copy);
        } catch (const model::ModelError &e) {
            // The error code alone would lose the model's text, so the text is reported here and
            // the same exception then goes on to the caller.
            dh().report(e.text());
            throw;
        }
        return sdk::kNoError;
    };
    // The argument is ignored: any value updates the links of the current document.
    s.updateLinks = [](std::int32_t) {
        dh().current().updateLinks();
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Document List Suite

sdk::DocumentListSuite makeDocumentListSuite()
{
    sdk::DocumentListSuite s;
    s.countDocuments = [](std::int32_t *count) {
        out(count) = static_cast<std::int32_t>(dh().documents().count());
        return sdk::kNoError;
    };
    s.getNthDocument = [](std::int32_t index, sdk::DocumentHandle *document) {
        // Valid indices run from 0 to count minus 1. With two documents open, 0 and 1 pass while 2
        // and -1 are refused; with none open, every index is.
        if (index < 0 || static_cast<std::size_t>(index) >= dh().documents().count())
            throw ai::Error(sdk::kBadParameterError);
        out(document) = DocumentHost::handle(&dh().documents().at(static_cast<std::size_t>(index)));
        return sdk::kNoError;
    };
    s.activateDocument = [](sdk::DocumentHandle document, bool) {
        // document() refuses a handle that names no open document before the list is asked to
        // activate it. The second parameter has no effect.
        dh().documents().activate(dh().document(document));
        return sdk::kNoError;
    };
    s.openDocument = [](const ai::FilePath &file, std::int32_t, std::int32_t, std::int32_t,
                        sdk::DocumentHandle *document) {
        // Cleared before the file is opened, so a failed open leaves a null handle. The three
        // numbers in the parameter list are not used.
        out(document) = nullptr;
        try {
            *document = DocumentHost::handle(&dh().documents().open(file.utf8()));
        } catch (const model::ModelError &e) {
            // Reported and passed on as in writeDocument: the text goes to the reporter, the
            // exception to the caller.
            dh().report(e.text());
            throw;
        }
        return sdk::kNoError;
    };
    s.closeDocument = [](sdk::DocumentHandle document) {
        // The handle is resolved first, so close() is reached only with a document that is in the
        // list.
        dh().documents().close(dh().document(document));
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Layer Suite

sdk::LayerSuite makeLayerSuite()
{
    sdk::LayerSuite s;
    s.countLayers = [](std::int32_t *count) {
        // Layers are counted in the current document, while the functions that take a layer handle
        // work on whichever open document owns that layer.
        out(count) = static_cast<std::int32_t>(dh().current().layers().size());
        return sdk::kNoError;
    };
    s.getNthLayer = [](std::int32_t index, sdk::LayerHandle *layer) {
        Document &doc = dh().current();
        // The same range rule as for documents: with three layers, 0 to 2 are accepted.
        if (index < 0 || static_cast<std::size_t>(index) >= doc.layers().size())
            throw ai::Error(sdk::kBadParameterError);
        out(layer) = DocumentHost::handle(doc.layerAt(static_cast<std::size_t>(index)));
        return sdk::kNoError;
    };
    s.getLayerTitle = [](sdk::LayerHandle layer, ai::UnicodeString *title) {
        out(title) = ai::UnicodeString::FromUTF8(dh().layer(layer).title());
        return sdk::kNoError;
    };
    s.setLayerTitle = [](sdk::LayerHandle layer, const ai::UnicodeString &title) {
        model::Layer &l = dh().layer(layer);
        // The change is made through the layer's own document, which need not be the current one.
        // The other functions that change a layer take the same route.
        l.document()->setLayerTitle(l, title.toUtf8());
        return sdk::kNoError;
    };
    s.getLayerVisible = [](sdk::LayerHandle layer, bool *visible) {
        out(visible) = dh().layer(layer).visible();
        return sdk::kNoError;
    };
    s.getLayerEditable = [](sdk::LayerHandle layer, bool *editable) {
        out(editable) = dh().layer(layer).editable();
        return sdk::kNoError;
    };
    s.getLayerSelected = [](sdk::LayerHandle layer, bool *selected) {
        out(selected) = dh().layer(layer).selected();
        return sdk::kNoError;
    };
    s.getCurrentLayer = [](sdk::LayerHandle *layer) {
        // When the document has no current layer the result is a null handle and the call still
        // succeeds.
        out(layer) = DocumentHost::handle(dh().current().currentLayer());
        return sdk::kNoError;
    };
    s.setCurrentLayer = [](sdk::LayerHandle layer) {
        model::Layer &l = dh().layer(layer);
        l.document()->setCurrentLayer(l);
        return sdk::kNoError;
    };
    s.insertLayer = [](sdk::LayerHandle reference, std::int16_t placement,
                       sdk::LayerHandle *layer) {
        // Cleared before the checks below, each of which may throw.
        out(layer) = nullptr;
        // The plug-in's number is turned into a placement first; one that has no placement is
        // refused before any layer is looked up.
        auto where = model::placementFromNumber(placement);
        if (!where)
            throw ai::Error(sdk::kBadParameterError);
        // A null reference is allowed and means that the new layer goes into the current document.
        // A reference that is given must be valid, and it also decides the document, even when
        // another one is current.
        model::Layer *ref = reference ? &dh().layer(reference) : nullptr;
        Document &doc = ref ? *ref->document() : dh().current();
        *layer = DocumentHost::handle(&doc.insertLayer(*where, ref));
        return sdk::kNoError;
    };
    s.deleteLayer = [](sdk::LayerHandle layer) {
        model::Layer &l = dh().layer(layer);
        // The handle of the deleted layer should not be used afterwards; layer() checks for live
        // layers on each later call.
        l.document()->deleteLayer(l);
        return sdk::kNoError;
    };
    s.deselectArtOfLayer = [](sdk::LayerHandle layer) {
        model::Layer &l = dh().layer(layer);
        l.document()->deselectLayer(l);
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Undo Suite

sdk::UndoSuite makeUndoSuite()
{
    sdk::UndoSuite s;
    s.setUndoTexts = [](const ai::UnicodeString &undo, const ai::UnicodeString &redo) {
        // The journal belongs to the document list and not to one document, so the undo functions
        // do not ask for a current document.
        dh().documents().journal().setTexts(undo.toUtf8(), redo.toUtf8());
        return sdk::kNoError;
    };
    s.undoChanges = [] {
        // Rolls back within the journal that DocumentModule opens at the start of an outermost
        // host message and closes at its end.
        dh().documents().journal().rollback();
        return sdk::kNoError;
    };
    s.setUndoContextKind = [](std::int32_t kind) {
        // The number is handed to the journal unchecked by this function.
        dh().documents().journal().setKind(kind);
        return sdk::kNoError;
    };
    s.setSilent = [](bool silent) {
        // DocumentModule reads this flag when the outermost message finishes: changes made in a
        // silent context are not announced as a document change.
        dh().documents().journal().setSilent(silent);
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Artboard Suite

std::size_t artboardIndex(Document &doc, std::int32_t index)
{
    // The sign is tested before the cast, since a negative number would turn into a very large
    // unsigned one.
    if (index < 0 || static_cast<std::size_t>(index) >= doc.artboards().size())
        throw ai::Error(sdk::kBadParameterError);
    return static_cast<std::size_t>(index);
}

// An artboard's position as the model keeps it. A position that is no finite number would be
// written to the document file as nothing and the file could not be opened again: refused.
model::Rect artboardPosition(double left, double top, double right, double bottom)
{
    // isfinite() rejects both infinities and NaN. One bad edge refuses the whole rectangle.
    for (const double value : {left, top, right, bottom})
        if (!std::isfinite(value))
            throw ai::Error(sdk::kBadParameterError);
    return {left, top, right, bottom};
}

// Single precision cannot hold every position: one beyond its range is refused, not converted.
sdk::SingleRect singlePosition(const model::Rect &r)
{
    // The comparison is made in double, before any conversion, because converting a double beyond
    // float's range is undefined in C++. An edge of 1e39 is refused, as the largest float is about
    // 3.4e38.
    constexpr double kLargest = std::numeric_limits<float>::max();
    // The absolute value covers both ends of the range with one test.
    for (const double value : {r.left, r.top, r.right, r.bottom})
        if (std::fabs(value) > kLargest)
            throw ai::Error(sdk::kBadParameterError);
    // Values within the range may still be rounded: 16777217 comes out as 16777216, because a
    // float has 24 significant bits.
    return {float(r.left), float(r.top), float(r.right), float(r.bottom)};
}

// Works with two kinds of host object: a list reference, which names a document, and a properties
// object, which holds a copy of one artboard. The usual path is to read an artboard into a
// properties object, change it there and write it back with updateArtboard; the setters alone
// leave the document as it is.
sdk::ArtboardSuite makeArtboardSuite()
{
    sdk::ArtboardSuite s;
    s.getArtboardList = [](sdk::ArtboardListRef *list) {
        // Each call hands out a new reference that counts as outstanding until
        // releaseArtboardList.
        out(list) = dh().artboardList(dh().current());
        return sdk::kNoError;
    };
    s.releaseArtboardList = [](sdk::ArtboardListRef list) {
        dh().releaseArtboardList(list);
        return sdk::kNoError;
    };
    s.countArtboards = [](sdk::ArtboardListRef list, std::int32_t *count) {
        // The count is read from the document at each call, so a list reference is no snapshot and
        // follows later insertions and deletions.
        out(count) = static_cast<std::int32_t>(dh().artboardListDocument(list).artboards().size());
        return sdk::kNoError;
    };
    s.getArtboardProperties = [](sdk::ArtboardListRef list, std::int32_t index,
                                 sdk::ArtboardPropertiesRef properties) {
        Document &doc = dh().artboardListDocument(list);
        // The properties object must exist already; this function fills it and does not create
        // one.
        model::Artboard &target = dh().artboardProperties(properties);
        // Replaces everything the object held with a copy. A bad index throws before the
        // assignment, so the old contents then remain.
        target = doc.artboardAt(artboardIndex(doc, index));
        return sdk::kNoError;
    };
    s.insertArtboard = [](sdk::ArtboardListRef list, sdk::ArtboardPropertiesRef properties,
                          std::int32_t *index) {
        Document &doc = dh().artboardListDocument(list);
        const model::Artboard &value = dh().artboardProperties(properties);
        // The index is both input and output: the caller gives the wanted place and reads back the
        // one used.
        std::int32_t &at = out(index);
        // An index out of range is moved to the nearest end and not refused. With three artboards,
        // 7 becomes 3, which appends, and -1 becomes 0.
        at = std::clamp<std::int32_t>(at, 0, static_cast<std::int32_t>(doc.artboards().size()));
        doc.insertArtboard(value, static_cast<std::size_t>(at));
        return sdk::kNoError;
    };
    s.deleteArtboards = [](sdk::ArtboardListRef list, const std::int32_t *indices,
                           std::int32_t count) {
        Document &doc = dh().artboardListDocument(list);
        // A null array is accepted only together with a count of 0, which passes an empty list on
        // to the document.
        if (count < 0 || (count > 0 && !indices))
            throw ai::Error(sdk::kBadParameterError);
        // All the indices are checked and collected before the document is changed, so one bad
        // index means that nothing is deleted. The indices also keep their meaning, as no artboard
        // moves while they are being read.
        std::vector<std::size_t> which;
        for (std::int32_t i = 0; i < count; ++i)
            which.push_back(artboardIndex(doc, indices[i]));
        doc.deleteArtboards(std::move(which));
        return sdk::kNoError;
    };
    s.updateArtboard = [](sdk::ArtboardListRef list, std::int32_t index,
                          sdk::ArtboardPropertiesRef properties) {
        Document &doc = dh().artboardListDocument(list);
        // Both the index and the properties handle are resolved before updateArtboard() runs, so a
        // bad one leaves the document unchanged. The properties object stays with the caller, who
        // still has to dispose of it.
        doc.updateArtboard(artboardIndex(doc, index), dh().artboardProperties(properties));
        return sdk::kNoError;
    };
    s.getActiveArtboard = [](sdk::ArtboardListRef list, std::int32_t *index) {
        out(index) = static_cast<std::int32_t>(dh().artboardListDocument(list).activeArtboard());
        return sdk::kNoError;
    };
    s.newArtboardProperties = [](sdk::ArtboardPropertiesRef *properties) {
        model::Artboard fresh;
        // Set explicitly so that a new object starts with an empty rectangle at the origin,
        // whatever position the model gives a fresh artboard.
        fresh.position = {0, 0, 0, 0};
        out(properties) = dh().newArtboardProperties(fresh);
        return sdk::kNoError;
    };
    s.copyArtboardProperties = [](sdk::ArtboardPropertiesRef source,
                                  sdk::ArtboardPropertiesRef *copy) {
        // The copy is separate from its source, and each needs its own disposeArtboardProperties.
        out(copy) = dh().newArtboardProperties(dh().artboardProperties(source));
        return sdk::kNoError;
    };
    s.disposeArtboardProperties = [](sdk::ArtboardPropertiesRef properties) {
        dh().disposeArtboardProperties(properties);
        return sdk::kNoError;
    };
    s.getArtboardPosition = [](sdk::ArtboardPropertiesRef properties, AIDoubleRect *position) {
        const model::Rect &r = dh().artboardProperties(properties).position;
        out(position) = {r.left, r.top, r.right, r.bottom};
        return sdk::kNoError;
    };
    s.setArtboardPosition = [](sdk::ArtboardPropertiesRef properties,
                               const AIDoubleRect &position) {
        // If an edge is not finite, artboardPosition() throws before the assignment and the old
        // position is kept.
        dh().artboardProperties(properties).position =
            artboardPosition(position.left, position.top, position.right, position.bottom);
        return sdk::kNoError;
    };
    s.getArtboardPositionSingle = [](sdk::ArtboardPropertiesRef properties,
                                     sdk::SingleRect *position) {
        // Positions are stored in double precision, so reading one here and setting it back can
        // shift it by the rounding. getArtboardPosition gives the exact values.
        out(position) = singlePosition(dh().artboardProperties(properties).position);
        return sdk::kNoError;
    };
    s.setArtboardPositionSingle = [](sdk::ArtboardPropertiesRef properties,
                                     const sdk::SingleRect &position) {
        // Widening a float to double is exact, so only the test for finite numbers is needed and
        // no range check.
        dh().artboardProperties(properties).position =
            artboardPosition(position.left, position.top, position.right, position.bottom);
        return sdk::kNoError;
    };
    s.getArtboardName = [](sdk::ArtboardPropertiesRef properties, ai::UnicodeString *name) {
        out(name) = ai::UnicodeString::FromUTF8(dh().artboardProperties(properties).name);
        return sdk::kNoError;
    };
    s.setArtboardName = [](sdk::ArtboardPropertiesRef properties, const ai::UnicodeString &name) {
        // Renames the copy only. The document shows the new name once the properties are written
        // back.
        dh().artboardProperties(properties).name = name.toUtf8();
        return sdk::kNoError;
    };
    s.isArtboardSelected = [](sdk::ArtboardPropertiesRef properties, bool *selected) {
        out(selected) = dh().artboardProperties(properties).selected;
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Custom Color Suite

sdk::CustomColorDefinition toSdk(const model::CustomColorDefinition &d)
{
    // This local variable hides the out() helper used elsewhere, so the helper cannot be called
    // inside this function.
    sdk::CustomColorDefinition out;
    out.kind = d.kind == model::CustomColorDefinition::Kind::Cmyk ? sdk::kCustomFourColor
                                                                  : sdk::kCustomThreeColor;
    // All four components are copied for either kind, so the three-colour kind carries its fourth
    // value along too.
    for (std::size_t i = 0; i < 4; ++i)
        out.components[i] = d.components[i];
    // The two flags are independent bits: a colour that is both spot and registration gets both,
    // and one that is neither gets 0.
    out.flags =
        (d.spot ? sdk::kCustomSpotColor : 0) | (d.registration ? sdk::kCustomRegistrationColor : 0);
    return out;
}

// The counterpart of toSdk() for definitions that come from a plug-in, which is why this direction
// checks its input.
model::CustomColorDefinition fromSdk(const sdk::CustomColorDefinition &d)
{
    model::CustomColorDefinition out;
    // Without this check the conditional below would take any unknown kind for a three-colour one.
    if (d.kind != sdk::kCustomFourColor && d.kind != sdk::kCustomThreeColor)
        throw ai::Error(sdk::kBadParameterError);
    out.kind = d.kind == sdk::kCustomFourColor ? model::CustomColorDefinition::Kind::Cmyk
                                               : model::CustomColorDefinition::Kind::Rgb;
    for (std::size_t i = 0; i < 4; ++i)
        out.components[i] = d.components[i];
    // Only the spot bit is read; other bits in flags are ignored without an error.
    out.spot = (d.flags & sdk::kCustomSpotColor) != 0;
    // A document has one registration colour; new colours are never that.
    return out;
}

sdk::CustomColorSuite makeCustomColorSuite()
{
    sdk::CustomColorSuite s;
    s.countCustomColors = [](std::int32_t *count) {
        out(count) = static_cast<std::int32_t>(dh().current().customColors().size());
        return sdk::kNoError;
    };
    s.getNthCustomColor = [](std::int32_t index, sdk::CustomColorHandle *color) {
        const auto &colors = dh().current().customColors();
        // Colours are numbered by their place in the current document's list, starting at 0.
        if (index < 0 || static_cast<std::size_t>(index) >= colors.size())
            throw ai::Error(sdk::kBadParameterError);
        // The handle is the bare address and does not keep the colour alive, so each later use is
        // checked by customColor().
        out(color) = DocumentHost::handle(colors[static_cast<std::size_t>(index)].get());
        return sdk::kNoError;
    };
    s.getCustomColorName = [](sdk::CustomColorHandle color, ai::UnicodeString *name) {
        out(name) = ai::UnicodeString::FromUTF8(dh().customColor(color)->name());
        return sdk::kNoError;
    };
    s.setCustomColorName = [](sdk::CustomColorHandle color, const ai::UnicodeString &name) {
        // Holding the shared pointer keeps the colour in existence during the call. The rename
        // goes through the colour's own document, which need not be the current one.
        model::CustomColorPtr c = dh().customColor(color);
        c->document()->setCustomColorName(*c, name.toUtf8());
        return sdk::kNoError;
    };
    s.getCustomColorDefinition = [](sdk::CustomColorHandle color,
                                    sdk::CustomColorDefinition *definition) {
        // The caller receives a copy, so changing it does not affect the colour.
        out(definition) = toSdk(dh().customColor(color)->definition());
        return sdk::kNoError;
    };
    s.getRegistrationColor = [](sdk::CustomColorHandle *color) {
        out(color) = DocumentHost::handle(dh().current().registrationColor().get());
        return sdk::kNoError;
    };
    s.newCustomColor = [](const sdk::CustomColorDefinition &definition,
                          const ai::UnicodeString &name, sdk::CustomColorHandle *color) {
        // Cleared first, because a missing document or an unknown kind in the definition throws
        // before there is a colour to return.
        out(color) = nullptr;
        *color = DocumentHost::handle(
            dh().current().newCustomColor(name.toUtf8(), fromSdk(definition)).get());
        return sdk::kNoError;
    };
    s.findCustomColor = [](const ai::UnicodeString &name, sdk::CustomColorHandle *color) {
        // When the name is not found, the caller gets both the error and a null handle.
        out(color) = nullptr;
        model::CustomColorPtr found = dh().current().findCustomColor(name.toUtf8());
        if (!found)
            throw ai::Error(sdk::kNotFoundError);
        *color = DocumentHost::handle(found.get());
        return sdk::kNoError;
    };
    s.disposeCustomColor = [](sdk::CustomColorHandle color) {
        // The document gives up its pointer to the colour in the next call. This one keeps the
        // object valid until that call has returned.
        model::CustomColorPtr c = dh().customColor(color);
        c->document()->disposeCustomColor(*c);
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- colour conversion

sdk::ColorConversionSuite makeColorConversionSuite()
{
    sdk::ColorConversionSuite s;
    s.getProfileName = [](sdk::ColorProfileRef profile, ai::UnicodeString *name) {
        // getDocumentColorProfiles gives a null reference for a profile the document lacks. Passed
        // in here it is refused with kBadHandleError, so callers have to test for null first.
        out(name) = ai::UnicodeString::FromUTF8(dh().profileName(profile));
        return sdk::kNoError;
    };
    return s;
}

} // namespace

// The table is built on the first call and then lasts as long as the process, so its address can
// be kept. It holds no host of its own: its entries find the active one through dh(), and the
// table stays usable when another host is installed. The accessors below work the same way.
const sdk::DocumentSuite &documentSuite()
{
    static const sdk::DocumentSuite table = makeDocumentSuite();
    return table;
}

const sdk::DocumentListSuite &documentListSuite()
{
    static const sdk::DocumentListSuite table = makeDocumentListSuite();
    return table;
}

const sdk::LayerSuite &layerSuite()
{
    static const sdk::LayerSuite table = makeLayerSuite();
    return table;
}

const sdk::UndoSuite &undoSuite()
{
    static const sdk::UndoSuite table = makeUndoSuite();
    return table;
}

const sdk::ArtboardSuite &artboardSuite()
{
    static const sdk::ArtboardSuite table = makeArtboardSuite();
    return table;
}

const sdk::CustomColorSuite &customColorSuite()
{
    static const sdk::CustomColorSuite table = makeCustomColorSuite();
    return table;
}

const sdk::ColorConversionSuite &colorConversionSuite()
{
    static const sdk::ColorConversionSuite table = makeColorConversionSuite();
    return table;
}

} // namespace host
