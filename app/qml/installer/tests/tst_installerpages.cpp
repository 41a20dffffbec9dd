// The installer window's pages over a real PluginsInstaller: fake installations in a temporary
// folder and a back-end run that answers as told.
#include "BundleLocator.h"
#include "FakeInstallations.h"
#include "PluginsInstaller.h"
#include "PrivilegedRun.h"

#include <panelkit/defaultfont.h>
#include <panelkit/qmlwidget.h>
#include <panelkit/testing/fakeopener.h>
#include <panelkit/testing/fontfaces.h>

#include <QQmlContext>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Supplies a fixed version, so the text of the page's version label can be compared exactly.
class About : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    QString version() const { return QStringLiteral("2.3.5"); }
};

// The application object as the pages see it.
class FakeApp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *pluginsInstaller MEMBER installer CONSTANT)
    Q_PROPERTY(QObject *about MEMBER aboutObject CONSTANT)
    Q_PROPERTY(bool macStartedFromDMG MEMBER startedFromDMG CONSTANT)
    Q_PROPERTY(QUrl systemFolderUrl MEMBER systemFolder CONSTANT)
public:
    // Only counts the call; really quitting would end the test's event loop.
    Q_INVOKABLE void quit() { ++quitCalls; }

    // Not owned: init points these at objects the test class holds, and they must outlive the
    // pages that read them.
    QObject *installer = nullptr;
    QObject *aboutObject = nullptr;
    // The property has no change signal, so a test has to set this before showFrame loads the
    // pages; a later change would not reach their bindings.
    bool startedFromDMG = false;
    QUrl systemFolder = QUrl::fromLocalFile(QStringLiteral("/tmp/Quillset"));
    int quitCalls = 0;
};

// The items named objectName under item in the visual tree, where list delegates live too.
void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    // Goes depth first and adds a matching parent before its descendants. The starting item itself
    // is not tested.
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == objectName)
            found.append(child);
        collect(child, objectName, found);
    }
}

// A null root gives an empty list, so callers can chain value(0) and get null instead of crashing
// on a missing page.
QList<QQuickItem *> findAll(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    if (root)
        collect(root, objectName, found);
    return found;
}

// Starts no process: it records the call and returns whatever answer the test has set. The pages
// treat a default-constructed answer as success.
class AnsweringRunner : public PrivilegedRunner
{
public:
    Outcome run(const QString &, const QStringList &arguments, bool) override
    {
        lastArguments = arguments;
        ++runs;
        return answer;
    }
    Outcome answer;
    QStringList lastArguments;
    int runs = 0;
};

} // namespace

// Each test first arranges its fake installations, the runner's answer and the flags, then calls
// showFrame and acts on the page through clicks or keys. Every test gets fresh objects from init.
class TestInstallerPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutInstallationsTheListIsReplacedByAWarning();
    void listsTheInstallationsWithTheirState();
    void warnsWhenStartedFromTheDiskImage();
    void clickingAnItemChangesTheChoice();
    void aSuccessfulInstallationEndsOnTheListAgain();
    void aFailedInstallationShowsTheInstallersError();
    void cancelReturnsToTheList();
    void quitAsksTheApplicationToQuit();
    void logsOpensTheLogFolder();
    void returnPressesTheFocusedButton();
    void everyPageDrawsItsTextsInTheirFaces();

private:
    void showFrame();
    QQuickItem *currentPage() const;
    QQuickItem *find(const char *objectName) const;
    void click(QQuickItem *item);
    QString pageName() const;

    std::unique_ptr<QTemporaryDir> m_root;
    // Shared with the installer, while the test keeps its own pointer to change the answer and
    // read the recorded calls.
    std::shared_ptr<AnsweringRunner> m_runner;
    std::unique_ptr<PluginsInstaller> m_installer;
    std::unique_ptr<About> m_about;
    std::unique_ptr<FakeApp> m_app;
    std::unique_ptr<QmlWidget> m_widget;
};

void TestInstallerPages::initTestCase()
{
    // As the application does at its start.
    useSystemSansSerifFont();
}

