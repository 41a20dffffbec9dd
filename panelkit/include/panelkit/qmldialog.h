#pragma once

#include "panelkit/panelkit_global.h"

#include <QDialog>
#include <QSharedPointer>
#include <QUrl>

class QmlWidget;

// A dialog whose whole content is one QML page. The page's root object may declare "title",
// "resizable", "width", "height", "minimumSize" and "serializeTo"; a presenter implementing
// IQmlDialogSerialization keeps the geometry under the "serializeTo" key, and its `closed()`
// signal closes the dialog.
class PANELKIT_EXPORT QmlDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QmlDialog(QSharedPointer<QObject> presenter, QWidget *parent = nullptr);
    QmlDialog(const QUrl &source, QSharedPointer<QObject> presenter, QWidget *parent = nullptr);
    ~QmlDialog() override;

    void load(const QUrl &source);
    QmlWidget *widget() const { return m_qmlWidget; }
    void restoreGeometryLater();

    // The close rule shared with the application's main window: when popup menus are open a
    // close request only closes them. Returns true when it closed at least one menu.
    static bool closePopupMenus();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onTitleChanged();

private:
    QSharedPointer<QObject> m_presenter;
    QmlWidget *m_qmlWidget;
    QString m_serializeKey;
};
