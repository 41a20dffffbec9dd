// The commands of time and notifications: the clock, the timers and the notifiers.
#include "host/core/CoreCommands.h"
#include "host/core/Host.h"
#include "host/core/Printed.h"

#include <ostream>
#include <string>
#include <vector>

namespace host {

namespace {

using Arguments = std::vector<std::string>;

// Takes ticks, or seconds when the argument ends in "s": "2s" becomes 2 * 60 = 120 ticks. The
// clock is printed as the host gives it after the advance.
void advance(CommandContext &c, const Arguments &arguments)
{
    expectCount(arguments, 1, 1, "advance <ticks>|<seconds>s");
    std::string text = arguments[0];
    long long factor = 1;
    if (!text.empty() && text.back() == 's') {
        text.pop_back();
        factor = 60;
    }
    const long long amount = integerArgument(text, "the time");
    // The amount is bounded before it is multiplied, so the product cannot overflow. In seconds
    // the highest value taken is 16666, as 16667 * 60 = 1000020 is over the limit.
    if (amount < 0 || amount > 1000000LL || amount * factor > 1000000LL)
        throw CommandError("the time must be between 0 and 1000000 ticks");
    c.host.advance(amount * factor);
    c.out << "clock " << c.host.now() << "\n";
}

void timers(CommandContext &c, const Arguments &arguments)
{
    expectCount(arguments, 0, 0, "timers");
    // The due tick is printed for active timers only; an inactive one holds an old value, which
    // setActive() replaces when the timer is switched on.
    for (const auto &timer : c.host.timers().all())
        c.out << quotedValue(timer->name) << " period " << timer->period << ", "
              << (timer->active ? "active, due " + std::to_string(timer->due)
                                : std::string("inactive"))
              << "\n";
}

void fire(CommandContext &c, const Arguments &arguments)
{
    if (arguments.empty())
        throw CommandError("usage: fire <timer name>");
    // All arguments together form one name, so a name of several words needs no special form. If
    // names repeat, find() gives the timer registered first.
    const std::string name = joined(arguments);
    sdk::TimerObject *timer = c.host.timers().find(name);
    if (!timer)
        throw CommandError("no timer named \"" + name + "\"");
    // The command itself looks at neither the active flag nor the due tick before it asks the host
    // to fire.
    if (!c.host.fireTimer(*timer))
        throw CommandError("the plug-in of timer \"" + name + "\" is not running");
    c.out << "fired " << quotedValue(name) << "\n";
}

// Lists inactive notifiers too, which Notifiers::activeFor() leaves out.
void notifiers(CommandContext &c, const Arguments &arguments)
{
    expectCount(arguments, 0, 0, "notifiers");
    for (const auto &notifier : c.host.notifiers().all())
        c.out << quotedValue(notifier->name) << " for " << quotedValue(notifier->type) << ", "
              << (notifier->active ? "active" : "inactive") << "\n";
}

void notify(CommandContext &c, const Arguments &arguments)
{
    if (arguments.empty())
        throw CommandError("usage: notify <notification>");
    const std::string type = joined(arguments);
    // A count of 0 is not an error: it prints "0 notifiers", so a mistyped notification shows up
    // only there.
    const int delivered = c.host.notify(type);
    c.out << "notified " << quotedValue(type) << ": " << delivered << " notifier"
          << (delivered == 1 ? "" : "s") << "\n";
}

} // namespace

// The usage texts are given again in the handlers' own errors, so a changed syntax has to be
// changed in both places.
void addTimerCommands(Commands &commands)
{
    commands.add("advance", "advance <ticks>|<seconds>s",
                 "advance the clock (60 ticks a second), firing the timers that come due", advance);
    commands.add("timers", "timers", "list the timers", timers);
    commands.add("fire", "fire <timer name>", "send a timer's message now", fire);
    commands.add("notifiers", "notifiers", "list the notifiers", notifiers);
    commands.add("notify", "notify <notification>",
                 "send a notification to the notifiers registered for it", notify);
}

} // namespace host
