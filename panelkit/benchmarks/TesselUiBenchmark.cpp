// Prints what TesselUI pages cost to build: the creation time and the item count of a page of 200
// labelled fields and colour wells of generation 1.0 beside 200 labelled fields of 2.1, and the
// time to open a combo box's popup over 10,000 rows in 1.0 and in 2.1. Each figure is the median
// of a few runs in one process, with the engine warmed up by a first run.

#include <benchkit/Table.h>
#include <panelkit/qmlwidget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Counts the item itself and everything below it in the visual tree. It follows childItems(), so
// plain QObject children that are no items are left out.
int countItems(QQuickItem *item)
{
    int count = 1;
    for (QQuickItem *child : item->childItems())
        count += countItems(child);
    return count;
}

// Takes its own copy because it sorts. The list must not be empty; with five values it returns the
// one at index 2, and with an even number the upper of the two middle ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The repeater makes 100 delegates, so `rows` has to hold two controls for a page of 200.
QByteArray rowsPage(const char *imports, const char *rows)
{
    return QByteArray("import QtQuick 2.9\n") + imports +
           "\nColumn { width: 600\n Repeater { model: 100\n delegate: Column { width: 600\n" +
           rows + " } } }\n";
}

// The alias makes the combo box readable as property "box" of the root object, which is how
// openPopup reaches it.
QByteArray comboPage(const char *imports)
{
    return QByteArray("import QtQuick 2.9\n") + imports +
           "\nItem { width: 600; height: 600\n property alias box: box\n"
           " ComboBox { id: box; width: 200; model: 10000 } }\n";
}

struct Figure
{
    double milliseconds;
    int items;
};

// Builds the page runs + 1 times and drops the first time. The root of `source` must be an Item,
// since it is placed in the window. A page that cannot be created ends the program with its error
// text, so no figure is printed for it.
Figure createPage(QQmlEngine &engine, QQuickWindow &window, const QByteArray &source, int runs)
{
    std::vector<double> times;
    int items = 0;
    for (int run = 0; run < runs + 1; ++run) {
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/benchmark/Page.qml")));
        // Started after setData, so handing over the source is not part of the time.
        QElapsedTimer timer;
        timer.start();
        QObject *object = component.create();
        if (!object) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        auto *item = qobject_cast<QQuickItem *>(object);
        item->setParentItem(window.contentItem());
        // Inside the timed stretch, so that work the new page leaves to the event loop counts as
        // part of its cost.
        QCoreApplication::processEvents();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        if (run > 0)
            times.push_back(elapsed);
        // Counted after the time is taken, so walking the tree does not add to it. The count of
        // the last run is the one returned.
        items = countItems(item);
        // Takes the page out of the window again, so that each run starts without the pages of
        // earlier ones.
        delete object;
    }
    return {median(times), items};
}

// Times only the opening: each run builds a fresh page before the timer starts, so a popup is
// always opened for the first time. The page's root needs a "box" property whose object has a
// "popup", as in comboPage. The first run is dropped here too.
double openPopup(QQmlEngine &engine, QQuickWindow &window, const QByteArray &source, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs + 1; ++run) {
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/benchmark/Combo.qml")));
        QObject *object = component.create();
        if (!object) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        qobject_cast<QQuickItem *>(object)->setParentItem(window.contentItem());
        QObject *box = object->property("box").value<QObject *>();
        QObject *popup = box->property("popup").value<QObject *>();
        QElapsedTimer timer;
        timer.start();
        // Called by name through the meta-object, so the same code serves the popups of both
        // generations without their C++ types.
        QMetaObject::invokeMethod(popup, "open");
        QCoreApplication::processEvents();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        if (run > 0)
            times.push_back(elapsed);
        QMetaObject::invokeMethod(popup, "close");
        delete object;
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(":/qml-shared"));
    QmlWidget uiHost(nullptr); // serves the Ui singleton, as in the application
    QQuickWindow window;
    window.resize(640, 640);
    // Shown before the first measurement, so the cost of bringing up the window falls into none of
    // the figures.
    window.show();
    const int runs = 5;

    // The pages have equally many controls but not the same ones: 1.0 pairs a numeric field with a
    // colour well, 2.1 has two numeric fields. The item counts printed as notes help to read the
    // times.
    const Figure one =
        createPage(engine, window,
                   rowsPage("import TesselUI.Composite 1.0",
                            "LabelNumericField { width: 600; title: \"Width\"; text: \"12.00\" }\n"
                            "LabelColorWell { width: 600; title: \"Colour\"; color: \"red\" }"),
                   runs);
    const Figure two =
        createPage(engine, window,
                   rowsPage("import TesselUI.Composite 2.1",
                            "LabelNumericField { width: 600; title: \"Width\"; text: \"12.00\" }\n"
                            "LabelNumericField { width: 600; title: \"Height\"; text: \"12.00\" }"),
                   runs);
    // The measurements are in milliseconds and the table takes seconds, so 12 ms is passed on as
    // 0.012.
    const auto row = [](const std::string &measure, double milliseconds,
                        const std::string &note = {}) {
        benchkit::printRow("TesselUI " + measure, benchkit::alone({milliseconds / 1e3}),
                           benchkit::Unit::Seconds, benchkit::noGoal(), note);
    };
    row("page of 200 rows, 1.0 LabelNumericField+LabelColorWell", one.milliseconds,
        std::to_string(one.items) + " items");
    row("page of 200 rows, 2.1 LabelNumericField", two.milliseconds,
        std::to_string(two.items) + " items");
    row("popup of 10,000 rows, 1.0 ComboBox",
        openPopup(engine, window, comboPage("import TesselUI 1.0"), runs));
    row("popup of 10,000 rows, 2.1 ComboBox",
        openPopup(engine, window, comboPage("import TesselUI 2.1"), runs));
    return 0;
}
