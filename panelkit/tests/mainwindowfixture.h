#pragma once

#include <panelkit/qmlwidget.h>

#include <QMainWindow>
#include <QtTest>

// The application's arrangement: a shown, active main window whose page is a QmlWidget.
struct MainWindowFixture
{
    QMainWindow window;
    QmlWidget *widget = new QmlWidget(nullptr);

    // False when the window could not be shown and activated.
    bool show()
    {
        window.setCentralWidget(widget);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};
