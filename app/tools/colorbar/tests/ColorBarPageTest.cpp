// The Color Bar page in a QmlWidget with a stand-in "app": the controls follow the controller, the
// orientation decides which limit is shown, the steps show the document's unit while the
// controller keeps points, the error shows in red, and the buttons commit or cancel.
#include "ColorBarController.h"
#include "ColorBarReplies.h"
#include "TestMain.h"
#include "ToolPageTest.h"

#include <QQuickItem>

#include <cmath>
#include <memory>

namespace {

// 72 points to the inch over 2.54 cm, rounded. The expected values below are worked out from this
// rounded figure, as is the multiplier in the reply.
constexpr double kPointsPerCentimetre = 28.3465;

} // namespace

// Qt Test runs init() before each test function, so the request and quit counts below start from a
// newly opened page.
class ColorBarPageTest : public ToolPageTest<ColorBarController>
{
    Q_OBJECT

    QQuickItem *field(const QString &name) const
    {
        // The name belongs to the whole control and the editable text sits inside it as
        // "numericField". Searching within the named item keeps rows, columns, steps and repeats
        // apart.
        return find(QStringLiteral("numericField"), find(name));
    }
    // Counts from the opening of the page, start-up requests included, so tests of a single action
    // compare with a count taken just before it.
    size_t count() const { return m_connection->requests().size(); }

private slots:
    void init()
    {
        // A vertical bar in a document measured in centimetres.
        open(QStringLiteral("PluginColorBar.qml"), QSize(600, 475), [](FakeConnection &plugin) {
            // The multiplier turns points into the document's unit, hence the inverse of points
            // per centimetre. "Square" is the second symbol, so a control left on its first entry
            // would be noticed.
            plugin.replyWith(informationReply({"Dot", "Square"}, "Square", false, "cm",
                                              1 / kPointsPerCentimetre));
        });
        QCoreApplication::processEvents();
    }

    void pageShowsTheControllersValues()
    {
        QCOMPARE(m_page->root()->property("overrideHeight").toInt(), 475);
        QCOMPARE(find(QStringLiteral("symbol"))->property("currentText").toString(),
                 QStringLiteral("Square"));
        // The reply carries the corner as the number 2, which the page has to turn into this text.
        QCOMPARE(find(QStringLiteral("corner"))->property("currentText").toString(),
                 QStringLiteral("Right Bottom"));
        QCOMPARE(find(QStringLiteral("orientation"))->property("currentText").toString(),
                 QStringLiteral("Vertical"));
        QCOMPARE(find(QStringLiteral("colors"))->property("text").toString(),
                 QStringLiteral("Cyan, Spot Red"));
        QCOMPARE(find(QStringLiteral("colors"))->property("placeholderText").toString(),
                 QStringLiteral("example: Cyan, Magenta, SpotInkName"));
        QCOMPARE(field(QStringLiteral("rows"))->property("text").toString(), QStringLiteral("4"));
        QCOMPARE(field(QStringLiteral("repeats"))->property("text").toString(),
                 QStringLiteral("2"));
        QCOMPARE(m_page->find(QStringLiteral("units"), find(QStringLiteral("hstep")))
                     ->property("text")
                     .toString(),
                 QStringLiteral(" cm"));
        // Showing the page sent nothing beyond the information and its one send back.
        QCOMPARE(count(), size_t(2));
    }

    void switchingTheOrientationSwapsTheLimitsAndSendsOnce()
    {
        // The reply has columnsFirst false, which makes the bar vertical and leaves only the limit
        // on rows in view.
        QQuickItem *columns = find(QStringLiteral("columns"));
        QQuickItem *rows = find(QStringLiteral("rows"));
        QVERIFY(!columns->isVisible());
        QVERIFY(rows->isVisible());
        const size_t before = count();

        // Keys go to the item with the focus, so it is forced first. Up then moves from "Vertical"
        // to the entry before it, index 0, which is sent as columnsfirst true.
        find(QStringLiteral("orientation"))->forceActiveFocus();
        m_page->key(Qt::Key_Up);
        QCoreApplication::processEvents();
        QCOMPARE(m_controller->orientation(), 0);
        QVERIFY(columns->isVisible());
        QVERIFY(!rows->isVisible());
        // Exactly one more: the swap of the two limits must not send parameters of its own.
        QCOMPARE(count(), before + 1);
        QVERIFY(m_connection->parsedRequests()
                    .back()
                    .colorbarsetparameters()
                    .parameters()
                    .columnsfirst());
        // The 6 came with the information while this field was hidden.
        QCOMPARE(field(QStringLiteral("columns"))->property("text").toString(),
                 QStringLiteral("6"));
    }

