// The suites the host offers, by name and version, and the guard in front of every function.
//
// The registry offers every suite of sdk/SuiteList.h at the version of the emulated host major,
// and, as a host keeps serving the suites of earlier SDKs, at the versions the list gives for
// the earlier majors (one table serves every version of a suite here). A request for a later
// version, or for a suite that major does not have, fails with kSuiteNotFoundError. Host modules
// hand in their tables with offer(); the table the plug-in receives is the registry's own, whose
// every function first
//   - refuses calls from any thread but the main thread (kCantHappenError),
//   - answers an injected failure (FailureInjector, by suite name and function name),
//   - answers kNotImplementedError when no module serves the function,
//   - then calls the module's function, turning an escaping exception into a code
//     (ai::Error: its code; model::ModelError: the code of its fault; std::bad_alloc: !MEM;
//     anything else: CANT, reported).
// So a module's function fails by throwing: ai::Error with the host code, or whatever the
// document model throws, left to the guard. It returns kNoError when it gets to its end.
// Text-engine suites that no module offers are handed out as tables without functions: they
// can be acquired, not called.
#pragma once

#include "host/core/FailureInjector.h"
#include "host/model/ModelError.h"
#include "sdk/SuiteList.h"

#include "ai/Error.h"
#include "platform/MainThread.h"

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace host {

class SuiteRegistry;

namespace detail {

template<class Table>
struct SuiteSlot
{
    static inline const Table *served = nullptr; // the module's table
    static inline const char *name = nullptr;
};

sdk::ErrorCode guardFailure(const char *suite, const char *function);
void reportMissing(const char *suite, const char *function);
void reportException(const char *suite, const char *function, const std::string &what);
sdk::ErrorCode codeOf(model::Fault fault);

template<auto Member, class Pointer = decltype(Member)>
struct Guard;

template<auto Member, class Table, class... Args>
struct Guard<Member, sdk::ErrorCode (*Table::*)(Args...)>
{
    static inline const char *function = nullptr;

    static sdk::ErrorCode call(Args... args)
    {
        const char *suite = SuiteSlot<Table>::name;
        if (sdk::ErrorCode failure = guardFailure(suite, function))
            return failure;
        const Table *served = SuiteSlot<Table>::served;
        if (!served || !(served->*Member)) {
            reportMissing(suite, function);
            return sdk::kNotImplementedError;
        }
        try {
            return (served->*Member)(std::forward<Args>(args)...);
        } catch (const ai::Error &error) {
            return error.code();
        } catch (const model::ModelError &error) {
            return codeOf(error.fault());
        } catch (const std::bad_alloc &) {
            return sdk::kOutOfMemoryError;
        } catch (const std::exception &error) {
            reportException(suite, function, model::errorText(error));
        } catch (...) {
            reportException(suite, function, "unknown exception");
        }
        return sdk::kCantHappenError;
    }
};

template<class Table>
struct GuardBuilder
{
    Table *table;
    template<auto Member>
    void function(const char *name)
    {
        Guard<Member>::function = name;
        table->*Member = &Guard<Member>::call;
    }
};

// The table handed to plug-ins: one guard per function.
template<class Table>
const Table &guardedTable()
{
    static const Table table = [] {
        Table guarded;
        GuardBuilder<Table> builder{&guarded};
        Table::visitFunctions(builder);
        return guarded;
    }();
    return table;
}

// The name of the list's row whose table type is Table.
template<class Table>
struct RowFinder
{
    const char *found = nullptr;
    template<class Row>
    void suite(const sdk::SuiteInfo &info, const Row *sdk::SuitePointers::*)
    {
        if constexpr (std::is_same_v<Row, Table>)
            found = info.name;
    }
};

} // namespace detail

// A module function's out-parameter: refuses a null pointer (kBadParameterError).
template<class T>
T &out(T *pointer)
{
    if (!pointer)
        throw ai::Error(sdk::kBadParameterError);
    return *pointer;
}

class SuiteRegistry
{
public:
    SuiteRegistry(int major, FailureInjector &failures);
    ~SuiteRegistry();
    SuiteRegistry(const SuiteRegistry &) = delete;
    SuiteRegistry &operator=(const SuiteRegistry &) = delete;

    // The registry whose guards are live (the one made last; one host per process).
    static SuiteRegistry *active();
    // The table a plug-in receives for a suite: every function behind its guard.
    template<class Table>
    static const Table &guarded()
    {
        return detail::guardedTable<Table>();
    }

    int major() const { return major_; }
    FailureInjector &failures() { return failures_; }

    // Serves a suite of the list with a module's table (copied). A later offer of the same suite
    // replaces the earlier one.
    template<class Table>
    void offer(const Table &table);

    sdk::ErrorCode acquire(const char *name, std::int32_t version, const void **table);
    sdk::ErrorCode release(const char *name, std::int32_t version);

    // The version of this host major for a suite (0: not offered by this host).
    std::int32_t offeredVersion(const std::string &name) const;
    // Whether acquire() takes that version of the suite: this major's or an earlier one's.
    bool offers(const std::string &name, std::int32_t version) const;
    bool isServed(const std::string &name) const;
    int acquiredCount(const std::string &name) const;
    int totalAcquired() const;

    // How often a suite's function was called from the main thread since the registry was made,
    // injected failures included ("AI Rasterize Suite", "rasterize"): what tests and benchmarks
    // read to see how much a tool asks of the host.
    int calls(const std::string &suite, const std::string &function) const;
    void countCall(const char *suite, const char *function);

    // Where the guards report a function no module serves and an escaping exception.
    void setReporter(std::function<void(const std::string &)> reporter);
    void report(const std::string &message);
    void reportOnce(const std::string &message);

private:
    friend struct RegistryRows;
    struct Entry
    {
        std::int32_t version = 0;
        std::vector<std::int32_t> earlierVersions; // served too, for plug-ins of older SDKs
        const void *table = nullptr;               // what acquire hands out
        std::shared_ptr<const void> served;
        std::function<void()> unserve;
        int acquired = 0;
    };

    template<class Table>
    const char *nameOf() const;
    void serve(const char *name, const void *table, std::shared_ptr<const void> served,
               std::function<void()> unserve);

    int major_;
    FailureInjector &failures_;
    std::map<std::string, Entry> entries_;
    // By the guards' own name pointers (one pair per function): no string is made per call.
    std::map<std::pair<const char *, const char *>, int> calls_;
    std::function<void(const std::string &)> reporter_;
    std::set<std::string> reported_;
    SuiteRegistry *previous_;
};

template<class Table>
const char *SuiteRegistry::nameOf() const
{
    detail::RowFinder<Table> finder;
    sdk::visitAllSuites(finder);
    return finder.found;
}

template<class Table>
void SuiteRegistry::offer(const Table &table)
{
    const char *name = nameOf<Table>();
    if (!name) {
        report("offer of a table that is not in the suite list");
        return;
    }
    auto copy = std::make_shared<const Table>(table);
    detail::SuiteSlot<Table>::served = copy.get();
    detail::SuiteSlot<Table>::name = name;
    serve(name, &detail::guardedTable<Table>(), copy,
          [] { detail::SuiteSlot<Table>::served = nullptr; });
}

} // namespace host
