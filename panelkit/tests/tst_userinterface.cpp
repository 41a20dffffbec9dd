/*
 * Checks the menus, file, folder and colour dialogs and message boxes that QML pages open through
 * QmlUserInterface, along with the rules for file filters and remembered paths. Menus are
 * described in JavaScript, evaluated in one engine shared by the tests, and their actions report
 * to a recorder object. Calls that open a dialog block until it is closed, so an answer is
 * arranged beforehand and runs while the dialog is up. Settings and home folder lie in a temporary
 * directory, and the settings are cleared before each test because remembered paths decide where
 * dialogs start.
 */
#include "mainwindowfixture.h"
#include "modalanswer.h"

#include "filedialogrules.h"

#include <panelkit/qmluserinterface.h>
#include <panelkit/qmlwidget.h>
#include <panelkit/settingsstore.h>

#include <QColorDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

namespace fd = panelkit::filedialogs;

// Records the calls of menu actions from JavaScript.
class Recorder : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
    // Set by a test once showPopupMenu() has returned; hit() copies it, so that returnedAtCall
    // tells whether an action ran during the call or after it.
    bool menuReturned = false;
    QList<bool> returnedAtCall;
    Q_INVOKABLE void hit(const QString &name)
    {
        calls.append(name);
        returnedAtCall.append(menuReturned);
    }
};

// What a file dialog showed when it came up.
struct FileDialogSeen
{
    QStringList filters;
    QString selectedFilter;
    QString directory;
    bool menuBarEnabled = true;
};

// Answers the next file dialog: chooses `choose`, or cancels when it is empty.
static void answerFileDialog(FileDialogSeen *seen, const QString &choose,
                             QMainWindow *window = nullptr)
{
    // The lambda runs after this function has returned, so the text and the pointers are captured
    // by value. What `seen` and `window` point to must live until the dialog is answered.
    answerModal([seen, choose, window](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        seen->filters = dialog->nameFilters();
        seen->selectedFilter = dialog->selectedNameFilter();
        seen->directory = dialog->directory().absolutePath();
        if (window)
            seen->menuBarEnabled = window->menuBar()->isEnabled();
        if (choose.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(choose);
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's own version with its checks.
        static_cast<QDialog *>(dialog)->accept();
    });
}

class TestUserInterface : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void menusThatShowNothing_data();
    void menusThatShowNothing();
    void itemRules();
    void shortcuts();
    void submenus();
    void popupRunsActionsAndIsDeletedAfterHiding_data();
    void popupRunsActionsAndIsDeletedAfterHiding();
    void openFilterString();
    void saveFiltersAndPreselection_data();
    void saveFiltersAndPreselection();
    void pathKeyIsSharedByBothDialogsForOneExtension();
    void networkPathsAreNotRemembered();
    void openDialogStartsOnDesktopAndRemembersChoice();
    void saveDialogPreselectsPngAndStartsInRememberedFolder();
    void folderDialogCancelGivesEmptyText();
    void colorDialog();
    void infoMessageOverWindowCallsThenOnDismissal();

private:
    // The result belongs to m_engine, so functions in a menu description can be called as long as
    // the engine lives.
    QJSValue js(const QString &source) { return m_engine.evaluate(source); }
    QTemporaryDir m_home;
    QQmlEngine m_engine;
    Recorder m_recorder;
};

void TestUserInterface::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set before a store or dialog is opened. The configuration folder is new as well, so no
    // desktop folder configured by the user replaces the one created below.
    qputenv("HOME", m_home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toLocal8Bit());
    QVERIFY(QDir().mkpath(m_home.path() + "/Desktop"));
    QCoreApplication::setOrganizationName("Norvane");
    QCoreApplication::setApplicationName("Quillset");
    // Without this, newQObject() would hand the parentless recorder to the JavaScript engine,
    // whose garbage collector could then delete a member of this class.
    QQmlEngine::setObjectOwnership(&m_recorder, QQmlEngine::CppOwnership);
    m_engine.globalObject().setProperty("recorder", m_engine.newQObject(&m_recorder));
}

void TestUserInterface::init()
{
    m_recorder.calls.clear();
    m_recorder.returnedAtCall.clear();
    m_recorder.menuReturned = false;
    // Qt Test calls init() before each data row too, so a path remembered in one row does not
    // reach the next.
    panelkit::openSettings()->clear();
}

