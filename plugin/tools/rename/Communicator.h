#pragma once

#include "plugin/core/RequestDispatcher.h"

namespace Rename {

class ISource;

// The Rename Everything run: the names request lists every option's title and names, the
// set-names request renames one option's objects. Requests are parsed whole: one that lacks a
// field (a rename without its option, say) ends the run instead of renaming with a default.
class Communicator : public RequestDispatcher
{
public:
    // `source` is owned by the menu entry and outlives the run.
    explicit Communicator(ISource *source);

private:
    protocol::RenameResponseGetNames names() const;
    void setNames(const protocol::RenameRequestSetNames &request);

    ISource *source;
};

} // namespace Rename
