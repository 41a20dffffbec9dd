#pragma once

// Scopes that restore a host state at their end. Main thread only.

#include "plugin/core/SdkIncludes.h"

namespace utils {

// Sets the host's context flag for its lifetime and restores the previous value.
class ContextFlagScope
{
public:
    ContextFlagScope();
    ~ContextFlagScope();
    ContextFlagScope(const ContextFlagScope &) = delete;
    ContextFlagScope &operator=(const ContextFlagScope &) = delete;

private:
    bool previous = false;
};

// Restores the current document's modified flag as it was at construction.
class ModifiedFlagKeeper
{
public:
    ModifiedFlagKeeper();
    ~ModifiedFlagKeeper();
    ModifiedFlagKeeper(const ModifiedFlagKeeper &) = delete;
    ModifiedFlagKeeper &operator=(const ModifiedFlagKeeper &) = delete;

private:
    bool modified = false;
};

} // namespace utils
