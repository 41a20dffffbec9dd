// The Conical Label page in a QmlWidget with a stand-in "app": the sizes and the diameters in the
// document's unit while the controller keeps points, a typed diameter or a chosen alignment sent
// once, the status rows or the error in their place, and the two buttons.
#include "ConicalLabelController.h"
#include "ConicalLabelReplies.h"
#include "TestMain.h"
#include "ToolPageTest.h"

#include <QColor>
#include <QQuickItem>

#include <cmath>
#include <memory>

// Drives the page through its QML items and checks both ends: what the items show, and which
// requests the fake connection recorded. Qt Test runs init() before each test function, so each
// one starts with the information and the first parameters already exchanged, and a count of 3
// means exactly one request more. A particular reply has to be queued before the action that sends
// the request, because the result is checked as soon as that action returns.
class ConicalLabelPageTest : public ToolPageTest<ConicalLabelController>
{
    Q_OBJECT

    QString text(const QString &name) const { return find(name)->property("text").toString(); }
    // The text field of a diameter row.
    QQuickItem *field(const QString &row) const
    {
        // Both diameter rows hold an item named numericField, so the search starts at the row; a
        // search of the whole page could return the other row's field.
        return find(QStringLiteral("numericField"), find(row));
    }

private slots:
    // A document in millimetres with a label 314.15 pt wide and 72 pt high; the plug-in answers
    // the first parameters with a conical label that does not overlap.
    void init()
    {
        open(QStringLiteral("PluginConicalLabel.qml"), QSize(600, 430), [](FakeConnection &plugin) {
            // Queued in the order in which the page's requests ask for them: the information
            // first, then the parameters. Swapped, each request would get the other's reply.
            plugin.replyWith(infoReply(314.15, 72, "mm", kMillimetresPerPoint));
            plugin.replyWith(statusReply(false, false, 320));
        });
    }

    void millimetresAreShownWhileThePropertiesKeepPoints()
    {
        QCOMPARE(text(QStringLiteral("labelHeight")), QStringLiteral("25.4"));
        // Numbers go through "%1" as they are: six significant digits, no fixed decimals.
        QCOMPARE(text(QStringLiteral("labelWidth")), QStringLiteral("110.825"));
        // The diameters are shown with three decimals: 100 pt * 25.4 / 72 = 35.2777... mm and 120
        // pt * 25.4 / 72 = 42.3333... mm.
        QCOMPARE(field(QStringLiteral("diameterBottom"))->property("text").toString(),
                 QStringLiteral("35.278"));
        QCOMPARE(field(QStringLiteral("diameterTop"))->property("text").toString(),
                 QStringLiteral("42.333"));
        QCOMPARE(find(QStringLiteral("diameterTop"))->property("units").toString(),
                 QStringLiteral("mm"));
        // From the 320 pt in the queued status reply: 320 * 25.4 / 72 = 112.8888... mm.
        QCOMPARE(text(QStringLiteral("circumference")), QStringLiteral("112.889"));
        // Showing the page sent nothing beyond the information and the first parameters.
        QCOMPARE(m_connection->requests().size(), size_t(2));

        // 50.8 mm / (25.4 / 72) is 144 pt. Tab takes the focus out of the field, which ends the
        // edit.
        m_page->replaceText(field(QStringLiteral("diameterTop")), QStringLiteral("50.8"));
        m_page->key(Qt::Key_Tab);
        QCOMPARE(m_connection->requests().size(), size_t(3));
        // Compared with a tolerance, since dividing by the rounded multiplier need not give
        // exactly 144.
        QVERIFY(std::abs(m_controller->diameterTop() - 144) < 1e-9);
        QVERIFY(std::abs(lastParams(*m_connection).diametertop() - 144) < 1e-9);
        // A parameter request carries both diameters, so the one that was not edited has to go
        // along unchanged.
        QCOMPARE(lastParams(*m_connection).diameterbottom(), m_controller->diameterBottom());

        // The same value typed again sends nothing.
        m_page->replaceText(field(QStringLiteral("diameterTop")), QStringLiteral("50.8"));
        m_page->key(Qt::Key_Tab);
        QCOMPARE(m_connection->requests().size(), size_t(3));
    }

    void theAlignmentFollowsTheBoxAndTheController()
    {
        QQuickItem *box = find(QStringLiteral("alignment"));
        QCOMPARE(box->property("currentIndex").toInt(), 0);
        QCOMPARE(box->property("displayText").toString(), QStringLiteral("Cone Top"));
        // Keys go to the item with the focus, so without this the Down key would not reach the
        // box.
        box->forceActiveFocus();
        m_page->key(Qt::Key_Down);
        QCOMPARE(m_controller->alignment(), 1);
        QCOMPARE(lastParams(*m_connection).alignment(), protocol::Middle);
        QCOMPARE(m_connection->requests().size(), size_t(3));

        // The box has to follow a change made in the controller as well. The alignment was 1
        // before, so this is a real change and brings the count from 3 to 4.
        m_controller->setAlignment(7);
        QCOMPARE(box->property("displayText").toString(), QStringLiteral("Cone Bottom"));
        QCOMPARE(m_connection->requests().size(), size_t(4));
    }

