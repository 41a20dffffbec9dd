// The application's QML pages in a QmlWidget, with a stand-in for the "app" context property:
// the tool frame and its tabs, the Help and Settings pages, the input row, the update banner and
// the Merge Texts page.
#include "AboutPresenter.h"
#include "BaseController.h"
#include "FakeConnection.h"
#include "MergeController.h"
#include "Settings.h"
#include "UpdateCheckerPresenter.h"

#include <panelkit/qmlwidget.h>

#include <QApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The window as the frames see it through app.window.
class FakeWindow : public QObject
{
    Q_OBJECT
public:
    QList<QSize> sizes;
    Q_INVOKABLE void resize(int w, int h) { sizes.append(QSize(w, h)); }
};

class TestController : public BaseController
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER text NOTIFY textChanged)
public:
    TestController(const QString &qml, const QStringList &help)
        : BaseController(QStringLiteral("Test Tool"), QStringLiteral("merge"), qml)
        , m_help(help)
    {}
    QStringList help() const override { return m_help; }
    QString text;
signals:
    void textChanged();

private:
    QStringList m_help;
};

// The "app" of the pages.
class FakeApp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *window READ window CONSTANT)
    Q_PROPERTY(QObject *controller READ controller CONSTANT)
    Q_PROPERTY(QObject *settings READ settings CONSTANT)
    Q_PROPERTY(QObject *updates READ updates CONSTANT)
    Q_PROPERTY(QObject *about READ about CONSTANT)
    Q_PROPERTY(QUrl systemFolderUrl READ systemFolderUrl CONSTANT)
public:
    FakeWindow windowObject;
    QObject *controllerObject = nullptr;
    Settings settingsObject;
    UpdateCheckerPresenter presenter{QStringLiteral("Quillset"), QStringLiteral("2.3.5")};
    AboutPresenter aboutObject;
    int quits = 0;

    QObject *window() { return &windowObject; }
    QObject *controller() { return controllerObject; }
    QObject *settings() { return &settingsObject; }
    QObject *updates() { return &presenter; }
    QObject *about() { return &aboutObject; }
    QUrl systemFolderUrl() const { return QUrl::fromLocalFile(QStringLiteral("/tmp/Quillset")); }
    Q_INVOKABLE void quit() { ++quits; }
};

class PagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeApp> m_app;
    std::unique_ptr<QmlWidget> m_widget;

    QQuickItem *load(const QString &page)
    {
        m_widget = std::make_unique<QmlWidget>(nullptr);
        m_widget->rootContext()->setContextProperty(QStringLiteral("app"), m_app.get());
        m_widget->resize(600, 430);
        m_widget->setSource(QUrl(QStringLiteral("qrc:/qml/") + page));
        m_widget->show();
        if (!QTest::qWaitForWindowExposed(m_widget.get()))
            return nullptr;
        return m_widget->rootObject();
    }

    // Items by object name through the visual tree (a Repeater's items have no QObject parent).
    QQuickItem *find(const QString &name) const { return findItem(m_widget->rootObject(), name); }

    static int countItems(QQuickItem *item, const QString &name)
    {
        int count = item->objectName() == name ? 1 : 0;
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            count += countItems(child, name);
        return count;
    }

    static QQuickItem *findItem(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = findItem(child, name))
                return found;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        m_app = std::make_unique<FakeApp>();
        m_app->settingsObject.removeFolder(QStringLiteral("UpdateChecker"));
    }

    void cleanup()
    {
        m_widget.reset();
        m_app.reset();
    }

    void frameSize_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        QTest::newRow("no overrides") << "TestPlainPage.qml" << QSize(600, 430);
        QTest::newRow("height only") << "TestTallPage.qml" << QSize(600, 475);
        QTest::newRow("both") << "TestLargePage.qml" << QSize(800, 600);
    }

    void frameSize()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        TestController controller(page, {});
        m_app->controllerObject = &controller;
        QQuickItem *root = load(QStringLiteral("PluginUI.qml"));
        QVERIFY(root);
        QCOMPARE(m_app->windowObject.sizes, QList<QSize>{size});

        // The other tabs show in the same window: no further resize.
        for (int tab = 1; tab < 4; ++tab) {
            root->setProperty("selectedPage", tab);
            QVERIFY(find(QStringLiteral("pageLoader"))->property("item").value<QQuickItem *>());
        }
        QCOMPARE(m_app->windowObject.sizes.size(), 1);
        m_widget.reset();
    }

    void frameHeaderAndTabs()
    {
        TestController controller(QStringLiteral("TestPlainPage.qml"), {});
        m_app->controllerObject = &controller;
        QQuickItem *root = load(QStringLiteral("PluginUI.qml"));
        QVERIFY(root);
        QCOMPARE(find(QStringLiteral("pageTitle"))->property("text").toString(),
                 QStringLiteral("TEST TOOL"));
        QCOMPARE(find(QStringLiteral("tab0"))->property("imageSource").toString(),
                 QStringLiteral("images/merge-active-normal.png"));
        QCOMPARE(find(QStringLiteral("tab2"))->property("imageSource").toString(),
                 QStringLiteral("images/settings-inactive-normal.png"));

        QMetaObject::invokeMethod(find(QStringLiteral("tab3")), "activated");
        QCOMPARE(root->property("selectedPage").toInt(), 3);
        QCOMPARE(find(QStringLiteral("pageTitle"))->property("text").toString(),
                 QStringLiteral("HELP"));
        QCOMPARE(find(QStringLiteral("tab3"))->property("imageSource").toString(),
                 QStringLiteral("images/help-active-normal.png"));
        QCOMPARE(find(QStringLiteral("tab0"))->property("imageSource").toString(),
                 QStringLiteral("images/merge-inactive-normal.png"));
        m_widget.reset();
    }

    void tabButtonFollowsTheMouse()
    {
        TestController controller(QStringLiteral("TestPlainPage.qml"), {});
        m_app->controllerObject = &controller;
        QVERIFY(load(QStringLiteral("PluginUI.qml")));
        QQuickItem *tab = find(QStringLiteral("tab1"));
        const QPoint centre =
            tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint();
        QTest::mouseMove(m_widget.get(), centre);
        QTRY_COMPARE(tab->property("imageSource").toString(),
                     QStringLiteral("images/about-inactive-hover.png"));
        QTest::mousePress(m_widget.get(), Qt::LeftButton, {}, centre);
        QCOMPARE(tab->property("imageSource").toString(),
                 QStringLiteral("images/about-inactive-pressed.png"));
        // Leaving while pressed returns to the normal look.
        QQuickItem *mouseArea = tab->childItems().last();
        QVERIFY(QMetaObject::invokeMethod(mouseArea, "exited"));
        QCOMPARE(tab->property("imageSource").toString(),
                 QStringLiteral("images/about-inactive-normal.png"));
        QTest::mouseRelease(m_widget.get(), Qt::LeftButton, {}, centre);
        QTest::mouseClick(m_widget.get(), Qt::LeftButton, {}, centre);
        QCOMPARE(m_widget->rootObject()->property("selectedPage").toInt(), 1);
        m_widget.reset();
    }

    void helpParagraphs_data()
    {
        QTest::addColumn<QStringList>("help");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("two") << QStringList{"First <b>one</b>.", "Second."};
    }

    void helpParagraphs()
    {
        QFETCH(QStringList, help);
        TestController controller(QStringLiteral("TestPlainPage.qml"), help);
        m_app->controllerObject = &controller;
        QQuickItem *root = load(QStringLiteral("PluginHelp.qml"));
        QVERIFY(root);
        const QStringList paragraphs = root->property("paragraphs").toStringList();
        QCOMPARE(paragraphs.size(), help.size() + 1);
        for (int i = 0; i < help.size(); ++i)
            QCOMPARE(paragraphs[i], QStringLiteral("<p>%1</p>").arg(help[i]));
        QVERIFY(
            paragraphs.last().startsWith(QStringLiteral("<p>More help is available <a href=\"")));
        QVERIFY(paragraphs.last().endsWith(
            QStringLiteral("/quillset/tutorials/\" style=\"color: #faca43\">here</a>.</p>")));
        QCOMPARE(countItems(root, QStringLiteral("helpParagraph")), help.size() + 1);
        m_widget.reset();
    }

    void inputLineWritesEveryKeystroke()
    {
        TestController controller(QStringLiteral("TestPlainPage.qml"), {});
        controller.text = QStringLiteral("ab");
        m_app->controllerObject = &controller;
        QVERIFY(load(QStringLiteral("TestInputPage.qml")));
        QQuickItem *field = find(QStringLiteral("field"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("ab"));

        QSignalSpy changes(&controller, &TestController::textChanged);
        field->forceActiveFocus();
        QTest::keyClick(m_widget.get(), Qt::Key_End);
        QTest::keyClicks(m_widget.get(), QStringLiteral("cd"));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(controller.text, QStringLiteral("abcd"));

        controller.setProperty("text", QStringLiteral("from elsewhere"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("from elsewhere"));
        m_widget.reset();
    }

    void settingsPageFirstStart()
    {
        QQuickItem *root = load(QStringLiteral("PluginSettings.qml"));
        QVERIFY(root);
        QQuickItem *notify = find(QStringLiteral("notifyAboutUpdates"));
        QQuickItem *betas = find(QStringLiteral("includingBetas"));
        QCOMPARE(notify->property("checked").toBool(), true);
        QCOMPARE(betas->property("checked").toBool(), false);
        QCOMPARE(betas->property("enabled").toBool(), true);
        QVERIFY(
            !m_app->settingsObject.get(QStringLiteral("UpdateChecker/CheckForUpdates")).isValid());

        notify->setProperty("checked", false);
        QCOMPARE(m_app->settingsObject.get(QStringLiteral("UpdateChecker/CheckForUpdates")),
                 QVariant(false));
        QCOMPARE(betas->property("enabled").toBool(), false);
        QVERIFY(
            !m_app->settingsObject.get(QStringLiteral("UpdateChecker/IncludingBetas")).isValid());

        notify->setProperty("checked", true);
        betas->setProperty("checked", true);
        QCOMPARE(m_app->settingsObject.get(QStringLiteral("UpdateChecker/IncludingBetas")),
                 QVariant(true));
        m_widget.reset();

        // Read back the next time the page opens.
        QVERIFY(load(QStringLiteral("PluginSettings.qml")));
        QCOMPARE(find(QStringLiteral("includingBetas"))->property("checked").toBool(), true);
        m_widget.reset();
    }

    void bannerShowsTheFirstFreeUpdate()
    {
        QSignalSpy checks(&m_app->presenter, &UpdateCheckerPresenter::checkForUpdates);
        QQuickItem *root = load(QStringLiteral("TestBannerPage.qml"));
        QVERIFY(root);
        QCOMPARE(checks.count(), 1);
        QQuickItem *banner = find(QStringLiteral("banner"));
        m_app->presenter.setStatus(QStringLiteral("none"));
        QCOMPARE(banner->property("bannerText").toString(), QString());

        m_app->presenter.setUrl(QStringLiteral("https://example.invalid/first"));
        m_app->presenter.setStatus(QStringLiteral("free"));
        QCOMPARE(banner->property("bannerText").toString(),
                 QStringLiteral("FREE UPDATE AVAILABLE"));
        QCOMPARE(banner->property("bannerLink").toString(),
                 QStringLiteral("https://example.invalid/first"));
        QVERIFY(find(QStringLiteral("bannerLabel"))->isVisible());

        m_app->presenter.setUrl(QStringLiteral("https://example.invalid/second"));
        m_app->presenter.setStatus(QStringLiteral("error"));
        m_app->presenter.setStatus(QStringLiteral("free"));
        QCOMPARE(banner->property("bannerLink").toString(),
                 QStringLiteral("https://example.invalid/first"));
        m_widget.reset();
    }

    void bannerStaysEmptyWhenNotWanted()
    {
        m_app->settingsObject.set(QStringLiteral("UpdateChecker/CheckForUpdates"), false);
        QSignalSpy checks(&m_app->presenter, &UpdateCheckerPresenter::checkForUpdates);
        QVERIFY(load(QStringLiteral("TestBannerPage.qml")));
        QCOMPARE(checks.count(), 1);
        m_app->presenter.setStatus(QStringLiteral("free"));
        QCOMPARE(find(QStringLiteral("banner"))->property("bannerText").toString(), QString());
        QVERIFY(!find(QStringLiteral("bannerLabel"))->isVisible());
        m_widget.reset();
    }

    void helpLinkIsDrawnInTheLinkColour()
    {
        TestController controller(QStringLiteral("TestPlainPage.qml"), {});
        m_app->controllerObject = &controller;
        QVERIFY(load(QStringLiteral("PluginHelp.qml")));
        QQuickItem *paragraph = find(QStringLiteral("helpParagraph"));
        QVERIFY(paragraph);
        const QRectF area =
            paragraph->mapRectToScene(QRectF(0, 0, paragraph->width(), paragraph->height()));
        const QImage image = m_widget->grabFramebuffer().copy(area.toAlignedRect());
        int yellow = 0;
        int blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (qAbs(pixel.red() - 0xfa) < 12 && qAbs(pixel.green() - 0xca) < 12 &&
                    qAbs(pixel.blue() - 0x43) < 12)
                    ++yellow;
                if (pixel.blue() > pixel.red() + 64 && pixel.blue() > pixel.green() + 64)
                    ++blue;
            }
        }
        QVERIFY2(yellow > 10, qPrintable(QStringLiteral("%1 link-coloured pixels").arg(yellow)));
        QCOMPARE(blue, 0);
        m_widget.reset();
    }

    void toolPageTakesTheKeysWhenItOpens()
    {
        auto connection = std::make_shared<FakeConnection>();
        MergeController controller(connection);
        m_app->controllerObject = &controller;
        QVERIFY(load(QStringLiteral("PluginUI.qml")));
        QQuickItem *page =
            find(QStringLiteral("pageLoader"))->property("item").value<QQuickItem *>();
        QVERIFY(page);
        QTRY_VERIFY(page->hasActiveFocus());

        // Return with nothing clicked before commits, and so does Enter from the Cancel button.
        const size_t before = connection->requests().size();
        QTest::keyClick(m_widget.get(), Qt::Key_Return);
        QCOMPARE(connection->requests().size(), before + 1);
        QVERIFY(connection->parsedRequests().back().has_mergedone());
        QCOMPARE(m_app->quits, 1);
        QVERIFY(find(QStringLiteral("commitButton"))->hasActiveFocus());

        find(QStringLiteral("cancelButton"))->forceActiveFocus();
        QTest::keyClick(m_widget.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(connection->requests().size(), before + 2);
        QVERIFY(connection->parsedRequests().back().has_mergedone());
        QCOMPARE(m_app->quits, 2);
        m_widget.reset();
    }

    void mergePageCommitsOnEnterAndShowsErrors()
    {
        auto connection = std::make_shared<FakeConnection>();
        MergeController controller(connection);
        m_app->controllerObject = &controller;
        QVERIFY(load(QStringLiteral("PluginMerge.qml")));
        QQuickItem *error = find(QStringLiteral("error"));
        QVERIFY(!error->isVisible());

        protocol::Bottle_Response failed;
        failed.mutable_mergesetparams()->set_error("Can't create the area text");
        connection->replyWith(failed);
        QQuickItem *field =
            findItem(find(QStringLiteral("wordsDelimiter")), QStringLiteral("field"));
        field->forceActiveFocus();
        QTest::keyClick(m_widget.get(), Qt::Key_End);
        QTest::keyClicks(m_widget.get(), QStringLiteral(","));
        QCOMPARE(controller.hdelimiter(), QStringLiteral("<SPACE>,"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), QStringLiteral("Can't create the area text"));

        QTest::keyClick(m_widget.get(), Qt::Key_Backspace);
        QVERIFY(!error->isVisible());

        const size_t before = connection->requests().size();
        QTest::keyClick(m_widget.get(), Qt::Key_Return);
        QCOMPARE(connection->requests().size(), before + 1);
        QVERIFY(connection->parsedRequests().back().has_mergedone());
        QCOMPARE(m_app->quits, 1);
        m_widget.reset();
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillset"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.5"));
    PagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PagesTest.moc"
