// The Select By Name dialog's list with large trees: loading the names reply into the model, the
// refilter after each keystroke of a query typed one character at a time, and collapsing and
// expanding again a layer of 10,000 rows.
#include "FakeConnection.h"
#include "SelectController.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// `rows` rows over layers of `perLayer` rows: each layer a folder of groups of nine paths.
protocol::Bottle_Response tree(int rows, int perLayer)
{
    protocol::Bottle_Response response;
    auto *names = response.mutable_selectgetnames();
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
    const Clock::time_point start = Clock::now();
    SelectController controller(connection);
    std::printf("%6d rows: model load %8.2f ms\n", controller.elements().rowCount(),
                millisecondsSince(start));
}

void typing(int rows, const QString &query)
{
    auto connection = std::make_shared<FakeConnection>();
    connection->replyWith(tree(rows, 10001));
    SelectController controller(connection);
    std::printf("%6d rows, the query \"%s\" typed:", rows, qPrintable(query));
    for (int length = 1; length <= query.size(); ++length) {
        const Clock::time_point start = Clock::now();
        controller.setQuery(query.left(length));
        QCoreApplication::processEvents(); // the queued refilter
        std::printf(" %.2f ms (%d shown)", millisecondsSince(start), controller.proxy().rowCount());
    }
    std::printf("\n");
}

void collapseLayer()
{
    auto connection = std::make_shared<FakeConnection>();
    connection->replyWith(tree(10001, 10001));
    SelectController controller(connection);
    SelectModel &model = controller.elements();
    Clock::time_point start = Clock::now();
    model.setData(model.index(0), false, SelectModel::ExpandedRole);
    const double collapse = millisecondsSince(start);
    const int collapsedRows = controller.proxy().rowCount();
    start = Clock::now();
    model.setData(model.index(0), true, SelectModel::ExpandedRole);
    const double expand = millisecondsSince(start);
    std::printf("a layer of 10,000 rows: collapse %.2f ms (%d shown), expand %.2f ms (%d shown)\n",
                collapse, collapsedRows, expand, controller.proxy().rowCount());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    load(2000);
    load(20000);
    typing(20000, QStringLiteral("path 1234"));
    collapseLayer();
    return 0;
}
