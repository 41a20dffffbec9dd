// The AI Context Suite's state: the stack of pushed application contexts, the restore handles
// handed out, and the context flag.
#pragma once

#include "host/core/Records.h"
#include "sdk/Errors.h"

#include <memory>
#include <vector>

namespace host {

class ContextState
{
public:
    sdk::AppContextObject *push(sdk::PluginObject *plugin);
    // Only the innermost context can be popped: kBadParameterError otherwise.
    sdk::ErrorCode pop(sdk::AppContextObject *context);
    int depth() const { return static_cast<int>(stack_.size()); }

    sdk::RestoreContextObject *newRestoreHandle();
    // Consumes the handle: kBadHandleError for an unknown or used handle.
    sdk::ErrorCode restore(sdk::RestoreContextObject *handle);
    int restores() const { return restores_; }

    // Sets the flag and gives its previous value.
    bool setFlag(bool value);
    bool flag() const { return flag_; }

private:
    std::vector<std::unique_ptr<sdk::AppContextObject>> stack_;
    std::vector<std::unique_ptr<sdk::RestoreContextObject>> restoreHandles_;
    int serial_ = 0;
    int restores_ = 0;
    bool flag_ = false;
};

} // namespace host