    void theStepsShowTheDocumentsUnitAndKeepPoints()
    {
        // The reply's 14.1732 pt times 1 / 28.3465 is 0.499998, which three decimals show as
        // 0.500.
        QCOMPARE(field(QStringLiteral("hstep"))->property("text").toString(),
                 QStringLiteral("0.500"));
        m_page->replaceText(field(QStringLiteral("hstep")), QStringLiteral("1"));
        m_page->key(Qt::Key_Tab);
        QCoreApplication::processEvents();
        // 1 cm divided by the multiplier 1 / 28.3465 gives 28.3465 pt. Inverting twice can change
        // the last bits, hence the tolerance.
        QVERIFY(std::abs(m_controller->hstep() - kPointsPerCentimetre) < 1e-9);
        QVERIFY(
            std::abs(
                m_connection->parsedRequests().back().colorbarsetparameters().parameters().hstep() -
                kPointsPerCentimetre) < 1e-9);
    }

    void theErrorShowsInRedOnlyWhileThereIsOne()
    {
        QQuickItem *error = find(QStringLiteral("error"));
        QVERIFY(!error->isVisible());
        // Queued before the edit, because setColors() sends its request at once and takes the
        // waiting reply.
        m_connection->replyWith(parametersReply("Unknown ink \"Spot Blue\""));
        m_controller->setColors(QStringLiteral("Spot Blue"));
        QCoreApplication::processEvents();
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), QStringLiteral("Unknown ink \"Spot Blue\""));
        QCOMPARE(error->property("color").value<QColor>(), QColor(QStringLiteral("#ed1d24")));
        // No reply is queued here, so the fake connection's own answer, which has no error, clears
        // the message.
        m_controller->setColors(QString());
        QCoreApplication::processEvents();
        QVERIFY(!error->isVisible());
    }

    void errorLinksOpenOnlyOnTheWeb()
    {
        int changes = 0;
        checkErrorLinks([&](const std::string &error) {
            m_connection->replyWith(parametersReply(error.c_str()));
            // The counter makes each text new ("ink 1", "ink 2"), so every call is a real change
            // and fetches its queued reply.
            m_controller->setColors(QStringLiteral("ink %1").arg(++changes));
            QCoreApplication::processEvents();
        });
    }

    void commitQuitsOnlyWhenAccepted()
    {
        // An empty reply counts as a failed exchange, so the click must leave the dialog open and
        // show why.
        m_connection->reply(std::string());
        m_page->click(find(QStringLiteral("commitButton")));
        QCOMPARE(m_page->app().quits, 0);
        QVERIFY(find(QStringLiteral("error"))->isVisible());

        // No Tab follows the typing, so the click itself has to bring the pending 3 into the
        // controller. The parameters must go out before the done request, which is why they are
        // looked for second to last.
        m_page->replaceText(field(QStringLiteral("repeats")), QStringLiteral("3"));
        m_page->click(find(QStringLiteral("commitButton")));
        QCOMPARE(m_page->app().quits, 1);
        const auto requests = m_connection->parsedRequests();
        QVERIFY(requests.back().has_colorbardone());
        QCOMPARE(requests[requests.size() - 2].colorbarsetparameters().parameters().repeats(), 3);
    }

    void cancelQuitsWithoutADoneRequest()
    {
        // An equal count proves that cancelling closes the dialog without sending anything,
        // neither parameters nor a refusal.
        const size_t before = count();
        m_page->click(find(QStringLiteral("cancelButton")));
        QCOMPARE(m_page->app().quits, 1);
        QCOMPARE(count(), before);
    }
};

QUILLSET_GUI_TEST_MAIN(ColorBarPageTest)

#include "ColorBarPageTest.moc"
