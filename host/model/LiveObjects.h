#pragma once

// Addresses of the model objects that exist, so handles from outside can be checked before use.
// Internal to the model.

#include <mutex>
#include <unordered_set>

namespace host::model::detail {

class LiveObjects
{
public:
    void add(const void *p)
    {
        std::lock_guard lock(mutex_);
        set_.insert(p);
    }
    void remove(const void *p)
    {
        std::lock_guard lock(mutex_);
        set_.erase(p);
    }
    bool contains(const void *p) const
    {
        std::lock_guard lock(mutex_);
        return p && set_.count(p) != 0;
    }

private:
    mutable std::mutex mutex_;
    std::unordered_set<const void *> set_;
};

} // namespace host::model::detail
