#include "plugin/core/MenuTable.h"

namespace {

using Kind = MenuRow::Kind;
using Place = MenuRow::Place;

constexpr std::int32_t plain = 0;
constexpr std::int32_t wantsUpdate = 1;
constexpr std::int32_t separator = 4;

MenuRow submenu(const char *group, const char *text, const char *newGroup, const char *description,
                const char *groupDescription)
{
    return {.kind = Kind::Submenu,
            .group = group,
            .text = text,
            .itemName = nullptr,
            .options = plain,
            .place = Place::Local,
            .description = description,
            .submenuGroup = newGroup,
            .submenuDescription = groupDescription};
}

MenuRow updatedItem(const char *group, const char *text, const char *itemName,
                    sdk::MenuItemHandle PluginHandlers::*field, const char *description)
{
    return {.kind = Kind::Item,
            .group = group,
            .text = text,
            .itemName = itemName,
            .options = wantsUpdate,
            .place = Place::Field,
            .field = field,
            .description = description};
}

// A plain item, enabled by the host while the selection has every bit of `selection` and the
// document state every bit of `state`.
MenuRow ruledItem(const char *group, const char *text, const char *itemName,
                  sdk::MenuItemHandle PluginHandlers::*field, std::int32_t selection,
                  std::int32_t state, const char *description)
{
    return {.kind = Kind::Item,
            .group = group,
            .text = text,
            .itemName = itemName,
            .options = plain,
            .place = Place::Field,
            .field = field,
            .description = description,
            .automaticEnabling = true,
            .selection = selection,
            .state = state};
}

MenuRow separatorRow(const char *group, const char *text, Place place, const char *description)
{
    return {.kind = Kind::Separator,
            .group = group,
            .text = text,
            .itemName = nullptr,
            .options = separator,
            .place = place,
            .description = description};
}

// Selection and state conditions of the automatic enabling rules.
constexpr std::int32_t noSelectionCondition = 0;
constexpr std::int32_t anythingSelected = -1;
constexpr std::int32_t textSelected = 16;
constexpr std::int32_t noStateCondition = 0;
constexpr std::int32_t documentOpen = 64;

} // namespace

std::vector<MenuRow> menuTable(const BuildSettings &settings)
{
    std::vector<MenuRow> rows;
    rows.push_back(submenu("Objects Paths", "Conical Label", "com.tessel.ConicalLabel",
                           "adding conical label submenu", "adding conical label menu group"));
    rows.push_back(updatedItem("com.tessel.ConicalLabel", "Make From Selection...",
                               "Quillset Conical Label From Selection",
                               &PluginHandlers::conicalFromSelectionItem,
                               "adding conical label from selection"));
    rows.push_back(updatedItem("com.tessel.ConicalLabel", "Make From Selected Artboard...",
                               "Quillset Conical Label From Artboard",
                               &PluginHandlers::conicalFromArtboardItem,
                               "adding conical lalbel from artboard"));
    rows.push_back(
        separatorRow("Edit Text", "", Place::Local, "adding rename everything separator"));
    rows.push_back(ruledItem("Edit Text", "Rename Everything...", "Quillset Rename Everything",
                             &PluginHandlers::renameEverythingItem, noSelectionCondition,
                             documentOpen, "adding rename everything"));
    rows.push_back(ruledItem("Object Utilities", "Convert Selection to Artboards...",
                             "Quillset Convert Selection to Artboards",
                             &PluginHandlers::selectionToArtboardsItem, anythingSelected,
                             noStateCondition, "adding selection to artboards"));
    rows.push_back(
        separatorRow("SelectExternal", "", Place::Local, "adding select by name separator"));
    rows.push_back(ruledItem("SelectExternal", "Select By Name...", "Quillset Select By Name",
                             &PluginHandlers::selectByNameItem, noSelectionCondition, documentOpen,
                             "adding select by name"));
    rows.push_back(ruledItem("Type Plugins2", "Merge Texts...", "Quillset Merge Texts",
                             &PluginHandlers::mergeTextsItem, textSelected, noStateCondition,
                             "adding merge texts"));
    if (settings.collectResources) {
        rows.push_back(ruledItem("Export Document", "Collect Resources...",
                                 "Quillset Collect Resources",
                                 &PluginHandlers::collectResourcesItem, noSelectionCondition,
                                 documentOpen, "adding collect resources"));
    }
    rows.push_back(ruledItem("Type Plugins2", "Dynamic Texts...", "Quillset Dynamic Texts",
                             &PluginHandlers::dynamicTextsItem, noSelectionCondition, documentOpen,
                             "adding dynamic texts"));
    rows.push_back(submenu("Objects Paths", "Color Bar", "com.tessel.Quillset.Colorbar",
                           "adding color bar submenu", "adding color bar menu group"));
    rows.push_back(updatedItem(
        "com.tessel.Quillset.Colorbar", "Color Bar Parameters...", "Quillset Color Bar Parameters",
        &PluginHandlers::colorBarParametersItem, "adding color bar parameters"));
    rows.push_back(separatorRow("com.tessel.Quillset.Colorbar", "", Place::None,
                                "adding color bar separator 1"));
    rows.push_back(ruledItem("com.tessel.Quillset.Colorbar", "Update All Color Bars",
                             "Quillset Update All Color Bars",
                             &PluginHandlers::updateAllColorBarsItem, noSelectionCondition,
                             documentOpen, "adding update all color bars"));
    rows.push_back(separatorRow("com.tessel.Quillset.Colorbar", "", Place::None,
                                "adding color bar separator 2"));
    rows.push_back(updatedItem("com.tessel.Quillset.Colorbar", "Create Simple Color Bar",
                               "Quillset Create Simple Color Bar",
                               &PluginHandlers::createSimpleColorBarItem,
                               "adding create simple color bar"));
    rows.push_back(updatedItem("com.tessel.Quillset.Colorbar", "Create 40/80/100 Color Bar",
                               "Quillset Create 40-80-100 Color Bar",
                               &PluginHandlers::create4080100ColorBarItem,
                               "adding create 40-80-100 color bar"));
    if (settings.sameFontItems) {
        rows.push_back(
            separatorRow("Same", "Font", Place::Local, "adding select same font separator"));
        rows.push_back(ruledItem("Same", "Font Family", nullptr,
                                 &PluginHandlers::sameFontFamilyItem, textSelected,
                                 noStateCondition, "adding select same font item"));
        rows.push_back(ruledItem("Same", "Font Family and Size", nullptr,
                                 &PluginHandlers::sameFontFamilySizeItem, textSelected,
                                 noStateCondition, "adding select same font item"));
        rows.push_back(ruledItem("Same", "Font Family, Size and Everything", nullptr,
                                 &PluginHandlers::sameFontEverythingItem, textSelected,
                                 noStateCondition, "adding select same font item"));
    }
    return rows;
}
