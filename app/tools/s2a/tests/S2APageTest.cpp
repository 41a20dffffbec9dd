// The Selection To Artboards page in a QmlWidget with a stand-in "app": the controls follow the
// controller, each check-box click sends one request, a typed padding is sent when accepted, the
// error shows in red, and Enter commits.
#include "FakeConnection.h"
#include "S2AController.h"

#include <panelkit/qmlwidget.h>
#include <panelkit/settingsstore.h>

#include <QApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// What the update banner reads of app.updates and app.settings.
class FakeUpdates : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString status MEMBER status NOTIFY statusChanged)
    Q_PROPERTY(QString urlUpdate MEMBER urlUpdate CONSTANT)
public:
    QString status;
    QString urlUpdate;
    int checks = 0;
    Q_INVOKABLE void checkForUpdates() { ++checks; }
signals:
    void statusChanged();
};

class FakeSettings : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QVariant get(const QString &, const QVariant &def = QVariant()) const
    {
        return def;
    }
};

class FakeApp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *controller READ controller CONSTANT)
    Q_PROPERTY(QObject *settings READ settings CONSTANT)
    Q_PROPERTY(QObject *updates READ updates CONSTANT)
public:
    QObject *controllerObject = nullptr;
    FakeSettings settingsObject;
    FakeUpdates updatesObject;
    int quits = 0;

    QObject *controller() { return controllerObject; }
    QObject *settings() { return &settingsObject; }
    QObject *updates() { return &updatesObject; }
    Q_INVOKABLE void quit() { ++quits; }
};

class S2APageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeApp> m_app;
    std::unique_ptr<QmlWidget> m_widget;
    std::shared_ptr<FakeConnection> m_connection;
    std::unique_ptr<S2AController> m_controller;

    QQuickItem *find(const QString &name) const
    {
        return m_widget->rootObject()->findChild<QQuickItem *>(name);
    }

    void clickCenter(QQuickItem *item)
    {
        const QPointF center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_widget.get(), Qt::LeftButton, Qt::NoModifier, center.toPoint());
    }

private slots:
    void init()
    {
        auto settings = panelkit::openSettings();
        settings->clear();
        m_app = std::make_unique<FakeApp>();
        m_connection = std::make_shared<FakeConnection>();
        m_controller = std::make_unique<S2AController>(m_connection);
        m_app->controllerObject = m_controller.get();
        m_widget = std::make_unique<QmlWidget>(nullptr);
        m_widget->rootContext()->setContextProperty(QStringLiteral("app"), m_app.get());
        m_widget->resize(600, 350);
        m_widget->setSource(QUrl(QStringLiteral("qrc:/qml/PluginS2A.qml")));
        m_widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
        QVERIFY(m_widget->rootObject());
    }

    void cleanup()
    {
        m_widget.reset();
        m_controller.reset();
        m_app.reset();
    }

    void pageShowsTheControllersValues()
    {
        QCOMPARE(m_widget->rootObject()->property("overrideHeight").toInt(), 350);
        for (const char *name :
             {"groupOverlappingElements", "nameAfterElement", "removeOldArtboards"}) {
            QCOMPARE(find(QLatin1String(name))->property("checked").toBool(), true);
        }
        m_controller->setPaddingTop(12.5);
        QCOMPARE(find(QStringLiteral("paddingTop"))->property("text").toString(),
                 QStringLiteral("12.5"));
        QCOMPARE(m_app->updatesObject.checks, 1);
        // Showing the page sent nothing beyond the controller's own first request and the change.
        QCOMPARE(m_connection->requests().size(), size_t(2));
    }

    void eachCheckBoxClickSendsOneRequest()
    {
        const size_t before = m_connection->requests().size();
        clickCenter(find(QStringLiteral("nameAfterElement")));
        QCOMPARE(m_connection->requests().size(), before + 1);
        QVERIFY(!m_controller->nameAfterElement());
        QVERIFY(!m_connection->parsedRequests().back().sel2artboardsparams().nameafterelement());

        clickCenter(find(QStringLiteral("removeOldArtboards")));
        QCOMPARE(m_connection->requests().size(), before + 2);
        QVERIFY(!m_controller->removeOldArtboards());
        clickCenter(find(QStringLiteral("nameAfterElement")));
        QCOMPARE(m_connection->requests().size(), before + 3);
        QVERIFY(m_controller->nameAfterElement());
    }

    void aTypedPaddingIsSentWhenAccepted()
    {
        QQuickItem *field = find(QStringLiteral("paddingRight"));
        field->forceActiveFocus();
        QTest::keyClick(m_widget.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m_widget.get(), QStringLiteral("5000"));
        QTest::keyClick(m_widget.get(), Qt::Key_Tab);
        QCOMPARE(m_controller->paddingRight(), 5000.0);
        QCOMPARE(m_connection->parsedRequests().back().sel2artboardsparams().paddingright(),
                 5000.0);
    }

    void errorsShowInRedUntilTheNextSuccess()
    {
        QQuickItem *error = find(QStringLiteral("error"));
        QVERIFY(!error->isVisible());
        protocol::Bottle_Response failed;
        failed.mutable_sel2artboardsparams()->set_error("Error while inserting artboard");
        m_connection->replyWith(failed);
        clickCenter(find(QStringLiteral("groupOverlappingElements")));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(),
                 QStringLiteral("Error while inserting artboard"));
        QCOMPARE(error->property("color").value<QColor>(), QColor(QStringLiteral("#ed1d24")));
        clickCenter(find(QStringLiteral("groupOverlappingElements")));
        QVERIFY(!error->isVisible());
    }

    void enterCommitsAndQuits()
    {
        QQuickItem *field = find(QStringLiteral("paddingLeft"));
        field->forceActiveFocus();
        QTest::keyClick(m_widget.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m_widget.get(), QStringLiteral("4"));
        QTest::keyClick(m_widget.get(), Qt::Key_Return);
        const auto requests = m_connection->parsedRequests();
        QVERIFY(requests.back().has_sel2artboardsdone());
        QCOMPARE(requests[requests.size() - 2].sel2artboardsparams().paddingleft(), 4.0);
        QCOMPARE(m_app->quits, 1);
    }

    void aFailedCommitStaysOpenAndCancelQuits()
    {
        m_connection->reply(std::string());
        clickCenter(find(QStringLiteral("commitButton")));
        QCOMPARE(m_app->quits, 0);
        QVERIFY(find(QStringLiteral("error"))->isVisible());
        const size_t before = m_connection->requests().size();
        clickCenter(find(QStringLiteral("cancelButton")));
        QCOMPARE(m_app->quits, 1);
        QCOMPARE(m_connection->requests().size(), before);
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillset"));
    S2APageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "S2APageTest.moc"
