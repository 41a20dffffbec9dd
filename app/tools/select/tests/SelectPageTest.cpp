// The Select By Name page in a QmlWidget with the stand-in "app": the list follows the query,
// rows are highlighted and checked with the mouse and the keyboard, folders open and close, the
// errors show in red, and Enter and Return commit.
#include "SelectController.h"
#include "SelectReplies.h"
#include "TestMain.h"
#include "ToolPageTest.h"

#include <panelkit/qmlwidget.h>

#include <QQuickItem>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Layer 1 { Group A { foo, bar }, baz }, Layer 2 { Logo }; baz selected in the document.
protocol::Bottle_Response pageTree()
{
    // The tests count on these positions: Layer 1 is 0, Group A 1, foo 2, bar 3, baz 4, Layer 2 5
    // and Logo 6. Only baz starts checked.
    return namesReply({{"Layer 1", 0, false, true},
                       {"Group A", 1, false, true},
                       {"foo", 2},
                       {"bar", 2},
                       {"baz", 1, true},
                       {"Layer 2", 0, false, true},
                       {"Logo", 1}});
}

} // namespace

class SelectPageTest : public ToolPageTest<SelectController>
{
    Q_OBJECT

    void open(bool namesFail = false)
    {
        // The base call is qualified because this open hides it by name. The callback arranges the
        // answer to the names request, which the controller sends while it is being constructed.
        ToolPageTest::open(QStringLiteral("PluginSelect.qml"), QSize(600, 430),
                           [namesFail](FakeConnection &plugin) {
                               if (namesFail)
                                   plugin.fail("pipe broken");
                               else
                                   plugin.replyWith(pageTree());
                           });
    }

    // The number is the row's place among the shown rows, so the same element gets another number
    // once a query or a collapsed folder hides rows above it.
    QQuickItem *row(int proxyRow) const { return find(QStringLiteral("row%1").arg(proxyRow)); }

    // The full list's rows that are highlighted, or checked.
    std::vector<int> rows(bool SelectModel::Element::*flag) const
    {
        // Reads the full list, so the numbers expected by the tests stay the same whatever the
        // query hides.
        std::vector<int> found;
        const auto &elements = m_controller->elements().elements();
        for (std::size_t r = 0; r < elements.size(); ++r)
            if (elements[r].*flag)
                found.push_back(int(r));
        return found;
    }

    void clickRow(int proxyRow, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QQuickItem *item = row(proxyRow);
        // A failed QVERIFY returns from this helper only; the calling test goes on but is still
        // reported as failed.
        QVERIFY(item);
        // The point lies 20 pixels in from the right edge at half height. A click there highlights
        // the row and leaves its check mark alone.
        const QPointF point = item->mapToScene(QPointF(item->width() - 20, item->height() / 2));
        QTest::mouseClick(m_page->widget(), Qt::LeftButton, modifiers, point.toPoint());
    }

    int shownRows() const { return m_controller->proxy().rowCount(); }

private slots:
    // Qt Test calls init before each test function, so each one starts with a new page, all seven
    // rows shown and row 0 highlighted.
    void init() { open(); }
    void opensWithTheFirstRowHighlightedAndTheQueryFocused()
    {
        QCOMPARE(shownRows(), 7);
        QCOMPARE(rows(&SelectModel::Element::selected), std::vector<int>{0});
        QCOMPARE(rows(&SelectModel::Element::checked), std::vector<int>{4});
        QVERIFY(m_page->find(QStringLiteral("query"))->hasActiveFocus());
        QVERIFY(!m_page->find(QStringLiteral("error"))->isVisible());
    }

    void typingTheQueryFiltersTheList()
    {
        m_page->typeText(QStringLiteral("fo"));
        // Polls instead of comparing at once, because the refilter is queued and runs on a later
        // turn of the event loop.
        QTRY_COMPARE(shownRows(), 3); // Layer 1, Group A, foo
        QCOMPARE(m_controller->query(), QStringLiteral("fo"));
    }

    void clicksHighlightRows()
    {
        clickRow(2);
        QCOMPARE(rows(&SelectModel::Element::selected), std::vector<int>{2});
        // With Ctrl the row joins the highlight and becomes the start of the next range: the Shift
        // click on 6 adds 4 to 6 and keeps row 2.
        clickRow(4, Qt::ControlModifier);
        QCOMPARE(rows(&SelectModel::Element::selected), (std::vector<int>{2, 4}));
        clickRow(6, Qt::ShiftModifier);
        QCOMPARE(rows(&SelectModel::Element::selected), (std::vector<int>{2, 4, 5, 6}));
    }

    void shiftClickWithoutAnEarlierClickAddsNothing()
    {
        clickRow(3, Qt::ShiftModifier);
        // The row highlighted on opening does not count as the start of a range, so it stays the
        // only one highlighted.
        QCOMPARE(rows(&SelectModel::Element::selected), std::vector<int>{0});
    }

