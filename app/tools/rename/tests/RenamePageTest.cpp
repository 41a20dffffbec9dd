// The Rename Everything page in a QmlWidget with the stand-in "app": it opens on the first row
// with the new names computed, follows what is typed into its fields, selects rows with the
// mouse and the keyboard, edits a row's own name (F2, Return, Enter; Escape and Delete), and
// quits on a commit the plug-in accepts only.
#include "RenameController.h"
#include "RenameReplies.h"
#include "TestMain.h"
#include "ToolPageTest.h"

#include <panelkit/qmlwidget.h>
#include <panelkit/settingsstore.h>

#include <QQuickItem>
#include <QSettings>
#include <QtTest>

#include <memory>

// Each test drives the page that init() opened with key and mouse events, then checks both the QML
// items' properties and the controller behind them. Helpers taking "shown" count the rows the
// filter lets through; override() and selected() use source rows, and the two differ once a filter
// is set.
class RenamePageTest : public ToolPageTest<RenameController>
{
    Q_OBJECT

    QQuickItem *row(int shown) const { return find(QStringLiteral("row%1").arg(shown)); }
    // The part is looked up inside its row, because the rows use the same names for their parts.
    QString rowText(int shown, const char *part) const
    {
        return m_page->find(QLatin1String(part), row(shown))->property("text").toString();
    }
    // Takes a source row, which equals the shown row only while nothing is filtered out.
    QString override(int source) const
    {
        return m_controller->rows().items()[std::size_t(source)].override;
    }
    QList<int> selected() const
    {
        QList<int> rows;
        const auto &items = m_controller->rows().items();
        for (std::size_t r = 0; r < items.size(); ++r)
            if (items[r].selected)
                rows << int(r);
        return rows;
    }
    bool editing(int shown) const { return row(shown)->property("editing").toBool(); }

    // A failing QVERIFY returns from this helper only; the test that called it goes on.
    void clickRow(int shown, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QQuickItem *item = row(shown);
        QVERIFY(item);
        // The point lies 20 pixels from the row's right edge at half its height, converted to
        // scene coordinates because the click is sent to the whole widget.
        const QPointF point = item->mapToScene(QPointF(item->width() - 20, item->height() / 2));
        QTest::mouseClick(m_page->widget(), Qt::LeftButton, modifiers, point.toPoint());
    }

