// AI Document, Document List, Layer, Undo, Artboard and colour-conversion suites over the
// document model.
#include <algorithm>
#include <cmath>
#include <limits>

#include "DocumentHost.h"
#include "DocumentSuites.h"
#include "ai/FilePath.h"
#include "ai/UnicodeString.h"
#include "model/DocumentFile.h"

namespace host {

namespace {

using model::Document;

DocumentHost &dh()
{
    return DocumentHost::active();
}

// Formats the document writer knows. Whatever the format, the file is the host's own.
bool knownFormat(const char *format)
{
    static const char *const formats[] = {"Adobe Illustrator Any Format Writer",
                                          "Adobe Illustrator EPSF", "Quillset Document"};
    return format &&
           std::any_of(std::begin(formats), std::end(formats),
                       [format](const char *known) { return std::strcmp(known, format) == 0; });
}

// ---------------------------------------------------------------- AI Document Suite

sdk::DocumentSuite makeDocumentSuite()
{
    sdk::DocumentSuite s;
    s.getDocument = [](sdk::DocumentHandle *document) {
        return serve([&] {
            out(document) = nullptr;
            *document = DocumentHost::handle(&dh().current());
        });
    };
    s.getDocumentModified = [](bool *modified) {
        return serve([&] { out(modified) = dh().current().modified(); });
    };
    s.setDocumentModified = [](bool modified) {
        return serve([&] { dh().current().setModified(modified); });
    };
    s.getRulerUnits = [](std::int16_t *units) {
        return serve([&] { out(units) = static_cast<std::int16_t>(dh().current().rulerUnits()); });
    };
    s.getDocumentColorModel = [](std::int16_t *colorModel) {
        return serve(
            [&] { out(colorModel) = static_cast<std::int16_t>(dh().current().colorModel()); });
    };
    s.syncDocument = [] { return serve([] { dh().current().synchronize(); }); };
    s.redrawDocument = [] { return serve([] { dh().current().redraw(); }); };
    s.suspendTextReflow = [] { return serve([] { dh().current().suspendTextReflow(); }); };
    s.resumeTextReflow = [] { return serve([] { dh().current().resumeTextReflow(); }); };
    s.isCloudDocument = [](bool *cloud) {
        return serve([&] { out(cloud) = dh().current().isCloud(); });
    };
    s.getCloudLocation = [](ai::UnicodeString *location) {
        return serve([&] {
            Document &doc = dh().current();
            if (!doc.isCloud())
                throw SuiteError{sdk::kNotFoundError};
            out(location) = ai::UnicodeString::FromUTF8(doc.cloudLocation());
        });
    };
    s.getDocumentFileSpecification = [](ai::FilePath *file) {
        return serve([&] { out(file) = ai::FilePath::FromUTF8(dh().current().filePath()); });
    };
    s.getDocumentFileName = [](ai::UnicodeString *name) {
        return serve([&] { out(name) = ai::UnicodeString::FromUTF8(dh().current().fileName()); });
    };
    s.getDocumentColorProfiles = [](sdk::ColorProfileRef *rgb, sdk::ColorProfileRef *cmyk,
                                    sdk::ColorProfileRef *gray) {
        return serve([&] {
            const model::ColorProfiles &p = dh().current().colorProfiles();
            out(rgb) = dh().profile(p.rgb);
            out(cmyk) = dh().profile(p.cmyk);
            out(gray) = dh().profile(p.gray);
        });
    };
    s.writeDocument = [](const ai::FilePath &file, const char *fileFormat, std::int32_t options,
                         bool /*askForReplace*/, bool keepAsCurrentFile, void * /*reserved*/) {
        return serve([&] {
            Document &doc = dh().current();
            if (file.IsEmpty() || !knownFormat(fileFormat))
                throw SuiteError{sdk::kBadParameterError};
            dh().notify("AI Document Write Preprocess Notifier");
            const bool copy = (options & sdk::kWriteCopyOption) != 0;
            try {
                dh().documents().save(doc, file.utf8(), keepAsCurrentFile && !copy);
            } catch (const model::ModelError &e) {
                dh().report(e.what());
                throw;
            }
        });
    };
    s.updateLinks = [](std::int32_t) { return serve([] { dh().current().updateLinks(); }); };
    return s;
}

// ---------------------------------------------------------------- AI Document List Suite

sdk::DocumentListSuite makeDocumentListSuite()
{
    sdk::DocumentListSuite s;
    s.countDocuments = [](std::int32_t *count) {
        return serve([&] { out(count) = static_cast<std::int32_t>(dh().documents().count()); });
    };
    s.getNthDocument = [](std::int32_t index, sdk::DocumentHandle *document) {
        return serve([&] {
            if (index < 0 || static_cast<std::size_t>(index) >= dh().documents().count())
                throw SuiteError{sdk::kBadParameterError};
            out(document) =
                DocumentHost::handle(&dh().documents().at(static_cast<std::size_t>(index)));
        });
    };
    s.activateDocument = [](sdk::DocumentHandle document, bool) {
        return serve([&] { dh().documents().activate(dh().document(document)); });
    };
    s.openDocument = [](const ai::FilePath &file, std::int32_t, std::int32_t, std::int32_t,
                        sdk::DocumentHandle *document) {
        return serve([&] {
            out(document) = nullptr;
            try {
                *document = DocumentHost::handle(&dh().documents().open(file.utf8()));
            } catch (const model::ModelError &e) {
                dh().report(e.what());
                throw;
            }
        });
    };
    s.closeDocument = [](sdk::DocumentHandle document) {
        return serve([&] { dh().documents().close(dh().document(document)); });
    };
    return s;
}

// ---------------------------------------------------------------- AI Layer Suite

sdk::LayerSuite makeLayerSuite()
{
    sdk::LayerSuite s;
    s.countLayers = [](std::int32_t *count) {
        return serve(
            [&] { out(count) = static_cast<std::int32_t>(dh().current().layers().size()); });
    };
    s.getNthLayer = [](std::int32_t index, sdk::LayerHandle *layer) {
        return serve([&] {
            Document &doc = dh().current();
            if (index < 0 || static_cast<std::size_t>(index) >= doc.layers().size())
                throw SuiteError{sdk::kBadParameterError};
            out(layer) = DocumentHost::handle(doc.layerAt(static_cast<std::size_t>(index)));
        });
    };
    s.getLayerTitle = [](sdk::LayerHandle layer, ai::UnicodeString *title) {
        return serve([&] { out(title) = ai::UnicodeString::FromUTF8(dh().layer(layer).title()); });
    };
    s.setLayerTitle = [](sdk::LayerHandle layer, const ai::UnicodeString &title) {
        return serve([&] {
            model::Layer &l = dh().layer(layer);
            l.document()->setLayerTitle(l, title.toUtf8());
        });
    };
    s.getLayerVisible = [](sdk::LayerHandle layer, bool *visible) {
        return serve([&] { out(visible) = dh().layer(layer).visible(); });
    };
    s.getLayerEditable = [](sdk::LayerHandle layer, bool *editable) {
        return serve([&] { out(editable) = dh().layer(layer).editable(); });
    };
    s.getLayerSelected = [](sdk::LayerHandle layer, bool *selected) {
        return serve([&] { out(selected) = dh().layer(layer).selected(); });
    };
    s.getCurrentLayer = [](sdk::LayerHandle *layer) {
        return serve([&] { out(layer) = DocumentHost::handle(dh().current().currentLayer()); });
    };
    s.setCurrentLayer = [](sdk::LayerHandle layer) {
        return serve([&] {
            model::Layer &l = dh().layer(layer);
            l.document()->setCurrentLayer(l);
        });
    };
    s.insertLayer = [](sdk::LayerHandle reference, std::int16_t placement,
                       sdk::LayerHandle *layer) {
        return serve([&] {
            out(layer) = nullptr;
            auto where = model::placementFromNumber(placement);
            if (!where)
                throw SuiteError{sdk::kBadParameterError};
            model::Layer *ref = reference ? &dh().layer(reference) : nullptr;
            Document &doc = ref ? *ref->document() : dh().current();
            *layer = DocumentHost::handle(&doc.insertLayer(*where, ref));
        });
    };
    s.deleteLayer = [](sdk::LayerHandle layer) {
        return serve([&] {
            model::Layer &l = dh().layer(layer);
            l.document()->deleteLayer(l);
        });
    };
    s.deselectArtOfLayer = [](sdk::LayerHandle layer) {
        return serve([&] {
            model::Layer &l = dh().layer(layer);
            l.document()->deselectLayer(l);
        });
    };
    return s;
}

// ---------------------------------------------------------------- AI Undo Suite

sdk::UndoSuite makeUndoSuite()
{
    sdk::UndoSuite s;
    s.setUndoTexts = [](const ai::UnicodeString &undo, const ai::UnicodeString &redo) {
        return serve([&] { dh().documents().journal().setTexts(undo.toUtf8(), redo.toUtf8()); });
    };
    s.undoChanges = [] { return serve([] { dh().documents().journal().rollback(); }); };
    s.setUndoContextKind = [](std::int32_t kind) {
        return serve([&] { dh().documents().journal().setKind(kind); });
    };
    s.setSilent = [](bool silent) {
        return serve([&] { dh().documents().journal().setSilent(silent); });
    };
    return s;
}

// ---------------------------------------------------------------- AI Artboard Suite

std::size_t artboardIndex(Document &doc, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= doc.artboards().size())
        throw SuiteError{sdk::kBadParameterError};
    return static_cast<std::size_t>(index);
}

// An artboard's position as the model keeps it. A position that is no finite number would be
// written to the document file as nothing and the file could not be opened again: refused.
model::Rect artboardPosition(double left, double top, double right, double bottom)
{
    for (const double value : {left, top, right, bottom})
        if (!std::isfinite(value))
            throw SuiteError{sdk::kBadParameterError};
    return {left, top, right, bottom};
}

// Single precision cannot hold every position: one beyond its range is refused, not converted.
sdk::SingleRect singlePosition(const model::Rect &r)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    for (const double value : {r.left, r.top, r.right, r.bottom})
        if (std::fabs(value) > kLargest)
            throw SuiteError{sdk::kBadParameterError};
    return {float(r.left), float(r.top), float(r.right), float(r.bottom)};
}

