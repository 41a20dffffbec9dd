/*
 * Keeps the menu tree that plug-ins build, finds and prints its items, and explains why an
 * enabling rule is not met. Menus owns groups and items in registration order, while the links
 * between them (group, parent, submenu) are raw pointers; they hold because no method removes an
 * entry. The constructor makes the built-in groups, which must exist before addItem() can fill
 * them, and addSubmenuGroup() hangs further groups under items. findItem() turns to nearestItem()
 * for a suggestion when nothing matches. AutoEnableRule::unmet() stands apart and compares only
 * its own bits with a MenuState.
 */
#include "host/core/Menus.h"
#include "host/core/Printed.h"

#include "sdk/Types.h"

#include <algorithm>
#include <cctype>

namespace host {

namespace {

// The kinds of art named by selection bits, as "text or path".
std::string selectionKinds(std::int32_t bits)
{
    static const std::pair<std::int32_t, const char *> kinds[] = {
        {sdk::kIfGroupSelected, "group"},
        {sdk::kIfPathSelected, "path"},
        {sdk::kIfCompoundPathSelected, "compound path"},
        {sdk::kIfPlacedSelected, "placed art"},
        {sdk::kIfTextSelected, "text"},
        {sdk::kIfRasterSelected, "raster"},
        {sdk::kIfMeshSelected, "mesh"},
        {sdk::kIfPluginArtSelected, "plug-in art"},
        {sdk::kIfSymbolSelected, "symbol"},
        {sdk::kIfOtherArtSelected, "other art"},
    };
    std::string words;
    // Words follow the order of the table, not of the bits: the group and text bits together give
    // "group or text". Bits that the table lacks add nothing, and if no word results the general
    // phrase is returned.
    for (const auto &[bit, word] : kinds)
        if (bits & bit)
            words += (words.empty() ? "" : " or ") + std::string(word);
    return words.empty() ? "art of the kind it needs" : words;
}

// Letters a user may leave out or type otherwise: case and the dots of an item that opens a dialog.
std::string looseText(const std::string &text)
{
    std::string loose;
    // The cast matters because std::tolower is undefined for negative values, which bytes above
    // 0x7F have where char is signed.
    for (const char c : text)
        loose += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the end is trimmed: "Save As... " becomes "save as", while dots and spaces inside the
    // text stay.
    while (!loose.empty() && (loose.back() == '.' || loose.back() == ' '))
        loose.pop_back();
    return loose;
}

// Edits (insertions, deletions, replacements) that turn one text into the other.
std::size_t editDistance(const std::string &a, const std::string &b)
{
    // One row of the distance table is enough. After round i, row[j] is the distance between the
    // first i bytes of a and the first j bytes of b; the starting row is the cost of inserting j
    // bytes. Bytes are counted, not characters, so replacing one accented letter may cost 2.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous round's row[j - 1], which has been overwritten by the time row[j]
        // needs it.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The candidates are a deletion, an insertion, and a replacement that costs nothing
            // when the bytes match. "cat" and "cut" differ only in the middle byte, so the result
            // is 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

// Returns the reason for the first condition that fails, or an empty string when the rule is met.
// The order of the tests decides which reason the user sees when several fail.
std::string AutoEnableRule::unmet(const MenuState &now) const
{
    // Bits the rule requires and the state lacks: requiring 0b011 in state 0b001 leaves 0b010.
    const std::int32_t missingState = ifStateTrue & ~now.state;
    if (missingState & sdk::kIfDocumentOpen)
        return "no document is open";
    // kIfAnySelection is met by any nonzero selection. For other values one shared bit is enough,
    // and 0 asks for nothing.
    if (ifSelection == sdk::kIfAnySelection) {
        if (now.selection == 0)
            return "nothing is selected";
    } else if (ifSelection != 0 && (now.selection & ifSelection) == 0) {
        return now.selection == 0 ? "nothing is selected"
                                  : "the selection has no " + selectionKinds(ifSelection);
    }
    // Only kinds that are both excluded and selected are named. An exclusion equal to
    // kIfAnySelection is passed over.
    if (ifNotSelection != 0 && ifNotSelection != sdk::kIfAnySelection &&
        (now.selection & ifNotSelection) != 0)
        return "the selection has " + selectionKinds(now.selection & ifNotSelection);
    // Zero means no requirement here and has to be tested, since a mask of 0 never matches. The
    // exclusion below needs no such test: a mask of 0 excludes nothing.
    if (ifObjectTypes != 0 && (now.objectTypes & ifObjectTypes) == 0)
        return "the selection has none of the object types it works on";
    if ((now.objectTypes & ifNotObjectTypes) != 0)
        return "the selection has object types it does not work on";
    // The remaining state bits come after the selection tests, so an unsuitable selection is
    // reported before a locked layer. The last test on missingState catches bits that have no
    // message of their own.
    if (missingState & sdk::kIfLayerEditable)
        return "the current layer is locked or hidden";
    if (missingState & sdk::kIfDocumentModified)
        return "the document has no unsaved changes";
    if (missingState != 0)
        return "the document is not in the state it needs";
    if ((now.state & ifStateFalse) != 0)
        return "the document is in a state it does not work in";
    return {};
}

const std::vector<std::string> &Menus::builtInGroups()
{
    static const std::vector<std::string> groups = {
        "Objects Paths",   "Edit Text", "Object Utilities", "SelectExternal", "Type Plugins2",
        "Export Document", "Same"};
    return groups;
}

Menus::Menus()
{
    // The order of the names becomes the order in which list() prints the groups. The address goes
    // into live_ before the move, which leaves the local pointer null.
    for (const std::string &name : builtInGroups()) {
        auto group = std::make_unique<sdk::MenuGroupObject>();
        group->name = name;
        live_.insert(group.get());
        groups_.push_back(std::move(group));
    }
}

sdk::ErrorCode Menus::addItem(sdk::PluginObject *owner, const char *itemName, const char *groupName,
                              const ai::UnicodeString &text, std::int32_t options,
                              sdk::MenuItemObject **item)
{
    // Cleared first, so that each error return below leaves the caller with null rather than a
    // stale pointer.
    if (item)
        *item = nullptr;
    if (!owner || !groupName)
        return sdk::kBadParameterError;
    sdk::MenuGroupObject *group = findGroup(groupName);
    if (!group)
        return sdk::kNotFoundError;
    std::string utf8;
    // The conversion can throw. It runs before anything is created or linked, so a failure returns
    // the error's code and leaves the tree as it was.
    try {
        utf8 = text.toUtf8();
    } catch (const ai::Error &error) {
        return error.code();
    }
    auto created = std::make_unique<sdk::MenuItemObject>();
    created->owner = owner;
    // A null name is stored as empty, and findItem() never matches an empty name.
    created->name = itemName ? itemName : "";
    created->text = std::move(utf8);
    created->group = group;
    created->options = options;
    // The group keeps a raw pointer. It stays valid when items_ grows, because the vector then
    // moves the unique_ptrs and not the items.
    group->items.push_back(created.get());
    live_.insert(created.get());
    if (item)
        *item = created.get();
    items_.push_back(std::move(created));
    return sdk::kNoError;
}

sdk::ErrorCode Menus::addSubmenuGroup(const char *groupName, sdk::MenuItemObject *parent,
                                      sdk::MenuGroupObject **group)
{
    if (group)
        *group = nullptr;
    // Group names must be unique, as findGroup() returns the first match and a second group of the
    // same name could not be reached.
    if (!groupName || !*groupName || findGroup(groupName))
        return sdk::kBadParameterError;
    // This has to precede the next test, which dereferences parent.
    if (!isItem(parent))
        return sdk::kBadHandleError;
    if (parent->submenu || parent->isSeparator())
        return sdk::kBadParameterError;
    auto created = std::make_unique<sdk::MenuGroupObject>();
    created->name = groupName;
    // The links go both ways: parent makes list() skip the group at the top level, and submenu
    // makes listGroup() print it under its item.
    created->parent = parent;
    parent->submenu = created.get();
    live_.insert(created.get());
    if (group)
        *group = created.get();
    groups_.push_back(std::move(created));
    return sdk::kNoError;
}

bool Menus::isItem(const sdk::MenuItemObject *item) const
{
    // Only addresses are compared, so the pointer is never dereferenced and may be a stale or
    // foreign one. live_ holds items and groups alike; the scan of items_ then tells an item from
    // a group.
    if (!item || !live_.count(item))
        return false;
    for (const auto &owned : items_)
        if (owned.get() == item)
            return true;
    return false;
}

bool Menus::isGroup(const sdk::MenuGroupObject *group) const
{
    if (!group || !live_.count(group))
        return false;
    for (const auto &owned : groups_)
        if (owned.get() == group)
            return true;
    return false;
}

sdk::MenuGroupObject *Menus::findGroup(const std::string &name) const
{
    for (const auto &group : groups_)
        if (group->name == name)
            return group.get();
    return nullptr;
}

sdk::MenuItemObject *Menus::findItem(const std::string &nameOrText, std::string *why) const
{
    // Names are tried over all items before any text. addItem() accepts duplicate names, and the
    // first one registered wins.
    for (const auto &item : items_)
        if (!item->name.empty() && item->name == nameOrText)
            return item.get();
    sdk::MenuItemObject *found = nullptr;
    for (const auto &item : items_) {
        if (item->isSeparator() || item->text != nameOrText)
            continue;
        // A second item with the same text makes the request ambiguous, so neither is chosen.
        if (found) {
            if (why)
                *why = "more than one menu item has the text \"" + nameOrText + "\"";
            return nullptr;
        }
        found = item.get();
    }
    // The search for a suggestion runs only if the caller wants a reason; on success why is left
    // untouched.
    if (!found && why) {
        *why = "no menu item named \"" + nameOrText + "\"";
        if (const sdk::MenuItemObject *near = nearestItem(nameOrText))
            *why += "; did you mean \"" + near->text + "\"?";
    }
    return found;
}

const sdk::MenuItemObject *Menus::nearestItem(const std::string &text) const
{
    const std::string wanted = looseText(text);
    const sdk::MenuItemObject *nearest = nullptr;
    // Starts one above the largest distance accepted. Twelve letters give max(2, 4) + 1 = 5, so up
    // to 4 edits pass; three letters still allow 2. The strict comparison below keeps the earliest
    // item on a tie.
    std::size_t best = std::max<std::size_t>(2, wanted.size() / 3) + 1;
    for (const auto &item : items_) {
        if (item->isSeparator())
            continue;
        const std::size_t distance = editDistance(wanted, looseText(item->text));
        if (distance < best) {
            best = distance;
            nearest = item.get();
        }
    }
    return nearest;
}

void Menus::list(std::ostream &out) const
{
    for (const auto &group : groups_) {
        // Groups with a parent are printed beneath their item, and empty groups are left out.
        if (group->parent || group->items.empty())
            continue;
        out << "[" << printedValue(group->name) << "]\n";
        listGroup(out, *group, 1);
    }
}

// Recurses once per submenu level. The recursion ends because addSubmenuGroup() hangs only newly
// made groups under an item, so no group contains itself.
void Menus::listGroup(std::ostream &out, const sdk::MenuGroupObject &group, int depth) const
{
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    for (const sdk::MenuItemObject *item : group.items) {
        out << indent;
        if (item->isSeparator()) {
            out << "----";
            if (!item->text.empty())
                out << " " << printedValue(item->text) << " ----";
            out << "\n";
            continue;
        }
        out << printedValue(item->text);
        if (!item->name.empty())
            out << " <" << printedValue(item->name) << ">";
        // An item that opens a submenu is printed with the group's name in place of an enabled
        // state.
        if (item->submenu) {
            out << " >> [" << printedValue(item->submenu->name) << "]\n";
            listGroup(out, *item->submenu, depth + 1);
            continue;
        }
        out << (item->enabled ? " (enabled)" : " (disabled)") << "\n";
    }
}

} // namespace host
