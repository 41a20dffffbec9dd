/*
 * Shows one QML page at a time in a real widget and drives it with synthetic mouse and keyboard
 * events. load puts the controller into the FakeApp and leaves the rest to reload, which replaces
 * the widget by a new one. The search methods walk the visual tree for items to click or type
 * into; such items belong to the page shown and must not be used after close or another load.
 */
#include "ToolPage.h"

#include <panelkit/qmlwidget.h>

#include <QQmlContext>
#include <QQuickItem>
#include <QtTest>

ToolPage::ToolPage()
    : m_app(std::make_unique<FakeApp>())
{}

ToolPage::~ToolPage()
{
    close();
}

QQuickItem *ToolPage::load(QObject *controller, const QString &page, QSize size)
{
    // The app's controller is a CONSTANT property, so a page is not told when it changes; it has
    // to be in place before the page is created.
    m_app->controllerObject = controller;
    return reload(page, size);
}

QQuickItem *ToolPage::reload(const QString &page, QSize size)
{
    close();
    m_widget = std::make_unique<QmlWidget>(nullptr);
    // Set before the source, because the page's bindings look up "app" while it loads.
    m_widget->rootContext()->setContextProperty(QStringLiteral("app"), m_app.get());
    m_widget->resize(size);
    m_widget->setSource(QUrl(QStringLiteral("qrc:/qml/") + page));
    m_widget->show();
    if (!QTest::qWaitForWindowExposed(m_widget.get()))
        return nullptr;
    return m_widget->rootObject();
}

void ToolPage::close()
{
    m_widget.reset();
}

QQuickItem *ToolPage::root() const
{
    return m_widget ? m_widget->rootObject() : nullptr;
}

QQuickItem *ToolPage::find(const QString &name, QQuickItem *from) const
{
    QQuickItem *item = from ? from : root();
    if (!item)
        return nullptr;
    // The starting item itself can match. Otherwise the search goes depth first in child order, so
    // a deep match under an early child wins over a shallow one under a later child.
    if (item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = find(name, child))
            return found;
    }
    return nullptr;
}

int ToolPage::count(QQuickItem *from, const QString &name)
{
    int found = from->objectName() == name ? 1 : 0;
    const auto children = from->childItems();
    for (QQuickItem *child : children)
        found += count(child, name);
    return found;
}

bool ToolPage::scrollBarShown(QQuickItem *list) const
{
    QQuickItem *bar = find(QStringLiteral("scrollBar"), list);
    if (!bar || !bar->isVisible())
        return false;
    auto *handle = bar->property("contentItem").value<QQuickItem *>();
    // The bar can be visible while its handle is faded out or has no height, so the handle
    // decides.
    return handle && handle->isVisible() && handle->opacity() > 0 && handle->height() > 0;
}

void ToolPage::click(QQuickItem *item) const
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_widget.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

bool ToolPage::clickLink(QQuickItem *label) const
{
    // Probes every second pixel, row by row, so the link found is the topmost one, and the
    // leftmost in its row.
    for (qreal y = 1; y < label->height(); y += 2) {
        for (qreal x = 1; x < label->width(); x += 2) {
            QString link;
            QMetaObject::invokeMethod(label, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                      Q_ARG(qreal, y));
            if (link.isEmpty())
                continue;
            // A little inside the link's first letter.
            const QPointF point = label->mapToScene(QPointF(x + 2, y));
            QTest::mouseClick(m_widget.get(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
            return true;
        }
    }
    return false;
}

void ToolPage::replaceText(QQuickItem *field, const QString &text) const
{
    field->forceActiveFocus();
    // Selecting everything makes the first typed character replace the old content. An empty text
    // types nothing, so the old content would stay, selected.
    QTest::keyClick(m_widget.get(), Qt::Key_A, Qt::ControlModifier);
    typeText(text);
}

void ToolPage::typeText(const QString &text) const
{
    QTest::keyClicks(m_widget.get(), text);
}

void ToolPage::key(int key, int modifiers) const
{
    QTest::keyClick(m_widget.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}