// Points the locator at an empty temporary folder, so installations on the machine that runs the
// tests play no part. Tests can still add fakes afterwards, since the search waits for showFrame.
void TestInstallerPages::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    m_runner = std::make_shared<AnsweringRunner>();
    m_installer = std::make_unique<PluginsInstaller>(BundleLocator({m_root->path()}), m_runner);
    m_about = std::make_unique<About>();
    m_app = std::make_unique<FakeApp>();
    m_app->installer = m_installer.get();
    m_app->aboutObject = m_about.get();
}

void TestInstallerPages::cleanup()
{
    // The widget goes first because its pages are bound to the app object, and the app object
    // before the installer it points to. The remaining objects are replaced by the next init.
    m_widget.reset();
    m_app.reset();
    m_installer.reset();
}

void TestInstallerPages::showFrame()
{
    // Searches before the pages load, so the list is already filled when the first page is
    // created. Fakes made after this call would not be seen.
    m_installer->findIllustrators();
    m_widget = std::make_unique<QmlWidget>(nullptr);
    m_widget->setContextProperty(QStringLiteral("app"), m_app.get());
    m_widget->setSource(QUrl(QStringLiteral("qrc:/tests/InstallerFrame.qml")));
    QVERIFY(m_widget->rootObject());
    m_widget->resize(800, 500);
    m_widget->show();
    // Clicks and keys need a window that is really on screen. QVERIFY returns from the function it
    // stands in, which is why this helper and click return void.
    QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
}

