#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Rename {

// An option's position among a source's titles. Unsigned: a negative index from the dialog
// arrives sign-extended and so lies past every list.
using OptionIndex = std::uint64_t;

// One family of document objects that can be renamed, as listed when the source was made. Names
// are UTF-8. Main thread only.
class ISource
{
public:
    virtual ~ISource() = default;
    // The titles of the options, in order.
    virtual std::vector<std::string> titles() const = 0;
    // The names of the objects the option covers, in the option's order.
    virtual std::vector<std::string> names(OptionIndex option) const = 0;
    // Renames the option's objects (position i takes names[i]) and sets the family's undo texts;
    // throws std::runtime_error on a bad option or when the list no longer fits the document.
    virtual void setNames(OptionIndex option, const std::vector<std::string> &names) = 0;
};

// The dialog's message for an option or a list the plug-in cannot have sent.
inline constexpr const char *protocolError =
    "Protocol error, please contact support with the details.";

} // namespace Rename
