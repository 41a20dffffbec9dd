/*
 * Hosts a QML page in a dialog and lets the page's root properties set up the window. load() reads
 * title, resizable, width, height, minimumSize and serializeTo from the root object. With a
 * serializeTo key, the saved geometry is restored from the event loop after load() and written
 * back by the destructor, both through the presenter if it implements IQmlDialogSerialization. A
 * close request first closes open popup menus and reaches the dialog itself only when there were
 * none.
 */
#include "panelkit/qmldialog.h"

#include "panelkit/iqmldialogserialization.h"
#include "panelkit/qmlwidget.h"

#include "geometryrules.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr Qt::WindowFlags kResizableFlags = Qt::WindowFlags(0x0A009001);
constexpr Qt::WindowFlags kFixedFlags = Qt::WindowFlags(0x0A001101);

// A root property, or `fallback` when the page does not declare it or it is null.
QVariant rootProperty(const QObject *root, const char *name, const QVariant &fallback)
{
    const QVariant value = root->property(name);
    return value.isValid() && !value.isNull() ? value : fallback;
}

// Null when there is no presenter or it does not implement the interface; callers must check.
IQmlDialogSerialization *serializationOf(const QSharedPointer<QObject> &presenter)
{
    return presenter ? qobject_cast<IQmlDialogSerialization *>(presenter.data()) : nullptr;
}

} // namespace

QmlDialog::QmlDialog(QSharedPointer<QObject> presenter, QWidget *parent)
    : QDialog(parent)
    , m_presenter(std::move(presenter))
    , m_qmlWidget(new QmlWidget(m_presenter.data(), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_qmlWidget);
    // The signal is looked up by name at run time because the presenter is known only as a
    // QObject. The queued connection lets the presenter finish emitting before the dialog closes.
    if (m_presenter && m_presenter->metaObject()->indexOfSignal("closed()") >= 0)
        connect(m_presenter.data(), SIGNAL(closed()), this, SLOT(close()), Qt::QueuedConnection);
}

QmlDialog::QmlDialog(const QUrl &source, QSharedPointer<QObject> presenter, QWidget *parent)
    : QmlDialog(std::move(presenter), parent)
{
    load(source);
}

// The key is empty unless load() found one, so a dialog whose page never loaded saves nothing. The
// presenter is still held by m_presenter while this body runs.
QmlDialog::~QmlDialog()
{
    if (m_serializeKey.isEmpty())
        return;
    if (IQmlDialogSerialization *serialization = serializationOf(m_presenter))
        serialization->saveValue(m_serializeKey, geometry());
}

void QmlDialog::load(const QUrl &source)
{
    // While loading, the view takes over the page's size instead of imposing its own, so "width"
    // and "height" read below are the page's; afterwards the page follows the dialog again.
    m_qmlWidget->setResizeMode(QQuickWidget::SizeViewToRootObject);
    m_qmlWidget->setSource(source);
    QQuickItem *root = m_qmlWidget->rootObject();
    // Without a root object the title, window flags and key stay as they were.
    if (!root) {
        m_qmlWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);
        return;
    }
    const int titleIndex = root->metaObject()->indexOfProperty("title");
    if (titleIndex >= 0) {
        const QMetaProperty title = root->metaObject()->property(titleIndex);
        // A title without a notify signal is read just once, by the direct call below.
        if (title.hasNotifySignal()) {
            // The slot is found by its name, so onTitleChanged must stay a slot with this exact
            // signature or the connection fails.
            const int slot = metaObject()->indexOfSlot("onTitleChanged()");
            connect(root, title.notifySignal(), this, metaObject()->method(slot));
        }
    }
    onTitleChanged();

    const bool resizable = rootProperty(root, "resizable", false).toBool();
    // An item always has a size; a page that sets none (0) gets the default rather than a dialog
    // without area.
    int width = rootProperty(root, "width", 800).toInt();
    int height = rootProperty(root, "height", 600).toInt();
    if (width <= 0)
        width = 800;
    if (height <= 0)
        height = 600;
    // setWindowFlags hides a widget that is already visible, so a dialog should be loaded before
    // it is shown.
    if (resizable) {
        setBaseSize(width, height);
        setMinimumSize(rootProperty(root, "minimumSize", QSize(400, 300)).toSize());
        setWindowFlags(kResizableFlags);
    } else {
        setFixedSize(width, height);
        setWindowFlags(kFixedFlags);
    }

    m_qmlWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);

    m_serializeKey = rootProperty(root, "serializeTo", QString()).toString();
    // The restore waits until control is back in the event loop. With the dialog as context, the
    // call is dropped if the dialog is destroyed first.
    if (!m_serializeKey.isEmpty())
        QTimer::singleShot(0, this, &QmlDialog::restoreGeometryLater);
}

void QmlDialog::restoreGeometryLater()
{
    IQmlDialogSerialization *serialization = serializationOf(m_presenter);
    if (!serialization)
        return;
    const QVariant saved = serialization->loadValue(m_serializeKey, QRect());
    if (!saved.isNull()) {
        const QRect rect = saved.toRect();
        // An invalid rectangle, such as the default passed to loadValue, leaves the geometry
        // alone.
        if (rect.isValid()) {
            QList<QRect> screens;
            for (const QScreen *screen : QGuiApplication::screens())
                screens.append(screen->geometry());
            const QScreen *primary = QGuiApplication::primaryScreen();
            setGeometry(
                panelkit::fitToScreens(rect, screens, primary ? primary->geometry() : QRect()));
        }
    }
    // Reported even when nothing was restored, so the presenter can rely on it once the interface
    // is present.
    serialization->restoreFinished();
}

bool QmlDialog::closePopupMenus()
{
    bool closed = false;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() == Qt::Popup &&
            qobject_cast<QMenu *>(widget)) {
            widget->close();
            closed = true;
        }
    }
    return closed;
}

// A request that finds a menu open closes just the menu; the dialog needs another request to
// close.
void QmlDialog::closeEvent(QCloseEvent *event)
{
    if (closePopupMenus())
        event->ignore();
}

void QmlDialog::onTitleChanged()
{
    const QQuickItem *root = m_qmlWidget->rootObject();
    const QVariant title = root ? root->property("title") : QVariant();
    // An empty title is kept; "Untitled" stands in when there is no root or it declares no title.
    setWindowTitle(title.isValid() ? title.toString() : QStringLiteral("Untitled"));
}