void TestUserInterface::menusThatShowNothing_data()
{
    QTest::addColumn<QString>("items");
    // The parentheses make the braces an object literal; a script starting with a bare brace would
    // be read as a block.
    QTest::newRow("not an array") << "({name: 'A', action: function() {}})";
    QTest::newRow("empty") << "[]";
    QTest::newRow("separators only") << "[{type: 'separator'}, {type: 'separator'}]";
    QTest::newRow("invisible items only")
        << "[{name: 'A', visible: false, action: function() {}}, {type: 'separator'}]";
    // Entries that are not understood are skipped, and a menu left without items is not made at
    // all.
    QTest::newRow("unknown types and non-objects") << "[{type: 'radio', name: 'A'}, 3, 'text']";
    QTest::newRow("submenu without items") << "[{type: 'submenu', name: 'S'}]";
}

void TestUserInterface::menusThatShowNothing()
{
    QFETCH(QString, items);
    QmlUserInterface ui(nullptr);
    QWidget parent;
    QCOMPARE(ui.makeMenu(js(items), &parent), nullptr);
    // Returning null is not enough: a menu made and then given up must not stay behind as a child
    // of the parent.
    QVERIFY(parent.findChildren<QMenu *>().isEmpty());
}

void TestUserInterface::itemRules()
{
    QmlUserInterface ui(nullptr);
    QWidget parent;
    // The menu has both a parent and a unique_ptr. It is declared after the parent and so is
    // deleted first, which takes it off the parent's list.
    std::unique_ptr<QMenu> menu(ui.makeMenu(js(R"([
        {name: 'No action', enabled: true},
        {name: 'Action', action: function() {}},
        {name: 'Switched off', enabled: false, action: function() {}},
        {action: function() {}},
        {name: 'Has items', items: [{name: 'Inner', action: function() {}}], action: function() {}},
        {type: 'separator'},
        {name: 'Checked', checkable: true, checked: true, action: function() {}},
        {name: 'Hidden', visible: false, action: function() {}}
    ])"),
                                            &parent));
    QVERIFY(menu);
    QCOMPARE(menu->parent(), &parent);
    const QList<QAction *> actions = menu->actions();
    // Hidden items and the separator get an action as well, so the positions here match the
    // entries above.
    QCOMPARE(actions.size(), 8);
    QStringList texts;
    QList<bool> enabled;
    for (QAction *action : actions) {
        texts.append(action->isSeparator() ? "-" : action->text());
        enabled.append(action->isEnabled());
    }
    // An entry without a name is called "Untitled".
    QCOMPARE(texts, (QStringList{"No action", "Action", "Switched off", "Untitled", "Has items",
                                 "-", "Checked", "Hidden"}));
    // An item without a function is disabled even when it asks for `enabled: true`; with a
    // function it is enabled unless it says otherwise.
    QCOMPARE(enabled.mid(0, 5), (QList<bool>{false, true, false, true, true}));
    // `items` counts for entries of type 'submenu' and is ignored here, so the entry stays a plain
    // action.
    QVERIFY(!actions.at(4)->menu());
    QVERIFY(actions.at(6)->isCheckable());
    QVERIFY(actions.at(6)->isChecked());
    QVERIFY(!actions.at(1)->isCheckable());
    QVERIFY(!actions.at(7)->isVisible());
}

void TestUserInterface::shortcuts()
{
    QmlUserInterface ui(nullptr);
    QWidget parent;
    // Standard keys reach JavaScript as plain numbers, so the enum value is put into the script in
    // place of %1.
    const int copy = QKeySequence::Copy;
    std::unique_ptr<QMenu> menu(ui.makeMenu(js(QString(R"([
        {name: 'Standard', shortcut: %1, action: function() {}},
        {name: 'Text', shortcut: 'Ctrl+Shift+K', action: function() {}},
        {name: 'Other', shortcut: true, action: function() {}},
        {name: 'None', action: function() {}}
    ])")
                                                   .arg(copy)),
                                            &parent));
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.at(0)->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(actions.at(1)->shortcut(), QKeySequence("Ctrl+Shift+K", QKeySequence::NativeText));
    // A shortcut that is neither a number nor a text is left out without losing the item.
    QVERIFY(actions.at(2)->shortcut().isEmpty());
    QVERIFY(actions.at(3)->shortcut().isEmpty());
}

