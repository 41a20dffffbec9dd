#pragma once

#include "panelkit/panelkit_global.h"

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QUrl>
#include <QVariant>

class QMenu;
class QmlWidget;
class QWidget;

// The QML singleton `Ui` of the module TesselUI, one per engine: message boxes, the colour
// dialog, file and folder dialogs with a remembered folder per filter list, popup menus built
// from plain JavaScript arrays, and the desktop's opener of links and folders. Dialogs and menus
// are parented to the serving widget.
class PANELKIT_EXPORT QmlUserInterface : public QObject
{
    Q_OBJECT
public:
    explicit QmlUserInterface(QmlWidget *widget);

    Q_INVOKABLE void showInfoMessage(const QString &title, const QString &text,
                                     const QJSValue &then) const;
    Q_INVOKABLE void showErrorMessage(const QString &title, const QString &text,
                                      const QJSValue &then) const;
    // The chosen colour, or an invalid variant (undefined in QML) on cancel.
    Q_INVOKABLE QVariant openColorDialog(const QColor &current) const;
    // `filters` is a list of lists: a display name followed by extensions without dot.
    Q_INVOKABLE QString openFileDialog(const QString &title, const QString &current,
                                       const QList<QVariant> &filters) const;
    Q_INVOKABLE QString saveFileDialog(const QString &title, const QString &current,
                                       const QList<QVariant> &filters) const;
    Q_INVOKABLE QString openFolderDialog(const QString &title, const QString &current) const;
    // Shows a menu built by makeMenu at a point in global coordinates; deleted 1 s after hiding.
    Q_INVOKABLE void showPopupMenu(int x, int y, const QJSValue &items);
    // Opens a link or a local folder with the desktop's opener; tells the user when none could.
    Q_INVOKABLE void openExternally(const QUrl &url) const;
    // Opens only a web link (http or https): for links from outside, such as a text's anchors.
    Q_INVOKABLE void openWebLink(const QUrl &url) const;

    // Builds a menu from an array of entries (type "item", "separator" or "submenu"); null when
    // `items` is not an array or the menu would be empty. The caller owns the menu.
    QMenu *makeMenu(const QJSValue &items, QWidget *parent) const;
    // Shows `menu` modally as a context menu at a point in global coordinates.
    void popupNSMenu(QMenu *menu, int x, int y);

private:
    QmlWidget *m_widget;
};
