// Opaque handles of host objects.
//
// Each handle is a pointer to a struct that the plug-in never sees defined. The host module that
// owns a kind of object defines the struct (for example host/model defines sdk::ArtObject) or
// casts its own objects to the handle; the plug-in only stores, compares and passes handles.
// A null handle never names an object.
#pragma once

namespace sdk {

struct PluginObject;
struct MenuItemObject;
struct MenuGroupObject;
struct TimerObject;
struct NotifierObject;
struct AppContextObject;
struct RestoreContextObject;
struct MemoryObject;
struct DocumentObject;
struct LayerObject;
struct ArtObject;
struct ArtSetObject;
struct DictionaryObject;
struct DictKeyObject;
struct SymbolObject;
struct SwatchListObject;
struct SwatchObject;
struct PatternObject;
struct GradientObject;
struct CustomColorObject;
struct FontKeyObject;
struct ColorProfileObject;
struct MeshVertexObject;
struct ArtboardListObject;
struct ArtboardPropertiesObject;

using PluginRef = PluginObject *; // the host's reference of a loaded plug-in
using MenuItemHandle = MenuItemObject *;
using MenuGroupHandle = MenuGroupObject *;
using TimerHandle = TimerObject *;
using NotifierHandle = NotifierObject *;
using AppContextHandle = AppContextObject *; // a pushed application context
using RestoreContextHandle = RestoreContextObject *;
using MemoryHandle = MemoryObject *; // host memory, freed through the MdMemory suite
using DocumentHandle = DocumentObject *;
using LayerHandle = LayerObject *;
using ArtHandle = ArtObject *;
using ArtSetHandle = ArtSetObject *;
using DictionaryRef = DictionaryObject *; // released through the Dictionary suite
using DictKey = DictKeyObject *;
using SymbolHandle = SymbolObject *;
using SwatchListRef = SwatchListObject *; // null = the current document's swatch list
using SwatchRef = SwatchObject *;
using PatternHandle = PatternObject *;
using GradientHandle = GradientObject *;
using CustomColorHandle = CustomColorObject *;
using FontKey = FontKeyObject *;
using ColorProfileRef = ColorProfileObject *;
using MeshVertexHandle = MeshVertexObject *; // released through the Mesh Vertex suite
using ArtboardListRef = ArtboardListObject *;
using ArtboardPropertiesRef = ArtboardPropertiesObject *;

// Text-engine references that the general suites hand out or take. The text-engine suites and
// the ATE wrapper classes (sdk/ate) use these same types.
namespace ate {
struct TextFrameObject;
struct FontObject;
struct ApplicationPaintObject;
using TextFrameRef = TextFrameObject *;
using FontRef = FontObject *;
using ApplicationPaintRef = ApplicationPaintObject *;
} // namespace ate

} // namespace sdk
