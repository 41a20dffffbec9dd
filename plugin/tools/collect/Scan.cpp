/*
 * Fills a CollectImpl by walking the art of the saved documents open in the host. scan() first
 * registers the main documents, then hands each to processDocument(), which sends placed art to
 * processPlacedArt() and text to processTextFrame(). A placed Illustrator or EPS file can lead
 * through loadLinkedDocument() back into processDocument(), so the recursion follows the nesting
 * of links. Several suite calls take no document and read the current one, so a detour into a
 * linked document has to end with the previous one current again.
 */
#include "plugin/tools/collect/CollectImpl.h"
#include "plugin/tools/collect/HostDocument.h"

#include "plugin/core/Exception.h"
#include "plugin/core/LogFormat.h"

#include <ate/ATE.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>

// The scan: the open documents, the documents they place (opened in the background), their
// linked files and the fonts of their texts.

namespace Collect {

namespace {

const sdk::SuitePointers &suites()
{
    return sdk::suites();
}

// Illustrator and EPS documents place art of their own: the scan follows them.
bool isRecursiveFormat(const ai::FilePath &path)
{
    // Lower-cased first, so that "Logo.AI" and "logo.ai" are both followed.
    const std::string extension = lowered(path.GetFileExtension().toUtf8());
    return extension == "ai" || extension == "eps";
}

// The art walk: groups are entered, placed art (7) and text frames (12) given to `visit`.
void forEachArt(sdk::ArtHandle art, const std::function<void(sdk::ArtHandle, std::int16_t)> &visit)
{
    const sdk::ArtSuite &artSuite = *suites().art;
    std::int16_t type = sdk::kUnknownArt;
    checkError("getting art type", artSuite.getArtType(art, &type));
    if (type == sdk::kGroupArt) {
        sdk::ArtHandle child = nullptr;
        checkError("getting first child", artSuite.getFirstChild(art, &child));
        while (child != nullptr) {
            forEachArt(child, visit);
            sdk::ArtHandle next = nullptr;
            // The sibling is asked for only after the visit, which may have opened another
            // document; by then loadLinkedDocument() has made this one current again.
            checkError("getting sibling item", artSuite.getNextSibling(child, &next));
            child = next;
        }
    } else if (type == sdk::kPlacedArt || type == sdk::kTextFrameArt) {
        visit(art, type);
    }
}

} // namespace

// Tries the name with flag 0, then with flag 1. If both fail, strict raises the second error,
// while the lenient form makes a name from the key's value: a key of 0x1a2b gives "Font_1a2b".
std::string fontName(sdk::FontKey key, bool strict)
{
    const sdk::FontSuite &font = *suites().font;
    ai::UnicodeString name;
    if (font.getFontNameWithFlag(key, 0, &name) == sdk::kNoError)
        return name.toUtf8();
    const sdk::ErrorCode error = font.getFontNameWithFlag(key, 1, &name);
    if (error == sdk::kNoError)
        return name.toUtf8();
    if (strict)
        checkError("getting font name", error);
    return fmt::format("Font_{0:x}", reinterpret_cast<std::uintptr_t>(key));
}

void CollectImpl::scan()
{
    spdlog::info("");
    spdlog::info("=====================================");
    spdlog::info("Collecting Resources");

    const sdk::DocumentListSuite &list = *suites().documentList;
    const sdk::DocumentSuite &documentSuite = *suites().document;
    std::int32_t count = 0;
    checkError("getting open documents count", list.countDocuments(&count));
    spdlog::info("Found {} open windows", count);
    for (std::int32_t index = 0; index < count; ++index) {
        sdk::DocumentHandle document = nullptr;
        checkError("getting open document handle", list.getNthDocument(index, &document));
        // The set merges windows that show the same document: three windows on two documents give
        // a count of 3 but two entries.
        userDocuments.insert(document);
    }
    spdlog::info("Found {} unique documents", userDocuments.size());

    // Has to be read before the loop below, which changes the current document.
    startingDocument = currentDocument();

    spdlog::info("Pre-processing documents...");
    for (sdk::DocumentHandle document : userDocuments) {
        // The name, cloud and path queries below take no document and answer for the current one.
        activate(document, "activating document");
        ai::UnicodeString name;
        checkError("gettting document file name", documentSuite.getDocumentFileName(&name));
        spdlog::info(" - processing document {}", name);

        bool cloud = false;
        // A failed query counts as "not a cloud document". A skipped document stays in
        // userDocuments, so processDocument() will not take it for one the scan opened itself.
        if (documentSuite.isCloudDocument(&cloud) == sdk::kNoError && cloud) {
            spdlog::warn(" -- this is a cloud document, skipping");
            continue;
        }
        ai::FilePath path;
        checkError("getting file specs for " + name.toUtf8(),
                   documentSuite.getDocumentFileSpecification(&path));
        spdlog::info(" -- full document path is {}", path);

        std::error_code error;
        // With an error_code, status() does not throw: a missing file gives not_found and a failed
        // query gives none. Both are treated as not saved on disk.
        const std::filesystem::file_type type =
            std::filesystem::status(std::filesystem::path(path.utf8()), error).type();
        if (type != std::filesystem::file_type::not_found &&
            type != std::filesystem::file_type::none) {
            mainDocuments[path] = document;
            mainDocumentKeys.insert(fileKeys(path));
        } else {
            spdlog::warn(" !! file is not saved on disk, can't collect them for now");
        }
    }
    spdlog::info("Done pre-processing documents");

    spdlog::info("Start scanning documents for resources");
    // Starts only when every main document is registered, so that a link from the first one to the
    // last is recognised as part of the main set and not loaded as a linked document.
    for (const auto &[path, document] : mainDocuments) {
        spdlog::info(" - activating {}", path);
        activate(document, "activating document");
        processDocument(path, document, true);
    }
    spdlog::info("Done scanning documents for resources");

    // Starts with all the main documents as projects; cloud and unsaved ones were never
    // registered.
    projects.clear();
    for (const auto &[path, document] : mainDocuments)
        projects.insert(path);
}

// Expects the document to be current already, because the layer calls take no handle. The record
// is added before its art is walked, so a parent comes ahead of the documents it links to.
void CollectImpl::processDocument(const ai::FilePath &path, sdk::DocumentHandle handle, bool main)
{
    spdlog::info("Processing {} document: {}", main ? "main" : "linked", path);
    auto record = std::make_shared<Document>();
    record->path = path;
    record->key = fileKeys(path);
    record->handle = handle;
    record->main = main;
    // True only for a document that the scan itself brought into the host; one the user had open
    // must not be closed by it.
    record->opened = !main && !userDocuments.contains(handle);
    documents.push_back(record);
    Document &document = *record;
    spdlog::info(" - processing resources");

    const sdk::SuitePointers &s = suites();
    std::int32_t layers = 0;
    checkError("getting layers count", s.layer->countLayers(&layers));
    for (std::int32_t index = 0; index < layers; ++index) {
        sdk::LayerHandle layer = nullptr;
        checkError("getting nth layer", s.layer->getNthLayer(index, &layer));
        sdk::ArtHandle art = nullptr;
        checkError("getting first art of layer", s.art->getFirstArtOfLayer(layer, &art));
        // A layer without art gives null, which the walk could not ask for a type.
        if (art == nullptr)
            continue;
        forEachArt(art, [&](sdk::ArtHandle found, std::int16_t type) {
            if (type == sdk::kTextFrameArt) {
                processTextFrame(found, document);
            } else {
                processPlacedArt(found, document);
                // One placed art is enough to make a document complex, while text leaves the flag
                // as it is.
                document.simple = false;
            }
        });
    }

    spdlog::info(" - the document {} is considered {}", path,
                 document.simple ? "simple" : "complex");
    // A linked document with nothing but text has given its fonts to the record by now, so its
    // window can go. Complex ones stay open, as do main documents and those the user opened.
    if (document.simple && !document.main && document.opened) {
        spdlog::info(" - closing file");
        checkError("closing temporary document", s.documentList->closeDocument(handle));
    }
}

// The art and its file are recorded for each placement, before the check for repeats. If two arts
// place photo.png, both enter placedFiles and only the second stops at linksSeen.
void CollectImpl::processPlacedArt(sdk::ArtHandle art, Document &document)
{
    const std::string name = artName(art);
    ai::FilePath file;
    checkError("getting placed file specs", suites().placed->getPlacedFile(art, &file));
    placedFiles[art] = file;
    document.placedArt.insert(art);
    spdlog::info(" - found linked artwork '{}' with file {}", name, file);

    const bool recursive = isRecursiveFormat(file);
    if (recursive)
        document.linkedDocuments.insert(file);

    // Also ends cycles: if a.ai places b.ai and b.ai places a.ai, the second meeting with a.ai
    // returns here instead of loading it again.
    if (!linksSeen.insert(file)) {
        spdlog::info(" - already processed earlier, skipping");
        return;
    }
    spdlog::info(" - recursive format: {}", recursive ? "yes" : "no");
    if (!recursive)
        return;
    if (isMainDocument(file)) {
        spdlog::info(" - this linked document is a part of the main set, skipping");
        return;
    }
    spdlog::info(" - processing linked document {}", file);
    loadLinkedDocument(file, document);
    spdlog::info(" - done processing linked document {}, switching back to {}", file,
                 document.path);
}

// Opens and scans one linked document, then makes the earlier one current again, so that the
// caller can go on with its own art. The parent serves only to name the user of the file in the
// error.
void CollectImpl::loadLinkedDocument(const ai::FilePath &path, const Document &parent)
{
    const sdk::DocumentHandle remembered = currentDocument();
    spdlog::info(" - loading linked document {}", path);
    try {
        sdk::DocumentHandle handle = nullptr;
        const sdk::ErrorCode error = suites().documentList->openDocument(path, -1, 0, 0, &handle);
        if (error != sdk::kNoError) {
            spdlog::error("Failed to load linked document {}, error: {}", path, error);
            throw Exception(error, "Failed to load linked document '" + path.utf8() + "'\n" +
                                       "Used by document '" + parent.path.utf8() + "'\n" +
                                       "Make sure the file is there and in correct format.");
        }
        processDocument(path, handle, false);
        activate(remembered, "restoring current document");
    } catch (...) {
        // The result is ignored here, so that a failed restore does not replace the error being
        // passed on.
        if (remembered != nullptr)
            suites().documentList->activateDocument(remembered, true);
        throw;
    }
}

// Collects fonts run by run, since one line may mix several. The set keeps a font used in many
// runs once.
void CollectImpl::processTextFrame(sdk::ArtHandle art, Document &document)
{
    sdk::ate::TextFrameRef frameRef = nullptr;
    checkError("getting ate text frame", suites().textFrame->getTextFrameRef(art, &frameRef));
    const ATE::ITextFrame textFrame(frameRef);
    for (ATE::ITextLinesIterator lines = textFrame.GetTextLinesIterator(); !lines.AtEnd();
         lines.Next()) {
        const ATE::ITextLine line = lines.Current();
        for (ATE::IGlyphRunsIterator runs = line.GetGlyphRunsIterator(); !runs.AtEnd();
             runs.Next()) {
            const ATE::IFont font = runs.Current().GetCharFeatures().GetFont();
            sdk::FontKey key = nullptr;
            checkError("getting font key", suites().font->fontKeyFromFont(font.GetRef(), &key));
            try {
                // Called only for its exception: the name is dropped, and a failure is logged with
                // the name of the art that uses the font.
                fontName(key, true);
            } catch (const std::exception &e) {
                ai::UnicodeString name;
                checkError("getting art name for failed font",
                           suites().art->getArtName(art, &name, nullptr));
                spdlog::error("{} associated with element named '{}'", e.what(), name);
            }
            // Reached after a failed name too, so the font is kept and the scan goes on.
            document.fonts.insert(key);
        }
    }
}

} // namespace Collect
