#pragma once

#include "FakeApp.h"

#include <QSize>
#include <QString>

#include <memory>

class QmlWidget;
class QQuickItem;

// A QML page of the application in a QmlWidget, as the main window shows it, with the stand-in
// "app" (FakeApp) behind it; the page's controls found by object name and used with mouse and
// keyboard events.
class ToolPage
{
public:
    ToolPage();
    ~ToolPage();

    FakeApp &app() { return *m_app; }
    QmlWidget *widget() const { return m_widget.get(); }

    // Shows "qrc:/qml/<page>" for the controller (which may be null) and waits until it is
    // exposed. The root item, or null when the page did not load.
    QQuickItem *load(QObject *controller, const QString &page, QSize size = QSize(600, 430));
    // Shows the page again with the controller of the last load (the next run of a dialog).
    QQuickItem *reload(const QString &page, QSize size = QSize(600, 430));
    void close();

    QQuickItem *root() const;
    // The first item with this object name in the visual tree below `from` (default: the root).
    QQuickItem *find(const QString &name, QQuickItem *from = nullptr) const;
    static int count(QQuickItem *from, const QString &name);
    // Whether the list's scroll bar is drawn: the sign that it holds more rows than it shows.
    bool scrollBarShown(QQuickItem *list) const;

    // A left click in the middle of the item.
    void click(QQuickItem *item) const;
    // A left click on the first link that a label's text shows; false when it shows none.
    bool clickLink(QQuickItem *label) const;
    // Focuses a text field, selects what it holds and types the text in its place.
    void replaceText(QQuickItem *field, const QString &text) const;
    void typeText(const QString &text) const;
    void key(int key, int modifiers = 0) const;

private:
    std::unique_ptr<FakeApp> m_app;
    std::unique_ptr<QmlWidget> m_widget;
};
