/*
 * Sets up a fixed-size window around one QML page, with the run mode deciding the page, the title
 * and the settings key of the position. The constructor fixes the size, and setup() then places
 * the window, loads the page and sets the title. The position is read from the application's
 * settings in setup() and written back by the destructor, so the Application and its settings must
 * outlive the window.
 */
#include "MainWindow.h"

#include "AppMode.h"
#include "Application.h"
#include "MacUtils.h"
#include "Settings.h"

#include <panelkit/qmldialog.h>
#include <panelkit/qmlwidget.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QQmlContext>
#include <QScreen>
#include <QTimer>

namespace {

const QPoint kDefaultPosition(50, 50);

bool isPluginUi(const AppMode &mode)
{
    return mode.mode() == AppMode::PluginUi;
}

} // namespace

QRect fitToScreen(const QRect &rect)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shown = rect.intersected(screen->geometry());
        // Each screen is judged alone, and parts on two screens are not added up. A visible 50 x
        // 50 corner is 2500 pixels and too little, while 50 x 51 is enough. The product is taken
        // in 64 bits so that large rectangles can't overflow an int.
        if (qint64(shown.width()) * shown.height() >= 2501)
            return rect;
    }
    QRect centred = rect;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        centred.moveCenter(primary->geometry().center());
    return centred;
}

MainWindow::MainWindow(std::shared_ptr<AppMode> mode)
    : m_mode(std::move(mode))
{
    setWindowTitle(QStringLiteral("Quillset"));
    setFixedSize(650, 400);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    MacUtils::fixWindowColorProfile(this);
}

MainWindow::~MainWindow()
{
    savePosition();
}

QString MainWindow::positionKey() const
{
    return isPluginUi(*m_mode) ? QStringLiteral("PluginWindowPos")
                               : QStringLiteral("InstallerWindowPos");
}

QUrl MainWindow::pageSource() const
{
    return QUrl(isPluginUi(*m_mode) ? QStringLiteral("qrc:/qml/PluginUI.qml")
                                    : QStringLiteral("qrc:/qml/InstallerUI.qml"));
}

QString MainWindow::modeTitle() const
{
    return isPluginUi(*m_mode) ? QStringLiteral("Quillset") : QStringLiteral("Quillset Installer");
}

void MainWindow::setup()
{
    MacUtils::disableShowTabBar(this);
    restorePosition();
    createQmlWidget();
    setWindowTitle(modeTitle());
}

void MainWindow::resize(int w, int h)
{
    // With minimum and maximum size equal, a plain resize would have no effect, so both limits are
    // moved together.
    setFixedSize(w, h);
}

void MainWindow::restorePosition()
{
    const QPoint position =
        Application::instance()->settings()->get(positionKey(), kDefaultPosition).toPoint();
    // setGeometry() and the geometry() read in savePosition() both leave out the window frame, so
    // the window does not creep by the frame's size from run to run.
    setGeometry(fitToScreen(QRect(position, size())));
}

void MainWindow::savePosition()
{
    // A minimized, maximized or full-screen window keeps the position stored before. The active
    // flag is masked out because a normal window with the focus has it set.
    if (isMinimized() || (windowState() & ~Qt::WindowStates(Qt::WindowActive)) != Qt::WindowNoState)
        return;
    Application::instance()->settings()->set(positionKey(), geometry().topLeft());
}

void MainWindow::createQmlWidget()
{
    m_qmlWidget = new QmlWidget(nullptr, this);
    m_qmlWidget->installEventFilter(this);
    // "app" has to be in the context before setSource(), since the page's bindings look it up
    // while it loads.
    m_qmlWidget->rootContext()->setContextProperty(QStringLiteral("app"), Application::instance());
    m_qmlWidget->setSource(pageSource());
    setCentralWidget(m_qmlWidget);
    m_qmlWidget->setFocus();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_qmlWidget && event->type() == QEvent::Paint) {
        // Removing the filter at the first paint is what makes the signal come only once.
        m_qmlWidget->removeEventFilter(this);
        // The drawn frame goes to the screen when the paint has returned.
        QTimer::singleShot(0, this, &MainWindow::firstFrameShown);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // With popup menus open, a close request only closes the menus.
    if (QmlDialog::closePopupMenus())
        event->ignore();
}