sdk::ArtboardSuite makeArtboardSuite()
{
    sdk::ArtboardSuite s;
    s.getArtboardList = [](sdk::ArtboardListRef *list) {
        return serve([&] { out(list) = dh().artboardList(dh().current()); });
    };
    s.releaseArtboardList = [](sdk::ArtboardListRef list) {
        return serve([&] { dh().releaseArtboardList(list); });
    };
    s.countArtboards = [](sdk::ArtboardListRef list, std::int32_t *count) {
        return serve([&] {
            out(count) =
                static_cast<std::int32_t>(dh().artboardListDocument(list).artboards().size());
        });
    };
    s.getArtboardProperties = [](sdk::ArtboardListRef list, std::int32_t index,
                                 sdk::ArtboardPropertiesRef properties) {
        return serve([&] {
            Document &doc = dh().artboardListDocument(list);
            model::Artboard &target = dh().artboardProperties(properties);
            target = doc.artboardAt(artboardIndex(doc, index));
        });
    };
    s.insertArtboard = [](sdk::ArtboardListRef list, sdk::ArtboardPropertiesRef properties,
                          std::int32_t *index) {
        return serve([&] {
            Document &doc = dh().artboardListDocument(list);
            const model::Artboard &value = dh().artboardProperties(properties);
            std::int32_t &at = out(index);
            at = std::clamp<std::int32_t>(at, 0, static_cast<std::int32_t>(doc.artboards().size()));
            doc.insertArtboard(value, static_cast<std::size_t>(at));
        });
    };
    s.deleteArtboards = [](sdk::ArtboardListRef list, const std::int32_t *indices,
                           std::int32_t count) {
        return serve([&] {
            Document &doc = dh().artboardListDocument(list);
            if (count < 0 || (count > 0 && !indices))
                throw SuiteError{sdk::kBadParameterError};
            std::vector<std::size_t> which;
            for (std::int32_t i = 0; i < count; ++i)
                which.push_back(artboardIndex(doc, indices[i]));
            doc.deleteArtboards(std::move(which));
        });
    };
    s.updateArtboard = [](sdk::ArtboardListRef list, std::int32_t index,
                          sdk::ArtboardPropertiesRef properties) {
        return serve([&] {
            Document &doc = dh().artboardListDocument(list);
            doc.updateArtboard(artboardIndex(doc, index), dh().artboardProperties(properties));
        });
    };
    s.getActiveArtboard = [](sdk::ArtboardListRef list, std::int32_t *index) {
        return serve([&] {
            out(index) =
                static_cast<std::int32_t>(dh().artboardListDocument(list).activeArtboard());
        });
    };
    s.newArtboardProperties = [](sdk::ArtboardPropertiesRef *properties) {
        return serve([&] {
            model::Artboard fresh;
            fresh.position = {0, 0, 0, 0};
            out(properties) = dh().newArtboardProperties(fresh);
        });
    };
    s.copyArtboardProperties = [](sdk::ArtboardPropertiesRef source,
                                  sdk::ArtboardPropertiesRef *copy) {
        return serve(
            [&] { out(copy) = dh().newArtboardProperties(dh().artboardProperties(source)); });
    };
    s.disposeArtboardProperties = [](sdk::ArtboardPropertiesRef properties) {
        return serve([&] { dh().disposeArtboardProperties(properties); });
    };
    s.getArtboardPosition = [](sdk::ArtboardPropertiesRef properties, AIDoubleRect *position) {
        return serve([&] {
            const model::Rect &r = dh().artboardProperties(properties).position;
            out(position) = {r.left, r.top, r.right, r.bottom};
        });
    };
    s.setArtboardPosition = [](sdk::ArtboardPropertiesRef properties,
                               const AIDoubleRect &position) {
        return serve([&] {
            dh().artboardProperties(properties).position =
                artboardPosition(position.left, position.top, position.right, position.bottom);
        });
    };
    s.getArtboardPositionSingle = [](sdk::ArtboardPropertiesRef properties,
                                     sdk::SingleRect *position) {
        return serve(
            [&] { out(position) = singlePosition(dh().artboardProperties(properties).position); });
    };
    s.setArtboardPositionSingle = [](sdk::ArtboardPropertiesRef properties,
                                     const sdk::SingleRect &position) {
        return serve([&] {
            dh().artboardProperties(properties).position =
                artboardPosition(position.left, position.top, position.right, position.bottom);
        });
    };
    s.getArtboardName = [](sdk::ArtboardPropertiesRef properties, ai::UnicodeString *name) {
        return serve([&] {
            out(name) = ai::UnicodeString::FromUTF8(dh().artboardProperties(properties).name);
        });
    };
    s.setArtboardName = [](sdk::ArtboardPropertiesRef properties, const ai::UnicodeString &name) {
        return serve([&] { dh().artboardProperties(properties).name = name.toUtf8(); });
    };
    s.isArtboardSelected = [](sdk::ArtboardPropertiesRef properties, bool *selected) {
        return serve([&] { out(selected) = dh().artboardProperties(properties).selected; });
    };
    return s;
}

