// The Collect Resources page in a QmlWidget with the stand-in "app": the documents with their
// check boxes (a click or Space), the linked artwork and fonts following them, the error in red,
// "Collect" quitting only when the plug-in took the list, and "Cancel" sending nothing.
#include "CollectController.h"
#include "CollectReplies.h"
#include "TestMain.h"
#include "ToolPageTest.h"

#include <panelkit/qmlwidget.h>

#include <QColor>
#include <QQuickItem>
#include <QtTest>

#include <memory>
#include <string>

namespace {

// A places the logo and B; B places the logo and a photo; C places nothing.
protocol::Bottle_Response threeDocuments()
{
    // All checked, these give two links, the logo and the photo, and two fonts; C.ai is the row
    // whose mark leaves both lists alone.
    return collectDataReply({{"/work/A.ai", {"/work/logo.png", "/work/B.ai"}, {"ArialMT"}},
                             {"/work/B.ai", {"/work/logo.png", "/work/photo.jpg"}, {"Myriad"}},
                             {"/work/C.ai", {}, {}}});
}

} // namespace

class CollectPageTest : public ToolPageTest<CollectController>
{
    Q_OBJECT

    void open(bool dataFails = false)
    {
        // The lambda arranges the reply before the controller exists, since its constructor sends
        // the request.
        ToolPageTest::open(QStringLiteral("PluginCollect.qml"), QSize(600, 600),
                           [dataFails](FakeConnection &plugin) {
                               if (dataFails)
                                   plugin.fail("pipe broken");
                               else
                                   plugin.replyWith(threeDocuments());
                           });
    }

