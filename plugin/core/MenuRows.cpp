/*
 * Builds the rows that MenuTable::add later registers, each builder setting the fields its kind of
 * row needs and leaving the rest at their defaults. A row holds bare pointers to its texts, so
 * these must outlive it.
 */
#include "plugin/core/MenuRows.h"

namespace menu {

namespace {

constexpr std::int32_t plain = 0;
constexpr std::int32_t wantsUpdate = 1;
constexpr std::int32_t separatorOption = 4;

} // namespace

MenuRow submenu(const char *group, const char *text, const char *newGroup, const char *description,
                const char *groupDescription)
{
    // Local, because MenuTable::add needs the new item's handle to attach the group, while no
    // command has to be found by it later.
    return {.kind = MenuRow::Kind::Submenu,
            .group = group,
            .text = text,
            .options = plain,
            .place = MenuRow::Place::Local,
            .description = description,
            .submenuGroup = newGroup,
            .submenuDescription = groupDescription};
}

MenuRow updatedItem(const char *group, const char *text, const char *itemName,
                    const char *description, MenuCommand command)
{
    // Kept, so that a menu message finds the command by its handle.
    return {.kind = MenuRow::Kind::Item,
            .group = group,
            .text = text,
            .itemName = itemName,
            .options = wantsUpdate,
            .place = MenuRow::Place::Kept,
            .description = description,
            .command = command};
}

MenuRow ruledItem(const char *group, const char *text, const char *itemName, Enabling rule,
                  const char *description, void (*go)())
{
    // The rule is copied into the row: whenTextSelected gives selection 16 and state 0. With
    // command.enabled left null, UpdateMenuItem does not touch the item's state.
    return {.kind = MenuRow::Kind::Item,
            .group = group,
            .text = text,
            .itemName = itemName,
            .options = plain,
            .place = MenuRow::Place::Kept,
            .description = description,
            .automaticEnabling = true,
            .selection = rule.selection,
            .state = rule.state,
            .command = {.go = go}};
}

MenuRow separator(const char *group, const char *description, const char *text,
                  MenuRow::Place place)
{
    return {.kind = MenuRow::Kind::Separator,
            .group = group,
            .text = text,
            .options = separatorOption,
            .place = place,
            .description = description};
}

} // namespace menu
