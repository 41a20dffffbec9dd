// The Dynamic Texts page in a QmlWidget with a stand-in "app": the list and its filter, the
// editor that follows the current row, what "Set", "Reset", "Copy content" and "Preview" send
// and show, the variables menu driven through the real popup, and the error line.
#include "DynamicTextsController.h"
#include "DynamicTextsReplies.h"
#include "TestMain.h"
#include "ToolPageTest.h"

#include <panelkit/qmlwidget.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Nothing selected, so the list opens on all frames; the footer is dynamic.
const std::vector<Frame> kFrames = {
    {"Heading", "Annual report", false, false, ""},
    {"Footer", "Printed 17 December 2026", false, true, "Printed {date}"},
    {"Caption", "First line\nSecond line", false, false, ""},
};

// The height equals the overrideHeight that the page's root is expected to report, so the two have
// to change together.
const QSize kPageSize(600, 750);

} // namespace

// The base class supplies the page, the fake connection and the controller that the tests share
// through m_page, m_connection and m_controller. A test usually queues a reply, clicks, and then
// compares both the request sent and what the page shows. Rows are named row0, row1 and so on by
// their place in the filtered list.
class DynamicTextsPageTest : public ToolPageTest<DynamicTextsController>
{
    Q_OBJECT

    QQuickItem *list() const { return find(QStringLiteral("list")); }
    // A row of the filtered list, or -1 when no row is current. It can differ from the model row
    // that is sent to the plug-in.
    int currentRow() const { return list()->property("currentIndex").toInt(); }
    QString text(const QString &name) const { return find(name)->property("text").toString(); }
    void click(const QString &name) const { m_page->click(find(name)); }

    // The callback queues the information reply on the fake connection while the page is being
    // opened, because the controller requests its frames as soon as it is constructed.
    void open(const std::vector<Frame> &frames)
    {
        ToolPageTest::open(
            QStringLiteral("PluginDynamicTexts.qml"), kPageSize,
            [&](FakeConnection &plugin) { plugin.replyWith(informationReply(frames)); });
    }

    // Sets the filter on the controller directly, without the combo box. The proxy follows on the
    // next turn of the event loop, which is run here; the QML list may need longer, so callers
    // wait for its count.
    void choose(int elementsToShow)
    {
        m_controller->setElementsToShow(elementsToShow);
        QCoreApplication::processEvents();
    }

    // For a last request of another kind the protobuf getter returns a default message: index 0,
    // not dynamic, empty format. A test that expects exactly these values has to check the number
    // of requests as well.
    protocol::DynamicTextsRequestSetText lastSet() const
    {
        const auto request = m_connection->parsedRequests().back();
        return request.dynamictextsettext();
    }

private slots:
    // Qt Test calls this before each test and before each data row, so every run starts with a new
    // page and a single request already sent.
    void init() { open(kFrames); }

    void opensOnTheFirstRowWithTheListFocused()
    {
        QCOMPARE(m_page->root()->property("overrideHeight").toInt(), 750);
        QCOMPARE(list()->property("count").toInt(), 3);
        QCOMPARE(currentRow(), 0);
        QVERIFY(list()->hasActiveFocus());
        // No frame is selected in kFrames, so the controller opens on 0 and the combo box shows
        // the matching label.
        QCOMPARE(find(QStringLiteral("elementsToShow"))->property("displayText").toString(),
                 QStringLiteral("All"));
        QVERIFY(!find(QStringLiteral("emptyList"))->isVisible());
        QVERIFY(!find(QStringLiteral("error"))->isVisible());
        // Building the page sends nothing beyond the information request.
        QCOMPARE(m_connection->requests().size(), std::size_t(1));
        for (const char *button : {"variablesButton", "copyContentButton", "previewButton",
                                   "setButton", "resetButton"}) {
            QCOMPARE(find(QLatin1String(button))->width(), 80.0);
            QCOMPARE(find(QLatin1String(button))->height(), 24.0);
        }

        // A click on a row shows its format and, for a dynamic frame, its content.
        click(QStringLiteral("row1"));
        QCOMPARE(currentRow(), 1);
        QCOMPARE(text(QStringLiteral("format")), QStringLiteral("Printed {date}"));
        QCOMPARE(text(QStringLiteral("preview")), QStringLiteral("Printed 17 December 2026"));
        click(QStringLiteral("row2"));
        // Caption is static: although it has content, the preview stays empty, and so does the
        // format. This also shows that the footer's texts do not linger when the current row
        // changes.
        QCOMPARE(text(QStringLiteral("format")), QString());
        QCOMPARE(text(QStringLiteral("preview")), QString());
    }

