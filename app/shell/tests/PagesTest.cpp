// The application's QML pages in a QmlWidget, with a stand-in for the "app" context property:
// the tool frame and its tabs, the Help and Settings pages, the input row and the update banner.
#include "AboutPresenter.h"
#include "BaseController.h"
#include "Settings.h"
#include "TestMain.h"
#include "ToolPage.h"
#include "UpdateCheckerPresenter.h"

#include <panelkit/qmlwidget.h>
#include <panelkit/testing/fakeopener.h>
#include <panelkit/testing/fontfaces.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QSignalSpy>

#include <functional>
#include <memory>

// Loads QML pages into a widget and checks them through their properties, simulated input, grabbed
// pixels and a fake opener. Before a test, init() builds a ToolPage, whose FakeApp supplies what
// the pages see as app, and a ShellApp, which puts the settings, update and About objects into it.
// A test that needs a tool also puts a TestController there before load(), since bindings are
// evaluated while the page loads. Items are then found by object name, changed or clicked, and
// compared, and the test closes the page before it returns.
class TestController : public BaseController
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER text NOTIFY textChanged)
public:
    // The name and the mode are visible in the frame: frameHeaderAndTabs expects the title TEST
    // TOOL from the first, and images/merge-active-normal.png for the tool's own tab from the
    // second.
    TestController(const QString &qml, const QStringList &help)
        : BaseController(QStringLiteral("Test Tool"), QStringLiteral("merge"), qml)
        , m_help(help)
    {}
    QStringList help() const override { return m_help; }
    // Writing this field directly emits nothing, while a write through the property, from QML or
    // with setProperty(), emits textChanged() if the value differs. A test therefore sets the
    // field before the page loads and the property afterwards.
    QString text;
signals:
    void textChanged();

private:
    QStringList m_help;
};

// The pages' "app" with the real settings store, update presenter and About presenter.
class ShellApp
{
public:
    // Hands out the addresses of its own members, so this object has to outlive any page that uses
    // them.
    explicit ShellApp(FakeApp &app)
    {
        app.settingsObject = &settings;
        app.updatesObject = &presenter;
        app.aboutObject = &about;
    }
    Settings settings;
    UpdateCheckerPresenter presenter{QStringLiteral("Quillset"), QStringLiteral("2.3.5")};
    AboutPresenter about;
};

// QtTest calls init() and cleanup() around each data row as well as around each plain test, so a
// row inherits neither the page nor the presenter's status from the row before it.
class PagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ToolPage> m_page;
    std::unique_ptr<ShellApp> m_shell;

    // Shows a page for the controller that the test put into app.controller.
    QQuickItem *load(const QString &page) { return m_page->reload(page); }

    // Items by object name through the visual tree (a Repeater's items have no QObject parent).
    QQuickItem *find(const QString &name) const { return m_page->find(name); }

