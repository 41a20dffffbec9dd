// The Dynamic Texts dialog's list with many frames: the information reply taken into the model
// (as the controller does at construction), and one filter keystroke over the loaded list, each
// beside a baseline of the same size. The filtered list is read as the view reads it: the proxy
// filters lazily, on its first read.
#include "DynamicTextsController.h"
#include "DynamicTextsReplies.h"
#include "FakeConnection.h"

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
constexpr int kRuns = 15;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// `count` frames with names and contents of a real page: every tenth selected, every third
// dynamic with a format of a few variables.
std::vector<Frame> frames(int count)
{
    std::vector<Frame> result;
    result.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        const bool dynamic = i % 3 == 0;
        result.push_back({"Text frame " + number,
                          "Line " + number +
                              " of the catalogue, Helvetica Neue, PANTONE 186 C\n"
                              "printed 17 December 2026 at 14:05",
                          i % 10 == 0, dynamic,
                          dynamic ? "Line " + number +
                                        " {fonts-comma}, {colors-comma}\n"
                                        "printed {date} at {time}"
                                  : std::string()});
    }
    return result;
}

void informationReply(int count)
{
    const protocol::Bottle_Response reply = ::informationReply(frames(count));
    const std::string bytes = responseText(reply);
    std::vector<benchkit::Pair> pairs; // the model's load beside parsing alone
    for (int run = 0; run < kRuns; ++run) {
        auto connection = std::make_shared<FakeConnection>();
        connection->reply(bytes);
        Clock::time_point start = Clock::now();
        DynamicTextsController controller(connection);
        const int shown = controller.proxy().rowCount(); // as the list reads it
        const double load = millisecondsSince(start);
        if (shown != count / 10)
            std::printf("unexpected number of selected frames shown: %d\n", shown);

        // Baseline: only parsing the same bytes.
        start = Clock::now();
        protocol::Bottle parsed;
        parsed.ParseFromString(bytes);
        pairs.push_back({load / 1e3, millisecondsSince(start) / 1e3});
    }
    benchkit::printRow("Dynamic Texts dialog, information reply of " + std::to_string(count) +
                           " frames into the model (parsing alone)",
                       pairs, benchkit::Unit::Seconds, benchkit::noGoal(),
                       std::to_string(bytes.size() / 1024) + " KiB reply");
}

void filterKeystroke(int count)
{
    auto connection = std::make_shared<FakeConnection>();
    connection->replyWith(::informationReply(frames(count)));
    DynamicTextsController controller(connection);
    controller.setElementsToShow(0);
    QCoreApplication::processEvents();
    std::vector<benchkit::Pair> pairs; // a filtering keystroke beside one that changes nothing
    int shown = 0;
    for (int run = 0; run < kRuns; ++run) {
        // One more character of a query that still matches every tenth frame ("frame 1"
        // after "frame "), then back, so each run filters the whole list once.
        controller.setQuery(QStringLiteral("FRAME "));
        QCoreApplication::processEvents();
        (void)controller.proxy().rowCount();
        Clock::time_point start = Clock::now();
        controller.setQuery(QStringLiteral("FRAME 1"));
        QCoreApplication::processEvents();     // the queued filter
        shown = controller.proxy().rowCount(); // as the list reads it
        const double keystroke = millisecondsSince(start);

        // Baseline: a keystroke that leaves the query as it was (nothing filtered again).
        start = Clock::now();
        controller.setQuery(QStringLiteral("FRAME 1"));
        QCoreApplication::processEvents();
        (void)controller.proxy().rowCount();
        pairs.push_back({keystroke / 1e3, millisecondsSince(start) / 1e3});
    }
    benchkit::printRow("Dynamic Texts dialog, one filter keystroke over " + std::to_string(count) +
                           " frames (unchanged query)",
                       pairs, benchkit::Unit::Seconds, benchkit::keystrokeWithin(count, pairs),
                       std::to_string(shown) + " shown");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    for (int count : {500, 5000}) {
        informationReply(count);
        filterKeystroke(count);
    }
    return 0;
}
