/*
 * Carries calls from QML pages to native dialogs, message boxes and menus, with m_widget as their
 * parent. The file dialogs take their filter strings and start paths from the rules in
 * panelkit::filedialogs and hold a PopupScope while they are open. Message boxes report back
 * through a JavaScript function, whereas the dialogs block and return their result. Popup menus
 * are built recursively by makeMenu from JavaScript arrays, with addItem translating each plain
 * entry, and are then run by popupNSMenu.
 */
#include "panelkit/qmluserinterface.h"

#include "panelkit/externalopener.h"
#include "panelkit/msgbox.h"
#include "panelkit/qmlwidget.h"

#include "filedialogrules.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

namespace fd = panelkit::filedialogs;

namespace {

// Calls `then` when it is a function; anything else does nothing.
std::function<void()> callLater(const QJSValue &then)
{
    // The JavaScript value is captured by value, because the box may be dismissed long after the
    // QML call has returned.
    return [then]() {
        QJSValue function = then;
        if (function.isCallable())
            function.call();
    };
}

// Brackets a dialog shown over the widget (the menu bar stays disabled meanwhile).
class PopupScope
{
public:
    explicit PopupScope(QmlWidget *widget)
        : m_widget(widget)
    {
        if (m_widget)
            m_widget->onShowPopup();
    }
    ~PopupScope()
    {
        if (m_widget)
            m_widget->onHidePopup();
    }
    // A copy would call onHidePopup a second time for a single onShowPopup.
    PopupScope(const PopupScope &) = delete;
    PopupScope &operator=(const PopupScope &) = delete;

private:
    QmlWidget *m_widget;
};

// A number is taken as a QKeySequence::StandardKey value, a string as key text in the platform's
// notation; anything else gives an empty sequence, which means no shortcut.
QKeySequence shortcutOf(const QJSValue &value)
{
    if (value.isNumber())
        return QKeySequence(static_cast<QKeySequence::StandardKey>(value.toInt()));
    if (value.isString())
        return QKeySequence(value.toString(), QKeySequence::NativeText);
    return QKeySequence();
}

void addItem(QMenu *menu, const QString &name, const QJSValue &entry)
{
    const QJSValue later = entry.property(QStringLiteral("later"));
    // Off unless the entry asks for it.
    const bool runLater = later.isUndefined() ? false : later.toBool();
    const QJSValue action = entry.property(QStringLiteral("action"));

    QAction *item = menu->addAction(name);
    QObject::connect(item, &QAction::triggered, item, [action, runLater]() {
        QJSValue function = action;
        if (!function.isCallable())
            return;
        // A deferred action runs after the triggered handler has returned to the event loop. The
        // timer has no context object and holds its own copy of the function, so the call still
        // happens if the menu is deleted meanwhile.
        if (runLater)
            QTimer::singleShot(0, [function]() mutable { function.call(); });
        else
            function.call();
    });

    const QJSValue enabled = entry.property(QStringLiteral("enabled"));
    // An entry without a callable action stays disabled even if it says `enabled: true`; with an
    // action it is enabled by default.
    item->setEnabled(action.isCallable() && (enabled.isUndefined() || enabled.toBool()));
    const QJSValue checkable = entry.property(QStringLiteral("checkable"));
    // Set before the checked state, which has an effect only on a checkable action.
    if (!checkable.isUndefined())
        item->setCheckable(checkable.toBool());
    const QJSValue checked = entry.property(QStringLiteral("checked"));
    if (!checked.isUndefined())
        item->setChecked(checked.toBool());
    const QJSValue visible = entry.property(QStringLiteral("visible"));
    if (!visible.isUndefined())
        item->setVisible(visible.toBool());
    item->setShortcut(shortcutOf(entry.property(QStringLiteral("shortcut"))));
}

} // namespace

QmlUserInterface::QmlUserInterface(QmlWidget *widget)
    : m_widget(widget)
{}

// Over a window that is already shown this returns before the user answers, so a page must put
// what follows into `then`.
void QmlUserInterface::showInfoMessage(const QString &title, const QString &text,
                                       const QJSValue &then) const
{
    MsgBox::info(QStringLiteral("Brindlewick"), title, text, m_widget, callLater(then));
}

void QmlUserInterface::showErrorMessage(const QString &title, const QString &text,
                                        const QJSValue &then) const
{
    MsgBox::alert(QStringLiteral("Brindlewick"), title, text, m_widget, callLater(then));
}

QVariant QmlUserInterface::openColorDialog(const QColor &current) const
{
    QColorDialog dialog(current, m_widget);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Cancelling yields the invalid variant, which keeps it distinct from any chosen colour.
    if (dialog.exec() != QDialog::Accepted)
        return QVariant();
    return QVariant(dialog.selectedColor());
}

