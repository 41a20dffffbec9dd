/*
 * Hosts a Qt Quick page in a widget and lets code that holds only the page's engine get back to
 * that widget. The constructor stores the widget's address on the engine, and the factory of the
 * Ui singleton reads it through fromEngine when a page first needs Ui. The address, import path
 * and presenter must be in place before a page loads, so the source is set last.
 */
#include "panelkit/qmlwidget.h"

#include "panelkit/qmluserinterface.h"

#include "mainmenubar.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml>

bool QmlWidget::m_bFirstRun = true;

namespace {

QObject *createUserInterface(QQmlEngine *engine, QJSEngine *)
{
    QmlWidget *widget = QmlWidget::fromEngine(engine);
    auto *ui = new QmlUserInterface(widget);
    ui->setParent(widget);
    return ui;
}

} // namespace

QmlWidget::QmlWidget(QObject *presenter, QWidget *parent)
    : QQuickWidget(parent)
{
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    engine()->setProperty("widget", QVariant::fromValue(static_cast<void *>(this)));
    if (presenter)
        rootContext()->setContextProperty(QStringLiteral("presenter"), presenter);
    engine()->addImportPath(QStringLiteral(":/qml-shared"));
    // QML type registration is global to the process, not per engine, so only the first widget
    // does it.
    if (m_bFirstRun) {
        m_bFirstRun = false;
        m_uiTypeId1 =
            qmlRegisterSingletonType<QmlUserInterface>("TesselUI", 1, 0, "Ui", createUserInterface);
        m_uiTypeId2 =
            qmlRegisterSingletonType<QmlUserInterface>("TesselUI", 2, 0, "Ui", createUserInterface);
    }
}

QmlWidget::QmlWidget(const QUrl &source, QObject *presenter, QWidget *parent)
    : QmlWidget(presenter, parent)
{
    setSource(source);
}

void QmlWidget::setContextProperty(const QString &name, QObject *object)
{
    rootContext()->setContextProperty(name, object);
}

QmlWidget *QmlWidget::fromEngine(const QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    // An engine that was never given the property yields an invalid variant, which fails the
    // conversion below and ends in null.
    const QVariant widget = engine->property("widget");
    if (widget.userType() == QMetaType::VoidStar)
        return static_cast<QmlWidget *>(widget.value<void *>());
    QVariant converted = widget;
    if (!converted.convert(QMetaType::VoidStar))
        return nullptr;
    return static_cast<QmlWidget *>(converted.value<void *>());
}

QmlUserInterface *QmlWidget::qmlUserInterface() const
{
    if (m_uiTypeId2 == 0)
        return nullptr;
    const QJSValue instance = engine()->singletonInstance<QJSValue>(m_uiTypeId2);
    return qobject_cast<QmlUserInterface *>(instance.toQObject());
}

void QmlWidget::onShowPopup()
{
    // The test sees the level before the step. From 0, two shows and two hides give 1, 2, 1, 0,
    // and only the last hide enables the menu bar again.
    if (m_popupLevel++ >= 0)
        panelkit::setMainMenuBarEnabled(false);
}

void QmlWidget::onHidePopup()
{
    if (m_popupLevel-- <= 1)
        panelkit::setMainMenuBarEnabled(true);
}
