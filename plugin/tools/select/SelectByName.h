#pragma once

#include "plugin/tools/select/Communicator.h"

#include "plugin/core/ToolRun.h"

// The menu command "Select By Name...": lists the current document's tree through `Source` and
// runs the dialog, which applies the selection while it runs; nothing is kept or rolled back
// afterwards. Shows any failure to start in the host's alert.
template<typename Source>
void displaySelectUI()
{
    runDialogTool<Source, Select::Communicator>({.prepare = [](Source &) { return true; }});
}
