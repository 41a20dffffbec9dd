/*
 * Holds the checks that work on whatever page the derived test has opened, so a page must be
 * loaded first. One looks at the faces its texts are drawn in; the other clicks links in the error
 * label and watches the application's child processes and a fake opener.
 */
#include "ToolPageTest.h"

#include <panelkit/testing/fakeopener.h>
#include <panelkit/testing/fontfaces.h>

#include <QProcess>
#include <QQuickItem>

void ToolPageTestBase::textsAreDrawnInTheirFaces()
{
    const QStringList outside = panelkit::testing::textsOutsideTheirFace(m_page->root());
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
}

void ToolPageTestBase::checkErrorLinks(const std::function<void(const std::string &)> &showError)
{
    const panelkit::testing::FakeOpener opener;
    // Processes left from earlier must be gone, since the loop takes any child process for an
    // opened link.
    QTRY_VERIFY(qApp->findChildren<QProcess *>().isEmpty());
    for (const char *local : {"file:///bin/sh", "/bin/sh", "--help", "smb://server/share/x"}) {
        showError(std::string("Unknown ink \"<a href=\"") + local + "\">sh</a>\"");
        QVERIFY2(m_page->clickLink(find(QStringLiteral("error"))), local);
        // The opener would have been started by the click itself.
        QVERIFY2(qApp->findChildren<QProcess *>().isEmpty(), local);
        QVERIFY2(!opener.given(), local);
    }
    showError("See <a href=\"https://example.invalid/inks\">the inks</a>.");
    QVERIFY(m_page->clickLink(find(QStringLiteral("error"))));
    // The address may arrive some time after the click, so this check waits.
    QTRY_VERIFY(opener.given());
    QCOMPARE(opener.address(), QStringLiteral("https://example.invalid/inks"));
}