    // The second round gives work queued during the first its turn. The tests call this before
    // they read recomputed names, while override() is read straight after the key.
    void settle() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        // Leaves no values from an earlier test, since settings outlive the page.
        panelkit::openSettings()->clear();
        // Stored before open(), because the page has to come up with this template already in its
        // field.
        panelkit::openSettings()->setValue(QStringLiteral("ReplaceEverythingNameTemplate"),
                                           QStringLiteral("{name} {#}"));
        // The names reply is set up while the page opens, so the request made at the start finds
        // its answer. The first option has three rows, the second one.
        open(QStringLiteral("PluginRename.qml"), QSize(800, 600), [](FakeConnection &plugin) {
            plugin.replyWith(namesReply(
                {{"All layers", {"Layer 1", "Path", "LAYOUT"}}, {"All Artboards", {"Board"}}}));
        });
        settle();
    }

    void opensOnTheFirstRowWithTheNewNames()
    {
        QCOMPARE(m_page->root()->property("overrideWidth").toInt(), 800);
        QCOMPARE(m_page->root()->property("overrideHeight").toInt(), 600);
        QCOMPARE(selected(), QList<int>{0});
        QCOMPARE(find(QStringLiteral("list"))->property("currentIndex").toInt(), 0);
        QCOMPARE(rowText(0, "from"), QStringLiteral("Layer 1"));
        // "{name} {#}" puts the listed name before a number counted from 1: "Layer 1" becomes
        // "Layer 1 1", and the third row gets 3.
        QCOMPARE(rowText(0, "to"), QStringLiteral("Layer 1 1"));
        QCOMPARE(rowText(2, "to"), QStringLiteral("LAYOUT 3"));
        QCOMPARE(m_page->find(QStringLiteral("field"), find(QStringLiteral("nameTemplate")))
                     ->property("text")
                     .toString(),
                 QStringLiteral("{name} {#}"));
        QCOMPARE(find(QStringLiteral("mode"))->property("currentText").toString(),
                 QStringLiteral("All layers"));
        QVERIFY(!find(QStringLiteral("error"))->isVisible());
        // Only the names were asked for.
        QCOMPARE(m_connection->requests().size(), std::size_t(1));
    }

    void typedFieldsRenameAtOnce()
    {
        QQuickItem *templateField =
            m_page->find(QStringLiteral("field"), find(QStringLiteral("nameTemplate")));
        // Two # signs pad the number to two digits, so the second row becomes N02.
        m_page->replaceText(templateField, QStringLiteral("N{##}"));
        settle();
        QCOMPARE(m_controller->nameTemplate(), QStringLiteral("N{##}"));
        QCOMPARE(rowText(1, "to"), QStringLiteral("N02"));

        m_page->replaceText(find(QStringLiteral("step")), QStringLiteral("-5"));
        // Tab leaves the step field before the step is checked.
        m_page->key(Qt::Key_Tab);
        settle();
        QCOMPARE(m_controller->step(), -5);
        // Counting starts at 1, so the third row gets 1 + 2 * -5 = -9.
        QCOMPARE(rowText(2, "to"), QStringLiteral("N-9"));

        m_page->replaceText(m_page->find(QStringLiteral("field"), find(QStringLiteral("filter"))),
                            QStringLiteral("lay"));
        settle();
        QCOMPARE(m_controller->proxy().rowCount(), 2);
        QCOMPARE(rowText(1, "from"), QStringLiteral("LAYOUT"));
        // Only shown rows are counted: LAYOUT is now the second of two and gets 1 + 1 * -5 = -4
        // instead of -9.
        QCOMPARE(rowText(1, "to"), QStringLiteral("N-4"));
        // newNames() still covers the hidden rows, and a hidden row keeps its listed name.
        QCOMPARE(m_controller->newNames()[1], QStringLiteral("Path"));
        // Typing into the filter deselected every row.
        QCOMPARE(selected(), QList<int>());
    }

    void rowsAreSelectedWithMouseAndKeys()
    {
        // The steps build on each other: a plain click replaces the selection, Shift extends it
        // from the row clicked before, here 2 back to 0, and Ctrl toggles one row.
        clickRow(2);
        QCOMPARE(selected(), QList<int>{2});
        clickRow(0, Qt::ShiftModifier);
        QCOMPARE(selected(), (QList<int>{0, 1, 2}));
        clickRow(1, Qt::ControlModifier);
        QCOMPARE(selected(), (QList<int>{0, 2}));
        // The Ctrl click left row 1 current although it deselected it, so Up goes to row 0 and
        // selects that row alone.
        m_page->key(Qt::Key_Up);
        QCOMPARE(selected(), QList<int>{0});
        // Shift with an arrow key extends from row 0 to row 1 instead of moving the selection.
        m_page->key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(selected(), (QList<int>{0, 1}));
        m_page->key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected(), (QList<int>{0, 1, 2}));

        // With "Rename only items selected above" the unselected rows keep their names.
        clickRow(1, Qt::ControlModifier);
        m_page->click(find(QStringLiteral("renameSelected")));
        settle();
        QVERIFY(m_controller->renameSelected());
        // A skipped row still uses up its number: LAYOUT stays 3 though it is only the second row
        // renamed. Filtering, by contrast, closes such gaps.
        QCOMPARE(m_controller->newNames(), (QStringList{"Layer 1 1", "Path", "LAYOUT 3"}));
    }

    // All three keys must open the editor in the same way, so the whole editing test runs once for
    // each.
    void editingStartKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F2") << int(Qt::Key_F2);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    // The editor starts from the row's own name, not the listed one; Return keeps what was typed,
    // Escape drops it, Delete clears the row's own name.
    void editingStartKeys()
    {
        QFETCH(int, key);
        clickRow(1);
        m_page->key(key);
        QVERIFY(editing(1));
        QQuickItem *editor = m_page->find(QStringLiteral("editor"), row(1));
        QVERIFY(editor->hasActiveFocus());
        // The row has no name of its own yet, so the editor is empty although the list shows
        // "Path".
        QCOMPARE(editor->property("text").toString(), QString());
        m_page->typeText(QStringLiteral("Mine"));
        m_page->key(Qt::Key_Return);
        QVERIFY(!editing(1));
        // The keyboard must return to the row, or the next key press below would not reach it.
        QVERIFY(row(1)->hasActiveFocus());
        QCOMPARE(override(1), QStringLiteral("Mine"));
        settle();
        // The row's own name takes the place of the listed one and also feeds {name}, hence "Mine
        // 2".
        QCOMPARE(rowText(1, "from"), QStringLiteral("Mine"));
        QCOMPARE(rowText(1, "to"), QStringLiteral("Mine 2"));

        m_page->key(key);
        QCOMPARE(editor->property("text").toString(), QStringLiteral("Mine"));
        // The old text is selected on opening, so typing replaces it rather than adding to it.
        QCOMPARE(editor->property("selectedText").toString(), QStringLiteral("Mine"));
        m_page->typeText(QStringLiteral("Other"));
        m_page->key(Qt::Key_Escape);
        QVERIFY(!editing(1));
        QCOMPARE(override(1), QStringLiteral("Mine"));

        // Pressed on the row, not in the editor, Delete clears the override, and the listed name
        // "Path" comes back in both columns.
        m_page->key(Qt::Key_Delete);
        QCOMPARE(override(1), QString());
        settle();
        QCOMPARE(rowText(1, "from"), QStringLiteral("Path"));
        QCOMPARE(rowText(1, "to"), QStringLiteral("Path 2"));
    }

    // Tab keeps the typed text as Return does. Backspace then clears the override, which shows
    // that the row has the keyboard again; in the editor it would only remove a character.
    void tabEndsEditingAndBackspaceClears()
    {
        clickRow(0);
        m_page->key(Qt::Key_F2);
        m_page->typeText(QStringLiteral("Tabbed"));
        m_page->key(Qt::Key_Tab);
        QVERIFY(!editing(0));
        QCOMPARE(override(0), QStringLiteral("Tabbed"));
        m_page->key(Qt::Key_Backspace);
        QCOMPARE(override(0), QString());
    }

    void commitQuitsOnlyWhenAccepted()
    {
        // An error in the reply means the commit was refused: the page stays open and shows the
        // plug-in's text.
        m_connection->replyWith(setNamesReply("Protocol error, please contact support with the "
                                              "details."));
        m_page->click(find(QStringLiteral("commitButton")));
        QCOMPARE(m_page->app().quits, 0);
        QQuickItem *error = find(QStringLiteral("error"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(),
                 QStringLiteral("Protocol error, please contact support with the details."));

        // No error is prepared for the second attempt, so it is accepted, the page quits and the
        // earlier message goes away.
        m_page->click(find(QStringLiteral("commitButton")));
        QCOMPARE(m_page->app().quits, 1);
        QVERIFY(!error->isVisible());
        // The last request carries one new name for each of the three rows of the current option,
        // in list order.
        const auto sent = m_connection->parsedRequests().back().renamesetnames();
        QCOMPARE(sent.names_size(), 3);
        QCOMPARE(sent.names(2), std::string("LAYOUT 3"));
    }

    // The list has the keyboard from the start, on its first row: Return edits that row's name.
    void returnAtOnceEditsTheFirstRow()
    {
        QVERIFY(row(0)->hasActiveFocus());
        m_page->key(Qt::Key_Return);
        QVERIFY(editing(0));
        m_page->typeText(QStringLiteral("First"));
        m_page->key(Qt::Key_Return);
        QCOMPARE(override(0), QStringLiteral("First"));
        // Return must not reach the commit button: nothing quits, and the names request from
        // opening is still the only one.
        QCOMPARE(m_page->app().quits, 0);
        QCOMPARE(m_connection->requests().size(), std::size_t(1));
    }

    // A list holding more rows than it has room for says so with its scroll bar, and only then.
    void aListHoldingMoreThanItShowsShowsItsScrollBar()
    {
        QVERIFY(!m_page->scrollBarShown(find(QStringLiteral("list"))));
        // Opens a second page in place of the one from init(); 50 rows do not fit into a window
        // 600 high.
        open(QStringLiteral("PluginRename.qml"), QSize(800, 600), [](FakeConnection &plugin) {
            std::vector<std::string> names;
            for (int n = 1; n <= 50; ++n)
                names.push_back("Path " + std::to_string(n));
            plugin.replyWith(namesReply({{"All paths", names}}));
        });
        settle();
        // Checked repeatedly until it holds or times out, since the bar may appear only after the
        // list is laid out. The list is looked up anew each time.
        QTRY_VERIFY(m_page->scrollBarShown(find(QStringLiteral("list"))));
    }

    void cancelQuitsWithoutSending()
    {
        m_page->click(find(QStringLiteral("cancelButton")));
        QCOMPARE(m_page->app().quits, 1);
        // The one request is the names request that init() caused.
        QCOMPARE(m_connection->requests().size(), std::size_t(1));
    }
};

QUILLSET_GUI_TEST_MAIN(RenamePageTest)

#include "RenamePageTest.moc"