    void aMultiLineContentShowsOnOneLine()
    {
        // Each row has an item called "content", so the search is limited to row 2.
        QQuickItem *content = m_page->find(QStringLiteral("content"), find(QStringLiteral("row2")));
        QCOMPARE(content->property("text").toString(), QStringLiteral("First line Second line"));
        QCOMPARE(content->property("lineCount").toInt(), 1);
    }

    void theEmptyAreaMakesNoRowCurrentAndDisablesTheEditor()
    {
        QQuickItem *area = list();
        // A point in the middle of the list and 10 pixels above its bottom edge, which is below
        // the three rows. It is mapped to scene coordinates because the click goes to the widget
        // and not to the item.
        const QPointF below = area->mapToScene(QPointF(area->width() / 2, area->height() - 10));
        QTest::mouseClick(m_page->widget(), Qt::LeftButton, Qt::NoModifier, below.toPoint());
        QCOMPARE(currentRow(), -1);
        // With no current row there is no frame to set, so the button is disabled and the format
        // area refuses typing.
        QVERIFY(!find(QStringLiteral("setButton"))->isEnabled());
        QVERIFY(find(QStringLiteral("format"))->property("readOnly").toBool());
    }

    void theFilterAndItsArrowKeys()
    {
        m_page->replaceText(m_page->find(QStringLiteral("field"), find(QStringLiteral("filter"))),
                            QStringLiteral("LINE"));
        QCOMPARE(m_controller->query(), QStringLiteral("LINE"));
        // The controller has the query at once, but the list follows later, so the count is waited
        // for. "LINE" matches the caption's content regardless of case and nothing else.
        QTRY_COMPARE(list()->property("count").toInt(), 1);
        // Select all and delete empties the field through real key presses, which brings all three
        // rows back.
        m_page->key(Qt::Key_A, Qt::ControlModifier);
        m_page->key(Qt::Key_Backspace);
        QTRY_COMPARE(list()->property("count").toInt(), 3);

        // Up and Down in the filter move the list's current row and give the list the keys.
        QTRY_VERIFY(find(QStringLiteral("row0"))); // once the list has laid its rows out again
        // Filtering may have moved the current row, so a click puts it at row 0 before the arrow
        // keys are tried. Down then leads to 1, and Up from there back to 0.
        click(QStringLiteral("row0"));
        QQuickItem *field = m_page->find(QStringLiteral("field"), find(QStringLiteral("filter")));
        m_page->click(field);
        QVERIFY(field->hasActiveFocus());
        m_page->key(Qt::Key_Down);
        QVERIFY(list()->hasActiveFocus());
        QCOMPARE(currentRow(), 1);
        QCOMPARE(text(QStringLiteral("format")), QStringLiteral("Printed {date}"));
        m_page->click(field);
        m_page->key(Qt::Key_Up);
        QVERIFY(list()->hasActiveFocus());
        QCOMPARE(currentRow(), 0);
    }

    void setShowsTheFramesNewContent()
    {
        click(QStringLiteral("row2"));
        m_page->replaceText(find(QStringLiteral("format")), QStringLiteral("{filename}"));
        // The reply must be queued before the click, since the click sends the request and the
        // result is checked right after it.
        m_connection->replyWith(
            setTextReply({"Caption", "texts-and-shapes.ai", false, true, "{filename}"}));
        click(QStringLiteral("setButton"));
        QCOMPARE(lastSet().index(), 2);
        QVERIFY(lastSet().dynamic());
        QCOMPARE(lastSet().format(), std::string("{filename}"));
        // The list shows all frames, so the changed one keeps its place and remains current.
        QCOMPARE(currentRow(), 2);
        QCOMPARE(text(QStringLiteral("format")), QStringLiteral("{filename}"));
        QCOMPARE(text(QStringLiteral("preview")), QStringLiteral("texts-and-shapes.ai"));
        QVERIFY(find(QStringLiteral("dynamicMark"), find(QStringLiteral("row2")))->isVisible());
    }

