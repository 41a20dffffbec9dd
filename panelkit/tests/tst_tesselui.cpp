// Runs the Qt Quick tests of the TesselUI controls (qml/tst_*.qml) against the module in
// libpanelkit's resources, with `Ui` served by a QmlWidget as in the application.

#include "syncmodel.h"

#include <panelkit/qmlwidget.h>

#include <QApplication>
#include <QQmlEngine>
#include <QtQml>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        m_widget = new QmlWidget(nullptr);
        qmlRegisterType<SyncModel>("PanelkitTest", 1, 0, "SyncModel");
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(":/qml-shared"));
        engine->setProperty("widget", QVariant::fromValue(static_cast<void *>(m_widget)));
    }
    void cleanupTestCase() { delete m_widget; }

private:
    QmlWidget *m_widget = nullptr;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "tesselui", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_tesselui.moc"
