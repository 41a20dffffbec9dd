/*
 * Tracks the contexts and restore handles given to plug-ins. Both are owned here and handed out as
 * plain pointers, which callers bring back to pop or restore.
 */
#include "host/core/Context.h"

namespace host {

sdk::AppContextObject *ContextState::push(sdk::PluginObject *plugin)
{
    auto context = std::make_unique<sdk::AppContextObject>();
    context->plugin = plugin;
    // The stack holds owning pointers, so a context keeps its address when the vector grows.
    stack_.push_back(std::move(context));
    return stack_.back().get();
}

sdk::ErrorCode ContextState::pop(sdk::AppContextObject *context)
{
    if (stack_.empty() || stack_.back().get() != context)
        return sdk::kBadParameterError;
    stack_.pop_back();
    return sdk::kNoError;
}

sdk::RestoreContextObject *ContextState::newRestoreHandle()
{
    auto handle = std::make_unique<sdk::RestoreContextObject>();
    handle->serial = ++serial_;
    restoreHandles_.push_back(std::move(handle));
    return restoreHandles_.back().get();
}

sdk::ErrorCode ContextState::restore(sdk::RestoreContextObject *handle)
{
    // The handle is only compared by address, never read, so an unknown one ends in the error
    // below. Only a match counts as a restore.
    for (auto it = restoreHandles_.begin(); it != restoreHandles_.end(); ++it) {
        if (it->get() == handle) {
            restoreHandles_.erase(it);
            ++restores_;
            return sdk::kNoError;
        }
    }
    return sdk::kBadHandleError;
}

bool ContextState::setFlag(bool value)
{
    const bool previous = flag_;
    flag_ = value;
    return previous;
}

} // namespace host
