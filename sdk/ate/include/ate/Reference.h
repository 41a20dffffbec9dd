// The counted reference that every ATE:: wrapper class holds.
#pragma once

#include "ai/Error.h"
#include "ate/Suites.h"
#include "sdk/SuiteList.h"

#include <utility>

namespace ATE {

namespace detail {

// Throws the failure of a text-engine call as ai::Error, a std::exception with the host's code.
[[noreturn]] void fail(sdk::ErrorCode code);

inline void check(sdk::ErrorCode code)
{
    if (code != sdk::kNoError) {
        fail(code);
    }
}

// The acquired table, or a failure when the plug-in holds none.
template<class Suite>
const Suite &suite(const Suite *sdk::SuitePointers::*field)
{
    const Suite *table = sdk::suites().*field;
    if (!table) {
        fail(sdk::kSuiteNotFoundError);
    }
    return *table;
}

// Calls one function of a table and throws its failure.
template<class Suite, class Function, class... Args>
void call(const Suite *sdk::SuitePointers::*field, Function Suite::*function, Args &&...args)
{
    const Function &f = suite(field).*function;
    if (!f) {
        fail(sdk::kNotImplementedError);
    }
    check(f(std::forward<Args>(args)...));
}

// Owns one counted reference of a suite's kind: copies add an owner, destruction gives it back.
// Made from a raw reference it takes that reference over (the suites hand out references that
// belong to the caller).
template<class Ref, class Suite, const Suite *sdk::SuitePointers::*Field>
class Reference
{
public:
    Reference() = default;
    explicit Reference(Ref adopted) noexcept
        : ref_(adopted)
    {}
    Reference(const Reference &other)
        : ref_(other.ref_)
    {
        if (ref_) {
            call(Field, &Suite::addRef, ref_);
        }
    }
    Reference(Reference &&other) noexcept
        : ref_(std::exchange(other.ref_, nullptr))
    {}
    Reference &operator=(Reference other) noexcept
    {
        std::swap(ref_, other.ref_);
        return *this;
    }
    ~Reference()
    {
        // Never throws: a missing suite or a failing release leaves the reference to the host.
        const Suite *table = sdk::suites().*Field;
        if (ref_ && table && table->release) {
            table->release(ref_);
        }
    }

    Ref GetRef() const noexcept { return ref_; }
    bool IsNull() const noexcept { return ref_ == nullptr; }

protected:
    // The reference for a call; a null one fails as a bad handle.
    Ref ref() const
    {
        if (!ref_) {
            fail(sdk::kBadHandleError);
        }
        return ref_;
    }

    template<class Function, class... Args>
    void invoke(Function Suite::*function, Args &&...args) const
    {
        call(Field, function, ref(), std::forward<Args>(args)...);
    }

private:
    Ref ref_ = nullptr;
};

} // namespace detail

} // namespace ATE
