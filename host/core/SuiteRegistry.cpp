/*
 * Decides which suites and versions a plug-in can acquire, and counts what it holds and calls. The
 * constructor fills entries_ from the suite list and makes the registry the active one; serve()
 * later attaches a module's table to an entry. The guards have no registry of their own and reach
 * this one through gActive, for the thread check, the call count and injected failures. As gActive
 * and the suite slots are shared by the whole process, registries have to be destroyed in the
 * reverse order of their making.
 */
#include "host/core/SuiteRegistry.h"

#include <algorithm>
#include <array>

namespace host {
namespace {

// Null while no registry is alive; guardFailure() then answers kCantHappenError.
SuiteRegistry *gActive = nullptr;

// Handed out for text-engine suites that no module serves: acquirable, without functions.
const std::array<void *, 512> kNoFunctions{};

} // namespace

// Fills the registry with every row of the list, at the emulated major's versions and, for the
// suites that major has, the versions of the earlier majors.
struct RegistryRows
{
    SuiteRegistry &registry;

    template<class Table>
    void suite(const sdk::SuiteInfo &info, const Table *sdk::SuitePointers::*)
    {
        // The guards read these statics. The name is needed even for a suite that no module
        // serves, for counts and messages; served is cleared so that a new registry does not start
        // with a table offered to an earlier one.
        detail::SuiteSlot<Table>::name = info.name;
        detail::SuiteSlot<Table>::served = nullptr;
        add(info, &detail::guardedTable<Table>());
    }

    void add(const sdk::SuiteInfo &info, const void *table)
    {
        SuiteRegistry::Entry &entry = registry.entries_[info.name];
        entry.version = info.version(registry.major_);
        entry.table = table;
        entry.earlierVersions.clear();
        // Version 0 means that this major lacks the suite, so the versions of earlier majors are
        // not collected either.
        if (entry.version == 0)
            return;
        // Collects each different non-zero version once. If majors 22, 23 and 24 had 1016, 1016
        // and 1019, host 24 would keep 1016 beside its own 1019.
        for (int major = sdk::kFirstHostMajor; major < registry.major_; ++major) {
            const std::int32_t earlier = info.version(major);
            if (earlier != 0 && earlier != entry.version &&
                std::find(entry.earlierVersions.begin(), entry.earlierVersions.end(), earlier) ==
                    entry.earlierVersions.end())
                entry.earlierVersions.push_back(earlier);
        }
    }
};

// The text-engine rows: their table types are declared by sdk/ate, served by a module.
struct TextEngineRows
{
    RegistryRows &rows;

