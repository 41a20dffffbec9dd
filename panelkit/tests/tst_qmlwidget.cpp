/*
 * Checks the widget that hosts a QML page: the `ui` object it offers to the page, the context
 * properties, the way back from an engine to its widget, and the resources of the QML module. It
 * also covers how the widget switches off the main window's menu bar while popups are open. Those
 * calls come in pairs of onShowPopup() and onHidePopup(), and problems in finding the main window
 * are read from the captured log. The test of the first widget has to stay at the top, because it
 * expects something that later widgets do not give.
 */
#include "logcapture.h"
#include "mainwindowfixture.h"

#include <panelkit/dummypanelkit.h>
#include <panelkit/qmluserinterface.h>
#include <panelkit/qmlwidget.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

class TestQmlWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order of declaration, so this one creates the first widget of
    // the process.
    void firstWidgetRegistersUi();
    void laterWidgetsSeeUiBoundToThemselves();
    void presenterIsOfferedOnlyWhenGiven();
    void rootObjectFollowsWidgetSize();
    void fromEngineOfForeignEngineIsNull();
    void moduleResourcesArePacked();
    void nestedPopupsKeepMenuBarDisabled();
    void popupWithoutMainWindowIsLogged();
    void popupWithTwoInactiveMainWindowsIsLogged();
};

// Gives null when the page did not load, so a caller has to check the result or the root object.
static QObject *uiOf(QmlWidget &widget)
{
    return widget.rootObject() ? widget.rootObject()->property("ui").value<QObject *>() : nullptr;
}

void TestQmlWidget::firstWidgetRegistersUi()
{
    QmlWidget widget(QUrl("qrc:/tests/pages/UiPage.qml"), nullptr);
    QVERIFY2(
        widget.rootObject(),
        qPrintable(widget.errors().isEmpty() ? QString() : widget.errors().front().toString()));
    QCOMPARE(QmlWidget::fromEngine(widget.engine()), &widget);
    // The engine carries its widget as a plain void pointer under this property; code that sets
    // the property by hand has to use the same type.
    QCOMPARE(widget.engine()->property("widget").userType(), int(QMetaType::VoidStar));
    const QStringList paths = widget.engine()->importPathList();
    QVERIFY2(paths.contains(":/qml-shared") || paths.contains("qrc:/qml-shared"),
             qPrintable(paths.join(", ")));
    QmlUserInterface *ui = widget.qmlUserInterface();
    QVERIFY(ui);
    QCOMPARE(ui, uiOf(widget));
    QCOMPARE(ui->parent(), &widget);
    QCOMPARE(ui->metaObject()->className(), "QmlUserInterface");
    // Label and Title of 2.0 serve a 2.1 page.
    QCOMPARE(widget.rootObject()->property("labelText").toString(), QString("label"));
    QCOMPARE(widget.rootObject()->property("titleText").toString(), QString("title"));
}

void TestQmlWidget::laterWidgetsSeeUiBoundToThemselves()
{
    QmlWidget first(nullptr);
    QmlWidget second(QUrl("qrc:/tests/pages/UiPage.qml"), nullptr);
    QVERIFY(second.rootObject());
    // A widget made after another has no interface object of its own to hand out in C++, yet its
    // page sees one whose parent is this widget and not the first.
    QCOMPARE(second.qmlUserInterface(), nullptr);
    QObject *ui = uiOf(second);
    QVERIFY(qobject_cast<QmlUserInterface *>(ui));
    QCOMPARE(ui->parent(), &second);
}

void TestQmlWidget::presenterIsOfferedOnlyWhenGiven()
{
    QObject presenter;
    QmlWidget with(&presenter);
    QCOMPARE(with.rootContext()->contextProperty("presenter").value<QObject *>(), &presenter);
    QmlWidget without(nullptr);
    // An unset context property reads as an invalid QVariant, which is how a missing presenter
    // differs from a null one.
    QVERIFY(!without.rootContext()->contextProperty("presenter").isValid());
    without.setContextProperty("app", &presenter);
    QCOMPARE(without.rootContext()->contextProperty("app").value<QObject *>(), &presenter);
}

