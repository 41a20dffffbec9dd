/*
 * Keeps the host's timer and notifier records in registration order and hands out raw pointers to
 * them. Each record sits in its own unique_ptr, so a pointer returned by add() stays good while
 * the vector grows. The clock tick comes from the caller. A timer's due tick is set when it is
 * added and when it is switched on; nextDue() just reads it, so moving a fired timer on is left to
 * the caller.
 */
#include "host/core/Registrations.h"

namespace host {

sdk::TimerObject *Timers::add(sdk::PluginObject *owner, std::string name, std::int32_t period,
                              std::int64_t now)
{
    auto timer = std::make_unique<sdk::TimerObject>();
    timer->owner = owner;
    timer->name = std::move(name);
    timer->period = period;
    timer->active = true;
    timer->due = now + period;
    timers_.push_back(std::move(timer));
    return timers_.back().get();
}

// Compares addresses without reading through the argument, so a pointer that names no timer simply
// gives false.
bool Timers::isTimer(const sdk::TimerObject *timer) const
{
    for (const auto &owned : timers_)
        if (owned.get() == timer)
            return true;
    return false;
}

void Timers::setActive(sdk::TimerObject &timer, bool active, std::int64_t now)
{
    // Only the change from off to on restarts the period. With period 60 at tick 100 the timer
    // becomes due at 160; an already active timer keeps its due tick.
    if (active && !timer.active)
        timer.due = now + timer.period;
    timer.active = active;
}

sdk::TimerObject *Timers::find(const std::string &name) const
{
    for (const auto &timer : timers_)
        if (timer->name == name)
            return timer.get();
    return nullptr;
}

sdk::TimerObject *Timers::nextDue(std::int64_t until) const
{
    sdk::TimerObject *first = nullptr;
    for (const auto &timer : timers_) {
        if (!timer->active || timer->due > until)
            continue;
        // The strict comparison keeps the timer registered first when two share a due tick.
        if (!first || timer->due < first->due)
            first = timer.get();
    }
    return first;
}

sdk::NotifierObject *Notifiers::add(sdk::PluginObject *owner, std::string name, std::string type)
{
    auto notifier = std::make_unique<sdk::NotifierObject>();
    notifier->owner = owner;
    notifier->name = std::move(name);
    notifier->type = std::move(type);
    notifiers_.push_back(std::move(notifier));
    return notifiers_.back().get();
}

bool Notifiers::isNotifier(const sdk::NotifierObject *notifier) const
{
    for (const auto &owned : notifiers_)
        if (owned.get() == notifier)
            return true;
    return false;
}

std::vector<sdk::NotifierObject *> Notifiers::activeFor(const std::string &type) const
{
    std::vector<sdk::NotifierObject *> found;
    for (const auto &notifier : notifiers_)
        if (notifier->active && notifier->type == type)
            found.push_back(notifier.get());
    return found;
}

} // namespace host
