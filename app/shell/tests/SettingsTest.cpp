// The settings store: defaults, types that survive a restart of the program, removal of keys
// and folders, and the change signal.
#include "Settings.h"

#include <panelkit/settingsstore.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the child run writes and the parent reads back after the restart.
const QVariantMap &storedValues()
{
    // Parent and child use this one table, so what is written and what is expected cannot drift
    // apart. It has a leap day, a negative coordinate, a fraction and both booleans, and the text
    // true, which must come back as a string and not as a boolean.
    static const QVariantMap values = {
        {QStringLiteral("UpdateChecker/CheckForUpdates"), false},
        {QStringLiteral("UpdateChecker/IncludingBetas"), true},
        {QStringLiteral("UpdateChecker/LastUpdateChecked"), QDate(2024, 2, 29)},
        {QStringLiteral("PluginWindowPos"), QPoint(120, -30)},
        {QStringLiteral("S2APaddingLeft"), 12.5},
        {QStringLiteral("Count"), 7},
        {QStringLiteral("ReplaceEverythingReplaceWhat"), QStringLiteral("true")},
    };
    return values;
}

// main() calls this in the parent and in the child before either makes a Settings, so both work
// under the same names.
void useApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillset"));
}

} // namespace

// The tests share one store and run in the order of their declaration, so each sets or removes the
// keys it depends on. The binary has a second role: started with --write-settings, it only fills
// the store for typesSurviveARestart.
class SettingsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    // The store's folder is fixed at the first use in a process: one folder for the whole test.
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // The child process inherits this variable, so it writes to the folder that the parent
        // reads.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }

    void absentKeysGiveTheDefaultAsGiven()
    {
        Settings settings;
        QCOMPARE(settings.get(QStringLiteral("Nothing"), QDate(2020, 1, 2)),
                 QVariant(QDate(2020, 1, 2)));
        QCOMPARE(settings.get(QStringLiteral("Nothing"), 5).type(), QVariant::Int);
        QCOMPARE(settings.get(QStringLiteral("Nothing"), true), QVariant(true));
        // Without a default an absent key gives an invalid QVariant, which is how the removal
        // tests below recognise a key that is gone.
        QVERIFY(!settings.get(QStringLiteral("Nothing")).isValid());
    }

    void typesSurviveARestart()
    {
        // The values are written by another process, so their types have to come from the file and
        // not from variants still in this one's memory.
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-settings")});
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);

        Settings settings;
        for (auto it = storedValues().cbegin(); it != storedValues().cend(); ++it) {
            // A missing key gives the text absent, which fails on the type for most entries and on
            // the value for ReplaceEverythingReplaceWhat, itself a string.
            const QVariant value = settings.get(it.key(), QStringLiteral("absent"));
            // The type is compared on its own because QVariant may convert when it compares
            // values, and the text 7 could then pass for the number 7.
            QCOMPARE(value.type(), it.value().type());
            QCOMPARE(value, it.value());
        }
    }

    void setEmitsChangedEvenWithoutAChange()
    {
        Settings settings;
        QSignalSpy changed(&settings, &Settings::changed);
        settings.set(QStringLiteral("UpdateChecker/CheckForUpdates"), true);
        settings.set(QStringLiteral("UpdateChecker/CheckForUpdates"), true);
        // The second call stores the value already there and still emits. The signal carries the
        // key first and the value second.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("UpdateChecker/CheckForUpdates"));
        QCOMPARE(changed.at(1).at(1), QVariant(true));
        QCOMPARE(settings.get(QStringLiteral("UpdateChecker/CheckForUpdates"), false).type(),
                 QVariant::Bool);
    }

    void removeFolderRemovesTheWholeGroup()
    {
        Settings settings;
        settings.set(QStringLiteral("UpdateChecker/Disabled"), true);
        settings.set(QStringLiteral("UpdateChecker/CheckForUpdates"), false);
        settings.set(QStringLiteral("UpdateChecker/IncludingBetas"), true);
        settings.set(QStringLiteral("UpdateChecker/LastUpdateChecked"), QDate(2024, 1, 1));
        // Lies outside the folder and has to survive, which shows that the removal stops at the
        // group's edge.
        settings.set(QStringLiteral("PluginWindowPos"), QPoint(1, 2));
        settings.removeFolder(QStringLiteral("UpdateChecker"));
        for (const char *key :
             {"Disabled", "CheckForUpdates", "IncludingBetas", "LastUpdateChecked"})
            QVERIFY(!settings.get(QStringLiteral("UpdateChecker/") + QLatin1String(key)).isValid());
        QCOMPARE(settings.get(QStringLiteral("PluginWindowPos")), QVariant(QPoint(1, 2)));
    }

    void aHeldStoreReachesTheDiskOnRelease()
    {
        Settings settings;
        // The store is asked only for the path. Reading through a QFile shows what is on disk,
        // whatever the store holds in memory.
        QFile file(panelkit::openSettings()->fileName());
        // A file that cannot be opened counts as not written. The length of 8 is given because the
        // searched text begins with a zero byte and would be empty as a plain C string.
        const auto onDisk = [&file] {
            if (!file.open(QIODevice::ReadOnly))
                return false;
            // Keys are stored as UTF-16 text.
            const bool found = file.readAll().contains(QByteArray("\0H\0e\0l\0d", 8));
            file.close();
            return found;
        };
        settings.holdSync();
        settings.set(QStringLiteral("Held"), 3);
        // Runs the event loop for a while, so that a write merely put off until then would show up
        // in the file.
        QTest::qWait(50);
        QVERIFY(!onDisk());
        // While the store is held, the new value can be read through get() although the file lacks
        // it.
        QCOMPARE(settings.get(QStringLiteral("Held")), QVariant(3));
        settings.releaseSync();
        // Checked without waiting: releaseSync() has to have written the file by the time it
        // returns.
        QVERIFY(onDisk());
    }

    // The key path is a value and also the prefix of path/12345, and both go. The key pathological
    // begins with the same letters but has no slash after them, so it stays.
    void removeValueTakesKeysBelowIt()
    {
        Settings settings;
        settings.set(QStringLiteral("path"), QStringLiteral("top"));
        settings.set(QStringLiteral("path/12345"), QStringLiteral("/home/user"));
        settings.set(QStringLiteral("pathological"), 1);
        settings.removeValue(QStringLiteral("path"));
        QVERIFY(!settings.get(QStringLiteral("path")).isValid());
        QVERIFY(!settings.get(QStringLiteral("path/12345")).isValid());
        QCOMPARE(settings.get(QStringLiteral("pathological")), QVariant(1));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    useApplicationNames();
    // The child writes and leaves before QtTest could see an option it does not know.
    if (app.arguments().contains(QStringLiteral("--write-settings"))) {
        Settings settings;
        for (auto it = storedValues().cbegin(); it != storedValues().cend(); ++it)
            settings.set(it.key(), it.value());
        return 0;
    }
    SettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SettingsTest.moc"
