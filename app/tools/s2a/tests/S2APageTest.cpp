// The Selection To Artboards page in a QmlWidget with a stand-in "app": the controls follow the
// controller, each check-box click sends one request, a typed padding is sent when accepted, the
// error shows in red, and Enter commits.
#include "S2AController.h"
#include "TestMain.h"
#include "ToolPageTest.h"

#include <panelkit/qmlwidget.h>
#include <panelkit/settingsstore.h>

#include <QQuickItem>
#include <QSettings>

#include <memory>

// The tests compare three ends through inherited members: what the page shows (m_page), what the
// controller holds (m_controller) and what was sent (m_connection).
class S2APageTest : public ToolPageTest<S2AController>
{
    Q_OBJECT

    void clickCenter(QQuickItem *item) { m_page->click(item); }

private slots:
    // The store has to be cleared before open(), because the controller reads it while being
    // constructed and sends the result. Cleared later, old values would already be in the page and
    // in the first request.
    void init()
    {
        auto settings = panelkit::openSettings();
        settings->clear();
        open(QStringLiteral("PluginS2A.qml"), QSize(600, 350));
    }

    void pageShowsTheControllersValues()
    {
        // The page asks for the same height that init() gave to open().
        QCOMPARE(m_page->root()->property("overrideHeight").toInt(), 350);
        for (const char *name :
             {"groupOverlappingElements", "nameAfterElement", "removeOldArtboards"}) {
            QCOMPARE(find(QLatin1String(name))->property("checked").toBool(), true);
        }
        m_controller->setPaddingTop(12.5);
        QCOMPARE(find(QStringLiteral("paddingTop"))->property("text").toString(),
                 QStringLiteral("12.5"));
        QCOMPARE(m_page->app().fakeUpdates.checks, 1);
        // Showing the page sent nothing beyond the controller's own first request and the change.
        QCOMPARE(m_connection->requests().size(), size_t(2));
    }

    // Counts from the state after opening, so the constructor's request does not matter. Clicking
    // nameAfterElement twice takes it to false and back to true, and both clicks send, since each
    // one changes the value.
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
        m_page->replaceText(find(QStringLiteral("paddingRight")), QStringLiteral("5000"));
        // Tab takes the focus from the field, which makes it accept the text. The value 5000 also
        // shows that the page sets no limit of 1000 on typing.
        m_page->key(Qt::Key_Tab);
        QCOMPARE(m_controller->paddingRight(), 5000.0);
        QCOMPARE(m_connection->parsedRequests().back().sel2artboardsparams().paddingright(),
                 5000.0);
    }

    // The failing reply serves the first click only. The second click toggles the box back,
    // succeeds and thereby hides the text again.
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
        m_page->replaceText(find(QStringLiteral("paddingLeft")), QStringLiteral("4"));
        m_page->key(Qt::Key_Return);
        const auto requests = m_connection->parsedRequests();
        QVERIFY(requests.back().has_sel2artboardsdone());
        // Enter has to accept the pending text before it commits. The padding is therefore in the
        // last request but one and the "done" message is the last; in the other order the plug-in
        // would finish with the old padding.
        QCOMPARE(requests[requests.size() - 2].sel2artboardsparams().paddingleft(), 4.0);
        QCOMPARE(m_page->app().quits, 1);
    }

    void aFailedCommitStaysOpenAndCancelQuits()
    {
        // An empty reply makes the commit fail, so the page must stay open and show why.
        m_connection->reply(std::string());
        clickCenter(find(QStringLiteral("commitButton")));
        QCOMPARE(m_page->app().quits, 0);
        QVERIFY(find(QStringLiteral("error"))->isVisible());
        const size_t before = m_connection->requests().size();
        clickCenter(find(QStringLiteral("cancelButton")));
        QCOMPARE(m_page->app().quits, 1);
        // Cancel leaves without sending any request, neither parameters nor "done".
        QCOMPARE(m_connection->requests().size(), before);
    }
};

QUILLSET_GUI_TEST_MAIN(S2APageTest)

#include "S2APageTest.moc"