QString QmlUserInterface::openFileDialog(const QString &title, const QString &current,
                                         const QList<QVariant> &filters) const
{
    // Declared first so that the destructor undoes the bracket on every return path, cancelling
    // included.
    PopupScope popup(m_widget);
    const QString filterString = fd::openFilterString(filters);
    // The caller's path comes first, then the remembered one, then the desktop.
    QString start = fd::initialDialogPath(current, filterString);
    if (start.isEmpty())
        start = fd::desktopPath();
    QString path = QFileDialog::getOpenFileName(m_widget, title, start, filterString);
    if (path.isEmpty())
        return QString();
    path = QDir::toNativeSeparators(path);
    // Reached only after a choice, so cancelling keeps the earlier path. The whole file path is
    // stored, not just its folder.
    fd::rememberDialogPath(path, filterString);
    return path;
}

QString QmlUserInterface::saveFileDialog(const QString &title, const QString &current,
                                         const QList<QVariant> &filters) const
{
    PopupScope popup(m_widget);
    const fd::SaveFilters save = fd::saveFilters(filters);
    const QString filterString = save.joined();
    QString start = fd::initialDialogPath(current, filterString);
    // Must come before `start` is cut down to a folder, because the suffix selects the filter. A
    // remembered "/home/a/x.png" preselects the png entry and then becomes "/home/a".
    QString selectedFilter = fd::preselectedSaveFilter(save, start);
    // A remembered path names the last file; start in its folder. A caller's path stays whole so
    // that the dialog proposes its file name.
    if (!start.isEmpty() && start != current)
        start = QFileInfo(start).absolutePath();
    if (start.isEmpty())
        start = fd::desktopPath();
    QString path =
        QFileDialog::getSaveFileName(m_widget, title, start, filterString, &selectedFilter);
    if (path.isEmpty())
        return QString();
    path = QDir::toNativeSeparators(path);
    fd::rememberDialogPath(path, filterString);
    return path;
}

// No path is remembered here, as there is no filter string to key it by. Cancelling returns an
// empty string.
QString QmlUserInterface::openFolderDialog(const QString &title, const QString &current) const
{
    const QString start = current.isEmpty() ? fd::desktopPath() : current;
    QString folder;
    {
        PopupScope popup(m_widget);
        folder = QFileDialog::getExistingDirectory(
            m_widget, title, start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    }
    return QDir::toNativeSeparators(folder);
}

void QmlUserInterface::showPopupMenu(int x, int y, const QJSValue &items)
{
    QMenu *menu = makeMenu(items, m_widget);
    if (!menu)
        return;
    // Connected before the menu is shown, since popupNSMenu returns only after the menu has
    // closed. The delay leaves time for the triggered action to be delivered. The menu is the
    // timer's context, so nothing fires if its parent widget deletes it earlier.
    connect(menu, &QMenu::aboutToHide, menu,
            [menu]() { QTimer::singleShot(1000, menu, [menu]() { menu->deleteLater(); }); });
    popupNSMenu(menu, x, y);
}

void QmlUserInterface::openExternally(const QUrl &url) const
{
    panelkit::openExternally(url, m_widget);
}

void QmlUserInterface::openWebLink(const QUrl &url) const
{
    panelkit::openWebLink(url, m_widget);
}

// Entries that are not objects or have an unknown type are skipped, and an entry without a type
// counts as an item. Submenus are built by calling this method again on their `items`.
QMenu *QmlUserInterface::makeMenu(const QJSValue &items, QWidget *parent) const
{
    if (!items.isArray())
        return nullptr;
    auto *menu = new QMenu(parent);
    const int length = items.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i) {
        const QJSValue entry = items.property(static_cast<quint32>(i));
        if (!entry.isObject())
            continue;
        const QJSValue typeValue = entry.property(QStringLiteral("type"));
        const QString type =
            typeValue.isUndefined() ? QStringLiteral("item") : typeValue.toString();
        if (type == QLatin1String("separator")) {
            menu->addSeparator();
            continue;
        }
        if (type != QLatin1String("item") && type != QLatin1String("submenu"))
            continue;
        const QJSValue nameValue = entry.property(QStringLiteral("name"));
        const QString name =
            nameValue.isUndefined() ? QStringLiteral("Untitled") : nameValue.toString();
        if (type == QLatin1String("item")) {
            addItem(menu, name, entry);
            continue;
        }
        const QJSValue subitems = entry.property(QStringLiteral("items"));
        if (subitems.isUndefined() || !subitems.isArray())
            continue;
        // An empty submenu comes back as null and leaves no entry. Handing the submenu its own
        // window flags on reparenting keeps it a popup, as setParent without flags would reset
        // them.
        if (QMenu *submenu = makeMenu(subitems, parent)) {
            menu->addMenu(submenu)->setText(name);
            // The submenu goes with its menu (a menu of showPopupMenu is deleted after use).
            submenu->setParent(menu, submenu->windowFlags());
        }
    }
    // Separators alone or only hidden items also count as empty. Submenus already attached are
    // children of the menu and are deleted with it.
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void QmlUserInterface::popupNSMenu(QMenu *menu, int x, int y)
{
    // The platform's own context menu at the global point, modal until it closes.
    menu->exec(QPoint(x, y));
}
