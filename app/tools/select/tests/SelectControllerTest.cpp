// The Select By Name controller against a fake connection: the names request at construction,
// the queued refilter, and what the commit sends and shows.
#include "SelectController.h"
#include "FakeConnection.h"
#include "SelectReplies.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Layer 1 { Group A { foo }, Group B (collapsed in the host) { bar } }; foo selected.
std::shared_ptr<FakeConnection> documentTree()
{
    auto connection = std::make_shared<FakeConnection>();
    // After the name come the level and the selected, folder and expanded flags, the trailing ones
    // left out where they are false. A row's place in this list is the index the commit later
    // sends: foo is 2 and bar is 4.
    connection->replyWith(namesReply({{"Layer 1", 0, false, true, true},
                                      {"Group A", 1, false, true, false},
                                      {"foo", 2, true},
                                      {"Group B", 1, false, true, false},
                                      {"bar", 2}}));
    return connection;
}

// Reads the last request only, so it must be called after the commit under test, since the first
// request is the one for the names. The local copy keeps the message alive while both iterators
// walk its indices.
std::vector<int> sentIndices(const FakeConnection &connection)
{
    const auto request = connection.parsedRequests().back();
    return {request.selectsetselection().indices().begin(),
            request.selectsetselection().indices().end()};
}

// Reads the names through the filtered model, so the result follows the query, while
// controller.elements() keeps giving the full list.
QStringList shown(QObject *model)
{
    auto *proxy = qobject_cast<QAbstractItemModel *>(model);
    QStringList names;
    for (int r = 0; r < proxy->rowCount(); ++r)
        names << proxy->index(r, 0).data(SelectModel::NameRole).toString();
    return names;
}

// Precedes the cause when the exchange itself fails. An error text carried inside a reply is shown
// without it.
const QString kStep = QStringLiteral("Error requesting information from Illustrator. Something is "
                                     "very wrong here, please contact support for help.\n\n");

} // namespace

// Each test builds its own connection and controller, so no test depends on what another one sent
// or checked.
class SelectControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void asksForTheNamesOnce()
    {
        auto connection = documentTree();
        SelectController controller(connection);
        // The request comes from the constructor alone, as nothing else has been called on the
        // controller yet.
        QCOMPARE(connection->requests().size(), std::size_t(1));
        QVERIFY(connection->parsedRequests().front().has_selectgetnames());
        QCOMPARE(controller.title(), QStringLiteral("Select By Name"));
        QCOMPARE(controller.icon(), QStringLiteral("select"));
        QCOMPARE(controller.qml(), QStringLiteral("PluginSelect.qml"));
        QCOMPARE(controller.help().size(), 2);
        QVERIFY(controller.error().isEmpty());

        // Every folder starts expanded whatever the host said; the selection starts checked.
        QCOMPARE(shown(controller.model()),
                 (QStringList{"Layer 1", "Group A", "foo", "Group B", "bar"}));
        // Two flags are easily confused here: the host's selected state lands in checked, while
        // selected is the highlight in the list and starts false on every row.
        const auto &elements = controller.elements().elements();
        for (const auto &element : elements)
            QVERIFY(element.expanded && !element.selected);
        QCOMPARE(elements[2].checked, true);
        QCOMPARE(elements[4].checked, false);
        QCOMPARE(elements[3].folder, true);
    }

    void aFailedNamesRequestShowsItsTextOverAnEmptyList_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("cause");
        // The name serves both as the label of the test row and as the key that breakNext takes to
        // choose the failure.
        for (const BrokenExchange &broken : brokenExchanges())
            QTest::newRow(broken.name) << broken.name << broken.cause;
    }
    void aFailedNamesRequestShowsItsTextOverAnEmptyList()
    {
        QFETCH(QString, failure);
        QFETCH(QString, cause);
        auto connection = std::make_shared<FakeConnection>();
        // The failure has to be arranged before the controller exists, because the names request
        // goes out during construction.
        connection->breakNext(failure.toStdString());
        SelectController controller(connection);
        QCOMPARE(controller.error(), kStep + cause);
        QCOMPARE(controller.elements().rowCount(), 0);

        // The page still works: the commit sends an empty list.
        QVERIFY(controller.commit());
        QVERIFY(sentIndices(*connection).empty());
        // A commit that succeeds also clears the text left by the failed names request.
        QVERIFY(controller.error().isEmpty());
    }

    void theQueryFiltersOnTheNextEventLoopTurn()
    {
        SelectController controller(documentTree());
        QSignalSpy changed(&controller, &SelectController::queryChanged);
        controller.setQuery(QStringLiteral("fo"));
        // The signal comes at once, even though the list below still has its five rows until the
        // event loop has run.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(shown(controller.model()).size(), 5); // not yet
        QCoreApplication::processEvents();
        QCOMPARE(shown(controller.model()), (QStringList{"Layer 1", "Group A", "foo"}));

        // Setting the same text again is not a change and emits nothing, so the count stays at 1.
        controller.setQuery(QStringLiteral("fo"));
        QCOMPARE(changed.size(), 1);

        controller.setQuery(QString());
        QCoreApplication::processEvents();
        QCOMPARE(shown(controller.model()).size(), 5);
    }

    void commitSendsEveryCheckedRowShownOrNot()
    {
        auto connection = documentTree();
        SelectController controller(connection);
        // Checked by its row in the full list. foo, row 2, is already checked because the document
        // had it selected.
        controller.elements().setChecked(4, true); // bar
        controller.setQuery(QStringLiteral("foo"));
        QCoreApplication::processEvents();
        QVERIFY(!shown(controller.model()).contains("bar"));

        connection->replyWith(selectionReply());
        QVERIFY(controller.commit());
        // The indices are positions in the full list, and the query hiding bar does not drop its
        // check mark from the commit.
        QCOMPARE(sentIndices(*connection), (std::vector<int>{2, 4}));
        QVERIFY(controller.error().isEmpty());
    }

    void aCommitErrorIsShownAndTheCommitCanBeRepeated()
    {
        auto connection = documentTree();
        SelectController controller(connection);
        QSignalSpy errors(&controller, &SelectController::errorChanged);
        // The exchange works here but its reply carries an error, so the text appears as it
        // stands; the broken exchange further down gets the general text in front of its cause.
        connection->replyWith(selectionReply("Protocol error, please contact developer"));
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), QStringLiteral("Protocol error, please contact developer"));

        connection->fail("gone");
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), kStep + "gone");

        connection->replyWith(selectionReply());
        QVERIFY(controller.commit());
        QVERIFY(controller.error().isEmpty());
        // Three changes: the first error, its replacement by the second, and the clearing by the
        // commit that succeeds. The four requests are the one for the names and the three commits.
        QCOMPARE(errors.size(), 3);
        QCOMPARE(connection->requests().size(), std::size_t(4));
    }

    void withoutConnectionNothingIsSent()
    {
        // A null connection is accepted: the list stays empty, and the commit returns false and
        // sets an error text.
        SelectController controller(nullptr);
        QCOMPARE(controller.elements().rowCount(), 0);
        QVERIFY(!controller.commit());
        QVERIFY(!controller.error().isEmpty());
    }
};

QUILLSET_TEST_MAIN(SelectControllerTest)
#include "SelectControllerTest.moc"
