// The Dynamic Texts controller against a fake connection: the information request at
// construction and the filter it opens with, the queued filter, what preview, set and commit
// send, and each step's error text.
#include "DynamicTextsController.h"
#include "DynamicTextsReplies.h"
#include "FakeConnection.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Two of four frames selected; the caption spans two lines, the footer is dynamic.
const std::vector<Frame> kFrames = {
    {"Title", "Annual report", true, false, ""},
    {"Footer", "Printed 17 December 2026", false, true, "Printed {date}"},
    {"Caption", "First line\nSecond line", false, false, ""},
    {"Report date", "17 December 2026", true, true, "{date}"},
};

// The information reply is queued before the connection is handed out, because the controller
// sends its request from its constructor. Whatever a test queues afterwards answers the calls it
// makes next. Passing other frames changes what the controller opens with.
std::shared_ptr<FakeConnection> document(const std::vector<Frame> &frames = kFrames)
{
    auto connection = std::make_shared<FakeConnection>();
    connection->replyWith(informationReply(frames));
    return connection;
}

// Names in the order the page would list them. The row count comes from the proxy and elementAt
// takes a row of that filtered list, so the result reflects the filter as applied at this moment,
// not one that is still queued.
QStringList shown(DynamicTextsController &controller)
{
    QStringList names;
    for (int row = 0; row < controller.proxy().rowCount(); ++row)
        names << controller.elementAt(row).value(QStringLiteral("name")).toString();
    return names;
}

// Each of these sentences ends in a blank line, and the controller appends the cause directly
// after it. The tests therefore build the full expected text as sentence plus cause, and a change
// to the spacing here or in the controller breaks the comparison.
const QString kInformationStep = QStringLiteral(
    "Error requesting information from Illustrator. Please contact support for help.\n\n");
const QString kPreviewStep =
    QStringLiteral("Error generating preview. Please contact support for help.\n\n");
const QString kUpdateStep =
    QStringLiteral("Error updating text element. Please contact support for help.\n\n");