    // With "Static" chosen the frame made dynamic leaves the list at once, and the editor
    // follows the row now current: it keeps neither the set frame's format nor its content.
    void staticThenSetRemovesTheRowAndTheEditorFollows_data()
    {
        // Two static frames are listed and one leaves, so one remains in either case. The rows
        // differ in whether the removed one has a successor or was the last in the list.
        QTest::addColumn<int>("setRow");
        QTest::addColumn<int>("shownAfter");
        QTest::newRow("first of two") << 0 << 1;
        QTest::newRow("last of two") << 1 << 1;
    }
    void staticThenSetRemovesTheRowAndTheEditorFollows()
    {
        QFETCH(int, setRow);
        QFETCH(int, shownAfter);
        choose(4); // Heading, Caption
        QTRY_COMPARE(list()->property("count").toInt(), 2);
        click(QStringLiteral("row") + QString::number(setRow));
        m_page->replaceText(find(QStringLiteral("format")), QStringLiteral("{filename}"));
        // The static list is Heading and Caption, so its rows 0 and 1 stand for frames 0 and 2.
        // The same mapping gives the index expected in the request.
        const Frame &frame = kFrames[setRow == 0 ? 0 : 2];
        m_connection->replyWith(
            setTextReply({frame.name, "texts-and-shapes.ai", false, true, "{filename}"}));
        click(QStringLiteral("setButton"));
        QCOMPARE(lastSet().index(), setRow == 0 ? 0 : 2);
        QCOMPARE(list()->property("count").toInt(), shownAfter);

        // The row now current is the other static frame (or none): its own, empty, format.
        const int row = currentRow();
        // If no row is current, elementAt gets -1 and returns an empty map, whose format reads as
        // an empty string. The comparison below therefore holds for both outcomes.
        const QVariantMap current = m_controller->elementAt(row);
        QCOMPARE(text(QStringLiteral("format")), current.value("format").toString());
        QCOMPARE(text(QStringLiteral("preview")), QString());
        QVERIFY(row < 0 || current.value("name").toString() != QString::fromStdString(frame.name));

        // A next "Set" cannot write the first frame's format into the frame now current.
        if (row >= 0) {
            // The check after the click looks at the request alone, so this reply is the same
            // whichever frame is current.
            m_connection->replyWith(setTextReply({"Caption", "", false, true, ""}));
            click(QStringLiteral("setButton"));
            QCOMPARE(lastSet().format(), std::string());
        }
    }

    void theLastStaticFrameSetEmptiesTheEditor()
    {
        choose(4);
        QTRY_COMPARE(list()->property("count").toInt(), 2);
        m_connection->replyWith(setTextReply({"Heading", "x", false, true, "x"}));
        click(QStringLiteral("row0"));
        m_page->replaceText(find(QStringLiteral("format")), QStringLiteral("x"));
        click(QStringLiteral("setButton"));
        m_connection->replyWith(setTextReply({"Caption", "y", false, true, "y"}));
        // No click on a row is needed here: after Heading has left, the editor already belongs to
        // Caption, now row 0 of the list. The index sent is still 2, its model row.
        m_page->replaceText(find(QStringLiteral("format")), QStringLiteral("y"));
        click(QStringLiteral("setButton"));
        QCOMPARE(lastSet().index(), 2);
        QCOMPARE(list()->property("count").toInt(), 0);
        QVERIFY(find(QStringLiteral("emptyList"))->isVisible());
        QCOMPARE(text(QStringLiteral("format")), QString());
        QCOMPARE(text(QStringLiteral("preview")), QString());
    }