// ---------------------------------------------------------------- AI Custom Color Suite

sdk::CustomColorDefinition toSdk(const model::CustomColorDefinition &d)
{
    sdk::CustomColorDefinition out;
    out.kind = d.kind == model::CustomColorDefinition::Kind::Cmyk ? sdk::kCustomFourColor
                                                                  : sdk::kCustomThreeColor;
    for (std::size_t i = 0; i < 4; ++i)
        out.components[i] = d.components[i];
    out.flags =
        (d.spot ? sdk::kCustomSpotColor : 0) | (d.registration ? sdk::kCustomRegistrationColor : 0);
    return out;
}

model::CustomColorDefinition fromSdk(const sdk::CustomColorDefinition &d)
{
    model::CustomColorDefinition out;
    if (d.kind != sdk::kCustomFourColor && d.kind != sdk::kCustomThreeColor)
        throw SuiteError{sdk::kBadParameterError};
    out.kind = d.kind == sdk::kCustomFourColor ? model::CustomColorDefinition::Kind::Cmyk
                                               : model::CustomColorDefinition::Kind::Rgb;
    for (std::size_t i = 0; i < 4; ++i)
        out.components[i] = d.components[i];
    out.spot = (d.flags & sdk::kCustomSpotColor) != 0;
    // A document has one registration colour; new colours are never that.
    return out;
}

