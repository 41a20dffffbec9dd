// The commands of failure injection: make a host operation fail, list and clear the failures.
#include "host/core/CoreCommands.h"
#include "host/core/ErrorText.h"
#include "host/core/Host.h"

#include <ostream>
#include <string>
#include <vector>

namespace host {

namespace {

using Arguments = std::vector<std::string>;

const char *const kFailUsage = "fail <suite> <function>|acquire <code> [<times>|always]";

// Turns the repeat count into what inject() takes: "always" becomes kAlways, a number passes
// through, and 0 later makes inject() remove the entry.
int timesArgument(const std::string &text)
{
    if (text == "always")
        return FailureInjector::kAlways;
    const long long count = integerArgument(text, "times");
    // Negative numbers are refused because inject() would read them as kAlways; the upper bound
    // keeps the cast to int lossless.
    if (count < 0 || count > 1000000)
        throw CommandError("times must be between 0 and 1000000");
    return static_cast<int>(count);
}

// Checks the suite name, the code and the count before anything is stored, so a command refused
// here leaves the existing failures as they were. Without a fourth argument the failure strikes
// once.
void fail(CommandContext &c, const Arguments &arguments)
{
    expectCount(arguments, 3, 4, kFailUsage);
    if (!sdk::findSuite(arguments[0].c_str()))
        throw CommandError("no suite named \"" + arguments[0] + "\"");
    const auto code = parseCode(arguments[2]);
    if (!code)
        throw CommandError("\"" + arguments[2] + "\" is not a host code");
    const int times = arguments.size() == 4 ? timesArgument(arguments[3]) : 1;
    c.host.failures().inject(arguments[0], arguments[1], *code, times);
}

void failures(CommandContext &c, const Arguments &arguments)
{
    expectCount(arguments, 0, 1, "failures [clear]");
    if (arguments.size() == 1) {
        if (arguments[0] != "clear")
            throw CommandError("usage: failures [clear]");
        c.host.failures().clear();
        return;
    }
    for (const auto &entry : c.host.failures().entries())
        c.out << entry.suite << " " << entry.function << " -> " << codeText(entry.code) << "\n";
    // Without c.person an empty list gives no output at all, not even this word.
    if (c.person && c.host.failures().entries().empty())
        c.out << "none\n";
}

} // namespace

void addFailureCommands(Commands &commands)
{
    commands.add("fail", kFailUsage,
                 "make a host operation fail with a code (times 0 takes the failure back)", fail);
    commands.add("failures", "failures [clear]", "list (or clear) the injected failures", failures);
}

} // namespace host