    void resetOnAStaticFrameStillSends()
    {
        click(QStringLiteral("row0"));
        m_page->replaceText(find(QStringLiteral("format")), QStringLiteral("{date}"));
        // The plug-in answers with the frame as it was, static and without a format, so the typed
        // "{date}" has to disappear from the editor.
        m_connection->replyWith(setTextReply(kFrames[0]));
        click(QStringLiteral("resetButton"));
        // The information request and the reset. The count matters because the values checked
        // below are also those of an empty message.
        QCOMPARE(m_connection->requests().size(), std::size_t(2));
        QCOMPARE(lastSet().index(), 0);
        QVERIFY(!lastSet().dynamic());
        QCOMPARE(lastSet().format(), std::string());
        QCOMPARE(text(QStringLiteral("format")), QString());
        QCOMPARE(text(QStringLiteral("preview")), QString());
        QCOMPARE(currentRow(), 0);
    }

    void copyContentThenPreview()
    {
        click(QStringLiteral("row1"));
        // Copies the frame's present content over its format, so the placeholder "{date}" gives
        // way to the printed date.
        click(QStringLiteral("copyContentButton"));
        QCOMPARE(text(QStringLiteral("format")), QStringLiteral("Printed 17 December 2026"));
        m_page->replaceText(find(QStringLiteral("format")), QStringLiteral("Printed {sdate}"));
        m_connection->replyWith(previewReply("Printed 17/12/2026"));
        click(QStringLiteral("previewButton"));
        // The preview takes the format from the editor as typed, not the one stored in the frame.
        QCOMPARE(m_connection->parsedRequests().back().dynamictextpreview().format(),
                 std::string("Printed {sdate}"));
        QCOMPARE(text(QStringLiteral("preview")), QStringLiteral("Printed 17/12/2026"));
        // Nothing was set: the frame is as it was.
        QCOMPARE(m_controller->elementAt(1).value("format").toString(),
                 QStringLiteral("Printed {date}"));
    }