void TestUserInterface::submenus()
{
    QmlUserInterface ui(nullptr);
    QWidget parent;
    // A QPointer rather than a unique_ptr, since the test deletes the menu itself; if a check
    // fails before that, the parent deletes it.
    QPointer<QMenu> menu = ui.makeMenu(js(R"([
        {type: 'submenu', name: 'Date', items: [
            {name: 'Day', action: function() {}},
            {type: 'submenu', name: 'Empty', items: []}
        ]},
        {type: 'submenu', name: 'Nothing', items: [{type: 'separator'}]}
    ])"),
                                       &parent);
    QVERIFY(menu);
    // "Nothing" holds just a separator and is dropped; the same rule inside "Date" drops "Empty"
    // and leaves "Day".
    QCOMPARE(menu->actions().size(), 1);
    QAction *date = menu->actions().front();
    QCOMPARE(date->text(), QString("Date"));
    QVERIFY(date->menu());
    QCOMPARE(date->menu()->actions().size(), 1);
    QCOMPARE(date->menu()->actions().front()->text(), QString("Day"));
    QPointer<QMenu> submenu = date->menu();
    delete menu;
    QVERIFY2(submenu.isNull(), "a submenu goes with its menu");
}

void TestUserInterface::popupRunsActionsAndIsDeletedAfterHiding_data()
{
    QTest::addColumn<bool>("later");
    QTest::newRow("at once") << false;
    QTest::newRow("later") << true;
}

void TestUserInterface::popupRunsActionsAndIsDeletedAfterHiding()
{
    QFETCH(bool, later);
    MainWindowFixture main;
    QVERIFY(main.show());
    QmlWidget *widget = main.widget;
    QmlUserInterface ui(widget);

    QPointer<QMenu> shown;
    QStringList texts;
    QPoint shownAt;
    // showPopupMenu() does not return while the menu is open, so the keys have to come from a
    // timer that polls every 10 ms until the menu is visible.
    auto *timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before the keys are sent, so the texts are collected once and the keys are not
        // typed twice.
        timer->stop();
        shown = menu;
        shownAt = menu->pos();
        for (QAction *action : menu->actions())
            texts.append(action->text());
        // The first Down selects "First", the second "Second", and Return triggers it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    timer->start();
    ui.showPopupMenu(40, 30,
                     js(QString("[{name: 'First', action: function() { recorder.hit('First') }},"
                                " {name: 'Second', later: %1,"
                                "  action: function() { recorder.hit('Second') }}]")
                            .arg(later ? "true" : "false")));
    // Set directly after the call: an action run at once has recorded false by now, one marked
    // `later` will record true.
    m_recorder.menuReturned = true;
    // The lambda refers to locals of this function, so the timer must not outlive it.
    delete timer;
    QVERIFY(shown);
    QCOMPARE(texts, (QStringList{"First", "Second"}));
    QCOMPARE(shownAt, QPoint(40, 30));
    QTRY_COMPARE(m_recorder.calls, QStringList{"Second"});
    QCOMPARE(m_recorder.returnedAtCall, QList<bool>{later});

    QVERIFY2(shown, "the menu lives on for a second after hiding");
    // Three seconds leave room for the one second the hidden menu is kept.
    QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), 3000);
}

void TestUserInterface::openFilterString()
{
    // The first text of an entry is its label, the others are extensions; entries are joined with
    // ";;".
    QCOMPARE(fd::openFilterString(QVariantList{QStringList{"Images", "png", "jpg"}}),
             QString("Images (*.png *.jpg)"));
    QCOMPARE(
        fd::openFilterString(QVariantList{QStringList{"Images", "png", "jpg"}, QStringList{"All"}}),
        QString("Images (*.png *.jpg);;All ()"));
}

void TestUserInterface::saveFiltersAndPreselection_data()
{
    QTest::addColumn<QVariantList>("filters");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QStringList>("suffixes");
    QTest::addColumn<QString>("preselected");
    // Save filters keep the first extension of an entry, so "jpg" is dropped. Its case stays in
    // the filter text, while the suffix list is in lower case.
    const QVariantList daePng{QStringList{"Collada", "dae"}, QStringList{"Images", "PNG", "jpg"}};
    QTest::newRow("png before dae")
        << daePng << ""
        << "Collada (*.dae);;Images (*.PNG)" << QStringList{"dae", "png"} << "Images (*.PNG)";
    // The suffix of the start path is compared without regard to case and goes before the
    // preference for png.
    QTest::newRow("start path suffix")
        << daePng << "/a/b/model.DAE"
        << "Collada (*.dae);;Images (*.PNG)" << QStringList{"dae", "png"} << "Collada (*.dae)";
    // A suffix that fits no filter does not fall back to png, as an empty start path does.
    QTest::newRow("unknown suffix")
        << daePng << "/a/b/notes.txt"
        << "Collada (*.dae);;Images (*.PNG)" << QStringList{"dae", "png"} << "Collada (*.dae)";
    const QVariantList other{QStringList{"Text", "txt"}, QStringList{"Collada", "dae"}};
    // Without a png filter dae is preferred, even though "Text" comes first; with neither, the
    // first filter is taken.
    QTest::newRow("dae without png")
        << other << ""
        << "Text (*.txt);;Collada (*.dae)" << QStringList{"txt", "dae"} << "Collada (*.dae)";
    QTest::newRow("neither") << QVariantList{QStringList{"Text", "txt"}} << ""
                             << "Text (*.txt)" << QStringList{"txt"} << "Text (*.txt)";
}