void TestQmlWidget::rootObjectFollowsWidgetSize()
{
    QmlWidget widget(QUrl("qrc:/tests/pages/UiPage.qml"), nullptr);
    QVERIFY(widget.rootObject());
    widget.resize(321, 123);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The size reaches the page through the event loop, so the width is waited for; by then the
    // height must be right as well.
    QTRY_COMPARE(widget.rootObject()->width(), 321.0);
    QCOMPARE(widget.rootObject()->height(), 123.0);
}

void TestQmlWidget::fromEngineOfForeignEngineIsNull()
{
    QQmlEngine engine;
    QCOMPARE(QmlWidget::fromEngine(&engine), nullptr);
    // A property of the right name but of another type must give null, not a pointer made from the
    // text.
    engine.setProperty("widget", QString("not a widget"));
    QCOMPARE(QmlWidget::fromEngine(&engine), nullptr);
    QCOMPARE(QmlWidget::fromEngine(nullptr), nullptr);
}

void TestQmlWidget::moduleResourcesArePacked()
{
    QCOMPARE(dummyPanelkit(), 1);
    QVERIFY(QFile::exists(":/qml-shared/TesselUI/qmldir"));
    QVERIFY(QFile::exists(":/qml-shared/TesselUI/Composite/qmldir"));
    for (const char *scale : {"", "@2x", "@3x"}) {
        const QString base = ":/qml-shared/TesselUI/2.1/resources/combo-indicator-enabled";
        QImage image(base + scale + ".png");
        QVERIFY2(!image.isNull(), scale);
        // The digit after the "@" is the factor: "@2x" gives '2' - '0' = 2, so that image has to
        // measure 48 by 48 pixels.
        const int factor = *scale ? scale[1] - '0' : 1;
        QCOMPARE(image.size(), QSize(24, 24) * factor);
    }
    QCOMPARE(QImage(":/qml-shared/TesselUI/2.1/resources/classic-checkbox-check-white.png").size(),
             QSize(10, 9));
}

void TestQmlWidget::nestedPopupsKeepMenuBarDisabled()
{
    MainWindowFixture main;
    QVERIFY(main.show());
    QMainWindow &window = main.window;
    QmlWidget *widget = main.widget;

    widget->onShowPopup();
    // QMainWindow::menuBar() creates a bar when there is none, so it is first asked for after the
    // popup call; otherwise the test itself would make the bar.
    QMenuBar *bar = window.menuBar();
    QVERIFY(!bar->isEnabled());
    QVERIFY2(!bar->isVisible(), "a bar made for the switch stays out of the fixed-size window");
    widget->onShowPopup();
    QVERIFY(!bar->isEnabled());
    // Popups are counted: after two shows, one hide leaves one popup open and the bar disabled.
    widget->onHidePopup();
    QVERIFY(!bar->isEnabled());
    widget->onHidePopup();
    QVERIFY(bar->isEnabled());
}

void TestQmlWidget::popupWithoutMainWindowIsLogged()
{
    LogCapture log;
    QmlWidget widget(nullptr);
    widget.onShowPopup();
    widget.onHidePopup();
    // The show and the hide each look for the window and report the failure once.
    QCOMPARE(log.lines(), (QStringList{"error Panelkit: no top level main windows",
                                       "error Panelkit: no top level main windows"}));
}

void TestQmlWidget::popupWithTwoInactiveMainWindowsIsLogged()
{
    // Neither window is shown, so neither can be active, and with two of them none is chosen.
    QMainWindow first;
    QMainWindow second;
    LogCapture log;
    QmlWidget widget(nullptr);
    widget.onShowPopup();
    QCOMPARE(
        log.lines(),
        (QStringList{
            "warning Panelkit: can't find active top level window, check if we have inactive ones",
            "error Panelkit: can't find top level window, even inactive"}));
    // menuWidget() returns null when no bar exists, whereas menuBar() would create one and spoil
    // the check.
    QVERIFY(!first.menuWidget());
    QVERIFY(!second.menuWidget());
}

QTEST_MAIN(TestQmlWidget)
#include "tst_qmlwidget.moc"
