#pragma once

#include "plugin/tools/rename/Communicator.h"

#include "plugin/core/ToolRun.h"

// The menu command "Rename Everything...": lists the current document's objects through
// `Source` and runs the dialog, whose requests rename as they come; nothing is kept or rolled
// back afterwards (each rename is already part of the command's undo step). Shows any failure to
// start in the host's alert.
template<typename Source>
void displayRenameUI()
{
    runDialogTool<Source, Rename::Communicator>({.prepare = [](Source &) { return true; }});
}