    template<class Table>
    void suite(const sdk::SuiteInfo &info, const Table *sdk::SuitePointers::*)
    {
        rows.add(info, kNoFunctions.data());
    }
};

namespace detail {

sdk::ErrorCode guardFailure(const char *suite, const char *function)
{
    SuiteRegistry *registry = gActive;
    if (!registry)
        return sdk::kCantHappenError;
    // Comes before the count and the injection, so a refused call from another thread neither
    // changes calls_ nor uses up an injected failure.
    if (!qplatform::isMainThread()) {
        registry->report(std::string("call of ") + suite + " " + function +
                         " from a thread other than the main thread refused");
        return sdk::kCantHappenError;
    }
    registry->countCall(suite, function);
    if (auto code = registry->failures().take(suite, function))
        return *code;
    return sdk::kNoError;
}

// Uses reportOnce(), so a function called in a loop gives one message per registry, while each
// escaping exception is reported.
void reportMissing(const char *suite, const char *function)
{
    if (gActive)
        gActive->reportOnce(std::string(suite) + " " + function + " is not served by this host");
}

void reportException(const char *suite, const char *function, const std::string &what)
{
    if (gActive)
        gActive->report(std::string(suite) + " " + function + " failed: " + what);
}

sdk::ErrorCode codeOf(model::Fault fault)
{
    switch (fault) {
    case model::Fault::BadParameter:
        return sdk::kBadParameterError;
    case model::Fault::NoEditableLayer:
        return sdk::kNoEditableLayerError;
    case model::Fault::BadFile:
        return sdk::kFileError;
    // Leaves the switch for the final return, which also covers a value outside the enumerators.
    case model::Fault::NotAllowed:
        break;
    }
    return sdk::kCantHappenError;
}

} // namespace detail

SuiteRegistry::SuiteRegistry(int major, FailureInjector &failures)
    : major_(major)
    , failures_(failures)
    , previous_(gActive)
{
    RegistryRows rows{*this};
    sdk::visitBasicSuites(rows);
    sdk::visitGeneralSuites(rows);
    TextEngineRows textRows{rows};
    sdk::visitTextEngineSuites(textRows);
    // The initialiser list has already saved the old value in previous_, which the destructor puts
    // back.
    gActive = this;
}

SuiteRegistry::~SuiteRegistry()
{
    // Each slot holds a raw pointer to a table that entry.served owns, so the slots are cleared
    // here, before entries_ is destroyed.
    for (auto &[name, entry] : entries_)
        if (entry.unserve)
            entry.unserve();
    if (gActive == this)
        gActive = previous_;
}

SuiteRegistry *SuiteRegistry::active()
{
    return gActive;
}

void SuiteRegistry::serve(const char *name, const void *table, std::shared_ptr<const void> served,
                          std::function<void()> unserve)
{
    // By now offer() has pointed the slot at the new copy, so letting go of the earlier one here
    // leaves no guard with a freed table. The version and the acquired count stay as they are.
    Entry &entry = entries_[name];
    entry.table = table;
    entry.served = std::move(served);
    entry.unserve = std::move(unserve);
}

// Sets *table to null before the lookup, so a refused request does not leave the caller with a
// table from an earlier call.
sdk::ErrorCode SuiteRegistry::acquire(const char *name, std::int32_t version, const void **table)
{
    if (!name || !table)
        return sdk::kBadParameterError;
    *table = nullptr;
    const auto it = entries_.find(name);
    if (it == entries_.end() || !offers(name, version))
        return sdk::kSuiteNotFoundError;
    // Looked up only after the version check, so a request refused for its version does not use up
    // the injection.
    if (auto code = failures_.take(name, FailureInjector::kAcquire))
        return *code;
    *table = it->second.table;
    ++it->second.acquired;
    return sdk::kNoError;
}

sdk::ErrorCode SuiteRegistry::release(const char *name, std::int32_t version)
{
    if (!name)
        return sdk::kBadParameterError;
    const auto it = entries_.find(name);
    // The count belongs to the suite, not to a version: what was acquired as 1016 may be released
    // as 1019 if both are offered. A count of 0 is refused, so it cannot go negative.
    if (it == entries_.end() || !offers(name, version) || it->second.acquired == 0)
        return sdk::kSuiteNotFoundError;
    --it->second.acquired;
    return sdk::kNoError;
}

std::int32_t SuiteRegistry::offeredVersion(const std::string &name) const
{
    const auto it = entries_.find(name);
    return it == entries_.end() ? 0 : it->second.version;
}

bool SuiteRegistry::offers(const std::string &name, std::int32_t version) const
{
    const auto it = entries_.find(name);
    if (it == entries_.end() || it->second.version == 0 || version == 0)
        return false;
    const Entry &entry = it->second;
    return version == entry.version ||
           std::find(entry.earlierVersions.begin(), entry.earlierVersions.end(), version) !=
               entry.earlierVersions.end();
}

bool SuiteRegistry::isServed(const std::string &name) const
{
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.served != nullptr;
}

int SuiteRegistry::acquiredCount(const std::string &name) const
{
    const auto it = entries_.find(name);
    return it == entries_.end() ? 0 : it->second.acquired;
}

int SuiteRegistry::totalAcquired() const
{
    int total = 0;
    for (const auto &[name, entry] : entries_)
        total += entry.acquired;
    return total;
}

void SuiteRegistry::countCall(const char *suite, const char *function)
{
    ++calls_[{suite, function}];
}

int SuiteRegistry::calls(const std::string &suite, const std::string &function) const
{
    int total = 0;
    // The map is keyed by pointers, so names are compared as text here, and counts under different
    // pointers with equal text are added up.
    for (const auto &[names, count] : calls_)
        if (names.first && names.second && suite == names.first && function == names.second)
            total += count;
    return total;
}

void SuiteRegistry::setReporter(std::function<void(const std::string &)> reporter)
{
    reporter_ = std::move(reporter);
}

void SuiteRegistry::reportOnce(const std::string &message)
{
    if (reported_.insert(message).second)
        report(message);
}

void SuiteRegistry::report(const std::string &message)
{
    if (reporter_)
        reporter_(message);
}

} // namespace host
