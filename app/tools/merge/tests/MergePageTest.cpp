// The Merge Texts page in a QmlWidget with a stand-in "app": the fields follow the controller,
// every keystroke and every click of the check box sends one request, the plug-in's error shows
// in red until the next success, Enter commits and a failed commit keeps the page open.
#include "MergeController.h"
#include "TestMain.h"
#include "ToolPageTest.h"

#include <QQuickItem>

#include <memory>

// Drives the real page with keys and clicks and checks the results on the controller, in the
// requests and in the page's items. Qt Test runs init() before each test function, so every test
// starts from a newly opened page; the controller's opening request is already recorded then,
// which is why the tests compare against a count taken first.
class MergePageTest : public ToolPageTest<MergeController>
{
    Q_OBJECT

    // The text field of one of the page's input lines.
    QQuickItem *field(const QString &line) const
    {
        // Both input lines contain an item named "field", so the search has to start from the line
        // and not from the page.
        return find(QStringLiteral("field"), find(line));
    }
    // Returned by value, so the result stays valid whatever requests follow.
    protocol::MergeRequestSetParams lastParams() const
    {
        return m_connection->parsedRequests().back().mergesetparams();
    }

private slots:
    void init() { open(QStringLiteral("PluginMerge.qml")); }

    void pageShowsTheControllersValues()
    {
        QCOMPARE(field(QStringLiteral("wordsDelimiter"))->property("text").toString(),
                 QStringLiteral("<SPACE>"));
        QCOMPARE(field(QStringLiteral("linesDelimiter"))->property("text").toString(),
                 QStringLiteral("<NL>"));
        QCOMPARE(find(QStringLiteral("resetStyles"))->property("checked").toBool(), false);
        // Changed from the controller's side, to show that the field follows the property and not
        // just the other way round.
        m_controller->setVdelimiter(QStringLiteral("<TAB>"));
        QCOMPARE(field(QStringLiteral("linesDelimiter"))->property("text").toString(),
                 QStringLiteral("<TAB>"));
        QCOMPARE(m_page->app().fakeUpdates.checks, 1);
        // Showing the page sent nothing beyond the controller's own first request and the change.
        QCOMPARE(m_connection->requests().size(), size_t(2));
    }

    void everyKeystrokeSendsOneRequest()
    {
        const size_t before = m_connection->requests().size();
        QQuickItem *lines = field(QStringLiteral("linesDelimiter"));
        lines->forceActiveFocus();
        // Moves the cursor behind the existing "<NL>"; the typed characters are then appended,
        // giving "<NL>|;".
        m_page->key(Qt::Key_End);
        m_page->typeText(QStringLiteral("|;"));
        // Two characters typed, two requests: changes aren't gathered into one.
        QCOMPARE(m_connection->requests().size(), before + 2);
        QCOMPARE(m_controller->vdelimiter(), QStringLiteral("<NL>|;"));
        // The token is expanded while the typed tail stays, so "<NL>|;" arrives as a line feed
        // followed by "|;". The other delimiter is sent along unchanged.
        QCOMPARE(lastParams().vdelimiter(), std::string("\n|;"));
        QCOMPARE(lastParams().hdelimiter(), std::string(" "));
    }

    void eachCheckBoxClickSendsOneRequest()
    {
        const size_t before = m_connection->requests().size();
        m_page->click(find(QStringLiteral("resetStyles")));
        QCOMPARE(m_connection->requests().size(), before + 1);
        QVERIFY(m_controller->resetStyles());
        QVERIFY(lastParams().resetstyles());
        // The second click brings the flag back to false, which is a change again and so sends
        // another request.
        m_page->click(find(QStringLiteral("resetStyles")));
        QCOMPARE(m_connection->requests().size(), before + 2);
        QVERIFY(!lastParams().resetstyles());
    }