void TestUserInterface::saveFiltersAndPreselection()
{
    QFETCH(QVariantList, filters);
    QFETCH(QString, start);
    QFETCH(QString, joined);
    QFETCH(QStringList, suffixes);
    QFETCH(QString, preselected);
    const fd::SaveFilters save = fd::saveFilters(filters);
    QCOMPARE(save.joined(), joined);
    QCOMPARE(save.suffixes, suffixes);
    QCOMPARE(fd::preselectedSaveFilter(save, start), preselected);
}

void TestUserInterface::pathKeyIsSharedByBothDialogsForOneExtension()
{
    const QVariantList png{QStringList{"PNG", "png"}};
    const QString open = fd::openFilterString(png);
    QCOMPARE(open, QString("PNG (*.png)"));
    // With a single extension both dialogs build the same filter text and so share a remembered
    // path. With two they differ, "(*.png *.jpg)" against "(*.png)", and so do the keys.
    QCOMPARE(fd::saveFilters(png).joined(), open);
    quint32 hash = 0;
    for (QChar c : open)
        hash = hash * 31 + c.unicode();
    // The hash is unsigned and wraps at 32 bits; the key takes at most the first five of its
    // decimal digits.
    QCOMPARE(fd::dialogPathKey(open), "path/" + QString::number(hash).left(5));
    QCOMPARE(fd::dialogPathKey(""), QString("path/0"));
    // Known value: the hash of "ab" is 97 * 31 + 98.
    QCOMPARE(fd::dialogPathKey("ab"), QString("path/3105"));
}

void TestUserInterface::networkPathsAreNotRemembered()
{
    fd::rememberDialogPath("//server/share/a.png", "F");
    fd::rememberDialogPath("\\\\server\\share\\a.png", "F");
    // Paths starting with two slashes or two backslashes are dropped, so nothing is stored for
    // this filter yet.
    QCOMPARE(fd::initialDialogPath("", "F"), QString());
    fd::rememberDialogPath("/home/me/a.png", "F");
    QCOMPARE(fd::initialDialogPath("", "F"), QString("/home/me/a.png"));
    // A path given by the caller goes before the remembered one.
    QCOMPARE(fd::initialDialogPath("/given.png", "F"), QString("/given.png"));
    // The key comes from the filter text: "F" has the code 70, which gives "path/70".
    QCOMPARE(panelkit::openSettings()->value(fd::dialogPathKey("F")).toString(),
             QString("/home/me/a.png"));
}

void TestUserInterface::openDialogStartsOnDesktopAndRemembersChoice()
{
    MainWindowFixture main;
    QVERIFY(main.show());
    QMainWindow &window = main.window;
    QmlWidget *widget = main.widget;
    QmlUserInterface ui(widget);
    const QString chosen = m_home.path() + "/Desktop/picture.png";
    QFile file(chosen);
    // The file has to exist, since a dialog for opening does not accept a missing one.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    FileDialogSeen seen;
    answerFileDialog(&seen, chosen, &window);
    const QVariantList list{QStringList{"Images", "png", "jpg"}};
    QCOMPARE(ui.openFileDialog("Pick", "", list), chosen);
    QCOMPARE(seen.filters, QStringList{"Images (*.png *.jpg)"});
    // Neither a given nor a remembered path exists at this point, so the dialog falls back to the
    // desktop folder.
    QCOMPARE(seen.directory, m_home.path() + "/Desktop");
    // The bar is disabled while the dialog is open and comes back once it is closed.
    QVERIFY(!seen.menuBarEnabled);
    QVERIFY(window.menuBar()->isEnabled());
    QCOMPARE(fd::initialDialogPath("", "Images (*.png *.jpg)"), chosen);

    answerFileDialog(&seen, "");
    QCOMPARE(ui.openFileDialog("Pick", "", list), QString());
    // Cancelling gives an empty text and leaves the earlier choice remembered.
    QCOMPARE(fd::initialDialogPath("", "Images (*.png *.jpg)"), chosen);
}

