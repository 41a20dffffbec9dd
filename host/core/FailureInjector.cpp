/*
 * Keeps at most one planned failure for each pair of suite and function. inject() stores or
 * removes the plan, and take() uses it up one call at a time.
 */
#include "host/core/FailureInjector.h"

namespace host {

void FailureInjector::inject(const std::string &suite, const std::string &function,
                             sdk::ErrorCode code, int times, int after)
{
    if (times == 0) {
        entries_.erase({suite, function});
        return;
    }
    // Assignment replaces an earlier plan for the same pair, counters included.
    entries_[{suite, function}] =
        Entry{suite, function, code, times < 0 ? kAlways : times, after < 0 ? 0 : after};
}

void FailureInjector::clear()
{
    entries_.clear();
}

std::optional<sdk::ErrorCode> FailureInjector::take(const std::string &suite,
                                                    const std::string &function)
{
    if (entries_.empty())
        return std::nullopt;
    const auto it = entries_.find({suite, function});
    if (it == entries_.end())
        return std::nullopt;
    // With after = 2 and times = 1, two calls pass, the third gets the code and the entry is
    // erased.
    if (it->second.after > 0) {
        --it->second.after;
        return std::nullopt;
    }
    // Copied first, since erasing destroys the entry.
    const sdk::ErrorCode code = it->second.code;
    if (it->second.remaining != kAlways && --it->second.remaining == 0)
        entries_.erase(it);
    return code;
}

std::vector<FailureInjector::Entry> FailureInjector::entries() const
{
    std::vector<Entry> list;
    for (const auto &[key, entry] : entries_)
        list.push_back(entry);
    return list;
}

} // namespace host
