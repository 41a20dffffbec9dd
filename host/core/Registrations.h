// The timers and notifiers that plug-ins register.
#pragma once

#include "host/core/Records.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

class Timers
{
public:
    // New timers are active and first due one period after now.
    sdk::TimerObject *add(sdk::PluginObject *owner, std::string name, std::int32_t period,
                          std::int64_t now);
    bool isTimer(const sdk::TimerObject *timer) const;
    // Switching a timer on makes it due one period after now.
    void setActive(sdk::TimerObject &timer, bool active, std::int64_t now);
    sdk::TimerObject *find(const std::string &name) const;
    // The active timer due first at or before tick `until` (registration order breaks ties).
    sdk::TimerObject *nextDue(std::int64_t until) const;
    const std::vector<std::unique_ptr<sdk::TimerObject>> &all() const { return timers_; }

private:
    std::vector<std::unique_ptr<sdk::TimerObject>> timers_;
};

class Notifiers
{
public:
    sdk::NotifierObject *add(sdk::PluginObject *owner, std::string name, std::string type);
    bool isNotifier(const sdk::NotifierObject *notifier) const;
    // The active notifiers of a notification, in registration order.
    std::vector<sdk::NotifierObject *> activeFor(const std::string &type) const;
    const std::vector<std::unique_ptr<sdk::NotifierObject>> &all() const { return notifiers_; }

private:
    std::vector<std::unique_ptr<sdk::NotifierObject>> notifiers_;
};

} // namespace host
