// Failure injection for tests: a named host operation answers a chosen code instead of running.
//
// An operation is named by its suite and function ("AI Art Suite", "newArt"); the function name
// "acquire" stands for acquiring the suite itself.
#pragma once

#include "sdk/Errors.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

class FailureInjector
{
public:
    static constexpr int kAlways = -1;
    inline static const std::string kAcquire = "acquire";

    // The next `times` calls (kAlways: every call) fail with code, once `after` calls have
    // gone through (the k-th call fails with after = k - 1).
    void inject(const std::string &suite, const std::string &function, sdk::ErrorCode code,
                int times = 1, int after = 0);
    void clear();
    // The code to answer instead of running the operation, counting one use.
    std::optional<sdk::ErrorCode> take(const std::string &suite, const std::string &function);

    struct Entry
    {
        std::string suite;
        std::string function;
        sdk::ErrorCode code;
        int remaining; // kAlways for every call
        int after = 0; // calls still let through before the first failure
    };
    std::vector<Entry> entries() const;

private:
    std::map<std::pair<std::string, std::string>, Entry> entries_;
};

} // namespace host