    void theStatusRowsShowTheLastValidReply()
    {
        QCOMPARE(text(QStringLiteral("statusTitle")), QStringLiteral("Status"));
        QCOMPARE(text(QStringLiteral("labelType")), QStringLiteral("Conical"));
        QCOMPARE(text(QStringLiteral("overlapping")), QStringLiteral("NO"));
        m_connection->replyWith(statusReply(true, true, 144));
        // The bottom goes from 100 pt to the top's 120 pt, a new value, so a request is sent and
        // takes the reply queued above. Its 144 pt appear as 50.8 mm.
        m_controller->setDiameterBottom(m_controller->diameterTop());
        QCOMPARE(text(QStringLiteral("labelType")), QStringLiteral("Cylindrical"));
        QCOMPARE(text(QStringLiteral("overlapping")), QStringLiteral("YES"));
        QCOMPARE(text(QStringLiteral("circumference")), QStringLiteral("50.8"));
    }

    void anErrorReplacesTheStatusRowsUntilTheNextValidReply()
    {
        QQuickItem *error = find(QStringLiteral("error"));
        QQuickItem *title = find(QStringLiteral("statusTitle"));
        QVERIFY(!error->isVisible());
        QVERIFY(find(QStringLiteral("labelType"))->isVisible());

        // The reply also has its flat flag set and a circumference of 0; with an error present,
        // none of that may show.
        m_connection->replyWith(statusReply(true, false, 0, "The cone is too steep 'PARM'"));
        m_controller->setDiameterTop(900);
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(),
                 QStringLiteral("The cone is too steep 'PARM'"));
        QCOMPARE(error->property("color").value<QColor>(), QColor(QStringLiteral("#ed1d24")));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Error"));
        QCOMPARE(title->property("color").value<QColor>(), QColor(QStringLiteral("#ed1d24")));
        // The row's name doubles as the failure message, since one check serves three rows.
        for (const char *row : {"labelType", "overlapping", "circumference"})
            QVERIFY2(!find(QLatin1String(row))->isVisible(), row);

        // No reply is queued for this change, so the fake connection's own answer has to count as
        // valid and bring the rows back.
        m_controller->setDiameterTop(130);
        QVERIFY(!error->isVisible());
        QCOMPARE(title->property("text").toString(), QStringLiteral("Status"));
        QCOMPARE(title->property("color").value<QColor>(), QColor(Qt::white));
        for (const char *row : {"labelType", "overlapping", "circumference"})
            QVERIFY2(find(QLatin1String(row))->isVisible(), row);
    }

    void errorLinksOpenOnlyOnTheWeb()
    {
        double top = 900;
        checkErrorLinks([&](const std::string &error) {
            m_connection->replyWith(statusReply(true, false, 0, error));
            // Raised on each call (901, 902 and so on), because a diameter that is already held
            // sends nothing and the queued error would then never reach the page.
            m_controller->setDiameterTop(++top);
        });
    }

    void commitQuitsOnlyWhenAccepted()
    {
        // Spoils the first commit only; the second click finds no queued reply and is accepted.
        m_connection->reply(std::string());
        m_page->click(find(QStringLiteral("commitButton")));
        QCOMPARE(m_page->app().quits, 0);
        QVERIFY(find(QStringLiteral("error"))->isVisible());
        // The request did go out, so the page stayed open because of the answer and not for want
        // of a request.
        QVERIFY(m_connection->parsedRequests().back().has_conicallabeldone());

        m_page->click(find(QStringLiteral("commitButton")));
        QCOMPARE(m_page->app().quits, 1);
        QVERIFY(m_connection->parsedRequests().back().conicallabeldone().accept());
    }

    void cancelQuitsWithoutARequest()
    {
        // Counted here, not assumed to be 2, so the test holds whatever opening the page sends.
        const size_t before = m_connection->requests().size();
        m_page->click(find(QStringLiteral("cancelButton")));
        QCOMPARE(m_page->app().quits, 1);
        QCOMPARE(m_connection->requests().size(), before);
    }
};

// The class has Q_OBJECT in a .cpp file, so the .moc file has to be included after it for its
// meta-object code to be built.
QUILLSET_GUI_TEST_MAIN(ConicalLabelPageTest)

#include "ConicalLabelPageTest.moc"
