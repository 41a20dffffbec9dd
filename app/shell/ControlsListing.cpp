/*
 * A repeating timer rebuilds a text listing of the visible QML items and writes it to a
 * per-process file when it differs from the text last written. The walk goes from the visible
 * top-level widgets to the QQuickWidgets in them and then down each item tree, adding one line for
 * each named item. A tree is cut off at its first invisible item.
 */
#include "ControlsListing.h"

#include <QApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kIntervalMs = 100;

// Walks depth first, so a parent's line comes before its children's. An unnamed item adds no line
// and no path part, but its children are still visited: "dialog", an unnamed row and "ok" give
// "dialog/ok".
void listItems(QQuickItem *item, const QString &path, const QQuickWidget &view,
               const QWidget &window, QStringList &lines)
{
    if (!item->isVisible())
        return;
    QString itemPath = path;
    if (!item->objectName().isEmpty()) {
        itemPath =
            path.isEmpty() ? item->objectName() : path + QLatin1Char('/') + item->objectName();
        // The scene is the view's own area, so the corner is moved on into the window before
        // scaling. At a ratio of 2, a corner at 10 and a width of 10.3 are listed as 20 and 21.
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QPoint topLeft = view.mapTo(&window, scene.topLeft().toPoint());
        const qreal ratio = window.devicePixelRatioF();
        lines << QStringLiteral("%1\t%2 %3 %4 %5")
                     .arg(itemPath)
                     .arg(qRound(topLeft.x() * ratio))
                     .arg(qRound(topLeft.y() * ratio))
                     .arg(qRound(scene.width() * ratio))
                     .arg(qRound(scene.height() * ratio));
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        listItems(child, itemPath, view, window, lines);
}

} // namespace

ControlsListing::ControlsListing(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_file(QDir(folder).filePath(
          QStringLiteral("controls-%1.txt").arg(QCoreApplication::applicationPid())))
    , m_timer(new QTimer(this))
{
    QDir().mkpath(folder);
    connect(m_timer, &QTimer::timeout, this, &ControlsListing::update);
    m_timer->start(kIntervalMs);
}

void ControlsListing::installFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("QUILLSET_LIST_CONTROLS"))
        return;
    new ControlsListing(qEnvironmentVariable("QUILLSET_LIST_CONTROLS"), qApp);
}

QString ControlsListing::listing()
{
    QStringList lines;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible())
            continue;
        QList<QQuickWidget *> views = window->findChildren<QQuickWidget *>();
        // findChildren() leaves out the window itself, which may be a QQuickWidget too.
        if (auto *view = qobject_cast<QQuickWidget *>(window))
            views.prepend(view);
        for (QQuickWidget *view : views) {
            if (view->isVisible() && view->rootObject())
                listItems(view->rootObject(), QString(), *view, *window, lines);
        }
    }
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ControlsListing::update()
{
    const QString now = listing();
    // Nothing is written while the first listings are empty, because m_written starts out empty as
    // well.
    if (now == m_written)
        return;
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(now.toUtf8());
    // The text is remembered only after a successful commit, so a failed write is tried again at
    // the next tick.
    if (file.commit())
        m_written = now;
}
