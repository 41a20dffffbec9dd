/*
 * Checks how a dialog built around a QML page takes its title, size limits and window flags from
 * that page, and how it keeps its geometry through a presenter. Apart from the table for
 * fitToScreens(), the tests load a small page from the test resources and look at the resulting
 * dialog. The geometry is loaded on a later pass of the event loop and saved by the time the
 * dialog is destroyed, so those tests wait or close a scope before they compare. The presenter is
 * shared and outlives such a scope, which leaves its log and values readable afterwards.
 */
#include "geometryrules.h"

#include <panelkit/iqmldialogserialization.h>
#include <panelkit/qmldialog.h>
#include <panelkit/qmlwidget.h>

#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QtTest>

// A presenter that keeps the dialog's values in memory and can ask for the dialog to close.
class Presenter : public QObject, public IQmlDialogSerialization
{
    Q_OBJECT
    Q_INTERFACES(IQmlDialogSerialization)
public:
    QVariantMap values;
    // Calls in the order they came in, with their keys. Tests compare the whole list, so an extra
    // call fails as well as a missing one.
    QStringList calls;
    // A key without a stored value gives back the caller's default; the call is logged either way.
    QVariant loadValue(const QString &key, const QVariant &defaultValue) override
    {
        calls.append("load " + key);
        return values.value(key, defaultValue);
    }
    void saveValue(const QString &key, const QVariant &value) override
    {
        calls.append("save " + key);
        values.insert(key, value);
    }
    void restoreFinished() override { calls.append("finished"); }
signals:
    void closed();
};

// The flags the dialog set; Qt adds the system menu hint to titled windows by itself.
static int shownFlags(const QWidget &widget)
{
    return int(widget.windowFlags() & ~Qt::WindowSystemMenuHint);
}

class TestQmlDialog : public QObject
{
    Q_OBJECT
private slots:
    void fitToScreens_data();
    void fitToScreens();
    void fixedPage();
    void resizablePage();
    void pageWithoutSizeOrTitleGetsDefaults();
    void brokenPageKeepsDefaultsWithoutPersistence();
    void titleFollowsPage();
    void geometryIsRestoredAndSaved();
    void savedGeometryOffScreenIsCentred();
    void invalidSavedGeometryIsIgnored();
    void presenterClosesOnNextPass();
    void closeRequestClosesOpenMenusFirst();
};

// Pairs of a saved rectangle and the one expected from it, for a primary screen of 800 by 600 with
// a second screen to its left.
void TestQmlDialog::fitToScreens_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 800, 600);
    QTest::newRow("inside") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
    // From 750 to 800 and from 550 to 600 a corner of 50 by 50 is visible, which is too little:
    // the rectangle is centred, with x = (800 - 300) / 2 = 250 and y = (600 - 200) / 2 = 200.
    QTest::newRow("50 by 50 visible") << QRect(750, 550, 300, 200) << QRect(250, 200, 300, 200);
    // One more visible line is enough for the rectangle to stay where it was.
    QTest::newRow("50 by 51 visible") << QRect(750, 549, 300, 200) << QRect(750, 549, 300, 200);
    // Odd sizes round the centred position down: (800 - 301) / 2 = 249.5 becomes 249, and (600 -
    // 201) / 2 = 199.5 becomes 199.
    QTest::newRow("far away") << QRect(5000, 5000, 301, 201) << QRect(249, 199, 301, 201);
    // Negative coordinates are valid: x runs from -900 to -700, inside the second screen, which
    // covers -1024 to 0.
    QTest::newRow("on the second screen")
        << QRect(-900, 100, 200, 200) << QRect(-900, 100, 200, 200);
}

void TestQmlDialog::fitToScreens()
{
    QFETCH(QRect, saved);
    QFETCH(QRect, expected);
    const QRect primary(0, 0, 800, 600);
    const QList<QRect> screens{primary, QRect(-1024, 0, 1024, 768)};
    QCOMPARE(panelkit::fitToScreens(saved, screens, primary), expected);
}

