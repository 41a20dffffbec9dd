#pragma once

// What the sources of the tool share in their files: the option lists' reading and renaming,
// and the end of a rename.

#include "plugin/tools/rename/Sources.h"

#include <stdexcept>

namespace Rename {

// After a rename, changed or not: the document synchronised and the family's undo step named.
// Results are not checked.
inline void finishRename(const char *undoText, const char *redoText)
{
    const sdk::SuitePointers &suites = sdk::suites();
    suites.document->syncDocument();
    suites.undo->setUndoTexts(ai::UnicodeString(undoText), ai::UnicodeString(redoText));
}

template<typename Handle>
std::vector<std::string> OptionLists<Handle>::names(OptionIndex option) const
{
    std::vector<std::string> result;
    if (option >= lists.size())
        return result;
    result.reserve(lists[option].size());
    for (const Entry &entry : lists[option])
        result.push_back(entry.name);
    return result;
}

template<typename Handle>
template<typename SetName>
void OptionLists<Handle>::rename(OptionIndex option, const std::vector<std::string> &names,
                                 const char *changedMessage, SetName &&setName) const
{
    if (option >= lists.size())
        throw std::runtime_error(protocolError);
    const std::vector<Entry> &list = lists[option];
    if (names.size() != list.size())
        throw std::runtime_error(changedMessage);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (names[i] != list[i].name)
            setName(list[i].object, ai::UnicodeString::FromUTF8(names[i]));
}

} // namespace Rename
