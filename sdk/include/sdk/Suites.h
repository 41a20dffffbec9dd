// The function tables of the general host suites (every suite of the list in sdk/SuiteList.h
// except the text-engine ones, which sdk/ate declares).
//
// Conventions: every function returns an sdk::ErrorCode (0 = success) and gives its results
// through out-pointers, which must not be null unless a comment says so. Functions that act on
// "the current document" fail with kNoDocumentError when no document is open. Handles given
// in must be live objects of the right kind, otherwise the host answers kBadHandleError.
#pragma once

#include "ai/ColorSpace.h"
#include "ai/FilePath.h"
#include "ai/UnicodeString.h"
#include "sdk/Errors.h"
#include "sdk/Handles.h"
#include "sdk/SuiteTable.h"
#include "sdk/Types.h"

#include <cstdint>

namespace sdk {

// ---- The basic suites ------------------------------------------------------------------------

// "SP Access Suite"
#define QUILLSET_ACCESS_SUITE(F)                                                                   \
    /* Keeps the plug-in loaded until keepLoaded(plugin, false). */                                \
    F(keepLoaded, ErrorCode(PluginRef plugin, bool keep))                                          \
    F(isKeptLoaded, ErrorCode(PluginRef plugin, bool *kept))
QUILLSET_DECLARE_SUITE(AccessSuite, QUILLSET_ACCESS_SUITE)

// "SP Plug-ins Suite"
#define QUILLSET_PLUGINS_SUITE(F)                                                                  \
    F(setPluginName, ErrorCode(PluginRef plugin, const char *name))                                \
    /* The text stays valid while the plug-in is loaded. */                                        \
    F(getPluginName, ErrorCode(PluginRef plugin, const char **name))
QUILLSET_DECLARE_SUITE(PluginsSuite, QUILLSET_PLUGINS_SUITE)

// "AI Notifier Suite"
#define QUILLSET_NOTIFIER_SUITE(F)                                                                 \
    /* The host sends "AI Notifier"/"AI Notify" with the handle for every notification of */       \
    /* the given type while the notifier is active (new notifiers are active). */                  \
    F(addNotifier, ErrorCode(PluginRef plugin, const char *name, const char *notificationType,     \
                             NotifierHandle *notifier))                                            \
    F(setNotifierActive, ErrorCode(NotifierHandle notifier, bool active))                          \
    F(isNotifierActive, ErrorCode(NotifierHandle notifier, bool *active))
QUILLSET_DECLARE_SUITE(NotifierSuite, QUILLSET_NOTIFIER_SUITE)

// "AI Context Suite"
#define QUILLSET_CONTEXT_SUITE(F)                                                                  \
    F(pushAppContext, ErrorCode(PluginRef plugin, AppContextHandle *context))                      \
    F(popAppContext, ErrorCode(AppContextHandle context))                                          \
    /* A handle that restoreContext takes back later; may be null. */                              \
    F(getRestoreContext, ErrorCode(RestoreContextHandle *context))                                 \
    F(restoreContext, ErrorCode(RestoreContextHandle context, DocumentHandle document))            \
    /* Sets the context flag and reports its previous value (previous may be null). */             \
    F(setContextFlag, ErrorCode(bool value, bool *previous))
QUILLSET_DECLARE_SUITE(ContextSuite, QUILLSET_CONTEXT_SUITE)

// "AI User Suite"
#define QUILLSET_USER_SUITE(F)                                                                     \
    F(errorAlert, ErrorCode(const ai::UnicodeString &message))                                     \
    F(warningAlert, ErrorCode(const ai::UnicodeString &message))                                   \
    /* Returns kUserCanceledError when the user cancels. */                                        \
    F(chooseFolder, ErrorCode(const ai::UnicodeString &title, ai::FilePath *folder))               \
    F(revealFolder, ErrorCode(const ai::FilePath &folder))                                         \
    F(getDateTime, ErrorCode(DateTime *now))                                                       \
    /* format: kLongDateTime or kShortDateTime */                                                  \
    F(formatDate, ErrorCode(DateTime when, std::int32_t format, ai::UnicodeString *text))          \
    F(formatTime, ErrorCode(DateTime when, std::int32_t format, ai::UnicodeString *text))
QUILLSET_DECLARE_SUITE(UserSuite, QUILLSET_USER_SUITE)

// "AI File Path Suite": ai::FilePath does its own work on this platform.
QUILLSET_DECLARE_SUITE(FilePathSuite, QUILLSET_NO_FUNCTIONS)

// "AI Folders Suite"
#define QUILLSET_FOLDERS_SUITE(F) F(findFolder, ErrorCode(std::int32_t kind, ai::FilePath *folder))
QUILLSET_DECLARE_SUITE(FoldersSuite, QUILLSET_FOLDERS_SUITE)

// ---- The general suites of the suite table -----------------------------------------------

// "AI Filter Suite", "SP Blocks Suite", "AI String Format Utils Suite", "AI Geometry Suite":
// acquired only.
QUILLSET_DECLARE_SUITE(FilterSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(BlocksSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(StringFormatUtilsSuite, QUILLSET_NO_FUNCTIONS)
QUILLSET_DECLARE_SUITE(GeometrySuite, QUILLSET_NO_FUNCTIONS)

// "AI Art Suite"
#define QUILLSET_ART_SUITE(F)                                                                      \
    F(getArtType, ErrorCode(ArtHandle art, std::int16_t *type))                                    \
    /* value = the attributes (ArtAttribute bits) under mask */                                    \
    F(getArtUserAttributes, ErrorCode(ArtHandle art, std::int32_t mask, std::int32_t *value))      \
    F(setArtUserAttributes, ErrorCode(ArtHandle art, std::int32_t mask, std::int32_t value))       \
    /* isDefaultName may be null; unnamed art gives the host's default name and true */            \
    F(getArtName, ErrorCode(ArtHandle art, ai::UnicodeString *name, bool *isDefaultName))          \
    F(setArtName, ErrorCode(ArtHandle art, const ai::UnicodeString &name))                         \
    F(getArtBounds, ErrorCode(ArtHandle art, AIDoubleRect *bounds))                                \
    /* options: BoundsOption bits; an empty group gives right < left */                            \
    F(getArtBoundsWithOptions,                                                                     \
      ErrorCode(ArtHandle art, std::int32_t options, AIDoubleRect *bounds))                        \
    /* child / sibling: null at the end */                                                         \
    F(getFirstChild, ErrorCode(ArtHandle art, ArtHandle *child))                                   \
    F(getNextSibling, ErrorCode(ArtHandle art, ArtHandle *sibling))                                \
    /* the layer's group art */                                                                    \
    F(getFirstArtOfLayer, ErrorCode(LayerHandle layer, ArtHandle *art))                            \
    F(isArtLayerGroup, ErrorCode(ArtHandle art, bool *isLayer))                                    \
    /* reference null with kPlaceAboveAll; kNoEditableLayerError when no layer can take it */      \
    F(newArt,                                                                                      \
      ErrorCode(std::int16_t type, std::int16_t placement, ArtHandle reference, ArtHandle *art))   \
    F(disposeArt, ErrorCode(ArtHandle art))                                                        \
    F(duplicateArt,                                                                                \
      ErrorCode(ArtHandle art, std::int16_t placement, ArtHandle reference, ArtHandle *copy))      \
    F(reorderArt, ErrorCode(ArtHandle art, std::int16_t placement, ArtHandle reference))           \
    /* true when the art has a dictionary with at least one entry */                               \
    F(hasDictionary, ErrorCode(ArtHandle art, bool *has))                                          \
    /* the art's dictionary, made when missing; release it through the Dictionary suite */         \
    F(getDictionary, ErrorCode(ArtHandle art, DictionaryRef *dictionary))
QUILLSET_DECLARE_SUITE(ArtSuite, QUILLSET_ART_SUITE)

// "AI Art Set Suite"
#define QUILLSET_ART_SET_SUITE(F)                                                                  \
    F(newArtSet, ErrorCode(ArtSetHandle *set))                                                     \
    F(disposeArtSet, ErrorCode(ArtSetHandle set))                                                  \
    /* replaces the set's contents by the selected art (as the Matching Art suite lists it) */     \
    F(fillWithSelectedArt, ErrorCode(ArtSetHandle set))                                            \
    F(addArtToSet, ErrorCode(ArtSetHandle set, ArtHandle art))                                     \
    F(countArtSet, ErrorCode(ArtSetHandle set, std::int32_t *count))                               \
    F(getArtSetItem, ErrorCode(ArtSetHandle set, std::int32_t index, ArtHandle *art))
QUILLSET_DECLARE_SUITE(ArtSetSuite, QUILLSET_ART_SET_SUITE)

// "AI Path Suite"
#define QUILLSET_PATH_SUITE(F)                                                                     \
    F(getPathSegmentCount, ErrorCode(ArtHandle path, std::int16_t *count))                         \
    F(getPathSegments,                                                                             \
      ErrorCode(ArtHandle path, std::int16_t first, std::int16_t count, PathSegment *segments))    \
    /* sets segments first .. first+count-1, growing the path as needed */                         \
    F(setPathSegments, ErrorCode(ArtHandle path, std::int16_t first, std::int16_t count,           \
                                 const PathSegment *segments))                                     \
    F(getPathClosed, ErrorCode(ArtHandle path, bool *closed))                                      \
    F(setPathClosed, ErrorCode(ArtHandle path, bool closed))                                       \
    /* whether the path is its group's clipping mask (false for other art) */                      \
    F(getPathIsClip, ErrorCode(ArtHandle art, bool *isClip))                                       \
    F(setPathIsClip, ErrorCode(ArtHandle path, bool isClip))
QUILLSET_DECLARE_SUITE(PathSuite, QUILLSET_PATH_SUITE)

// "AI Path Style Suite"
#define QUILLSET_PATH_STYLE_SUITE(F)                                                               \
    F(getPathStyle, ErrorCode(ArtHandle art, PathStyle *style))                                    \
    F(setPathStyle, ErrorCode(ArtHandle art, const PathStyle &style))
QUILLSET_DECLARE_SUITE(PathStyleSuite, QUILLSET_PATH_STYLE_SUITE)

// "AI Matching Art Suite"
#define QUILLSET_MATCHING_ART_SUITE(F)                                                             \
    /* matches: host memory holding count ArtHandles (read it with MdMemory getMemoryPointer, */   \
    /* free it with MdMemory disposeMemory, also when count is 0) */                               \
    F(getSelectedArt, ErrorCode(MemoryHandle *matches, std::int32_t *count))                       \
    F(deselectAll, ErrorCode())
QUILLSET_DECLARE_SUITE(MatchingArtSuite, QUILLSET_MATCHING_ART_SUITE)

// "AI Menu Suite"
#define QUILLSET_MENU_SUITE(F)                                                                     \
    /* itemName may be null; options: MenuItemOption; item may be null */                          \
    F(addMenuItem,                                                                                 \
      ErrorCode(PluginRef plugin, const char *itemName, const char *groupName,                     \
                const ai::UnicodeString &text, std::int32_t options, MenuItemHandle *item))        \
    /* turns the item into a submenu holding the new group */                                      \
    F(addMenuGroupAsSubMenu, ErrorCode(const char *groupName, std::int32_t options,                \
                                       MenuItemHandle parent, MenuGroupHandle *group))             \
    /* automatic enabling: action kAutoEnableAction; the item is enabled while the selection */    \
    /* matches ifSelection (MenuSelectionFlag) and the state has every bit of ifStateTrue */       \
    /* (MenuStateFlag) and none of ifStateFalse; the object-type conditions are not used here */   \
    F(setAutomaticEnabling,                                                                        \
      ErrorCode(MenuItemHandle item, std::int32_t action, std::int32_t ifObjectTypes,              \
                std::int32_t ifNotObjectTypes, std::int32_t ifSelection,                           \
                std::int32_t ifNotSelection, std::int32_t ifStateTrue, std::int32_t ifStateFalse)) \
    F(enableMenuItem, ErrorCode(MenuItemHandle item))                                              \
    F(disableMenuItem, ErrorCode(MenuItemHandle item))                                             \
    F(isMenuItemEnabled, ErrorCode(MenuItemHandle item, bool *enabled))                            \
    /* the flags the automatic enabling reads now: objectTypes, selection (MenuSelectionFlag), */  \
    /* state (MenuStateFlag) */                                                                    \
    F(getUpdateFlags,                                                                              \
      ErrorCode(std::int32_t *objectTypes, std::int32_t *selection, std::int32_t *state))
QUILLSET_DECLARE_SUITE(MenuSuite, QUILLSET_MENU_SUITE)

// "AI Unicode String Suite": ai::UnicodeString does its own work on this platform.
QUILLSET_DECLARE_SUITE(UnicodeStringSuite, QUILLSET_NO_FUNCTIONS)

// "AI MdMemory Suite"
#define QUILLSET_MD_MEMORY_SUITE(F)                                                                \
    F(newMemory, ErrorCode(std::int32_t size, MemoryHandle *memory))                               \
    F(getMemoryPointer, ErrorCode(MemoryHandle memory, void **data))                               \
    F(getMemorySize, ErrorCode(MemoryHandle memory, std::int32_t *size))                           \
    F(disposeMemory, ErrorCode(MemoryHandle memory))
QUILLSET_DECLARE_SUITE(MdMemorySuite, QUILLSET_MD_MEMORY_SUITE)

// "AI Runtime Suite"
#define QUILLSET_RUNTIME_SUITE(F)                                                                  \
    F(getHostMajorVersion, ErrorCode(std::int32_t *major))                                         \
    F(getHostVersion, ErrorCode(std::int32_t *major, std::int32_t *minor, std::int32_t *revision)) \
    F(getUserName, ErrorCode(ai::UnicodeString *name))                                             \
    F(getUserOrganization, ErrorCode(ai::UnicodeString *organization))                             \
    /* true on macOS, false on other platforms */                                                  \
    F(isMacPlatform, ErrorCode(bool *mac))                                                         \
    /* major * 100 + minor, for example 1406 for 14.6 */                                           \
    F(getSystemVersion, ErrorCode(std::int32_t *version))
QUILLSET_DECLARE_SUITE(RuntimeSuite, QUILLSET_RUNTIME_SUITE)

// "AI Envelope Suite"
#define QUILLSET_ENVELOPE_SUITE(F)                                                                 \
    /* arts null and count 0: envelope the current selection; objectArt null: the host makes */    \
    /* a mesh as the envelope object */                                                            \
    F(makeEnvelope, ErrorCode(const ArtHandle *arts, std::int32_t count, ArtHandle objectArt,      \
                              const EnvelopeOptions &options, ArtHandle *envelope))                \
    F(getEnvelopeObject, ErrorCode(ArtHandle envelope, ArtHandle *object))                         \
    F(getEnvelopeContents, ErrorCode(ArtHandle envelope, ArtHandle *contents))                     \
    /* ends the envelope; its object and contents stay in the document as separate art */          \
    F(releaseEnvelope, ErrorCode(ArtHandle envelope))
QUILLSET_DECLARE_SUITE(EnvelopeSuite, QUILLSET_ENVELOPE_SUITE)

// "AI Mesh Suite"
#define QUILLSET_MESH_SUITE(F)                                                                     \
    /* columns I and rows J of patches */                                                          \
    F(getMeshSize, ErrorCode(ArtHandle mesh, std::int32_t *columns, std::int32_t *rows))           \
    /* removes the grid lines through the grid position (u, v) */                                  \
    F(deleteGridLines, ErrorCode(ArtHandle mesh, double u, double v))                              \
    F(insertU, ErrorCode(ArtHandle mesh, double u, std::int32_t *index))                           \
    F(insertV, ErrorCode(ArtHandle mesh, double v, std::int32_t *index))                           \
    /* i = 0..I, j = 0..J; release the vertex through the Mesh Vertex suite */                     \
    F(getMeshVertex,                                                                               \
      ErrorCode(ArtHandle mesh, std::int32_t i, std::int32_t j, MeshVertexHandle *vertex))
QUILLSET_DECLARE_SUITE(MeshSuite, QUILLSET_MESH_SUITE)

// "AI Mesh Vertex Suite"
#define QUILLSET_MESH_VERTEX_SUITE(F)                                                              \
    F(getVertexPoint, ErrorCode(MeshVertexHandle vertex, Point *point))                            \
    F(setVertexPoint, ErrorCode(MeshVertexHandle vertex, Point point))                             \
    /* bit (1 << MeshTangent) set for every tangent the vertex has */                              \
    F(getTangentMask, ErrorCode(MeshVertexHandle vertex, std::int32_t *mask))                      \
    F(getTangent, ErrorCode(MeshVertexHandle vertex, std::int16_t tangent, Point *point))          \
    F(setTangent, ErrorCode(MeshVertexHandle vertex, std::int16_t tangent, Point point))           \
    F(releaseVertex, ErrorCode(MeshVertexHandle vertex))
QUILLSET_DECLARE_SUITE(MeshVertexSuite, QUILLSET_MESH_VERTEX_SUITE)

// "AI Undo Suite": acts on the undo context of the host message being handled.
#define QUILLSET_UNDO_SUITE(F)                                                                     \
    F(setUndoTexts, ErrorCode(const ai::UnicodeString &undo, const ai::UnicodeString &redo))       \
    /* rolls the documents back to where the current context began */                              \
    F(undoChanges, ErrorCode())                                                                    \
    F(setUndoContextKind, ErrorCode(std::int32_t kind))                                            \
    /* a silent context leaves no undo step */                                                     \
    F(setSilent, ErrorCode(bool silent))
QUILLSET_DECLARE_SUITE(UndoSuite, QUILLSET_UNDO_SUITE)

// "AI Document Suite": acts on the current document.
#define QUILLSET_DOCUMENT_SUITE(F)                                                                 \
    /* document is null (with kNoDocumentError) when none is open */                               \
    F(getDocument, ErrorCode(DocumentHandle *document))                                            \
    F(getDocumentModified, ErrorCode(bool *modified))                                              \
    F(setDocumentModified, ErrorCode(bool modified))                                               \
    F(getRulerUnits, ErrorCode(std::int16_t *units))                                               \
    F(getDocumentColorModel, ErrorCode(std::int16_t *model))                                       \
    F(syncDocument, ErrorCode())                                                                   \
    F(redrawDocument, ErrorCode())                                                                 \
    F(suspendTextReflow, ErrorCode())                                                              \
    F(resumeTextReflow, ErrorCode())                                                               \
    F(isCloudDocument, ErrorCode(bool *cloud))                                                     \
    F(getCloudLocation, ErrorCode(ai::UnicodeString *location))                                    \
    /* empty for a document never saved */                                                         \
    F(getDocumentFileSpecification, ErrorCode(ai::FilePath *file))                                 \
    F(getDocumentFileName, ErrorCode(ai::UnicodeString *name))                                     \
    /* each profile may be null */                                                                 \
    F(getDocumentColorProfiles,                                                                    \
      ErrorCode(ColorProfileRef *rgb, ColorProfileRef *cmyk, ColorProfileRef *gray))               \
    /* sends "AI Document Write Preprocess Notifier" first; options: kWriteCopyOption */           \
    F(writeDocument,                                                                               \
      ErrorCode(const ai::FilePath &file, const char *fileFormat, std::int32_t options,            \
                bool askForReplace, bool keepAsCurrentFile, void *reserved))                       \
    F(updateLinks, ErrorCode(std::int32_t flags))
QUILLSET_DECLARE_SUITE(DocumentSuite, QUILLSET_DOCUMENT_SUITE)

// "AI Document List Suite"
#define QUILLSET_DOCUMENT_LIST_SUITE(F)                                                            \
    /* the open document windows; one document may be listed more than once */                     \
    F(countDocuments, ErrorCode(std::int32_t *count))                                              \
    F(getNthDocument, ErrorCode(std::int32_t index, DocumentHandle *document))                     \
    F(activateDocument, ErrorCode(DocumentHandle document, bool bringToFront))                     \
    /* colorModel -1: as in the file; the new document becomes the current one */                  \
    F(openDocument, ErrorCode(const ai::FilePath &file, std::int32_t colorModel,                   \
                              std::int32_t dialogs, std::int32_t flags, DocumentHandle *document)) \
    F(closeDocument, ErrorCode(DocumentHandle document))
QUILLSET_DECLARE_SUITE(DocumentListSuite, QUILLSET_DOCUMENT_LIST_SUITE)

// "AI Raster Suite"
#define QUILLSET_RASTER_SUITE(F)                                                                   \
    F(getRasterInfo, ErrorCode(ArtHandle raster, RasterInfo *info))                                \
    F(getRasterColorSpace, ErrorCode(ArtHandle raster, ai::ColorSpace *colorSpace))
QUILLSET_DECLARE_SUITE(RasterSuite, QUILLSET_RASTER_SUITE)

// "AI Rasterize Suite"
#define QUILLSET_RASTERIZE_SUITE(F)                                                                \
    F(computeArtBounds, ErrorCode(ArtSetHandle set, AIDoubleRect *bounds))                         \
    /* kNothingToRasterizeError when the set holds nothing to draw; kNoEditableLayerError when */  \
    /* no layer can take the raster art */                                                         \
    F(rasterize,                                                                                   \
      ErrorCode(ArtSetHandle set, const RasterizeSettings &settings, const AIDoubleRect &bounds,   \
                std::int16_t placement, ArtHandle reference, ArtHandle *raster))
QUILLSET_DECLARE_SUITE(RasterizeSuite, QUILLSET_RASTERIZE_SUITE)

// "AI Group Suite"
#define QUILLSET_GROUP_SUITE(F)                                                                    \
    F(getGroupClipped, ErrorCode(ArtHandle group, bool *clipped))                                  \
    F(setGroupClipped, ErrorCode(ArtHandle group, bool clipped))
QUILLSET_DECLARE_SUITE(GroupSuite, QUILLSET_GROUP_SUITE)

// "AI Artboard Suite": the artboards of the current document, used through ai::ArtboardList
// and ai::ArtboardProperties.
#define QUILLSET_ARTBOARD_SUITE(F)                                                                 \
    F(getArtboardList, ErrorCode(ArtboardListRef *list))                                           \
    F(releaseArtboardList, ErrorCode(ArtboardListRef list))                                        \
    F(countArtboards, ErrorCode(ArtboardListRef list, std::int32_t *count))                        \
    /* copies the artboard's properties into properties */                                         \
    F(getArtboardProperties,                                                                       \
      ErrorCode(ArtboardListRef list, std::int32_t index, ArtboardPropertiesRef properties))       \
    /* inserts at *index (clamped to the list) and gives the index it took */                      \
    F(insertArtboard,                                                                              \
      ErrorCode(ArtboardListRef list, ArtboardPropertiesRef properties, std::int32_t *index))      \
    /* deletes the listed indices (as they were before the call) in one step */                    \
    F(deleteArtboards,                                                                             \
      ErrorCode(ArtboardListRef list, const std::int32_t *indices, std::int32_t count))            \
    F(updateArtboard,                                                                              \
      ErrorCode(ArtboardListRef list, std::int32_t index, ArtboardPropertiesRef properties))       \
    /* index -1 when there is no active artboard */                                                \
    F(getActiveArtboard, ErrorCode(ArtboardListRef list, std::int32_t *index))                     \
    F(newArtboardProperties, ErrorCode(ArtboardPropertiesRef *properties))                         \
    F(copyArtboardProperties,                                                                      \
      ErrorCode(ArtboardPropertiesRef source, ArtboardPropertiesRef *copy))                        \
    F(disposeArtboardProperties, ErrorCode(ArtboardPropertiesRef properties))                      \
    F(getArtboardPosition, ErrorCode(ArtboardPropertiesRef properties, AIDoubleRect *position))    \
    F(setArtboardPosition,                                                                         \
      ErrorCode(ArtboardPropertiesRef properties, const AIDoubleRect &position))                   \
    /* the single-precision forms of the SDKs for 22 and 23 */                                     \
    F(getArtboardPositionSingle,                                                                   \
      ErrorCode(ArtboardPropertiesRef properties, SingleRect *position))                           \
    F(setArtboardPositionSingle,                                                                   \
      ErrorCode(ArtboardPropertiesRef properties, const SingleRect &position))                     \
    F(getArtboardName, ErrorCode(ArtboardPropertiesRef properties, ai::UnicodeString *name))       \
    F(setArtboardName, ErrorCode(ArtboardPropertiesRef properties, const ai::UnicodeString &name)) \
    F(isArtboardSelected, ErrorCode(ArtboardPropertiesRef properties, bool *selected))
QUILLSET_DECLARE_SUITE(ArtboardSuite, QUILLSET_ARTBOARD_SUITE)

// "AI Layer Suite": the layers of the current document, index 0 first.
#define QUILLSET_LAYER_SUITE(F)                                                                    \
    F(countLayers, ErrorCode(std::int32_t *count))                                                 \
    F(getNthLayer, ErrorCode(std::int32_t index, LayerHandle *layer))                              \
    F(getLayerTitle, ErrorCode(LayerHandle layer, ai::UnicodeString *title))                       \
    F(setLayerTitle, ErrorCode(LayerHandle layer, const ai::UnicodeString &title))                 \
    F(getLayerVisible, ErrorCode(LayerHandle layer, bool *visible))                                \
    F(getLayerEditable, ErrorCode(LayerHandle layer, bool *editable))                              \
    F(getLayerSelected, ErrorCode(LayerHandle layer, bool *selected))                              \
    F(getCurrentLayer, ErrorCode(LayerHandle *layer))                                              \
    F(setCurrentLayer, ErrorCode(LayerHandle layer))                                               \
    /* reference null with kPlaceAboveAll: a new top layer */                                      \
    F(insertLayer, ErrorCode(LayerHandle reference, std::int16_t placement, LayerHandle *layer))   \
    F(deleteLayer, ErrorCode(LayerHandle layer))                                                   \
    F(deselectArtOfLayer, ErrorCode(LayerHandle layer))
QUILLSET_DECLARE_SUITE(LayerSuite, QUILLSET_LAYER_SUITE)

// "AI Text Frame Suite"
#define QUILLSET_TEXT_FRAME_SUITE(F)                                                               \
    F(getTextFrameRef, ErrorCode(ArtHandle frame, ate::TextFrameRef *textFrame))                   \
    /* area text inside a copy of the path's shape: the path may be disposed afterwards */         \
    F(newAreaText,                                                                                 \
      ErrorCode(std::int16_t placement, ArtHandle reference, std::int16_t orientation,             \
                ArtHandle path, ArtHandle baseFrame, bool append, ArtHandle *frame))
QUILLSET_DECLARE_SUITE(TextFrameSuite, QUILLSET_TEXT_FRAME_SUITE)

// "AI Font Suite"
#define QUILLSET_FONT_SUITE(F)                                                                     \
    F(fontKeyFromFont, ErrorCode(ate::FontRef font, FontKey *key))                                 \
    /* the name as zero-terminated UTF-8, cut to fit size bytes */                                 \
    F(getFontName, ErrorCode(FontKey key, char *buffer, std::int32_t size))                        \
    /* flag 0: the full name; flag 1: the name the document gives for the face */                  \
    F(getFontNameWithFlag, ErrorCode(FontKey key, std::int32_t flag, ai::UnicodeString *name))     \
    F(isFontMissing, ErrorCode(FontKey key, bool *missing))                                        \
    F(getFontInfo, ErrorCode(FontKey key, FontInfo *info))                                         \
    F(countFontFiles, ErrorCode(FontKey key, std::int32_t *count))                                 \
    F(getFontFile, ErrorCode(FontKey key, std::int32_t index, ai::FilePath *file))
QUILLSET_DECLARE_SUITE(FontSuite, QUILLSET_FONT_SUITE)

// "AI Symbol Suite"
#define QUILLSET_SYMBOL_SUITE(F)                                                                   \
    F(isEditingSymbol, ErrorCode(bool *editing))                                                   \
    F(countSymbols, ErrorCode(bool includeUnlisted, std::int32_t *count))                          \
    F(getNthSymbol, ErrorCode(std::int32_t index, bool includeUnlisted, SymbolHandle *symbol))     \
    F(getSymbolName, ErrorCode(SymbolHandle symbol, ai::UnicodeString *name))                      \
    F(setSymbolName, ErrorCode(SymbolHandle symbol, const ai::UnicodeString &name))                \
    /* the definition art, outside the layers */                                                   \
    F(getSymbolArt, ErrorCode(SymbolHandle symbol, ArtHandle *art))                                \
    /* the definition is a copy of art */                                                          \
    F(newSymbolFromArt,                                                                            \
      ErrorCode(ArtHandle art, std::int16_t registrationPoint, std::int16_t symbolKind,            \
                bool enableGuides, SymbolHandle *symbol))                                          \
    F(placeSymbolCentered, ErrorCode(SymbolHandle symbol, Point center, std::int16_t placement,    \
                                     ArtHandle reference, ArtHandle *instance))
QUILLSET_DECLARE_SUITE(SymbolSuite, QUILLSET_SYMBOL_SUITE)

// "AI Swatch List Suite"
#define QUILLSET_SWATCH_LIST_SUITE(F)                                                              \
    F(countSwatches, ErrorCode(SwatchListRef list, std::int32_t *count))                           \
    F(getNthSwatch, ErrorCode(SwatchListRef list, std::int32_t index, SwatchRef *swatch))          \
    F(getSwatchName, ErrorCode(SwatchRef swatch, ai::UnicodeString *name))                         \
    F(setSwatchName, ErrorCode(SwatchRef swatch, const ai::UnicodeString &name))
QUILLSET_DECLARE_SUITE(SwatchListSuite, QUILLSET_SWATCH_LIST_SUITE)

// "AI Pattern Suite"
#define QUILLSET_PATTERN_SUITE(F)                                                                  \
    F(countPatterns, ErrorCode(std::int32_t *count))                                               \
    F(getNthPattern, ErrorCode(std::int32_t index, PatternHandle *pattern))                        \
    F(getPatternName, ErrorCode(PatternHandle pattern, ai::UnicodeString *name))                   \
    F(setPatternName, ErrorCode(PatternHandle pattern, const ai::UnicodeString &name))
QUILLSET_DECLARE_SUITE(PatternSuite, QUILLSET_PATTERN_SUITE)

// "AI Gradient Suite"
#define QUILLSET_GRADIENT_SUITE(F)                                                                 \
    F(countGradients, ErrorCode(std::int32_t *count))                                              \
    F(getNthGradient, ErrorCode(std::int32_t index, GradientHandle *gradient))                     \
    F(getGradientName, ErrorCode(GradientHandle gradient, ai::UnicodeString *name))                \
    F(setGradientName, ErrorCode(GradientHandle gradient, const ai::UnicodeString &name))
QUILLSET_DECLARE_SUITE(GradientSuite, QUILLSET_GRADIENT_SUITE)

// "AI Custom Color Suite"
#define QUILLSET_CUSTOM_COLOR_SUITE(F)                                                             \
    F(countCustomColors, ErrorCode(std::int32_t *count))                                           \
    F(getNthCustomColor, ErrorCode(std::int32_t index, CustomColorHandle *color))                  \
    F(getCustomColorName, ErrorCode(CustomColorHandle color, ai::UnicodeString *name))             \
    F(setCustomColorName, ErrorCode(CustomColorHandle color, const ai::UnicodeString &name))       \
    F(getCustomColorDefinition,                                                                    \
      ErrorCode(CustomColorHandle color, CustomColorDefinition *definition))                       \
    F(getRegistrationColor, ErrorCode(CustomColorHandle *color))                                   \
    F(newCustomColor, ErrorCode(const CustomColorDefinition &definition,                           \
                                const ai::UnicodeString &name, CustomColorHandle *color))          \
    /* kNotFoundError when the document has no custom colour of that name */                       \
    F(findCustomColor, ErrorCode(const ai::UnicodeString &name, CustomColorHandle *color))         \
    /* art painted with the colour keeps its look as plain process colour */                       \
    F(disposeCustomColor, ErrorCode(CustomColorHandle color))
QUILLSET_DECLARE_SUITE(CustomColorSuite, QUILLSET_CUSTOM_COLOR_SUITE)

// "AI Shape Construction Suite": new paths go on top of the current layer.
#define QUILLSET_SHAPE_CONSTRUCTION_SUITE(F)                                                       \
    /* a rectangle from its top-left corner (left, top) and its size */                            \
    F(newRectangle, ErrorCode(double top, double left, double width, double height, bool reversed, \
                              bool fromCenter, bool selectNew, ArtHandle *path))                   \
    /* a rectangle from its four edges; top may be the smaller y */                                \
    F(newRectangleFromEdges, ErrorCode(double top, double left, double bottom, double right,       \
                                       bool reversed, ArtHandle *path))                            \
    F(newRoundedRectangle, ErrorCode(const AIDoubleRect &rect, double radiusX, double radiusY,     \
                                     bool reversed, ArtHandle *path))                              \
    F(newLine, ErrorCode(Point from, Point to, ArtHandle *path))
QUILLSET_DECLARE_SUITE(ShapeConstructionSuite, QUILLSET_SHAPE_CONSTRUCTION_SUITE)

// "AI Dictionary Suite"
#define QUILLSET_DICTIONARY_SUITE(F)                                                               \
    F(keyFromName, ErrorCode(const char *name, DictKey *key))                                      \
    F(isKnownKey, ErrorCode(DictionaryRef dictionary, DictKey key, bool *known))                   \
    /* kWrongTypeError when the entry is not a Unicode string */                                   \
    F(getUnicodeEntry, ErrorCode(DictionaryRef dictionary, DictKey key, ai::UnicodeString *value)) \
    F(setUnicodeEntry,                                                                             \
      ErrorCode(DictionaryRef dictionary, DictKey key, const ai::UnicodeString &value))            \
    F(getIntegerEntry, ErrorCode(DictionaryRef dictionary, DictKey key, std::int32_t *value))      \
    F(setIntegerEntry, ErrorCode(DictionaryRef dictionary, DictKey key, std::int32_t value))       \
    F(deleteEntry, ErrorCode(DictionaryRef dictionary, DictKey key))                               \
    F(releaseDictionary, ErrorCode(DictionaryRef dictionary))
QUILLSET_DECLARE_SUITE(DictionarySuite, QUILLSET_DICTIONARY_SUITE)

// "Override AI Color Conversion Suite"
#define QUILLSET_COLOR_CONVERSION_SUITE(F)                                                         \
    F(getProfileName, ErrorCode(ColorProfileRef profile, ai::UnicodeString *name))
QUILLSET_DECLARE_SUITE(ColorConversionSuite, QUILLSET_COLOR_CONVERSION_SUITE)

// "AI Timer Suite"
#define QUILLSET_TIMER_SUITE(F)                                                                    \
    /* period in ticks of 1/60 s; the host sends "AI Timer"/"AI Go" every period while the */      \
    /* timer is active (new timers are active) */                                                  \
    F(addTimer,                                                                                    \
      ErrorCode(PluginRef plugin, const char *name, std::int32_t period, TimerHandle *timer))      \
    F(setTimerActive, ErrorCode(TimerHandle timer, bool active))                                   \
    F(isTimerActive, ErrorCode(TimerHandle timer, bool *active))
QUILLSET_DECLARE_SUITE(TimerSuite, QUILLSET_TIMER_SUITE)

// "AI Color Space Suite": ai::ColorSpace does its own work on this platform.
QUILLSET_DECLARE_SUITE(ColorSpaceSuite, QUILLSET_NO_FUNCTIONS)

// "AI Transform Art Suite"
#define QUILLSET_TRANSFORM_ART_SUITE(F)                                                            \
    F(transformArt,                                                                                \
      ErrorCode(ArtHandle art, const Matrix &matrix, double lineScale, std::int32_t flags))
QUILLSET_DECLARE_SUITE(TransformArtSuite, QUILLSET_TRANSFORM_ART_SUITE)

// "AIATE Paint Suite"
#define QUILLSET_ATE_PAINT_SUITE(F)                                                                \
    F(paintFromColor, ErrorCode(const Color &color, ate::ApplicationPaintRef *paint))              \
    F(colorFromPaint, ErrorCode(ate::ApplicationPaintRef paint, Color *color))
QUILLSET_DECLARE_SUITE(AtePaintSuite, QUILLSET_ATE_PAINT_SUITE)

// "AI Placed Suite"
#define QUILLSET_PLACED_SUITE(F)                                                                   \
    F(getPlacedFile, ErrorCode(ArtHandle placed, ai::FilePath *file))                              \
    F(setPlacedFile, ErrorCode(ArtHandle placed, const ai::FilePath &file))
QUILLSET_DECLARE_SUITE(PlacedSuite, QUILLSET_PLACED_SUITE)

// "AI Repeat Suite"
#define QUILLSET_REPEAT_SUITE(F) F(getRepeatObject, ErrorCode(ArtHandle repeat, ArtHandle *object))
QUILLSET_DECLARE_SUITE(RepeatSuite, QUILLSET_REPEAT_SUITE)

} // namespace sdk