// Asks the stack anew each time, because the current item changes with every page; a pointer kept
// across a click could refer to a page that is gone.
QQuickItem *TestInstallerPages::currentPage() const
{
    QQuickItem *stack = findAll(m_widget->rootObject(), QStringLiteral("stack")).value(0);
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

QQuickItem *TestInstallerPages::find(const char *objectName) const
{
    // Searches the current page only. Names such as "okButton" occur on more than one page, so a
    // search from the root could find the wrong one.
    return findAll(currentPage(), QString::fromLatin1(objectName)).value(0);
}

// Identifies a page by the QML file of its context, for example "BeforeInstallPage.qml", and
// returns an empty string when there is no page.
QString TestInstallerPages::pageName() const
{
    QQuickItem *page = currentPage();
    if (!page)
        return {};
    const QUrl url = qmlContext(page) ? qmlContext(page)->baseUrl() : QUrl();
    return url.fileName();
}

void TestInstallerPages::click(QQuickItem *item)
{
    QVERIFY(item);
    QVERIFY(item->isVisible());
    // The mouse event needs widget coordinates, and the scene fills the widget, so scene
    // coordinates serve directly.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_widget.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // Lets events posted by the click run before the caller checks the result.
    QCoreApplication::processEvents();
}

// The temporary folder stays empty here, so the search finds nothing and there is nothing to
// update.
void TestInstallerPages::withoutInstallationsTheListIsReplacedByAWarning()
{
    showFrame();
    QCOMPARE(pageName(), QStringLiteral("IllustratorsSelector.qml"));
    QVERIFY(find("noIllustratorsText")->isVisible());
    QCOMPARE(find("noIllustratorsText")->property("text").toString(),
             QStringLiteral("No Adobe Illustrator installations found. Please make sure you have "
                            "Adobe Illustrator installed and try again."));
    QVERIFY(!find("selectText")->isVisible());
    QVERIFY(!find("illustratorList")->isVisible());
    QVERIFY(!find("updateButton")->isEnabled());
    QVERIFY(!find("dmgWarning")->isVisible());
}

void TestInstallerPages::listsTheInstallationsWithTheirState()
{
    // Version 28 is created before 30 although the list is expected newest first, so creation
    // order alone would not pass. They appear as 2024 and 2026.
    makeFakeIllustrator(m_root->path(), 28);
    const FakeInstallation newest = makeFakeIllustrator(m_root->path(), 30);
    // The link is what marks an installation as having the plug-in: 30 gets one and reads as
    // checked, 28 has none and reads as unchecked.
    QVERIFY(QFile::link(m_root->filePath("build.aip"), newest.pluginLink));
    showFrame();
    QVERIFY(!find("noIllustratorsText")->isVisible());
    QVERIFY(find("selectText")->isVisible());
    QVERIFY(find("updateButton")->isEnabled());
    // Focus may arrive only after further events, so this retries instead of checking once.
    QTRY_VERIFY(find("updateButton")->hasActiveFocus());
    QCOMPARE(find("versionLabel")->property("text").toString(), QStringLiteral("Version 2.3.5"));

    auto *list = find("illustratorList");
    QVERIFY(list->isVisible());
    QCOMPARE(list->property("count").toInt(), 2);
    auto switches = findAll(currentPage(), QStringLiteral("installedSwitch"));
    // The order of child items need not be the order on screen, so the switches are sorted by
    // their vertical position, top first.
    std::sort(switches.begin(), switches.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    QCOMPARE(switches.size(), 2);
    QStringList names;
    QList<bool> checked;
    for (QQuickItem *item : switches) {
        names.append(item->property("text").toString());
        checked.append(item->property("checked").toBool());
    }
    QCOMPARE(names, QStringList({"Adobe Illustrator 2026", "Adobe Illustrator 2024"}));
    QCOMPARE(checked, QList<bool>({true, false}));
}

void TestInstallerPages::warnsWhenStartedFromTheDiskImage()
{
    m_app->startedFromDMG = true;
    showFrame();
    QVERIFY(find("dmgWarning")->isVisible());
    QCOMPARE(find("dmgWarning")->property("color").value<QColor>(), QColor("#ed1d24"));
}

void TestInstallerPages::clickingAnItemChangesTheChoice()
{
    makeFakeIllustrator(m_root->path(), 29);
    showFrame();
    QVERIFY(!m_installer->installations()[0].enabled);
    auto *itemSwitch = find("installedSwitch");
    // Depends on the delegate's layout: the switch lies two levels below the item. If the nesting
    // changes, this click lands elsewhere.
    click(itemSwitch->parentItem()->parentItem()); // the item around the switch
    QVERIFY(m_installer->installations()[0].enabled);
    QVERIFY(itemSwitch->property("checked").toBool());
    // Clicking the switch itself must toggle exactly once. If switch and surrounding item both
    // reacted, the choice would flip twice and stay enabled.
    click(itemSwitch);
    QVERIFY(!m_installer->installations()[0].enabled);
}

void TestInstallerPages::aSuccessfulInstallationEndsOnTheListAgain()
{
    makeFakeIllustrator(m_root->path(), 29);
    showFrame();
    click(find("updateButton"));
    QCOMPARE(pageName(), QStringLiteral("BeforeInstallPage.qml"));

    QTRY_VERIFY(find("continueButton")->hasActiveFocus());
    click(find("continueButton"));
    QCOMPARE(m_runner->runs, 1);
    // The argument carries a quoted value, so only its beginning is compared; the rest depends on
    // the run.
    QVERIFY(m_runner->lastArguments.value(0).startsWith(QStringLiteral("--install-plugins=\"")));
    QCOMPARE(pageName(), QStringLiteral("AfterInstallPage.qml"));
    QTRY_VERIFY(find("okButton")->hasActiveFocus());
    click(find("okButton"));
    QCOMPARE(m_widget->rootObject()->property("resets").toInt(), 1);
    QCOMPARE(pageName(), QStringLiteral("IllustratorsSelector.qml"));
    // A depth of 1 shows that the stack was unwound to the list, not that a second list was pushed
    // on top of the other pages.
    QCOMPARE(findAll(m_widget->rootObject(), "stack").value(0)->property("depth").toInt(), 1);
}

void TestInstallerPages::aFailedInstallationShowsTheInstallersError()
{
    makeFakeIllustrator(m_root->path(), 29);
    // An answer of -128 leads to the authorization message checked below. It must be set before
    // the continue button starts the run.
    m_runner->answer = {-128, QString()};
    showFrame();
    click(find("updateButton"));
    click(find("continueButton"));
    QCOMPARE(pageName(), QStringLiteral("ErrorInstallPage.qml"));
    QCOMPARE(find("errorTitle")->property("text").toString(),
             QStringLiteral("Authorization error"));
    QCOMPARE(find("errorDescription")->property("text").toString(),
             QStringLiteral("Please allow Quillset Installer to make changes to your system, so it "
                            "can install the plugins."));
    click(find("okButton"));
    QCOMPARE(pageName(), QStringLiteral("IllustratorsSelector.qml"));
}

void TestInstallerPages::cancelReturnsToTheList()
{
    makeFakeIllustrator(m_root->path(), 29);
    showFrame();
    click(find("updateButton"));
    click(find("cancelButton"));
    QCOMPARE(pageName(), QStringLiteral("IllustratorsSelector.qml"));
    // Zero runs shows that reaching the confirmation page starts nothing by itself.
    QCOMPARE(m_runner->runs, 0);
}

void TestInstallerPages::quitAsksTheApplicationToQuit()
{
    showFrame();
    click(find("quitButton"));
    QCOMPARE(m_app->quitCalls, 1);
}

void TestInstallerPages::logsOpensTheLogFolder()
{
    // Has to exist before the click so that it receives the address instead of a real file
    // manager.
    const panelkit::testing::FakeOpener opener;
    showFrame();
    click(find("logsButton"));
    QTRY_VERIFY(opener.given());
    // The path of the fake app's systemFolder, so the button passes on that property and no path
    // of its own.
    QCOMPARE(opener.address(), QStringLiteral("/tmp/Quillset"));
}

void TestInstallerPages::returnPressesTheFocusedButton()
{
    makeFakeIllustrator(m_root->path(), 29);
    showFrame();
    // Keys go to the window and reach whichever item has focus, so each key press here waits for
    // its button to be focused first.
    QTRY_VERIFY(find("updateButton")->hasActiveFocus());
    QTest::keyClick(m_widget.get(), Qt::Key_Return);
    QCOMPARE(pageName(), QStringLiteral("BeforeInstallPage.qml"));

    QTRY_VERIFY(find("continueButton")->hasActiveFocus());
    // The keypad's Enter is a different key code from Return, and the button has to accept both.
    QTest::keyClick(m_widget.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_runner->runs, 1);
    QCOMPARE(pageName(), QStringLiteral("AfterInstallPage.qml"));

    QTRY_VERIFY(find("okButton")->hasActiveFocus());
    QTest::keyClick(m_widget.get(), Qt::Key_Return);
    QCOMPARE(m_widget->rootObject()->property("resets").toInt(), 1);
    QCOMPARE(pageName(), QStringLiteral("IllustratorsSelector.qml"));

    // Return on a focused switch leaves it and the page as they are.
    QTRY_VERIFY(find("updateButton")->hasActiveFocus());
    QQuickItem *itemSwitch = find("installedSwitch");
    const bool checked = itemSwitch->property("checked").toBool();
    itemSwitch->forceActiveFocus();
    QTest::keyClick(m_widget.get(), Qt::Key_Return);
    QCOMPARE(itemSwitch->property("checked").toBool(), checked);
    QCOMPARE(pageName(), QStringLiteral("IllustratorsSelector.qml"));
    // Still the one run from earlier in this test; Return on the switch started no other.
    QCOMPARE(m_runner->runs, 1);
}

// Visits all four pages in one pass: the failing answer leads to the error page, then a changed
// answer leads to the success page. The disk image flag makes the warning text visible, so it is
// checked too.
void TestInstallerPages::everyPageDrawsItsTextsInTheirFaces()
{
    makeFakeIllustrator(m_root->path(), 29);
    m_runner->answer = {-128, QString()};
    m_app->startedFromDMG = true;
    showFrame();
    // Looks at the page current at the time of the call, and puts its name in the failure message
    // because the same check runs on every page.
    const auto check = [this] {
        const QStringList outside = panelkit::testing::textsOutsideTheirFace(currentPage());
        QVERIFY2(outside.isEmpty(), qPrintable(pageName() + QStringLiteral(": ") +
                                               outside.join(QStringLiteral("; "))));
    };
    check();
    click(find("updateButton"));
    QCOMPARE(pageName(), QStringLiteral("BeforeInstallPage.qml"));
    check();
    click(find("continueButton"));
    QCOMPARE(pageName(), QStringLiteral("ErrorInstallPage.qml"));
    check();
    // A default answer counts as success, so the second attempt ends on the other final page.
    m_runner->answer = {};
    click(find("okButton"));
    click(find("updateButton"));
    click(find("continueButton"));
    QCOMPARE(pageName(), QStringLiteral("AfterInstallPage.qml"));
    check();
}

// Supplies main with an application object. The moc include after it is needed because the
// Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestInstallerPages)
#include "tst_installerpages.moc"
