#pragma once

#include "panelkit/panelkit_global.h"

#include <QQuickWidget>

class QmlUserInterface;
class QQmlEngine;

// A QQuickWidget that prepares its engine for the pages of Quillset: the root object follows the
// widget's size, the engine knows its widget, the optional presenter is the context property
// "presenter", ":/qml-shared" (the TesselUI module) is on the import path, and the QML singleton
// `Ui` is registered once per process.
class PANELKIT_EXPORT QmlWidget : public QQuickWidget
{
public:
    explicit QmlWidget(QObject *presenter, QWidget *parent = nullptr);
    QmlWidget(const QUrl &source, QObject *presenter, QWidget *parent = nullptr);

    void setContextProperty(const QString &name, QObject *object);

    // The widget that prepared `engine`, or null for an engine that no QmlWidget prepared.
    static QmlWidget *fromEngine(const QQmlEngine *engine);

    // The `Ui` object of this widget's engine; only the widget that registered `Ui` can answer.
    QmlUserInterface *qmlUserInterface() const;

    // Bracket a dialog shown over the widget: the main window's menu bar is disabled meanwhile.
    void onShowPopup();
    void onHidePopup();

private:
    int m_popupLevel = 0;
    int m_uiTypeId1 = 0;
    int m_uiTypeId2 = 0;
    static bool m_bFirstRun;
};
