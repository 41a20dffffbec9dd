// The Color Bar controller against a fake connection: what the information reply fills in, what
// each change sends and when, and what it shows when something fails.
#include "ColorBarController.h"
#include "ColorBarReplies.h"
#include "FakeConnection.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using Setter = std::function<void(ColorBarController &)>;
using Getter = std::function<QVariant(const ColorBarController &)>;

// Both texts end in a blank line, so a test gets the full expected error by appending the cause
// directly.
const QString kInformationText =
    QStringLiteral("Error requesting information from Illustrator. Something is very wrong here, "
                   "please contact support for help.\n\n");
const QString kParametersText =
    QStringLiteral("Error sending parameters to Illustrator. Something is very wrong here, please "
                   "contact support for help.\n\n");

// A controller opened on the information reply, with its first send done.
struct Opened
{
    // Shared with the controller, so a test can queue replies and read the recorded requests while
    // the controller uses the same connection.
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::unique_ptr<ColorBarController> controller;

    // By default the bar's symbol is the second of two, which leaves room to move the index down
    // as well as to test its upper limit.
    explicit Opened(const protocol::Bottle_Response &information =
                        informationReply({"Dot", "Square"}, "Square"))
    {
        // Queued before the controller exists, because the constructor itself makes the
        // information request.
        connection->replyWith(information);
        controller = std::make_unique<ColorBarController>(connection);
        // Runs the queued first send, so a test starts with two recorded requests and nothing
        // pending.
        QCoreApplication::processEvents();
    }

    size_t count() const { return connection->requests().size(); }
    protocol::ColorBarSharedParameters sent(size_t index) const
    {
        // The index counts requests of every kind: 0 is the information request and 1 the first
        // send. For a request that is not a parameters send, protobuf returns default values
        // instead of failing.
        return connection->parsedRequests().at(index).colorbarsetparameters().parameters();
    }
    protocol::ColorBarSharedParameters last() const { return sent(count() - 1); }
};

} // namespace

// QTest can store a std::function in a data column only once its type is known to the meta-type
// system. The macro has to stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Getter)

class ColorBarControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // With a null connection the constructor's request yields nothing, so what is checked here are
    // the member initialisers. The symbol list holds one empty entry, which makes index 0 valid.
    void startsWithTheInitialValuesWithoutAConnection()
    {
        ColorBarController controller(nullptr);
        QCOMPARE(controller.title(), QStringLiteral("Color Bar"));
        QCOMPARE(controller.icon(), QStringLiteral("colorbar"));
        QCOMPARE(controller.qml(), QStringLiteral("PluginColorBar.qml"));
        QCOMPARE(controller.unitScale(), 1.0);
        QCOMPARE(controller.unitName(), QStringLiteral("??"));
        QCOMPARE(controller.symbols(), QStringList{QString()});
        QCOMPARE(controller.symbol(), 0);
        QCOMPARE(controller.corner(), 0);
        QCOMPARE(controller.orientation(), 1);
        QCOMPARE(controller.columns(), 0);
        QCOMPARE(controller.rows(), 0);
        QCOMPARE(controller.repeats(), 1);
        QCOMPARE(controller.hstep(), 0.0);
        QCOMPARE(controller.vstep(), 0.0);
        QVERIFY(controller.colors().isEmpty());
        QVERIFY(controller.error().isEmpty());

        // The edit still queues a send, which runs in processEvents and must stay silent without a
        // connection. Only the commit reports the missing connection, so the spy goes from 0 to 1.
        QSignalSpy errors(&controller, &ColorBarController::errorChanged);
        controller.setCorner(1);
        QCoreApplication::processEvents();
        QCOMPARE(errors.count(), 0);
        QVERIFY(!controller.commit());
        QCOMPARE(controller.error(), QStringLiteral("Can't connect to Illustrator"));
        QCOMPARE(errors.count(), 1);
    }

    // Every row opens a bar whose symbol is "Square"; the rows differ in whether the received list
    // contains that name.
    void theInformationFillsThePageAndIsSentBackOnce_data()
    {
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QStringList>("symbols");
        QTest::addColumn<int>("symbol");
        QTest::newRow("listed") << QStringList{"Dot", "Square", "Star"}
                                << QStringList{"Dot", "Square", "Star"} << 1;
        QTest::newRow("gone from the document")
            << QStringList{"Dot", "Star"} << QStringList{"Dot", "Star", "Square"} << 2;
        // "square" does not match "Square", so the bar's own spelling is appended as a third entry
        // and selected at index 2.
        QTest::newRow("listed in another case")
            << QStringList{"square", "Dot"} << QStringList{"square", "Dot", "Square"} << 2;
        // The initial empty entry is cleared before the list is filled, so the bar's symbol is the
        // only one left, at index 0.
        QTest::newRow("no symbols") << QStringList{} << QStringList{"Square"} << 0;
    }

    void theInformationFillsThePageAndIsSentBackOnce()
    {
        QFETCH(QStringList, received);
        QFETCH(QStringList, symbols);
        QFETCH(int, symbol);
        // Starts with an empty symbol list so that the names of the row are the only ones added.
        protocol::Bottle_Response information = informationReply({}, "Square");
        for (const QString &name : received)
            information.mutable_colorbarinformation()->add_symbols(name.toStdString());

        Opened opened(information);
        const ColorBarController &controller = *opened.controller;
        QVERIFY(opened.connection->parsedRequests().front().has_colorbarinformation());
        QCOMPARE(controller.symbols(), symbols);
        QCOMPARE(controller.symbol(), symbol);
        QCOMPARE(controller.unitName(), QStringLiteral("pt"));
        QCOMPARE(controller.corner(), 2);
        QCOMPARE(controller.orientation(), 1);
        QCOMPARE(controller.rows(), 4);
        QCOMPARE(controller.columns(), 6);
        QCOMPARE(controller.repeats(), 2);
        QCOMPARE(controller.hstep(), 14.1732);
        QCOMPARE(controller.vstep(), -3.5);
        QCOMPARE(controller.colors(), QStringLiteral("Cyan, Spot Red"));

        // Exactly one send, with the received values.
        QCOMPARE(opened.count(), size_t(2));
        // The count of two is the information request plus one send: filling all the members emits
        // a single signal. Reading the last request back shows that the values survive the round
        // trip unchanged.
        const auto sent = opened.last();
        QCOMPARE(sent.symbol(), std::string("Square"));
        QCOMPARE(sent.corner(), 2);
        // Orientation 1 goes out as a false flag, since only orientation 0 means columns first.
        QVERIFY(!sent.columnsfirst());
        QCOMPARE(sent.rows(), 4);
        QCOMPARE(sent.columns(), 6);
        QCOMPARE(sent.hstep(), 14.1732);
        QCOMPARE(sent.vstep(), -3.5);
        QCOMPARE(sent.repeats(), 2);
        QCOMPARE(sent.colors(), std::string("Cyan, Spot Red"));
    }

    void columnsFirstIsTheHorizontalOrientation()
    {
        // The third argument is the columns-first flag, which must arrive as orientation 0. The
        // scale is compared with the same expression, so no rounding comes between the two.
        Opened opened(informationReply({"Dot"}, "Dot", true, "cm", 1 / 28.3465));
        QCOMPARE(opened.controller->orientation(), 0);
        QCOMPARE(opened.controller->unitName(), QStringLiteral("cm"));
        QCOMPARE(opened.controller->unitScale(), 1 / 28.3465);
        QVERIFY(opened.last().columnsfirst());
        // Checks the mapping in the other direction: moving from 0 to 1 must turn the sent flag
        // from true to false.
        opened.controller->setOrientation(1);
        QCoreApplication::processEvents();
        QVERIFY(!opened.last().columnsfirst());
    }

    void aFailedInformationRequestShowsItsTextAndSendsNothing_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("cause");
        // The name serves both as the row's tag and as the value that tells the fake connection
        // what to break.
        for (const BrokenExchange &broken : brokenExchanges())
            QTest::newRow(broken.name) << broken.name << broken.cause;
    }

    void aFailedInformationRequestShowsItsTextAndSendsNothing()
    {
        QFETCH(QString, failure);
        QFETCH(QString, cause);
        auto connection = std::make_shared<FakeConnection>();
        // Has to be set before the controller is built, since the request it breaks is made in the
        // constructor.
        connection->breakNext(failure.toStdString());
        ColorBarController controller(connection);
        QCoreApplication::processEvents();
        QCOMPARE(controller.error(), kInformationText + cause);
        // The one request is the failed one. No signal was emitted after it, so processEvents
        // finds no send to run.
        QCOMPARE(connection->requests().size(), size_t(1));
        QCOMPARE(controller.symbols(), QStringList{QString()});
        QCOMPARE(controller.unitName(), QStringLiteral("??"));
    }

    // The last column counts sends, not calls: each call that changes the stored value queues one,
    // and a call that leaves it equal queues none.
    void settersClampThenSendOnlyAChange_data()
    {
        QTest::addColumn<Setter>("set");
        QTest::addColumn<Getter>("get");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("sends");
        const auto columns = [](const ColorBarController &c) { return QVariant(c.columns()); };
        const auto rows = [](const ColorBarController &c) { return QVariant(c.rows()); };
        const auto corner = [](const ColorBarController &c) { return QVariant(c.corner()); };
        const auto orientation = [](const ColorBarController &c) {
            return QVariant(c.orientation());
        };
        const auto symbol = [](const ColorBarController &c) { return QVariant(c.symbol()); };
        const auto repeats = [](const ColorBarController &c) { return QVariant(c.repeats()); };
        const auto colors = [](const ColorBarController &c) { return QVariant(c.colors()); };
        const auto hstep = [](const ColorBarController &c) { return QVariant(c.hstep()); };
        // Opened on: symbol 1 of 2, corner 2, vertical, columns 6, rows 4, repeats 2.
        QTest::newRow("columns -5")
            << Setter([](auto &c) { c.setColumns(-5); }) << Getter(columns) << QVariant(0) << 1;
        // The first call moves 6 to 0 and is sent. The second is clamped to 0, equals the stored
        // value and adds nothing.
        QTest::newRow("columns -5 at 0") << Setter([](auto &c) {
            c.setColumns(0);
            c.setColumns(-5);
        }) << Getter(columns) << QVariant(0)
                                         << 1;
        // Rows are stored as given, unlike columns, which stop at 0.
        QTest::newRow("rows -5") << Setter([](auto &c) { c.setRows(-5); }) << Getter(rows)
                                 << QVariant(-5) << 1;
        QTest::newRow("corner 7") << Setter([](auto &c) { c.setCorner(7); }) << Getter(corner)
                                  << QVariant(3) << 1;
        QTest::newRow("corner -1")
            << Setter([](auto &c) { c.setCorner(-1); }) << Getter(corner) << QVariant(0) << 1;
        // Any positive value becomes 1, which is already stored, so there is no send.
        QTest::newRow("orientation 5 when vertical") << Setter([](auto &c) { c.setOrientation(5); })
                                                     << Getter(orientation) << QVariant(1) << 0;
        QTest::newRow("orientation -3") << Setter([](auto &c) { c.setOrientation(-3); })
                                        << Getter(orientation) << QVariant(0) << 1;
        // The index goes from 1 to 0, then 9 is clamped back to 1. Both steps are changes and both
        // are sent, although the final value equals the first.
        QTest::newRow("symbol past the end") << Setter([](auto &c) {
            c.setSymbol(0);
            c.setSymbol(9);
        }) << Getter(symbol) << QVariant(1) << 2;
        QTest::newRow("symbol below 0")
            << Setter([](auto &c) { c.setSymbol(-4); }) << Getter(symbol) << QVariant(0) << 1;
        QTest::newRow("equal repeats")
            << Setter([](auto &c) { c.setRepeats(2); }) << Getter(repeats) << QVariant(2) << 0;
        QTest::newRow("repeats 0")
            << Setter([](auto &c) { c.setRepeats(0); }) << Getter(repeats) << QVariant(0) << 1;
        QTest::newRow("equal colors")
            << Setter([](auto &c) { c.setColors(QStringLiteral("Cyan, Spot Red")); })
            << Getter(colors) << QVariant(QStringLiteral("Cyan, Spot Red")) << 0;
        QTest::newRow("equal step") << Setter([](auto &c) { c.setHstep(14.1732); }) << Getter(hstep)
                                    << QVariant(14.1732) << 0;
        // NaN is unequal even to itself, so setting it a second time still counts as a change: two
        // calls for the horizontal step and one for the vertical give three sends.
        QTest::newRow("NaN steps") << Setter([](auto &c) {
            c.setHstep(std::numeric_limits<double>::quiet_NaN());
            c.setHstep(std::numeric_limits<double>::quiet_NaN());
            // The getter returns std::isnan as a bool, because a stored NaN could not be compared
            // with an expected NaN.
            c.setVstep(std::numeric_limits<double>::quiet_NaN());
        }) << Getter([](const ColorBarController &c) { return QVariant(std::isnan(c.vstep())); })
                                   << QVariant(true) << 3;
    }

    void settersClampThenSendOnlyAChange()
    {
        QFETCH(Setter, set);
        QFETCH(Getter, get);
        QFETCH(QVariant, stored);
        QFETCH(int, sends);
        // A fresh controller for each row, so that every row starts from the same values and no
        // edit carries over.
        Opened opened;
        const size_t before = opened.count();
        set(*opened.controller);
        // The setters have only queued their sends; without this the count would not move.
        QCoreApplication::processEvents();
        QCOMPARE(get(*opened.controller), stored);
        QCOMPARE(opened.count(), before + size_t(sends));
    }

    // Three changes queue three sends, but each builds its message when it runs, after the last
    // edit. All three therefore carry corner 0, rows 9 and "Black", not the state at the time of
    // their own edit.
    void editsInOneTurnAreSentOneByOneAfterIt()
    {
        Opened opened;
        const size_t before = opened.count();
        opened.controller->setCorner(0);
        opened.controller->setRows(9);
        opened.controller->setColors(QStringLiteral("Black"));
        // Nothing may go out while the setters are still being called.
        QCOMPARE(opened.count(), before);
        QCoreApplication::processEvents();
        QCOMPARE(opened.count(), before + 3);
        for (size_t i = before; i < before + 3; ++i) {
            const auto sent = opened.sent(i);
            QCOMPARE(sent.corner(), 0);
            QCOMPARE(sent.rows(), 9);
            QCOMPARE(sent.colors(), std::string("Black"));
        }
    }

    void commitSendsAnEditOfTheSameTurnFirst()
    {
        Opened opened;
        const size_t before = opened.count();
        // No events are processed between this edit and the commit, so its queued send cannot have
        // run and commit has to send the value itself.
        opened.controller->setRepeats(5);
        QVERIFY(opened.controller->commit());
        // Taken before events run again: the edit's queued send is still waiting and would add
        // another parameters request.
        const auto requests = opened.connection->parsedRequests();
        // The order matters as much as the count: the parameters with repeats 5 come first, the
        // done request second.
        QCOMPARE(requests.size(), before + 2);
        QCOMPARE(requests[before].colorbarsetparameters().parameters().repeats(), 5);
        QVERIFY(requests[before + 1].has_colorbardone());
        QVERIFY(requests[before + 1].colorbardone().commit());

        // Nothing pending: the commit is the done request alone.
        Opened calm;
        QVERIFY(calm.controller->commit());
        // Information request, first send and done request make three; a commit that sent the
        // parameters again would make four.
        QCOMPARE(calm.count(), size_t(3));
        QVERIFY(calm.connection->parsedRequests().back().has_colorbardone());
    }

    void aFailedCommitGivesTheStepsText()
    {
        Opened opened;
        // Set after opening, when no edit is pending, so the failure hits the done request and the
        // error carries the commit step's text rather than the parameters one.
        opened.connection->fail("send_MessageToServer:Broken pipe");
        QVERIFY(!opened.controller->commit());
        QCOMPARE(opened.controller->error(),
                 QStringLiteral("Error sending data to Illustrator. Something is very wrong here, "
                                "please contact support for help.\n\n"
                                "send_MessageToServer:Broken pipe"));
    }

    void thePluginsErrorIsShownOnceUntilTheNextSuccess()
    {
        Opened opened;
        ColorBarController &controller = *opened.controller;
        // Attached after opening, so it counts only the changes of error made by the edits below.
        QSignalSpy errors(&controller, &ColorBarController::errorChanged);
        const char *text = "The step is not a finite number";
        // One reply for each of the two edits that follow. Both carry the same text, so the second
        // reply is what tests that a repeat is not announced.
        opened.connection->replyWith(parametersReply(text));
        opened.connection->replyWith(parametersReply(text));
        controller.setHstep(1);
        controller.setHstep(2);
        QCoreApplication::processEvents();
        QCOMPARE(controller.error(), QString::fromLatin1(text));
        QCOMPARE(errors.count(), 1);
        // No error reply is left for this send. Its empty error differs from the shown text and
        // clears it, which is the second change the spy counts.
        controller.setHstep(3);
        QCoreApplication::processEvents();
        QVERIFY(controller.error().isEmpty());
        QCOMPARE(errors.count(), 2);
    }

    void aTransportFailureEndsInItsCause()
    {
        Opened opened;
        // Breaks the parameters exchange rather than the commit, so the error starts with that
        // step's text and ends in this cause.
        opened.connection->fail("receive_MessageFromServer:Broken pipe");
        opened.controller->setColumns(3);
        QCoreApplication::processEvents();
        QCOMPARE(opened.controller->error(),
                 kParametersText + QStringLiteral("receive_MessageFromServer:Broken pipe"));
        // A failed send does not roll the edit back: the dialog keeps showing 3.
        QCOMPARE(opened.controller->columns(), 3);
        // The next edit tries again, and its success clears the text.
        opened.controller->setColumns(4);
        // The value has to differ from 3, since an equal one would queue no send and the old error
        // would stay.
        QCoreApplication::processEvents();
        QVERIFY(opened.controller->error().isEmpty());
        QCOMPARE(opened.last().columns(), 4);
    }

    void helpParagraphs()
    {
        ColorBarController controller(nullptr);
        // Read by property name instead of calling help(), which also checks that the text is
        // reachable through the meta-object. No connection is needed, as the text does not depend
        // on the document.
        const QStringList help = controller.property("help").toStringList();
        QCOMPARE(help.size(), 3);
        // The paragraphs are compared word for word, so a change to the wording in the controller
        // has to be made here too.
        QCOMPARE(help[0], QStringLiteral("Color Bar plugin lets you make color bars from "
                                         "Illustrator symbols. Select the symbol to use and the "
                                         "plugin will make a colorized copy of that symbol for "
                                         "each ink of used by the artwork."));
        QCOMPARE(help[1], QStringLiteral("Use the 'Rows/Columns limit' fields to limit the number "
                                         "of elements in the color bar and make it wrap onto the "
                                         "next line, or use 0 to make a single row or column of "
                                         "the elements."));
        QCOMPARE(help[2],
                 QStringLiteral("Use the 'Color bar orientation' parameter to define the main "
                                "direction of the color bar. Use the 'Horizontal step' and "
                                "'Vertical step' parameters to adjust the gap between the color "
                                "bar elements. Finally, use the 'Repeats' field to place multiple "
                                "color bar elements for each color."));
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file, not in a header.
QUILLSET_TEST_MAIN(ColorBarControllerTest)
#include "ColorBarControllerTest.moc"
