// The Rename Everything dialog's rebuild on large options: the one rebuild that follows a
// keystroke in the name template, and the one that follows a keystroke in the filter, each
// measured from the keystroke to the new names, beside the first (unchanged) pass as a baseline.
#include "FakeConnection.h"
#include "RenameController.h"
#include "tests/RenameReplies.h"

#include <benchkit/Table.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Paths named as a document of nested groups names them.
protocol::Bottle_Response paths(int rows)
{
    std::vector<std::string> names;
    for (int row = 0; row < rows; ++row)
        names.push_back(row % 10 == 0 ? "Group " + std::to_string(row / 10)
                                      : "Path " + std::to_string(row) + " <Rectangle>");
    return namesReply({{"All paths", names}});
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Applies `change` for each text in turn, then runs the queued rebuilds; the time of each, and
// of the change alone (the writer, before control is back in the event loop).
struct Keystrokes
{
    std::vector<double> total;
    std::vector<double> writer;
};

template<typename Change>
Keystrokes keystrokes(RenameController &controller, const QStringList &texts, Change change)
{
    Keystrokes times;
    for (const QString &text : texts) {
        const Clock::time_point start = Clock::now();
        change(controller, text);
        times.writer.push_back(millisecondsSince(start));
        QCoreApplication::processEvents();
        times.total.push_back(millisecondsSince(start));
    }
    return times;
}

void print(const std::string &measure, int rows, const Keystrokes &times)
{
    char note[64];
    std::snprintf(note, sizeof note, "worst %.2f ms; the writer alone %.2f ms",
                  *std::max_element(times.total.begin(), times.total.end()), median(times.writer));
    std::vector<double> seconds;
    for (double ms : times.total)
        seconds.push_back(ms / 1e3);
    const auto pairs = benchkit::alone(seconds);
    benchkit::printRow(measure, pairs, benchkit::Unit::Seconds,
                       benchkit::keystrokeWithin(rows, pairs), note);
}

void run(int rows)
{
    auto connection = std::make_shared<FakeConnection>();
    connection->replyWith(paths(rows));
    Clock::time_point start = Clock::now();
    RenameController controller(connection);
    const double open = millisecondsSince(start);
    controller.proxy().selectSingle(0);
    QCoreApplication::processEvents();

    std::vector<double> unchangedTimes;
    for (int pass = 0; pass < 5; ++pass) {
        start = Clock::now();
        controller.updateNames();
        unchangedTimes.push_back(millisecondsSince(start));
    }
    const double unchanged = median(unchangedTimes);

    const QStringList templates{"{",         "{n",         "{na",         "{nam",
                                "{name",     "{name}",     "{name}_",     "{name}_{",
                                "{name}_{#", "{name}_{##", "{name}_{###", "{name}_{###}"};
    const auto templateTimes =
        keystrokes(controller, templates,
                   [](RenameController &c, const QString &text) { c.setNameTemplate(text); });
    const QString last = controller.newNames().back();

    const QStringList filters{"p", "pa", "pat", "path", "path ", "path 1", "path 12", "path 1"};
    const auto filterTimes = keystrokes(
        controller, filters, [](RenameController &c, const QString &text) { c.setFilter(text); });

    const std::string size = std::to_string(rows) + " rows";
    benchkit::printRow("Rename Everything dialog open, " + size, benchkit::alone({open / 1e3}),
                       benchkit::Unit::Seconds, benchkit::noGoal());
    benchkit::printRow("Rename Everything dialog rebuild without a change, " + size,
                       benchkit::alone({unchanged / 1e3}), benchkit::Unit::Seconds,
                       benchkit::noGoal(), "median of 5");
    print("Rename Everything dialog template keystroke, " + size, rows, templateTimes);
    print("Rename Everything dialog filter keystroke, " + size, rows, filterTimes);
    std::printf("%6d rows: last new name \"%s\", %d rows shown at the end\n", rows,
                qPrintable(last), controller.proxy().rowCount());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    run(1000);
    run(10000);
    return 0;
}