const QString kCommitStep =
    QStringLiteral("Error commiting changes to Illustrator. Please contact support for help.\n\n");

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once per row of
// its table. Every test builds its own controller, so none depends on another's filter or error.
// The class is declared in a source file, so the moc output has to be included at the end.
class DynamicTextsControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void asksForTheFramesAndVariablesOnce()
    {
        auto connection = document();
        DynamicTextsController controller(connection);
        // The constructor alone has sent this request; no method has been called yet. The later
        // reads of title, variables and elements work from what that one reply brought or from
        // fixed texts.
        QCOMPARE(connection->requests().size(), std::size_t(1));
        QVERIFY(connection->parsedRequests().front().has_dynamictextinformation());
        QCOMPARE(controller.title(), QStringLiteral("Dynamic Texts"));
        QCOMPARE(controller.icon(), QStringLiteral("dynamic-texts"));
        QCOMPARE(controller.qml(), QStringLiteral("PluginDynamicTexts.qml"));
        QCOMPARE(controller.help(),
                 (QStringList{QStringLiteral("The plugin lets you make texts dynamic by adding "
                                             "parameters that get updated automatically while "
                                             "you editing the document."),
                              QStringLiteral("This includes many options from current date and "
                                             "time to the list of fonts and inks being used in "
                                             "the project.")}));
        QVERIFY(controller.error().isEmpty());

        const QVariantList variables = controller.variables();
        // The total is the sum of the three groups in the variables menu: 9 for System, 5 for File
        // and 15 for Document make 29.
        QCOMPARE(variables.size(), 29);
        // Variables are a flat list in group order. The 9 System entries take indexes 0 to 8, File
        // starts at 9, and its third entry, filename, is therefore at 9 + 2 = 11. Adding a System
        // variable shifts this index.
        QCOMPARE(variables[11].toMap(),
                 (QVariantMap{{"name", "filename"},
                              {"group", "File"},
                              {"description", "Project file name and extension"}}));

        const auto &elements = controller.elements().elements();
        // This is the source model, which holds all four frames even though two are selected and
        // the proxy opens on those two. Indexes here are model rows: 1 is the footer and 2 the
        // caption.
        QCOMPARE(elements.size(), std::size_t(4));
        QCOMPARE(elements[2].content, QStringLiteral("First line\nSecond line"));
        QVERIFY(elements[1].dynamic && !elements[1].selected);
        QCOMPARE(elements[1].format, QStringLiteral("Printed {date}"));
        // The model's roles, as the delegate reads them.
        const QModelIndex footer = controller.elements().index(1);
        // The role numbers count up from Qt::UserRole, which is 256: name 257, content 258,
        // selected 259, dynamic 260, format 261. They are written as numbers so that reordering
        // the roles shows up as a failure here.
        QCOMPARE(footer.data(257).toString(), QStringLiteral("Footer"));
        QCOMPARE(footer.data(258).toString(), QStringLiteral("Printed 17 December 2026"));
        QCOMPARE(footer.data(259).toBool(), false);
        QCOMPARE(footer.data(260).toBool(), true);
        QCOMPARE(footer.data(261).toString(), QStringLiteral("Printed {date}"));
        // 262 is one past the last role, and DisplayRole is not served either; both must give an
        // invalid QVariant rather than an empty string.
        QVERIFY(!footer.data(262).isValid());
        QVERIFY(!footer.data(Qt::DisplayRole).isValid());
        const auto roles = controller.elements().roleNames();
        // QML delegates find roles by these names, so a renamed role would leave the delegate
        // without its value even though the number still works.
        QCOMPARE(roles.value(257), QByteArray("name"));
        QCOMPARE(roles.value(261), QByteArray("format"));
    }

    // "Selected" when a frame was selected, "All" when none was, with the list already filtered
    // when the page first reads it.
    void opensOnTheSelectedFramesOrOnAll_data()
    {
        QTest::addColumn<bool>("anySelected");
        QTest::addColumn<int>("elementsToShow");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two selected") << true << 1 << QStringList{"Title", "Report date"};
        QTest::newRow("none selected")
            << false << 0 << QStringList{"Title", "Footer", "Caption", "Report date"};
    }
    // The list is compared twice, before and after the event loop runs. The first comparison shows
    // that the opening filter is applied during construction, the second that nothing still queued
    // changes it afterwards.
    void opensOnTheSelectedFramesOrOnAll()
    {
        QFETCH(bool, anySelected);
        QFETCH(int, elementsToShow);
        QFETCH(QStringList, names);
        std::vector<Frame> frames = kFrames;
        // With anySelected true the flags stay as they are in kFrames, so Title and Report date
        // remain selected. With false every flag is cleared, which makes the controller open on 0,
        // all frames.
        for (Frame &frame : frames)
            frame.selected = frame.selected && anySelected;
        DynamicTextsController controller(document(frames));
        QCOMPARE(controller.elementsToShow(), elementsToShow);
        QCOMPARE(shown(controller), names);
        QCoreApplication::processEvents();
        QCOMPARE(controller.proxy().elementsToShow(), elementsToShow);
        QCOMPARE(shown(controller), names);
    }

    void filtersByQueryAndKind_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("elementsToShow");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all") << "" << 0 << QStringList{"Title", "Footer", "Caption", "Report date"};
        QTest::newRow("selected") << "" << 1 << QStringList{"Title", "Report date"};
        QTest::newRow("unselected") << "" << 2 << QStringList{"Footer", "Caption"};
        QTest::newRow("dynamic") << "" << 3 << QStringList{"Footer", "Report date"};
        QTest::newRow("static") << "" << 4 << QStringList{"Title", "Caption"};
        // Matching ignores case and looks at both name and content: "REPORT" finds Title through
        // its content "Annual report" and Report date through its name.
        QTest::newRow("capitals in name or content")
            << "REPORT" << 0 << QStringList{"Title", "Report date"};
        // No name contains this word, so both hits come from the contents, "Printed 17 December
        // 2026" and "17 December 2026".
        QTest::newRow("content only") << "DECEMBER" << 0 << QStringList{"Footer", "Report date"};
        // The query contains a real line break, so it has to be matched against the content as
        // stored, not against the single line that the page displays.
        QTest::newRow("across a line break") << "line\nsecond" << 0 << QStringList{"Caption"};
        // Both conditions must hold. "december" matches Footer and Report date, but both are
        // dynamic and 4 keeps static frames, so nothing is left.
        QTest::newRow("query and kind") << "december" << 4 << QStringList{};
        QTest::newRow("no match") << "zebra" << 0 << QStringList{};
    }
    void filtersByQueryAndKind()
    {
        QFETCH(QString, query);
        QFETCH(int, elementsToShow);
        QFETCH(QStringList, names);
        DynamicTextsController controller(document());
        // Both setters run before the event loop turns, so the one processEvents call below has to
        // bring the kind and the query into the list together.
        controller.setElementsToShow(elementsToShow);
        controller.setQuery(query);
        QCoreApplication::processEvents();
        QCOMPARE(shown(controller), names);
    }

    void theFilterFollowsOnTheNextEventLoopTurn()
    {
        DynamicTextsController controller(document());
        QSignalSpy changed(&controller, &DynamicTextsController::filterChanged);
        controller.setQuery(QStringLiteral("title"));
        QCOMPARE(changed.size(), 1);
        // The signal has already gone out, yet the proxy still shows the opening selection. Code
        // that reads the list straight after setQuery sees the old rows.
        QCOMPARE(shown(controller), (QStringList{"Title", "Report date"})); // not yet
        QCoreApplication::processEvents();
        QCOMPARE(shown(controller), QStringList{"Title"});

        controller.setQuery(QStringLiteral("title")); // the same value
        // Also the value already in place: two frames are selected, so the controller opened on 1.
        // Neither setter may emit filterChanged for an unchanged value, hence the count stays at
        // 1.
        controller.setElementsToShow(1);
        QCOMPARE(changed.size(), 1);
    }

    // The values just outside both ends of the valid range 0 to 4, and one far beyond it.
    void aChoiceOutsideZeroToFourIsIgnored_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("-1") << -1;
        QTest::newRow("5") << 5;
        QTest::newRow("1000") << 1000;
    }
    void aChoiceOutsideZeroToFourIsIgnored()
    {
        QFETCH(int, value);
        DynamicTextsController controller(document());
        QSignalSpy changed(&controller, &DynamicTextsController::filterChanged);
        controller.setElementsToShow(value);
        QCoreApplication::processEvents();
        QCOMPARE(changed.size(), 0);
        // The opening choice is kept instead of being clamped: -1 does not become 0 and 5 does not
        // become 4.
        QCOMPARE(controller.elementsToShow(), 1);
        QCOMPARE(shown(controller), (QStringList{"Title", "Report date"}));
    }

    void elementAtLeavesSelectedOut()
    {
        DynamicTextsController controller(document());
        // Row 1 of the selected list is Report date, which is model row 3. The whole map is
        // compared, so an additional key such as "selected" would fail this as surely as a missing
        // one.
        QCOMPARE(controller.elementAt(1), (QVariantMap{{"name", "Report date"},
                                                       {"content", "17 December 2026"},
                                                       {"format", "{date}"},
                                                       {"dynamic", true}}));
        // The opening list has rows 0 and 1, so 2 is the first row past its end. Rows out of range
        // give an empty map, which callers can test for.
        QVERIFY(controller.elementAt(2).isEmpty());
        QVERIFY(controller.elementAt(-1).isEmpty());
    }

    void aFailedInformationRequestLeavesAnEmptyListAndItsError_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("cause");
        // The name serves twice, as the label of the test row and as the key that tells the fake
        // connection which failure to produce. The cause is the text expected after the step's
        // sentence.
        for (const BrokenExchange &broken : brokenExchanges())
            QTest::newRow(broken.name) << broken.name << broken.cause;
    }
    void aFailedInformationRequestLeavesAnEmptyListAndItsError()
    {
        QFETCH(QString, failure);
        QFETCH(QString, cause);
        auto connection = std::make_shared<FakeConnection>();
        // The failure has to be armed before the controller exists, since the request it should
        // hit is sent during construction.
        connection->breakNext(failure.toStdString());
        DynamicTextsController controller(connection);
        QCOMPARE(controller.error(), kInformationStep + cause);
        QCOMPARE(controller.elements().rowCount(), 0);
        QCOMPARE(controller.proxy().rowCount(), 0);
        QVERIFY(controller.variables().isEmpty());
    }

    // The row the plug-in hears of is the frame's model row, not its place in the filtered list.
    void updateElementSendsTheModelRow()
    {
        auto connection = document();
        DynamicTextsController controller(connection);
        controller.setElementsToShow(2); // Footer, Caption
        QCoreApplication::processEvents();
        // Created after the filter has settled, so the spy counts the change made by the set and
        // nothing from before it.
        QSignalSpy changed(&controller.elements(), &QAbstractItemModel::dataChanged);

        connection->replyWith(setTextReply({"Caption", "17 December 2026", false, true, "{DATE}"}));
        // Row 1 of the unselected list is Caption. The proxy row has to be mapped to model row 2
        // before it is sent; sending 1 would make the plug-in change Footer instead.
        const QVariantMap element = controller.updateElement(1, true, QStringLiteral("{DATE}"));
        const auto sent = connection->parsedRequests().back().dynamictextsettext();
        QCOMPARE(sent.index(), 2);
        QCOMPARE(sent.dynamic(), true);
        QCOMPARE(sent.format(), std::string("{DATE}"));
        QCOMPARE(changed.size(), 1);
        // The top-left and bottom-right indexes are both row 2, so views are told to refresh the
        // caption alone.
        QCOMPARE(changed.front().at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.front().at(1).toModelIndex().row(), 2);
        QCOMPARE(element.value("content").toString(), QStringLiteral("17 December 2026"));
        QCOMPARE(element.value("dynamic").toBool(), true);
        const auto &caption = controller.elements().elements()[2];
        QCOMPARE(caption.format, QStringLiteral("{DATE}"));
        QVERIFY(caption.dynamic);
        QVERIFY(controller.error().isEmpty());

        // A row the list does not show sends nothing.
        const std::size_t before = connection->requests().size();
        // The list still has two rows after the set, because the reply left Caption unselected.
        // Row 2 is thus just past its end.
        QVERIFY(controller.updateElement(2, true, QStringLiteral("x")).isEmpty());
        QVERIFY(controller.updateElement(-1, false, QString()).isEmpty());
        QCOMPARE(connection->requests().size(), before);
    }

    // With "Static" chosen a frame made dynamic leaves the list at once; its element is still
    // read through its model row.
    void aSetFrameLeavesTheStaticListAtOnce()
    {
        auto connection = document();
        DynamicTextsController controller(connection);
        controller.setElementsToShow(4); // Title, Caption
        QCoreApplication::processEvents();
        connection->replyWith(setTextReply({"Title", "Quillset", true, true, "{username}"}));
        // Row 0 is Title when the call starts and Caption when it returns, because the changed
        // frame drops out of the static list during the call. Looking up proxy row 0 again
        // afterwards would return the wrong frame. Unlike a changed filter, this needs no turn of
        // the event loop.
        const QVariantMap element = controller.updateElement(0, true, "{username}");
        QCOMPARE(element.value("name").toString(), QStringLiteral("Title"));
        QCOMPARE(element.value("content").toString(), QStringLiteral("Quillset"));
        QCOMPARE(shown(controller), QStringList{"Caption"});
    }

    void eachSetOutcome_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("error");
        QTest::newRow("text") << 0 << "";
        QTest::newRow("error") << 1 << kUpdateStep + "Invalid element index";
        QTest::newRow("neither") << 2 << kUpdateStep + "Got neither error nor text";
        QTest::newRow("transport") << 3 << kUpdateStep + "pipe broken";
    }
    // The four outcomes share one call and differ in what is queued beforehand. Row 0 of the
    // opening list is Title, whose content "Annual report" tells a refused set from one that
    // returned "Windows".
    void eachSetOutcome()
    {
        QFETCH(int, outcome);
        QFETCH(QString, error);
        auto connection = document();
        DynamicTextsController controller(connection);
        const Frame made{"Title", "Windows", true, true, "{os}"};
        switch (outcome) {
        case 0:
            connection->replyWith(setTextReply(made));
            break;
        case 1:
            connection->replyWith(setTextError("Invalid element index"));
            break;
        // Calling the mutable accessor marks the set-text part as present while its contents stay
        // unset. The response is thus of the right kind but carries neither a text nor an error.
        case 2: {
            protocol::Bottle_Response neither;
            neither.mutable_dynamictextsettext();
            connection->replyWith(neither);
            break;
        }
        default:
            connection->fail("pipe broken");
        }
        QSignalSpy errorChanged(&controller, &DynamicTextsController::errorChanged);
        const QVariantMap element = controller.updateElement(0, true, QStringLiteral("{os}"));
        QCOMPARE(controller.error(), error);
        // A successful set with no earlier error leaves the error property alone, so no signal is
        // expected; a failure changes it once.
        QCOMPARE(errorChanged.size(), error.isEmpty() ? 0 : 1);
        // On a failure the frame keeps its previous description.
        QCOMPARE(element.value("content").toString(),
                 outcome == 0 ? QStringLiteral("Windows") : QStringLiteral("Annual report"));
        QCOMPARE(controller.elements().elements()[0].dynamic, outcome == 0);
    }

    void aResetSendsStaticWithAnEmptyFormat()
    {
        auto connection = document();
        DynamicTextsController controller(connection);
        controller.setElementsToShow(3); // Footer, Report date
        QCoreApplication::processEvents();
        connection->replyWith(setTextReply({"Report date", "17 December 2026", true, false, ""}));
        // In the dynamic list row 1 is Report date, model row 3. The reply says the frame is
        // static now, so it leaves this list and Footer remains.
        controller.updateElement(1, false, QString());
        const auto sent = connection->parsedRequests().back().dynamictextsettext();
        QCOMPARE(sent.index(), 3);
        QCOMPARE(sent.dynamic(), false);
        QCOMPARE(sent.format(), std::string());
        QCOMPARE(shown(controller), QStringList{"Footer"});
    }

    void previewSendsTheFormatAsUtf8()
    {
        auto connection = document();
        DynamicTextsController controller(connection);
        // The text mixes a dash, umlauts and an emoji. The emoji takes two UTF-16 units in the
        // QString but four bytes in UTF-8, so a conversion through Latin-1 or unit by unit would
        // not give the expected bytes.
        const QString format = QStringLiteral("Stand: {date} \u2013 Gr\u00fc\u00dfe \U0001F600");
        connection->replyWith(previewReply(
            QStringLiteral("Stand: 17. Dezember \u2013 Gr\u00fc\u00dfe").toUtf8().toStdString()));
        QCOMPARE(controller.preview(format),
                 QStringLiteral("Stand: 17. Dezember \u2013 Gr\u00fc\u00dfe"));
        QCOMPARE(connection->parsedRequests().back().dynamictextpreview().format(),
                 format.toUtf8().toStdString());
        QVERIFY(controller.error().isEmpty());
    }

    // Each step's sentence, with the cause after it; a later success leaves it, except the
    // commit, which clears it.
    void eachStepShowsItsOwnText()
    {
        auto connection = document();
        DynamicTextsController controller(connection);
        connection->fail("pipe broken");
        QCOMPARE(controller.preview(QStringLiteral("{time}")), QString());
        QCOMPARE(controller.error(), kPreviewStep + "pipe broken");
        connection->replyWith(previewReply("10:00"));
        QCOMPARE(controller.preview(QStringLiteral("{time}")), QStringLiteral("10:00"));
        QCOMPARE(controller.error(), kPreviewStep + "pipe broken");

        // A reply of zero bytes is reported as a failure of the commit, with its own cause, and
        // commit returns false.
        connection->reply(std::string());
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), kCommitStep + "Empty response");
        // Created after the failed commit, so the single signal counted below is the one from
        // clearing the error.
        QSignalSpy errorChanged(&controller, &DynamicTextsController::errorChanged);
        QVERIFY(controller.commit());
        QVERIFY(controller.error().isEmpty());
        QCOMPARE(errorChanged.size(), 1);
        const auto done = connection->parsedRequests().back();
        QVERIFY(done.has_dynamictextdone());
        QVERIFY(done.dynamictextdone().commit());
    }

    void withoutAConnectionNothingIsSentAndTheCommitFails()
    {
        // A null connection is accepted at construction: the list is empty and no error is shown
        // yet. The commit is the first step here to report the problem, and its text stands alone
        // without the commit sentence in front.
        DynamicTextsController controller(nullptr);
        QCOMPARE(controller.elements().rowCount(), 0);
        QVERIFY(controller.error().isEmpty());
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), QStringLiteral("Can't connect to Illustrator"));
    }
};

QUILLSET_TEST_MAIN(DynamicTextsControllerTest)

#include "DynamicTextsControllerTest.moc"
