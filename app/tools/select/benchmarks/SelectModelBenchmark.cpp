// The Select By Name dialog's list with large trees: loading the names reply into the model, the
// refilter after each keystroke of a query typed one character at a time, and collapsing and
// expanding again a layer of 10,000 rows.
#include "FakeConnection.h"
#include "SelectController.h"

#include <benchkit/Table.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Goes through duration<double, std::milli>, so the fraction of a millisecond is kept instead of
// being cut to whole clock ticks.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// `rows` rows over layers of `perLayer` rows: each layer a folder of groups of nine paths.
protocol::Bottle_Response tree(int rows, int perLayer)
{
    protocol::Bottle_Response response;
    auto *names = response.mutable_selectgetnames();
    // With perLayer 10001, row 0 is the layer, row 1 a group, rows 2 to 10 its nine paths and row
    // 11 the next group. Row 10001 gives inLayer 0 again and starts the second layer.
    for (int row = 0; row < rows; ++row) {
        auto *element = names->add_elements();
        const int inLayer = row % perLayer;
        const bool layer = inLayer == 0;
        const bool group = !layer && inLayer % 10 == 1;
        element->set_level(layer ? 0 : group ? 1 : 2);
        element->set_name((layer ? "Layer " : group ? "Group " : "Path ") + std::to_string(row));
        element->set_folder(layer || group);
        element->set_selected(row % 7 == 0);
        element->set_expanded(false);
    }
    return response;
}

void load(int rows)
{
    auto connection = std::make_shared<FakeConnection>();
    connection->replyWith(tree(rows, 10001));
    // The clock starts after the reply has been built, so the figure covers the names request and
    // the model load made by the controller's constructor, not the making of the tree.
    const Clock::time_point start = Clock::now();
    SelectController controller(connection);
    const double seconds = millisecondsSince(start) / 1e3;
    benchkit::printRow("Select By Name dialog, model load of " +
                           std::to_string(controller.elements().rowCount()) + " rows",
                       benchkit::alone({seconds}), benchkit::Unit::Seconds, benchkit::noGoal());
}

void typing(int rows, const QString &query)
{
    auto connection = std::make_shared<FakeConnection>();
    connection->replyWith(tree(rows, 10001));
    SelectController controller(connection);
    std::vector<double> seconds;
    std::string shown;
    for (int length = 1; length <= query.size(); ++length) {
        const Clock::time_point start = Clock::now();
        // setQuery only queues the refilter. Without the processEvents below, the time would cover
        // the setter alone and the row count would still be that of the previous prefix.
        controller.setQuery(query.left(length));
        QCoreApplication::processEvents(); // the queued refilter
        seconds.push_back(millisecondsSince(start) / 1e3);
        if (!shown.empty())
            shown += ' ';
        shown += std::to_string(controller.proxy().rowCount());
    }
    char worst[32];
    // The query must have at least one character: max_element over an empty vector gives end(),
    // which must not be dereferenced.
    std::snprintf(worst, sizeof worst, "worst %.2f ms",
                  *std::max_element(seconds.begin(), seconds.end()) * 1e3);
    const auto figures = benchkit::alone(seconds);
    benchkit::printRow("Select By Name dialog, a keystroke of the query \"" + query.toStdString() +
                           "\" over " + std::to_string(rows) + " rows",
                       figures, benchkit::Unit::Seconds, benchkit::keystrokeWithin(rows, figures),
                       std::string(worst) + "; shown " + shown);
}

void collapseLayer()
{
    auto connection = std::make_shared<FakeConnection>();
    // One layer row with 10,000 rows beneath it, so the collapse leaves 1 row shown and the
    // expansion brings back 10,001.
    connection->replyWith(tree(10001, 10001));
    SelectController controller(connection);
    SelectModel &model = controller.elements();
    Clock::time_point start = Clock::now();
    model.setData(model.index(0), false, SelectModel::ExpandedRole);
    const double collapse = millisecondsSince(start);
    // Read before the layer is expanded again, as the proxy holds only the current count, and
    // outside both timed stretches.
    const int collapsedRows = controller.proxy().rowCount();
    start = Clock::now();
    model.setData(model.index(0), true, SelectModel::ExpandedRole);
    const double expand = millisecondsSince(start);
    benchkit::printRow("Select By Name dialog, collapse of a layer of 10,000 rows",
                       benchkit::alone({collapse / 1e3}), benchkit::Unit::Seconds,
                       benchkit::noGoal(), std::to_string(collapsedRows) + " shown");
    benchkit::printRow("Select By Name dialog, expand of a layer of 10,000 rows",
                       benchkit::alone({expand / 1e3}), benchkit::Unit::Seconds, benchkit::noGoal(),
                       std::to_string(controller.proxy().rowCount()) + " shown");
}

} // namespace

int main(int argc, char **argv)
{
    // The application object must exist before typing() runs, because the queued refilter is
    // delivered by its event loop.
    QCoreApplication application(argc, argv);
    load(2000);
    load(20000);
    typing(20000, QStringLiteral("path 1234"));
    collapseLayer();
    return 0;
}
