// The tools built into the program: one row per tool dialog, in the order the modes are tested.
#include "MergeController.h"
#include "S2AController.h"
#include "ToolModes.h"

namespace {

template<typename Controller>
ToolMode tool(const char *name)
{
    return {QString::fromLatin1(name),
            [](const std::shared_ptr<iwpipe::IServerConnection> &connection) {
                return std::static_pointer_cast<BaseController>(
                    std::make_shared<Controller>(connection));
            }};
}

} // namespace

ToolModeTable quillsetToolModes()
{
    return {
        tool<MergeController>("merge"),
        tool<S2AController>("selection-to-artboards"),
    };
}