    int shown(const char *list) const
    {
        // Reads the count from the QML list, so it covers the page's bindings and not just the
        // controller.
        return find(QLatin1String(list))->property("count").toInt();
    }
    QQuickItem *checkBox(int row) const
    {
        // Every row has a checkBox of that name, so the search is limited to the row; a missing
        // row gives null.
        QQuickItem *source = find(QStringLiteral("source%1").arg(row));
        return source ? find(QStringLiteral("checkBox"), source) : nullptr;
    }
    bool checked(int row) const
    {
        // The mark held by the model, which the tests compare with the box's own property to catch
        // the two drifting apart.
        const auto &model = m_controller->model();
        return model.index(row, 0).data(CollectModel::CheckedRole).toBool();
    }
    QStringList sentFiles() const
    {
        const auto request = m_connection->parsedRequests().back();
        QStringList files;
        for (const std::string &file : request.collectprocess().files())
            files << QString::fromStdString(file);
        return files;
    }

private slots:
    // Qt Test runs init before each test function, so every test starts on a new page with all
    // three documents checked.
    void init() { open(); }
    void showsTheDocumentsCheckedWithTheirLinksAndFonts()
    {
        QCOMPARE(m_page->root()->property("overrideHeight").toInt(), 600);
        QCOMPARE(shown("sources"), 3);
        QCOMPARE(shown("links"), 2); // the logo and the photo; B is a document
        QCOMPARE(shown("fonts"), 2);
        for (int row = 0; row < 3; ++row)
            QVERIFY(checkBox(row)->property("checked").toBool());
        QCOMPARE(find(QStringLiteral("source1"))
                     ->findChild<QObject *>(QStringLiteral("filename"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("/work/B.ai"));
        QVERIFY(!find(QStringLiteral("error"))->isVisible());
        QCOMPARE(m_page->app().fakeUpdates.checks, 1);
        // Showing the page sent nothing beyond the controller's own request.
        QCOMPARE(m_connection->requests().size(), std::size_t(1));
    }

    void theThreeListsShareTheFreeHeight()
    {
        const qreal sources = find(QStringLiteral("sourcesPanel"))->height();
        // Rules out the case of three collapsed panels, which would pass the comparisons below.
        QVERIFY(sources > 50);
        // Whole pixels: one list may get the odd one.
        QVERIFY(qAbs(find(QStringLiteral("linksPanel"))->height() - sources) <= 1);
        QVERIFY(qAbs(find(QStringLiteral("fontsPanel"))->height() - sources) <= 1);
    }

    void aClickedCheckBoxChangesTheListsAfterATurn()
    {
        m_page->click(checkBox(1));
        // The model and the box change within the click; the lists come a turn later, hence the
        // waiting comparisons below.
        QVERIFY(!checked(1));
        QVERIFY(!checkBox(1)->property("checked").toBool());
        QCOMPARE(find(QStringLiteral("sources"))->property("currentIndex").toInt(), 1);
        // Without B, B itself is a linked file of A again, and the photo and Myriad go.
        QTRY_COMPARE(m_controller->links(), (QStringList{"/work/B.ai", "/work/logo.png"}));
        // The number of links is two as before the click, which is why the line above compares the
        // names.
        QCOMPARE(shown("links"), 2);
        QCOMPARE(shown("fonts"), 1);

        m_page->click(checkBox(0));
        // Only C.ai is left checked, and it has neither links nor fonts. One signal announces both
        // lists, so the fonts can be read without waiting.
        QTRY_COMPARE(shown("links"), 0);
        QCOMPARE(shown("fonts"), 0);
        m_page->click(checkBox(1));
        QTRY_COMPARE(shown("links"), 2);
        QVERIFY(checked(1));
    }

    void spaceTogglesTheCurrentRow()
    {
        // A click on the row itself makes it current without changing the mark; the first Space is
        // then what unchecks it.
        m_page->click(find(QStringLiteral("source2")));
        QCOMPARE(find(QStringLiteral("sources"))->property("currentIndex").toInt(), 2);
        QVERIFY(find(QStringLiteral("source2"))->hasActiveFocus());
        m_page->key(Qt::Key_Space);
        QVERIFY(!checked(2));
        QVERIFY(!checkBox(2)->property("checked").toBool());
        m_page->key(Qt::Key_Up);
        m_page->key(Qt::Key_Space);
        QVERIFY(!checked(1));
        // C.ai has no fonts, so the count falls from two to one through B.ai's mark alone.
        QTRY_COMPARE(shown("fonts"), 1);
        m_page->key(Qt::Key_Space);
        QVERIFY(checked(1));
        QTRY_COMPARE(shown("fonts"), 2);
        QVERIFY(checked(0));
    }

    void collectSendsTheCheckedDocumentsAndQuits()
    {
        m_page->click(checkBox(0));
        m_page->click(find(QStringLiteral("commitButton")));
        QCOMPARE(sentFiles(), (QStringList{"/work/B.ai", "/work/C.ai"}));
        QCOMPARE(m_page->app().quits, 1);
    }

    void aFailedCommitKeepsTheWindowAndCancelSendsNothing()
    {
        // The data request has been answered by now, so this empty reply goes to the commit.
        m_connection->reply(std::string());
        m_page->click(find(QStringLiteral("commitButton")));
        QCOMPARE(m_page->app().quits, 0);
        QQuickItem *error = find(QStringLiteral("error"));
        QVERIFY(error->isVisible());
        QVERIFY(error->property("text").toString().endsWith(QLatin1String("Empty response")));

        // Counted after the failed commit, so that request isn't taken for one sent by Cancel.
        const std::size_t before = m_connection->requests().size();
        m_page->click(find(QStringLiteral("cancelButton")));
        QCOMPARE(m_page->app().quits, 1);
        QCOMPARE(m_connection->requests().size(), before);
    }

    // A list holding more rows than it has room for says so with its scroll bar, and only then:
    // of six documents the list shows five.
    void aListHoldingMoreThanItShowsShowsItsScrollBar()
    {
        // Absence can't be waited for: a waiting check would pass at once, so the pending events
        // are handled first.
        QCoreApplication::processEvents();
        QVERIFY(!m_page->scrollBarShown(find(QStringLiteral("sources"))));
        // The base's open is called directly because the one here knows only the three documents
        // or a failure.
        ToolPageTest::open(
            QStringLiteral("PluginCollect.qml"), QSize(600, 600), [](FakeConnection &plugin) {
                // All six share one link and one font, so the other two lists hold a single row
                // each and need no scroll bar.
                std::vector<CollectSourceReply> documents;
                for (int d = 1; d <= 6; ++d)
                    documents.push_back(
                        {"/work/" + std::to_string(d) + ".ai", {"/work/logo.png"}, {"ArialMT"}});
                plugin.replyWith(collectDataReply(documents));
            });
        QTRY_VERIFY(m_page->scrollBarShown(find(QStringLiteral("sources"))));
        QVERIFY(!m_page->scrollBarShown(find(QStringLiteral("links"))));
        QVERIFY(!m_page->scrollBarShown(find(QStringLiteral("fonts"))));
    }

    void aFailedDataRequestShowsTheErrorOverEmptyLists()
    {
        // Opens a second page in place of the one init made, this time with a failing data
        // request.
        open(true);
        QQuickItem *error = find(QStringLiteral("error"));
        QVERIFY(error->isVisible());
        QVERIFY(error->property("text").toString().startsWith(
            QLatin1String("Error requesting information from Illustrator.")));
        QCOMPARE(error->property("color").value<QColor>(), QColor(QStringLiteral("#ed1d24")));
        QCOMPARE(shown("sources"), 0);
        QCOMPARE(shown("links"), 0);
        QCOMPARE(shown("fonts"), 0);
        // Only the data request was set to fail, so the commit succeeds with an empty list and the
        // page quits.
        m_page->click(find(QStringLiteral("commitButton")));
        QVERIFY(sentFiles().isEmpty());
        QCOMPARE(m_page->app().quits, 1);
    }
};

QUILLSET_GUI_TEST_MAIN(CollectPageTest)

#include "CollectPageTest.moc"