sdk::CustomColorSuite makeCustomColorSuite()
{
    sdk::CustomColorSuite s;
    s.countCustomColors = [](std::int32_t *count) {
        return serve(
            [&] { out(count) = static_cast<std::int32_t>(dh().current().customColors().size()); });
    };
    s.getNthCustomColor = [](std::int32_t index, sdk::CustomColorHandle *color) {
        return serve([&] {
            const auto &colors = dh().current().customColors();
            if (index < 0 || static_cast<std::size_t>(index) >= colors.size())
                throw SuiteError{sdk::kBadParameterError};
            out(color) = DocumentHost::handle(colors[static_cast<std::size_t>(index)].get());
        });
    };
    s.getCustomColorName = [](sdk::CustomColorHandle color, ai::UnicodeString *name) {
        return serve(
            [&] { out(name) = ai::UnicodeString::FromUTF8(dh().customColor(color)->name()); });
    };
    s.setCustomColorName = [](sdk::CustomColorHandle color, const ai::UnicodeString &name) {
        return serve([&] {
            model::CustomColorPtr c = dh().customColor(color);
            c->document()->setCustomColorName(*c, name.toUtf8());
        });
    };
    s.getCustomColorDefinition = [](sdk::CustomColorHandle color,
                                    sdk::CustomColorDefinition *definition) {
        return serve([&] { out(definition) = toSdk(dh().customColor(color)->definition()); });
    };
    s.getRegistrationColor = [](sdk::CustomColorHandle *color) {
        return serve(
            [&] { out(color) = DocumentHost::handle(dh().current().registrationColor().get()); });
    };
    s.newCustomColor = [](const sdk::CustomColorDefinition &definition,
                          const ai::UnicodeString &name, sdk::CustomColorHandle *color) {
        return serve([&] {
            out(color) = nullptr;
            *color = DocumentHost::handle(
                dh().current().newCustomColor(name.toUtf8(), fromSdk(definition)).get());
        });
    };
    s.findCustomColor = [](const ai::UnicodeString &name, sdk::CustomColorHandle *color) {
        return serve([&] {
            out(color) = nullptr;
            model::CustomColorPtr found = dh().current().findCustomColor(name.toUtf8());
            if (!found)
                throw SuiteError{sdk::kNotFoundError};
            *color = DocumentHost::handle(found.get());
        });
    };
    s.disposeCustomColor = [](sdk::CustomColorHandle color) {
        return serve([&] {
            model::CustomColorPtr c = dh().customColor(color);
            c->document()->disposeCustomColor(*c);
        });
    };
    return s;
}

// ---------------------------------------------------------------- colour conversion

sdk::ColorConversionSuite makeColorConversionSuite()
{
    sdk::ColorConversionSuite s;
    s.getProfileName = [](sdk::ColorProfileRef profile, ai::UnicodeString *name) {
        return serve([&] { out(name) = ai::UnicodeString::FromUTF8(dh().profileName(profile)); });
    };
    return s;
}

} // namespace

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