    void shiftWithTheArrowsExtendsTheHighlight()
    {
        m_page->key(Qt::Key_Down);
        QCOMPARE(rows(&SelectModel::Element::selected), std::vector<int>{1});
        m_page->key(Qt::Key_Down, Qt::ShiftModifier);
        m_page->key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(rows(&SelectModel::Element::selected), (std::vector<int>{1, 2, 3}));
        // Without Shift the key moves on from the last row reached, 3, to row 2 and drops the rest
        // of the highlight.
        m_page->key(Qt::Key_Up);
        QCOMPARE(rows(&SelectModel::Element::selected), std::vector<int>{2});
    }

    void selectAllHighlightsEveryShownRow()
    {
        m_page->typeText(QStringLiteral("o"));
        QTRY_COMPARE(shownRows(), 5); // bar and baz hidden
        // After typing, the query has the focus, and a text field takes Ctrl+A for its own text,
        // so a row is clicked first.
        clickRow(0);
        m_page->key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(rows(&SelectModel::Element::selected), (std::vector<int>{0, 1, 2, 5, 6}));
    }

    void downInTheQueryMovesIntoTheList()
    {
        m_page->key(Qt::Key_Down);
        // Row 0 is already highlighted when the page opens, so the first Down goes to row 1 and
        // takes the focus along.
        QVERIFY(row(1)->hasActiveFocus());
        QCOMPARE(rows(&SelectModel::Element::selected), std::vector<int>{1});
    }

    void spaceChecksTheHighlightedRows()
    {
        clickRow(2);
        clickRow(3, Qt::ShiftModifier);
        m_page->key(Qt::Key_Space);
        QCOMPARE(rows(&SelectModel::Element::checked), (std::vector<int>{2, 3, 4}));
        // As both highlighted rows are now checked, a second Space unchecks them. baz, which is
        // not highlighted, keeps its mark throughout.
        m_page->key(Qt::Key_Space);
        QCOMPARE(rows(&SelectModel::Element::checked), std::vector<int>{4});
    }

    void theCheckBoxOfAnotherRowHighlightsItFirst()
    {
        clickRow(2);
        clickRow(3, Qt::ShiftModifier);
        // Row 6 lies outside the highlight of rows 2 and 3, so the highlight moves there before
        // the check mark is set. Otherwise the click would have checked foo and bar.
        m_page->click(m_page->find(QStringLiteral("checkBox"), row(6)));
        QCOMPARE(rows(&SelectModel::Element::selected), std::vector<int>{6});
        QCOMPARE(rows(&SelectModel::Element::checked), (std::vector<int>{4, 6}));
    }

    void leftAndRightCollapseAndExpand()
    {
        clickRow(1); // Group A
        m_page->key(Qt::Key_Left);
        QCOMPARE(shownRows(), 5);
        // A second Left on a collapsed folder does nothing; it does not go on to collapse Layer 1
        // above it.
        m_page->key(Qt::Key_Left); // already collapsed
        QCOMPARE(shownRows(), 5);
        m_page->key(Qt::Key_Right);
        QCOMPARE(shownRows(), 7);
        // Collapsing Layer 1 hides its four rows, Group A, foo, bar and baz, which leaves three of
        // the seven.
        m_page->click(m_page->find(QStringLiteral("triangle"), row(0)));
        QCOMPARE(shownRows(), 3); // Layer 1, Layer 2, Logo
    }

    void enterAndReturnCommit_data()
    {
        QTest::addColumn<int>("key");
        // The cast is needed because the column is declared as int, and Qt Test checks that the
        // type of each value matches its column.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterAndReturnCommit()
    {
        QFETCH(int, key);
        // The reply has to be in place before the key is pressed, since the key sends the commit.
        // Success closes the page, seen as one quit.
        m_connection->replyWith(selectionReply());
        m_page->key(key);
        QCOMPARE(m_page->app().quits, 1);
        const auto request = m_connection->parsedRequests().back();
        QVERIFY(request.has_selectsetselection());
        QCOMPARE(request.selectsetselection().indices_size(), 1);
        // baz, checked from the start because the document had it selected, is sent by its
        // position in the full list.
        QCOMPARE(request.selectsetselection().indices(0), 4);
    }

    void aCommitErrorIsShownAndThePageStays()
    {
        m_connection->replyWith(selectionReply("Protocol error, please contact developer"));
        m_page->click(m_page->find(QStringLiteral("commitButton")));
        // A refused commit must not close the page, or the user would never see the error text.
        QCOMPARE(m_page->app().quits, 0);
        QQuickItem *error = m_page->find(QStringLiteral("error"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(),
                 QStringLiteral("Protocol error, please contact developer"));
    }

    void aFailedNamesRequestShowsItsTextOverAnEmptyList()
    {
        // init has already opened a page with a good reply, so this opens another whose names
        // request fails.
        open(true);
        QCOMPARE(shownRows(), 0);
        QQuickItem *error = m_page->find(QStringLiteral("error"));
        QVERIFY(error->isVisible());
        // Only the end is compared, because the general error text stands in front of the cause.
        QVERIFY(error->property("text").toString().endsWith(QStringLiteral("pipe broken")));
        m_page->click(m_page->find(QStringLiteral("cancelButton")));
        QCOMPARE(m_page->app().quits, 1);
    }
};

QUILLSET_GUI_TEST_MAIN(SelectPageTest)
#include "SelectPageTest.moc"