void TestUserInterface::saveDialogPreselectsPngAndStartsInRememberedFolder()
{
    QmlUserInterface ui(nullptr);
    const QVariantList list{QStringList{"Collada", "dae"}, QStringList{"PNG", "png"}};
    const QString target = m_home.path() + "/Desktop/out.png";
    FileDialogSeen seen;
    answerFileDialog(&seen, target);
    QCOMPARE(ui.saveFileDialog("Save", "", list), target);
    // No start path is given, so png is preferred although "Collada" comes first.
    QCOMPARE(seen.selectedFilter, QString("PNG (*.png)"));
    QCOMPARE(seen.directory, m_home.path() + "/Desktop");

    // The remembered file's folder is where the next dialog starts.
    QVERIFY(QDir().mkpath(m_home.path() + "/other"));
    // The filter text has to match the one the save dialog builds from `list`; otherwise the key
    // differs and the path is not found. This replaces the path remembered from the first dialog.
    fd::rememberDialogPath(m_home.path() + "/other/last.dae", "Collada (*.dae);;PNG (*.png)");
    answerFileDialog(&seen, "");
    QCOMPARE(ui.saveFileDialog("Save", "", list), QString());
    // The remembered path also decides the filter: "last.dae" selects the dae one in place of png.
    QCOMPARE(seen.selectedFilter, QString("Collada (*.dae)"));
    QCOMPARE(seen.directory, m_home.path() + "/other");
}

void TestUserInterface::folderDialogCancelGivesEmptyText()
{
    QmlUserInterface ui(nullptr);
    QString directory;
    // Capturing by reference works here because openFolderDialog() returns after the answer has
    // run, while the locals still exist.
    answerModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        directory = dialog->directory().absolutePath();
        QVERIFY(dialog->testOption(QFileDialog::ShowDirsOnly));
        dialog->reject();
    });
    QCOMPARE(ui.openFolderDialog("Folder", ""), QString());
    QCOMPARE(directory, m_home.path() + "/Desktop");
}

void TestUserInterface::colorDialog()
{
    QmlUserInterface ui(nullptr);
    answerModal([](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        if (!dialog)
            return;
        QCOMPARE(dialog->currentColor(), QColor("#123456"));
        dialog->setCurrentColor(QColor("#abcdef"));
        static_cast<QDialog *>(dialog)->accept();
    });
    // The chosen colour is returned, not the one the dialog started with.
    QCOMPARE(ui.openColorDialog(QColor("#123456")), QVariant(QColor("#abcdef")));
    answerModal([](QWidget *modal) {
        if (auto *dialog = qobject_cast<QColorDialog *>(modal))
            dialog->reject();
    });
    // Cancelling gives an invalid QVariant, so a caller can tell it from a chosen colour.
    QVERIFY(!ui.openColorDialog(QColor("#123456")).isValid());
}

void TestUserInterface::infoMessageOverWindowCallsThenOnDismissal()
{
    MainWindowFixture main;
    QVERIFY(main.show());
    QmlWidget *widget = main.widget;
    QmlUserInterface ui(widget);
    // The parentheses make the script's result the function itself; a bare function declaration
    // would evaluate to undefined.
    ui.showInfoMessage("Title", "Text", js("(function() { recorder.hit('then') })"));
    // The message call returns while the box is still open, so the function must not have run yet.
    QVERIFY(m_recorder.calls.isEmpty());
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QVERIFY(box);
    QCOMPARE(box->icon(), QMessageBox::Information);
    box->buttons().front()->click();
    QTRY_COMPARE(m_recorder.calls, QStringList{"then"});

    // Without a function as `then` nothing is called, and nothing fails.
    ui.showErrorMessage("Title", "Text", QJSValue(5));
    box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QVERIFY(box);
    QCOMPARE(box->icon(), QMessageBox::Critical);
    box->buttons().front()->click();
    // Waits until the box is gone before the calls are compared, so the single "then" is still the
    // one from the first box.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_recorder.calls, QStringList{"then"});
}

QTEST_MAIN(TestUserInterface)
#include "tst_userinterface.moc"