    // The real popup: three submenus with "name - description" items; choosing one inserts the
    // name between braces at the cursor and gives the format area the focus.
    void theVariablesMenuInsertsAtTheCursor()
    {
        click(QStringLiteral("row0"));
        QQuickItem *format = find(QStringLiteral("format"));
        m_page->replaceText(format, QStringLiteral("File: ."));
        // "File: " is six characters long, so position 6 lies between the space and the full stop.
        // Inserting there gives "File: {filename}." and would give something else if the name were
        // appended or replaced the text.
        format->setProperty("cursorPosition", 6);
        QQuickItem *button = find(QStringLiteral("variablesButton"));
        // The button's bottom left corner in global coordinates, where the popup is expected to
        // open.
        const QPoint corner = button->mapToGlobal(QPointF(0, button->height())).toPoint();

        QStringList groups;
        QList<QStringList> groupItems;
        QPoint shownAt;
        QPointer<QMenu> top;
        QTimer timer;
        timer.setInterval(10);
        // The click on the button does not hand control back while the menu is open, so the menu
        // is read and operated from this timer. The lambda refers to local variables, which
        // outlive the timer's last tick because it is stopped before the function goes on.
        connect(&timer, &QTimer::timeout, [&]() {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            // The first tick that finds a popup records its position and contents, then opens the
            // submenu with the keyboard. Later ticks skip this, since top is set by then.
            if (!top) {
                top = menu;
                shownAt = menu->pos();
                for (QAction *action : menu->actions()) {
                    groups.append(action->text());
                    QStringList items;
                    if (action->menu()) {
                        for (QAction *item : action->menu()->actions())
                            items.append(item->text());
                    }
                    groupItems.append(items);
                }
                // Down to "File" and into it.
                QTest::keyClick(menu, Qt::Key_Down);
                // The first Down highlights System and the second File; Right then opens the
                // submenu of File.
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Right);
                return;
            }
            // The submenu has not become the active popup yet, so wait for another tick instead of
            // sending keys to the wrong menu.
            if (menu == top)
                return;
            // Stopped before the keys are sent, so that no further tick can repeat them while the
            // menu is closing.
            timer.stop();
            // Opened from the keyboard on "path": "dir", then "filename".
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        timer.start();
        m_page->click(button);
        timer.stop();

        QCOMPARE(groups, (QStringList{"System", "File", "Document"}));
        // The groups of 9, 5 and 15 items together hold the 29 variables the controller offers.
        QCOMPARE(groupItems.size(), 3);
        QCOMPARE(groupItems[0].size(), 9);
        QCOMPARE(groupItems[1].size(), 5);
        QCOMPARE(groupItems[2].size(), 15);
        QCOMPARE(groupItems[0].front(), QStringLiteral("time - Current time"));
        QCOMPARE(groupItems[1][2], QStringLiteral("filename - Project file name and extension"));
        QCOMPARE(groupItems[2].back(),
                 QStringLiteral("process-colors-lines - Document process colors, one per line"));
        QCOMPARE(shownAt, corner);
        // Waited for, because the text may be inserted only after the menu has closed.
        QTRY_COMPARE(text(QStringLiteral("format")), QStringLiteral("File: {filename}."));
        QVERIFY(format->hasActiveFocus());
        // Choosing from the menu sends nothing.
        QCOMPARE(m_connection->requests().size(), std::size_t(1));
    }

    void aFailedSetShowsItsErrorInRed()
    {
        QQuickItem *error = find(QStringLiteral("error"));
        // No row is clicked: the page opens with row 0, Heading, as the current one, and the set
        // applies to it.
        m_page->replaceText(find(QStringLiteral("format")), QStringLiteral("{date}"));
        m_connection->replyWith(setTextError("Error while Can't change the element of dictionary"));
        click(QStringLiteral("setButton"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(),
                 QStringLiteral("Error updating text element. Please contact support for help.\n\n"
                                "Error while Can't change the element of dictionary"));
        QCOMPARE(error->property("color").value<QColor>(), QColor(QStringLiteral("#ed1d24")));
        // The typed format stays for another try; the frame keeps its description.
        QCOMPARE(text(QStringLiteral("format")), QStringLiteral("{date}"));
        // The failed set hands back the frame's old description, and the page shows its content
        // here. Merely choosing a static frame would leave the preview empty.
        QCOMPARE(text(QStringLiteral("preview")), QStringLiteral("Annual report"));
    }

    void commitQuitsAndCancelQuitsWithoutARequest()
    {
        // The empty reply makes the first commit fail. The page then has to stay open with its
        // error visible, so that the user can try again.
        m_connection->reply(std::string());
        click(QStringLiteral("commitButton"));
        QCOMPARE(m_page->app().quits, 0);
        QVERIFY(find(QStringLiteral("error"))->isVisible());
        // Nothing is queued for this attempt and it succeeds, which clears the error and quits.
        click(QStringLiteral("commitButton"));
        QCOMPARE(m_page->app().quits, 1);
        QVERIFY(m_connection->parsedRequests().back().dynamictextdone().commit());
        QVERIFY(!find(QStringLiteral("error"))->isVisible());

        const std::size_t before = m_connection->requests().size();
        click(QStringLiteral("cancelButton"));
        QCOMPARE(m_page->app().quits, 2);
        QCOMPARE(m_connection->requests().size(), before);
    }

    void noFrameShowsNoTextItemsFound()
    {
        // Opens a page again, this time without frames, in place of the one from init.
        open({});
        QCOMPARE(list()->property("count").toInt(), 0);
        QVERIFY(find(QStringLiteral("emptyList"))->isVisible());
        QCOMPARE(text(QStringLiteral("emptyList")), QStringLiteral("No text items found"));
        // An empty list has no first row to make current, so the editor starts disabled.
        QCOMPARE(currentRow(), -1);
        QVERIFY(!find(QStringLiteral("setButton"))->isEnabled());
    }
};

QUILLSET_GUI_TEST_MAIN(DynamicTextsPageTest)

#include "DynamicTextsPageTest.moc"
