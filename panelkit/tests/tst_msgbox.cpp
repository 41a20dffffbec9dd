/*
 * Checks the message boxes by what they show, the number they return and when their callback runs.
 * Calls without a parent block until the box is answered, so the answer is armed first through
 * answerMessageBox, whose timer fires inside the box's own event loop. The form over a shown
 * window returns at once, and that test clicks the button itself.
 */
#include "modalanswer.h"

#include <panelkit/msgbox.h>

#include <QMainWindow>
#include <QtTest>

class TestMsgBox : public QObject
{
    Q_OBJECT
private slots:
    void alertShowsTitleAndTextWithOneOkButton_data();
    void alertShowsTitleAndTextWithOneOkButton();
    void modalFormWithoutParentCallsBackBeforeReturning();
    void sheetFormOverShownWindowReturnsAtOnce();
    void yesNoAnswers_data();
    void yesNoAnswers();
    void savingConfirmationAnswers_data();
    void savingConfirmationAnswers();
};

void TestMsgBox::alertShowsTitleAndTextWithOneOkButton_data()
{
    QTest::addColumn<bool>("critical");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("alert") << true << "Fatal Error"
                           << "Something failed";
    QTest::newRow("alert with empty texts") << true << ""
                                            << "";
    QTest::newRow("info") << false << "Done"
                          << "All went well";
}

void TestMsgBox::alertShowsTitleAndTextWithOneOkButton()
{
    QFETCH(bool, critical);
    QFETCH(QString, title);
    QFETCH(QString, text);
    BoxSeen seen;
    // Has to come before the call below, which does not return until the box is gone. By then seen
    // has been filled in.
    answerMessageBox(&seen, "OK");
    if (critical)
        MsgBox::alert("Caption", title, text);
    else
        MsgBox::info("Caption", title, text);
    QCOMPARE(seen.text, title);
    QCOMPARE(seen.informativeText, text);
    QCOMPARE(seen.icon, critical ? QMessageBox::Critical : QMessageBox::Information);
    QCOMPARE(seen.buttons, QStringList{"OK"});
    // The caption must not turn up in the window title.
    QVERIFY(!seen.windowTitle.contains("Caption"));
}

void TestMsgBox::modalFormWithoutParentCallsBackBeforeReturning()
{
    int calls = 0;
    answerMessageBox(nullptr, "OK");
    // Without a parent the callback has already run when the call returns, so the count is checked
    // with no wait. The null passed above just skips the recording.
    MsgBox::alert("Caption", "Title", "Text", nullptr, [&calls] { ++calls; });
    QCOMPARE(calls, 1);
}

void TestMsgBox::sheetFormOverShownWindowReturnsAtOnce()
{
    QMainWindow window;
    auto *child = new QWidget;
    window.setCentralWidget(child);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    int calls = 0;
    // The parent passed is the child widget, but the box must attach to its top-level window, as
    // the parentWidget check below shows.
    MsgBox::info("Caption", "Title", "Text", child, [&calls] { ++calls; });
    // Still 0 here: the call came back while the box is open, and the callback waits for the
    // click.
    QCOMPARE(calls, 0);
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QVERIFY(box);
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QCOMPARE(box->parentWidget(), &window);
    QCOMPARE(box->icon(), QMessageBox::Information);
    box->buttons().front()->click();
    // The callback may come on a later pass of the event loop, hence the retrying comparison.
    QTRY_COMPARE(calls, 1);
}

void TestMsgBox::yesNoAnswers_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << "Yes" << 2;
    QTest::newRow("no") << "No" << 3;
    // An empty press closes the box without a button, and that counts as No: 3, not a separate
    // value.
    QTest::newRow("closed") << "" << 3;
}

void TestMsgBox::yesNoAnswers()
{
    QFETCH(QString, press);
    QFETCH(int, answer);
    BoxSeen seen;
    answerMessageBox(&seen, press);
    QCOMPARE(MsgBox::yesNo("Caption", "Replace?", "It exists"), answer);
    QCOMPARE(seen.buttons, (QStringList{"Yes", "No"}));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.text, QString("Replace?"));
}

void TestMsgBox::savingConfirmationAnswers_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    // The numbers follow the meaning, not the button order: Save, Cancel and Don't Save are added
    // in that order but return 2, 1 and 3.
    QTest::newRow("save") << "Save" << 2;
    QTest::newRow("cancel") << "Cancel" << 1;
    QTest::newRow("don't save") << "Don't Save" << 3;
}

void TestMsgBox::savingConfirmationAnswers()
{
    QFETCH(QString, press);
    QFETCH(int, answer);
    BoxSeen seen;
    answerMessageBox(&seen, press);
    // Quotes in the document name are kept as they are inside the quotes of the message, neither
    // escaped nor removed.
    QCOMPARE(MsgBox::savingConfirmation("Caption", "The \"big\" one"), answer);
    QCOMPARE(
        seen.text,
        QString("Do you want to save the changes you made in the document \"The \"big\" one\"?"));
    QCOMPARE(seen.informativeText, QString("Your changes will be lost if you don't save them."));
    QCOMPARE(seen.buttons, (QStringList{"Save", "Cancel", "Don't Save"}));
    QCOMPARE(seen.icon, QMessageBox::Warning);
}

QTEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
