// The desktop's opener as the pages use it: an address goes to the opener, and when there is no
// opener or it answers that nothing could open the address, a message box over the window holds
// the address (or the folder's path) for the user to copy. A link from outside reaches the opener
// only when it is a web link.
#include <panelkit/externalopener.h>
#include <panelkit/testing/fakeopener.h>

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>
#include <QtTest>

// Each test puts a FakeOpener on the search path, calls the function under test and then looks at
// two traces: the note the opener left and any message box under m_window. The window is shared by
// all rows, so its boxes have to be removed between them.
class TestExternalOpener : public QObject
{
    Q_OBJECT

    QWidget m_window;

    // Finds a box only if it is a descendant of m_window, which is why the tests pass that window
    // as the parent. Hidden boxes are passed over, and null means that none is on screen.
    QMessageBox *shownBox() const
    {
        for (QMessageBox *box : m_window.findChildren<QMessageBox *>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }
    // Looks for QProcess objects under the application object, so an opener counts as running
    // until its object is deleted, not just until the program exits.
    bool openersRunning() const { return !qApp->findChildren<QProcess *>().isEmpty(); }

private slots:
    void initTestCase()
    {
        m_window.resize(400, 300);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    void cleanup()
    {
        // A box left from one row would satisfy shownBox() in the next. Deleting it directly takes
        // it out of the window's children at once, with no event loop needed.
        for (QMessageBox *box : m_window.findChildren<QMessageBox *>())
            delete box;
    }

    void addressGoesToTheOpener_data();
    void addressGoesToTheOpener();
    void failureShowsTheAddressToCopy_data();
    void failureShowsTheAddressToCopy();
    void onlyWebLinksAreOpenedFromOutside_data();
    void onlyWebLinksAreOpenedFromOutside();
};

void TestExternalOpener::addressGoesToTheOpener_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("given");
    QTest::newRow("link") << QUrl(QStringLiteral("https://example.invalid/quillset/tutorials/"))
                          << "https://example.invalid/quillset/tutorials/";
    // A folder reaches the opener as a plain path with its blank intact, not as a file URL with
    // %20.
    QTest::newRow("folder") << QUrl::fromLocalFile(QStringLiteral("/tmp/Quill set"))
                            << "/tmp/Quill set";
}

void TestExternalOpener::addressGoesToTheOpener()
{
    QFETCH(QUrl, url);
    QFETCH(QString, given);
    // Must exist before the call, since its constructor replaces PATH, and must outlive the
    // opener, since its destructor restores PATH and removes the directory holding the note.
    const panelkit::testing::FakeOpener opener;
    panelkit::openExternally(url, &m_window);
    // The note is complete only once the opener has finished, so the wait comes before the
    // comparison.
    QTRY_VERIFY(!openersRunning());
    QCOMPARE(opener.address(), given);
    // Gives a box that was queued for the event loop the chance to appear, so that its absence
    // below means something.
    QCoreApplication::processEvents();
    QVERIFY(!shownBox());
}

void TestExternalOpener::failureShowsTheAddressToCopy_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    const QUrl link(QStringLiteral("https://example.invalid/quillset/tutorials/"));
    const QUrl folder = QUrl::fromLocalFile(QStringLiteral("/tmp/Quill set"));
    // The code -1 leaves the search path without an opener, while 3 and 4 let one run and report
    // failure. Both ways must end in the same box, whose title depends on whether the URL is a
    // link or a folder.
    QTest::newRow("no opener, link") << -1 << link << "The link could not be opened"
                                     << "https://example.invalid/quillset/tutorials/";
    QTest::newRow("no opener, folder") << -1 << folder << "The folder could not be opened"
                                       << QDir::toNativeSeparators("/tmp/Quill set");
    QTest::newRow("nothing to open a link with") << 3 << link << "The link could not be opened"
                                                 << "https://example.invalid/quillset/tutorials/";
    QTest::newRow("opening the folder failed") << 4 << folder << "The folder could not be opened"
                                               << QDir::toNativeSeparators("/tmp/Quill set");
}

void TestExternalOpener::failureShowsTheAddressToCopy()
{
    QFETCH(int, exitCode);
    QFETCH(QUrl, url);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    const panelkit::testing::FakeOpener opener(exitCode);
    panelkit::openExternally(url, &m_window);
    QTRY_VERIFY(shownBox());
    QMessageBox *box = shownBox();
    QCOMPARE(box->text(), title);
    // Only the end of the text is fixed: a blank line and then the bare address, whatever
    // explanation stands before it.
    QVERIFY2(box->informativeText().endsWith(QStringLiteral("\n\n") + shown),
             qPrintable(box->informativeText()));
    // The user copies the address out of the box.
    for (QLabel *label : box->findChildren<QLabel *>()) {
        // A message box has several labels, and only the one with the informative text has to be
        // selectable.
        if (label->text() == box->informativeText())
            QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
}

void TestExternalOpener::onlyWebLinksAreOpenedFromOutside_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.invalid/quillset/download" << true;
    QTest::newRow("http") << "http://example.invalid/download?v=2" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://example.invalid/" << true;
    QTest::newRow("local program") << "file:///bin/sh" << false;
    QTest::newRow("bare path") << "/bin/sh" << false;
    QTest::newRow("desktop entry") << "/usr/share/applications/x.desktop" << false;
    QTest::newRow("option") << "--help" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("share") << "smb://server/share/setup.exe" << false;
    QTest::newRow("file on a host") << "file://otherhost/share/x" << false;
    // A web scheme alone is not enough: this link has an empty host, and the relative one below
    // has no host part at all.
    QTest::newRow("no host") << "https:///etc/passwd" << false;
    QTest::newRow("relative") << "https:download" << false;
    QTest::newRow("empty") << "" << false;
}

void TestExternalOpener::onlyWebLinksAreOpenedFromOutside()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    const panelkit::testing::FakeOpener opener;
    const QUrl url(link);
    QCOMPARE(panelkit::isWebLink(url), opened);
    panelkit::openWebLink(url, &m_window);
    if (opened) {
        QTRY_VERIFY(!openersRunning());
        QCOMPARE(opener.address(), url.toString());
        QVERIFY(opener.address().startsWith(QStringLiteral("http")));
    } else {
        // Refused at once: no opener was started.
        QVERIFY(!openersRunning());
        // Without a note the file size is 0, so given() is false when the opener never ran.
        QVERIFY(!opener.given());
    }
    QCoreApplication::processEvents();
    QVERIFY(!shownBox());
}

QTEST_MAIN(TestExternalOpener)

#include "tst_externalopener.moc"
