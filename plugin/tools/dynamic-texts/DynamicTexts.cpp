/*
 * Drives a DynamicTextsImpl in two ways: around a dialog, with the frames collected before it and
 * rewritten after a commit, and as a refresh without a dialog that does both in one go. In either
 * case init must come before updateTexts, which needs the frames and the variable table that init
 * sets up.
 */
#include "plugin/tools/dynamic-texts/DynamicTexts.h"

#include "plugin/tools/dynamic-texts/Communicator.h"
#include "plugin/tools/dynamic-texts/DynamicTextsImpl.h"

#include "plugin/core/ToolRun.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <stdexcept>

namespace DynamicTexts {

void showUI() noexcept
{
    runDialogTool<DynamicTextsImpl, Communicator>(
        {.prepare =
             [](DynamicTextsImpl &impl) {
                 impl.init();
                 if (!impl.hasTextFrames())
                     throw std::runtime_error("No text elements found.\n\nDynamic Texts plugin "
                                              "needs at least one text element to work.");
                 return true;
             },
         .afterDialog =
             [](DynamicTextsImpl &impl) {
                 if (impl.isCommitted()) {
                     // Every dynamic frame, also those the dialog did not touch, shows the values
                     // of now.
                     impl.clearValues();
                     impl.updateTexts();
                 }
             }});
}

void updateAll() noexcept
{
    try {
        DynamicTextsImpl impl;
        impl.init();
        impl.updateTexts();
        // Reached when nothing above threw. The destructor of impl then keeps the changes; after a
        // throw from init or updateTexts the run is undecided and the destructor undoes them.
        impl.runEnd().decide(true);
    } catch (const std::exception &e) {
        spdlog::error("Refresh of the dynamic texts failed: {}", e.what());
    } catch (...) {
        spdlog::error("Refresh of the dynamic texts failed");
    }
}

} // namespace DynamicTexts