private slots:
    void init()
    {
        m_page = std::make_unique<ToolPage>();
        // The page comes first, because ShellApp writes its pointers into the page's FakeApp.
        m_shell = std::make_unique<ShellApp>(m_page->app());
        // Stored settings outlast the Settings object that wrote them. Without this, the
        // CheckForUpdates of false from bannerStaysEmptyWhenNotWanted could keep the banner empty
        // in a later test, and settingsPageFirstStart would not see a first start.
        m_shell->settings.removeFolder(QStringLiteral("UpdateChecker"));
    }

    void cleanup()
    {
        // The page goes before the objects its bindings read. Left to the destructor, the members
        // would go in reverse order of declaration, the shell first.
        m_page.reset();
        m_shell.reset();
    }

    // A page can override the height alone, which keeps the width of 600, or both measures; with
    // neither the frame is 600 by 430.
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
        m_page->app().controllerObject = &controller;
        QQuickItem *root = load(QStringLiteral("PluginUI.qml"));
        QVERIFY(root);
        // The list holds one entry for each resize asked of the window, so a second request would
        // fail here even if it had the right size.
        QCOMPARE(m_page->app().windowObject.sizes, QList<QSize>{size});

        // The other tabs show in the same window: no further resize.
        for (int tab = 1; tab < 4; ++tab) {
            root->setProperty("selectedPage", tab);
            // A Loader's item is null when its page cannot be loaded, so this also shows that the
            // pages behind tabs 1 to 3 load. Tab 0 is the tool's own page, shown since load().
            QVERIFY(find(QStringLiteral("pageLoader"))->property("item").value<QQuickItem *>());
        }
        QCOMPARE(m_page->app().windowObject.sizes.size(), 1);
        // The controller is a local variable and cleanup() runs only after this function has
        // returned, so the page has to be closed here, while the object it reads still exists.
        m_page->close();
    }

    // The title and the tab images both follow selectedPage. An image name consists of the tab's
    // own word, active or inactive, and the mouse state, as in
    // images/settings-inactive-normal.png.
    void frameHeaderAndTabs()
    {
        TestController controller(QStringLiteral("TestPlainPage.qml"), {});
        m_page->app().controllerObject = &controller;
        QQuickItem *root = load(QStringLiteral("PluginUI.qml"));
        QVERIFY(root);
        QCOMPARE(find(QStringLiteral("pageTitle"))->property("text").toString(),
                 QStringLiteral("TEST TOOL"));
        QCOMPARE(find(QStringLiteral("tab0"))->property("imageSource").toString(),
                 QStringLiteral("images/merge-active-normal.png"));
        QCOMPARE(find(QStringLiteral("tab2"))->property("imageSource").toString(),
                 QStringLiteral("images/settings-inactive-normal.png"));

        // Invoked by name instead of clicked, so the pointer is not over the tab and the image
        // names below change from inactive to active while the last part stays normal.
        QMetaObject::invokeMethod(find(QStringLiteral("tab3")), "activated");
        QCOMPARE(root->property("selectedPage").toInt(), 3);
        QCOMPARE(find(QStringLiteral("pageTitle"))->property("text").toString(),
                 QStringLiteral("HELP"));
        QCOMPARE(find(QStringLiteral("tab3"))->property("imageSource").toString(),
                 QStringLiteral("images/help-active-normal.png"));
        QCOMPARE(find(QStringLiteral("tab0"))->property("imageSource").toString(),
                 QStringLiteral("images/merge-inactive-normal.png"));
        m_page->close();
    }

    void tabButtonFollowsTheMouse()
    {
        TestController controller(QStringLiteral("TestPlainPage.qml"), {});
        m_page->app().controllerObject = &controller;
        QVERIFY(load(QStringLiteral("PluginUI.qml")));
        QQuickItem *tab = find(QStringLiteral("tab1"));
        // QTest wants a position in the widget, while the tab knows only its own coordinates. The
        // scene position serves for both, as the scene starts at the widget's top left corner.
        const QPoint centre =
            tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint();
        QTest::mouseMove(m_page->widget(), centre);
        // The move may reach the item only through the event loop, so the hover look is awaited;
        // the press below is compared at once.
        QTRY_COMPARE(tab->property("imageSource").toString(),
                     QStringLiteral("images/about-inactive-hover.png"));
        QTest::mousePress(m_page->widget(), Qt::LeftButton, {}, centre);
        QCOMPARE(tab->property("imageSource").toString(),
                 QStringLiteral("images/about-inactive-pressed.png"));
        // Leaving while pressed returns to the normal look.
        QQuickItem *mouseArea = tab->childItems().last();
        // The mouse area is taken as the tab's last child item, so another item placed after it in
        // the tab would break this step. Invoking exited by name leaves the real pointer and the
        // held button as they are.
        QVERIFY(QMetaObject::invokeMethod(mouseArea, "exited"));
        QCOMPARE(tab->property("imageSource").toString(),
                 QStringLiteral("images/about-inactive-normal.png"));
        // Ends the press from above, so that the click that follows is a full press and release of
        // its own and selects tab 1.
        QTest::mouseRelease(m_page->widget(), Qt::LeftButton, {}, centre);
        QTest::mouseClick(m_page->widget(), Qt::LeftButton, {}, centre);
        QCOMPARE(m_page->root()->property("selectedPage").toInt(), 1);
        m_page->close();
    }

    void helpParagraphs_data()
    {
        QTest::addColumn<QStringList>("help");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("two") << QStringList{"First <b>one</b>.", "Second."};
    }

    // The page wraps each help text in a p element with its markup untouched and appends a closing
    // paragraph with the tutorials link. An empty list thus gives one paragraph, and two texts
    // give three.
    void helpParagraphs()
    {
        QFETCH(QStringList, help);
        TestController controller(QStringLiteral("TestPlainPage.qml"), help);
        m_page->app().controllerObject = &controller;
        QQuickItem *root = load(QStringLiteral("PluginHelp.qml"));
        QVERIFY(root);
        const QStringList paragraphs = root->property("paragraphs").toStringList();
        QCOMPARE(paragraphs.size(), help.size() + 1);
        for (int i = 0; i < help.size(); ++i)
            QCOMPARE(paragraphs[i], QStringLiteral("<p>%1</p>").arg(help[i]));
        // Only the beginning and the end are compared, which leaves the host out;
        // linksAndTheLogFolderReachTheOpener compares the whole address.
        QVERIFY(
            paragraphs.last().startsWith(QStringLiteral("<p>More help is available <a href=\"")));
        QVERIFY(paragraphs.last().endsWith(
            QStringLiteral("/quillset/tutorials/\" style=\"color: #faca43\">here</a>.</p>")));
        // Counts the items on the page, not the entries of the property: each paragraph needs an
        // item that shows it.
        QCOMPARE(ToolPage::count(root, QStringLiteral("helpParagraph")), help.size() + 1);
        m_page->close();
    }

    void inputLineWritesEveryKeystroke()
    {
        TestController controller(QStringLiteral("TestPlainPage.qml"), {});
        controller.text = QStringLiteral("ab");
        m_page->app().controllerObject = &controller;
        QVERIFY(load(QStringLiteral("TestInputPage.qml")));
        QQuickItem *field = find(QStringLiteral("field"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("ab"));

        QSignalSpy changes(&controller, &TestController::textChanged);
        // Keys sent to the widget reach the field only while it has active focus. End puts the
        // cursor behind ab, so typing cd gives abcd wherever the cursor was at first.
        field->forceActiveFocus();
        QTest::keyClick(m_page->widget(), Qt::Key_End);
        QTest::keyClicks(m_page->widget(), QStringLiteral("cd"));
        // One signal for each typed character and none for End, which changes no text. A field
        // that wrote back only when editing finished would not reach 2 here.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(controller.text, QStringLiteral("abcd"));

        // The other direction, after the user has typed: the write goes through the property so
        // that textChanged() is emitted, and the field has to follow it still.
        controller.setProperty("text", QStringLiteral("from elsewhere"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("from elsewhere"));
        m_page->close();
    }

    // init() has emptied the UpdateChecker group, so the boxes show their defaults, notifications
    // on and betas off.
    void settingsPageFirstStart()
    {
        QQuickItem *root = load(QStringLiteral("PluginSettings.qml"));
        QVERIFY(root);
        QQuickItem *notify = find(QStringLiteral("notifyAboutUpdates"));
        QQuickItem *betas = find(QStringLiteral("includingBetas"));
        QCOMPARE(notify->property("checked").toBool(), true);
        QCOMPARE(betas->property("checked").toBool(), false);
        QCOMPARE(betas->property("enabled").toBool(), true);
        // get() without a default gives an invalid QVariant for an absent key. That tells a key
        // never written from a stored true: opening the page must not write its defaults.
        QVERIFY(!m_shell->settings.get(QStringLiteral("UpdateChecker/CheckForUpdates")).isValid());

        notify->setProperty("checked", false);
        QCOMPARE(m_shell->settings.get(QStringLiteral("UpdateChecker/CheckForUpdates")),
                 QVariant(false));
        // Switching notifications off disables the betas box but stores nothing for it; a key
        // appears only when its own box changes.
        QCOMPARE(betas->property("enabled").toBool(), false);
        QVERIFY(!m_shell->settings.get(QStringLiteral("UpdateChecker/IncludingBetas")).isValid());

        // Notifications go on first, the order a user has to follow because the betas box is
        // disabled without them.
        notify->setProperty("checked", true);
        betas->setProperty("checked", true);
        QCOMPARE(m_shell->settings.get(QStringLiteral("UpdateChecker/IncludingBetas")),
                 QVariant(true));
        m_page->close();

        // Read back the next time the page opens.
        QVERIFY(load(QStringLiteral("PluginSettings.qml")));
        QCOMPARE(find(QStringLiteral("includingBetas"))->property("checked").toBool(), true);
        m_page->close();
    }

    void bannerShowsTheFirstFreeUpdate()
    {
        // The spy has to exist before load(), because the page asks for the check while it loads.
        // The statuses below are then set by hand in place of a check's result.
        QSignalSpy checks(&m_shell->presenter, &UpdateCheckerPresenter::checkForUpdates);
        QQuickItem *root = load(QStringLiteral("TestBannerPage.qml"));
        QVERIFY(root);
        QCOMPARE(checks.count(), 1);
        QQuickItem *banner = find(QStringLiteral("banner"));
        m_shell->presenter.setStatus(QStringLiteral("none"));
        QCOMPARE(banner->property("bannerText").toString(), QString());

        // The URL goes in before the status, so that the link is already there when the banner
        // reacts to free.
        m_shell->presenter.setUrl(QStringLiteral("https://example.invalid/first"));
        m_shell->presenter.setStatus(QStringLiteral("free"));
        QCOMPARE(banner->property("bannerText").toString(),
                 QStringLiteral("FREE UPDATE AVAILABLE"));
        QCOMPARE(banner->property("bannerLink").toString(),
                 QStringLiteral("https://example.invalid/first"));
        QVERIFY(find(QStringLiteral("bannerLabel"))->isVisible());

        // The first free update wins: a later one with another URL leaves the link alone. The
        // error in between makes the second free a real change of status and not a repetition of
        // the value already held.
        m_shell->presenter.setUrl(QStringLiteral("https://example.invalid/second"));
        m_shell->presenter.setStatus(QStringLiteral("error"));
        m_shell->presenter.setStatus(QStringLiteral("free"));
        QCOMPARE(banner->property("bannerLink").toString(),
                 QStringLiteral("https://example.invalid/first"));
        m_page->close();
    }

    void bannerStaysEmptyWhenNotWanted()
    {
        m_shell->settings.set(QStringLiteral("UpdateChecker/CheckForUpdates"), false);
        QSignalSpy checks(&m_shell->presenter, &UpdateCheckerPresenter::checkForUpdates);
        QVERIFY(load(QStringLiteral("TestBannerPage.qml")));
        // The page asks for a check even with CheckForUpdates off. The setting acts on the
        // display: the status free still arrives, but the text stays empty and the label hidden.
        QCOMPARE(checks.count(), 1);
        m_shell->presenter.setStatus(QStringLiteral("free"));
        QCOMPARE(find(QStringLiteral("banner"))->property("bannerText").toString(), QString());
        QVERIFY(!find(QStringLiteral("bannerLabel"))->isVisible());
        m_page->close();
    }

    // With no help texts the page has just the closing paragraph, the one with the link, so find()
    // cannot return another.
    void helpLinkIsDrawnInTheLinkColour()
    {
        TestController controller(QStringLiteral("TestPlainPage.qml"), {});
        m_page->app().controllerObject = &controller;
        QVERIFY(load(QStringLiteral("PluginHelp.qml")));
        QQuickItem *paragraph = find(QStringLiteral("helpParagraph"));
        QVERIFY(paragraph);
        const QRectF area =
            paragraph->mapRectToScene(QRectF(0, 0, paragraph->width(), paragraph->height()));
        // The grabbed frame is cut to the paragraph, so that colours elsewhere on the page do not
        // count. toAlignedRect() rounds outwards and keeps pixels that the paragraph covers only
        // in part.
        const QImage image = m_page->widget()->grabFramebuffer().copy(area.toAlignedRect());
        int yellow = 0;
        int blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Each channel may differ by up to 11 from the link colour 250, 202, 67, so 245,
                // 195, 70 counts. Pixels at the edges of letters that are blended further into the
                // background do not.
                if (qAbs(pixel.red() - 0xfa) < 12 && qAbs(pixel.green() - 0xca) < 12 &&
                    qAbs(pixel.blue() - 0x43) < 12)
                    ++yellow;
                // Blue has to exceed both other channels by more than 64, as it does in Qt's usual
                // link colour 0, 0, 255. The page's own link colour, with blue at 67, never
                // qualifies.
                if (pixel.blue() > pixel.red() + 64 && pixel.blue() > pixel.green() + 64)
                    ++blue;
            }
        }
        // A lower bound, because the exact number depends on the font and its smoothing. Blue has
        // to be absent altogether: a few such pixels would already mean that the default link
        // colour was used.
        QVERIFY2(yellow > 10, qPrintable(QStringLiteral("%1 link-coloured pixels").arg(yellow)));
        QCOMPARE(blue, 0);
        m_page->close();
    }

    // The links and the log folder go to the desktop's opener.
    void linksAndTheLogFolderReachTheOpener_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("given");
        QTest::newRow("Open System Folder...") << "PluginSettings.qml"
                                               << "openSystemFolder"
                                               << "/tmp/Quillset";
        QTest::newRow("update banner") << "TestBannerPage.qml"
                                       << "bannerLabel"
                                       << "https://example.invalid/download";
        QTest::newRow("Help's here") << "PluginHelp.qml"
                                     << "helpParagraph"
                                     << "https://norvane.com/quillset/tutorials/";
    }

    void linksAndTheLogFolderReachTheOpener()
    {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, given);
        // Has to be in place before the click and to live until the address has been compared.
        const panelkit::testing::FakeOpener opener;
        TestController controller(QStringLiteral("TestPlainPage.qml"), {});
        m_page->app().controllerObject = &controller;
        QVERIFY(load(page));
        // Set for all rows although only the banner needs it: its label stays hidden, and so
        // cannot be clicked, until an update is free.
        m_shell->presenter.setUrl(QStringLiteral("https://example.invalid/download"));
        m_shell->presenter.setStatus(QStringLiteral("free"));
        // The last item so named: Help's link is in its closing paragraph.
        QList<QQuickItem *> named;
        // Goes depth first through childItems(), so matches come in page order and the last one is
        // the closing paragraph, where find() yields a single item. It is a std::function because
        // the lambda calls itself.
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *from) {
            if (from->objectName() == control)
                named << from;
            for (QQuickItem *child : from->childItems())
                walk(child);
        };
        walk(m_page->root());
        QQuickItem *item = named.isEmpty() ? nullptr : named.back();
        QVERIFY(item);
        // Help's link is in its paragraph's text.
        if (control == QLatin1String("helpParagraph"))
            QVERIFY(m_page->clickLink(item));
        else
            m_page->click(item);
        // The opener is a process of its own, so its record appears some time after the click.
        QTRY_VERIFY(opener.given());
        QCOMPARE(opener.address(), given);
        m_page->close();
    }

    // Whatever the presenter holds, a click on the banner opens nothing but a web link.
    void bannerLeavesOtherLinksUnopened_data()
    {
        // None of these starts with http or https. Two name a local file, with and without a
        // scheme, and one would look like an option if it were passed on a command line.
        QTest::addColumn<QString>("link");
        QTest::newRow("local program") << "file:///bin/sh";
        QTest::newRow("bare path") << "/bin/sh";
        QTest::newRow("option") << "--help";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("share") << "smb://server/share/setup.exe";
    }

    void bannerLeavesOtherLinksUnopened()
    {
        QFETCH(QString, link);
        const panelkit::testing::FakeOpener opener;
        // Openers of the earlier tests have ended.
        QTRY_VERIFY(qApp->findChildren<QProcess *>().isEmpty());
        QVERIFY(load(QStringLiteral("TestBannerPage.qml")));
        m_shell->presenter.setUrl(link);
        m_shell->presenter.setStatus(QStringLiteral("free"));
        QQuickItem *label = find(QStringLiteral("bannerLabel"));
        // The banner appears for such a link too. Were the label hidden, the click would open
        // nothing for that reason alone and the checks below would prove nothing.
        QVERIFY(label->isVisible());
        m_page->click(label);
        // The opener would have been started by the click itself.
        QVERIFY(qApp->findChildren<QProcess *>().isEmpty());
        QVERIFY(!opener.given());
        m_page->close();
    }

    // Every page a user meets draws its texts in the families they name or, with none of those
    // installed, in the default sans-serif face.
    void textsAreDrawnInTheirFaces_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("tool frame") << "PluginUI.qml";
        QTest::newRow("About") << "PluginAbout.qml";
        QTest::newRow("Settings") << "PluginSettings.qml";
        QTest::newRow("Help") << "PluginHelp.qml";
        QTest::newRow("update banner") << "TestBannerPage.qml";
    }

    void textsAreDrawnInTheirFaces()
    {
        QFETCH(QString, page);
        const QString serif = QFontInfo(QFont(QStringLiteral("serif"))).family();
        // Checks the test's own ground: if the default font resolved to the serif family as well,
        // a text that had fallen back to serif could not be told from a correct one.
        QVERIFY2(QFontInfo(QGuiApplication::font()).family() != serif, qPrintable(serif));
        // The help text has a bold part, so the Help page is checked with more than one weight.
        TestController controller(QStringLiteral("TestPlainPage.qml"),
                                  {QStringLiteral("A <b>tip</b>.")});
        m_page->app().controllerObject = &controller;
        m_shell->presenter.setStatus(QStringLiteral("free"));
        QQuickItem *root = load(page);
        QVERIFY(root);
        // Collects each text drawn in a wrong face, so that one failure message lists them all.
        const QStringList outside = panelkit::testing::textsOutsideTheirFace(root);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
        m_page->close();
    }
};

QUILLSET_GUI_TEST_MAIN(PagesTest)

#include "PagesTest.moc"
