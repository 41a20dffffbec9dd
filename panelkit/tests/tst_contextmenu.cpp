#include <panelkit/qmlwidget.h>

#include <QMainWindow>
#include <QMenu>
#include <QQuickItem>
#include <QtTest>

// The text context menu of the TesselUI text controls, as the user meets it: a right click on a
// field of a page opens the menu through Ui.showPopupMenu.
class TestContextMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyReadOnlyFieldDisablesCutCopyAndSelectAll();
    void selectAllActsOnTheField();

private:
    struct Entry
    {
        QString text;
        bool enabled;
        QKeySequence shortcut;
    };
    // Right-clicks the field and runs `act` on the menu once it is up.
    QList<Entry> openMenu(const char *field, const std::function<void(QMenu *)> &act);

    QMainWindow *m_window = nullptr;
    QmlWidget *m_widget = nullptr;
};

// Notes each text a field's selection takes. A popup's focus changes can still reach the field
// after the menu has closed, so the tests look for what an action selected, not only at the end.
class SelectionRecorder : public QObject
{
    Q_OBJECT
public:
    explicit SelectionRecorder(QObject *field)
    {
        connect(field, SIGNAL(selectedTextChanged()), this, SLOT(record()));
    }
    QStringList texts;

private slots:
    void record() { texts.append(sender()->property("selectedText").toString()); }
};

void TestContextMenu::init()
{
    m_window = new QMainWindow;
    m_widget = new QmlWidget(QUrl("qrc:/tests/pages/ContextMenuPage.qml"), nullptr);
    m_window->setCentralWidget(m_widget);
    m_window->resize(300, 120);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QVERIFY(m_widget->rootObject());
}

void TestContextMenu::cleanup()
{
    delete m_window;
}

QList<TestContextMenu::Entry> TestContextMenu::openMenu(const char *field,
                                                        const std::function<void(QMenu *)> &act)
{
    auto *item = m_widget->rootObject()->findChild<QQuickItem *>(field);
    const QPoint at = item->mapToScene(QPointF(20, 10)).toPoint();
    QList<Entry> entries;
    auto *timer = new QTimer;
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, [&entries, timer, act]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer->stop();
        for (QAction *action : menu->actions())
            entries.append({action->isSeparator() ? "-" : action->text(), action->isEnabled(),
                            action->shortcut()});
        act(menu);
    });
    timer->start();
    QTest::mousePress(m_widget, Qt::RightButton, {}, at);
    QTest::mouseRelease(m_widget, Qt::RightButton, {}, at);
    delete timer;
    return entries;
}

void TestContextMenu::emptyReadOnlyFieldDisablesCutCopyAndSelectAll()
{
    const QList<Entry> entries = openMenu("empty", [](QMenu *menu) { menu->close(); });
    QCOMPARE(entries.size(), 5);
    QStringList texts;
    for (const Entry &entry : entries)
        texts.append(entry.text);
    QCOMPARE(texts, (QStringList{"Cut", "Copy", "Paste", "-", "Select All"}));
    QVERIFY(!entries.at(0).enabled);
    QVERIFY(!entries.at(1).enabled);
    QVERIFY(!entries.at(4).enabled);
    QCOMPARE(entries.at(0).shortcut, QKeySequence(QKeySequence::Cut));
    QCOMPARE(entries.at(1).shortcut, QKeySequence(QKeySequence::Copy));
    QCOMPARE(entries.at(2).shortcut, QKeySequence(QKeySequence::Paste));
    QCOMPARE(entries.at(4).shortcut, QKeySequence(QKeySequence::SelectAll));
}

void TestContextMenu::selectAllActsOnTheField()
{
    auto *field = m_widget->rootObject()->findChild<QQuickItem *>("filled");
    SelectionRecorder selections(field);
    const QList<Entry> entries = openMenu("filled", [](QMenu *menu) {
        menu->actions().at(4)->trigger();
        menu->close();
    });
    QCOMPARE(entries.size(), 5);
    QVERIFY2(!entries.at(1).enabled, "nothing was selected when the menu opened");
    QVERIFY(entries.at(4).enabled);
    // The action runs on the event-loop pass after the menu has closed.
    QTRY_VERIFY(field->hasFocus());
    QTRY_VERIFY2(selections.texts.contains("hello"), qPrintable(selections.texts.join('|')));
}

QTEST_MAIN(TestContextMenu)
#include "tst_contextmenu.moc"
