// The labelled numeric rows as they are drawn: the number and the units stand on the title's
// baseline, in the application's face too, whose lines are taller than the field leaves room for.
#include <panelkit/defaultfont.h>
#include <panelkit/qmlwidget.h>

#include <QApplication>
#include <QImage>
#include <QQuickItem>
#include <QtTest>

namespace {

// The lowest line of `area` in `image` with a pixel brighter than the dark ground: the baseline of
// a text without descenders.
int inkBottom(const QImage &image, const QRect &area)
{
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.bottom(); y >= inside.top(); --y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qRed(image.pixel(x, y)) > 0x70)
                return y;
        }
    }
    return -1;
}

QRect sceneRect(const QQuickItem *item, const QRectF &local)
{
    return item->mapRectToScene(local).toAlignedRect();
}

} // namespace

class TestNumericRows : public QObject
{
    Q_OBJECT
private slots:
    void numberAndUnitsStandOnTheTitlesBaseline_data();
    void numberAndUnitsStandOnTheTitlesBaseline();
};

void TestNumericRows::numberAndUnitsStandOnTheTitlesBaseline_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("label field") << "labelField";
    QTest::newRow("label field with units") << "labelFieldWithUnits";
    QTest::newRow("slider field") << "sliderField";
    QTest::newRow("slider field with units") << "sliderFieldWithUnits";
}

void TestNumericRows::numberAndUnitsStandOnTheTitlesBaseline()
{
    QFETCH(QString, row);
    QmlWidget widget{QUrl(QStringLiteral("qrc:/tests/pages/NumericRows.qml")), nullptr};
    widget.resize(340, 260);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    auto *item = widget.rootObject()->findChild<QQuickItem *>(row);
    QVERIFY(item);
    auto *label = item->property("label").value<QQuickItem *>();
    auto *field = item->property("numericField").value<QQuickItem *>();
    auto *units = item->findChild<QQuickItem *>(QStringLiteral("units"));
    QVERIFY(label && field && units);
    const QImage image = widget.grabFramebuffer();

    // The title's line only: a slider lies below it.
    const QRect line = sceneRect(label, QRectF(0, 0, label->width(), label->height() + 4));
    const int title = inkBottom(image, line);
    QVERIFY(title > 0);
    const qreal digitsWidth = field->property("contentWidth").toReal();
    const QRect digitsColumns =
        sceneRect(field, QRectF(field->width() - digitsWidth, 0, digitsWidth, field->height()));
    const int digits = inkBottom(image, QRect(QPoint(digitsColumns.left(), digitsColumns.top()),
                                              QPoint(digitsColumns.right(), line.bottom())));
    QVERIFY2(
        qAbs(digits - title) <= 1,
        qPrintable(
            QStringLiteral("the number ends on line %1, the title on %2").arg(digits).arg(title)));
    if (units->isVisible()) {
        const QRect unitsColumns = sceneRect(units, QRectF(0, 0, units->width(), 1));
        const int unitsBottom =
            inkBottom(image, QRect(QPoint(unitsColumns.left(), line.top() - 8),
                                   QPoint(unitsColumns.right(), line.bottom())));
        QVERIFY2(qAbs(unitsBottom - title) <= 1,
                 qPrintable(QStringLiteral("the units end on line %1, the title on %2")
                                .arg(unitsBottom)
                                .arg(title)));
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The application's face, whose lines are taller than the offscreen platform's default.
    useSystemSansSerifFont();
    TestNumericRows test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_numericrows.moc"
