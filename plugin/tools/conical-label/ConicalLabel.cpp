/*
 * Starts a run of the tool and tells whether its two menu items can be used. Both display
 * functions go through displayUI, whose flag is captured by value and reaches
 * ConicalLabelImpl::prepare through the callback given to runDialogTool.
 */
#include "plugin/tools/conical-label/ConicalLabel.h"

#include "plugin/tools/conical-label/Communicator.h"
#include "plugin/tools/conical-label/ConicalLabelImpl.h"

#include "plugin/core/ToolRun.h"

#include "ai/ArtboardList.h"

namespace ConicalLabel {

void displayUI(bool fromSelection)
{
    runDialogTool<ConicalLabelImpl, Communicator>(
        {.prepare = [fromSelection](ConicalLabelImpl &impl) {
            return impl.prepare(fromSelection);
        }});
}

void displayFromSelection()
{
    displayUI(true);
}

void displayFromArtboard()
{
    displayUI(false);
}

bool canMakeFromSelection()
{
    std::int32_t objectTypes = 0;
    std::int32_t selection = 0;
    std::int32_t state = 0;
    if (sdk::suites().menu->getUpdateFlags(&objectTypes, &selection, &state) != sdk::kNoError)
        return false;
    // Either state bit is enough, but something must be selected as well.
    return selection != 0 && (state & (sdk::kIfDocumentModified | sdk::kIfDocumentOpen)) != 0;
}

bool canMakeFromArtboard()
{
    ai::ArtboardList list;
    // Starts at -1 so that a call which succeeds without setting an index still means no active
    // artboard.
    ai::ArtboardID index = -1;
    return list.GetActive(index) == sdk::kNoError && index >= 0;
}

} // namespace ConicalLabel
