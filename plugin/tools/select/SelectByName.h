#pragma once

#include "plugin/tools/select/Communicator.h"

#include "plugin/core/HostAlert.h"
#include "plugin/core/ToolRun.h"

#include <exception>

// The menu command "Select By Name...": lists the current document's tree through `Source`, runs
// the dialog, which applies the selection while it runs; nothing is kept or rolled back
// afterwards. Shows any failure to start in the host's alert.
template<typename Source>
void displaySelectUI()
{
    try {
        Source source;
        runToolDialog<Select::Communicator>(&source);
    } catch (const std::exception &e) {
        showHostErrorAlert(e.what());
    } catch (...) {
        showHostErrorAlert("Unknown error");
    }
}