    void errorsShowInRedUntilTheNextSuccessAndEnterCommits()
    {
        QQuickItem *error = find(QStringLiteral("error"));
        QVERIFY(!error->isVisible());

        protocol::Bottle_Response failed;
        failed.mutable_mergesetparams()->set_error("Can't create the area text");
        // Queued just before typing, so that the single comma's request receives the failure.
        m_connection->replyWith(failed);
        field(QStringLiteral("wordsDelimiter"))->forceActiveFocus();
        m_page->key(Qt::Key_End);
        m_page->typeText(QStringLiteral(","));
        QCOMPARE(m_controller->hdelimiter(), QStringLiteral("<SPACE>,"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), QStringLiteral("Can't create the area text"));
        QCOMPARE(error->property("color").value<QColor>(), QColor(QStringLiteral("#ed1d24")));

        // Removing the comma restores "<SPACE>" and sends a new request; its success hides the
        // error.
        m_page->key(Qt::Key_Backspace);
        QVERIFY(!error->isVisible());

        // Counted after the Backspace, so the one further request is the commit.
        const size_t before = m_connection->requests().size();
        m_page->key(Qt::Key_Return);
        QCOMPARE(m_connection->requests().size(), before + 1);
        QVERIFY(m_connection->parsedRequests().back().has_mergedone());
        QVERIFY(m_connection->parsedRequests().back().mergedone().commit());
        QCOMPARE(m_page->app().quits, 1);
    }

    void aFailedCommitStaysOpenAndCancelQuits()
    {
        // An empty reply makes the commit fail with "Empty response", and the page must then stay
        // open.
        m_connection->reply(std::string());
        m_page->click(find(QStringLiteral("commitButton")));
        QCOMPARE(m_page->app().quits, 0);
        QVERIFY(find(QStringLiteral("error"))->isVisible());
        QCOMPARE(m_controller->error(),
                 QStringLiteral("Error sending data to Illustrator. Something is very wrong here, "
                                "please contact support for help.\n\nEmpty response"));
        // Taken after the failed commit, so an equal count below proves that Cancel quits without
        // sending anything.
        const size_t before = m_connection->requests().size();
        m_page->click(find(QStringLiteral("cancelButton")));
        QCOMPARE(m_page->app().quits, 1);
        QCOMPARE(m_connection->requests().size(), before);
    }

    // In the tool frame, as the program shows it: the page takes the keys as it opens; Return
    // with nothing clicked before commits, and so does Enter from the Cancel button.
    void framedPageTakesTheKeysWhenItOpens()
    {
        // Loads the frame in place of the bare page; the tool's page is then an item inside the
        // frame's loader.
        QVERIFY(m_page->reload(QStringLiteral("PluginUI.qml")));
        QQuickItem *page =
            find(QStringLiteral("pageLoader"))->property("item").value<QQuickItem *>();
        QVERIFY(page);
        // Focus may arrive only after some events are processed, so the check retries instead of
        // looking once.
        QTRY_VERIFY(page->hasActiveFocus());

        const size_t before = m_connection->requests().size();
        m_page->key(Qt::Key_Return);
        QCOMPARE(m_connection->requests().size(), before + 1);
        QVERIFY(m_connection->parsedRequests().back().has_mergedone());
        QCOMPARE(m_page->app().quits, 1);
        // Return leaves the focus on the commit button, so the Cancel button has to be focused
        // explicitly for the second half.
        QVERIFY(find(QStringLiteral("commitButton"))->hasActiveFocus());

        find(QStringLiteral("cancelButton"))->forceActiveFocus();
        // Key_Enter is the keypad's key, distinct from Key_Return. It must commit even with Cancel
        // focused, hence one more request as well as one more quit.
        m_page->key(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_connection->requests().size(), before + 2);
        QVERIFY(m_connection->parsedRequests().back().has_mergedone());
        QCOMPARE(m_page->app().quits, 2);
    }
};

QUILLSET_GUI_TEST_MAIN(MergePageTest)

#include "MergePageTest.moc"