void TestQmlDialog::fixedPage()
{
    QmlDialog dialog(QUrl("qrc:/tests/pages/FixedDialog.qml"), nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Fixed page"));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(dialog.minimumSize(), QSize(420, 310));
    QCOMPARE(dialog.maximumSize(), QSize(420, 310));
    QCOMPARE(shownFlags(dialog), 0x0A001101);
    QVERIFY(dialog.widget());
    QCOMPARE(dialog.widget()->parent(), &dialog);
    QCOMPARE(dialog.layout()->contentsMargins(), QMargins());
    QCOMPARE(dialog.layout()->spacing(), 0);
}

void TestQmlDialog::resizablePage()
{
    auto presenter = QSharedPointer<Presenter>::create();
    QmlDialog dialog(QUrl("qrc:/tests/pages/ResizableDialog.qml"), presenter);
    QCOMPARE(dialog.windowTitle(), QString("Untitled"));
    QCOMPARE(dialog.baseSize(), QSize(500, 350));
    QCOMPARE(dialog.minimumSize(), QSize(450, 320));
    // Qt's default maximum is far above 10000, so this stands for "no limit set".
    QVERIFY(dialog.maximumSize().width() > 10000);
    QCOMPARE(shownFlags(dialog), 0x0A009001);
}

void TestQmlDialog::pageWithoutSizeOrTitleGetsDefaults()
{
    QmlDialog dialog(QUrl("qrc:/tests/pages/PlainDialog.qml"), nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Untitled"));
    // A page that gives no size is treated as a fixed one of 800 by 600.
    QCOMPARE(dialog.minimumSize(), QSize(800, 600));
    QCOMPARE(dialog.maximumSize(), QSize(800, 600));
}

void TestQmlDialog::brokenPageKeepsDefaultsWithoutPersistence()
{
    auto presenter = QSharedPointer<Presenter>::create();
    {
        // The expected warning has to be announced before the page is loaded; Qt Test fails the
        // test if it does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*Broken.qml.*"));
        QmlDialog dialog(QUrl("qrc:/tests/pages/Broken.qml"), presenter);
        QVERIFY(!dialog.widget()->rootObject());
        QCOMPARE(dialog.windowTitle(), QString());
        // Gives a restore put off to the event loop the time to run, so that it would show up in
        // the calls. The end of the scope does the same for a save.
        QTest::qWait(20);
    }
    QCOMPARE(presenter->calls, QStringList());
}

void TestQmlDialog::titleFollowsPage()
{
    QmlDialog dialog(QUrl("qrc:/tests/pages/FixedDialog.qml"), nullptr);
    // The title is compared without a wait, so the change has to reach the window within
    // setProperty().
    dialog.widget()->rootObject()->setProperty("title", "Renamed");
    QCOMPARE(dialog.windowTitle(), QString("Renamed"));
}

void TestQmlDialog::geometryIsRestoredAndSaved()
{
    auto presenter = QSharedPointer<Presenter>::create();
    presenter->values.insert("ResizableGeometry", QRect(30, 40, 520, 360));
    {
        QmlDialog dialog(QUrl("qrc:/tests/pages/ResizableDialog.qml"), presenter);
        QVERIFY2(presenter->calls.isEmpty(), "restored on the next pass of the event loop");
        QTRY_COMPARE(presenter->calls, (QStringList{"load ResizableGeometry", "finished"}));
        QCOMPARE(dialog.geometry(), QRect(30, 40, 520, 360));
        // Both sizes used here lie above the page's minimum of 450 by 320; a smaller one would be
        // clamped by Qt and the comparison would fail.
        dialog.setGeometry(60, 70, 480, 330);
    }
    QCOMPARE(presenter->calls.last(), QString("save ResizableGeometry"));
    QCOMPARE(presenter->values.value("ResizableGeometry").toRect(), QRect(60, 70, 480, 330));
}

void TestQmlDialog::savedGeometryOffScreenIsCentred()
{
    auto presenter = QSharedPointer<Presenter>::create();
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    // QRect::right() is the last column inside the rectangle, so starting 49 before it leaves 50
    // columns visible, and 50 lines likewise: the case that is just too little in
    // fitToScreens_data().
    presenter->values.insert("ResizableGeometry",
                             QRect(primary.right() - 49, primary.bottom() - 49, 500, 350));
    QmlDialog dialog(QUrl("qrc:/tests/pages/ResizableDialog.qml"), presenter);
    QTRY_VERIFY(presenter->calls.contains("finished"));
    QCOMPARE(dialog.geometry().size(), QSize(500, 350));
    // Dividing by ten drops the last digit, which lets the centres differ by a few pixels from
    // rounding.
    QCOMPARE(dialog.geometry().center().x() / 10, primary.center().x() / 10);
    QCOMPARE(dialog.geometry().center().y() / 10, primary.center().y() / 10);
}

void TestQmlDialog::invalidSavedGeometryIsIgnored()
{
    auto presenter = QSharedPointer<Presenter>::create();
    presenter->values.insert("ResizableGeometry", QString("not a rectangle"));
    QmlDialog dialog(QUrl("qrc:/tests/pages/ResizableDialog.qml"), presenter);
    const QRect before = dialog.geometry();
    // A value of the wrong type still counts as a finished restore; the geometry is compared after
    // that point, when a wrong one would have been applied.
    QTRY_COMPARE(presenter->calls, (QStringList{"load ResizableGeometry", "finished"}));
    QCOMPARE(dialog.geometry(), before);
}

void TestQmlDialog::presenterClosesOnNextPass()
{
    auto presenter = QSharedPointer<Presenter>::create();
    QmlDialog dialog(QUrl("qrc:/tests/pages/FixedDialog.qml"), presenter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    emit presenter->closed();
    // The signal must not close the dialog while it is being emitted, hence the check before the
    // event loop runs again.
    QVERIFY(dialog.isVisible());
    QTRY_VERIFY(!dialog.isVisible());
}

void TestQmlDialog::closeRequestClosesOpenMenusFirst()
{
    QmlDialog dialog(QUrl("qrc:/tests/pages/FixedDialog.qml"), nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Declared after the dialog, the menu is destroyed first and leaves its parent's children, so
    // it is not deleted twice.
    QMenu menu(&dialog);
    menu.addAction("Item");
    menu.popup(dialog.mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(menu.isVisible());

    // The first request is spent on the menu and refused; the second one, with no menu open,
    // closes the dialog.
    QVERIFY(!dialog.close());
    QVERIFY(!menu.isVisible());
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestQmlDialog)
#include "tst_qmldialog.moc"
