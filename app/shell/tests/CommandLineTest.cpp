// The command line: how arguments become options and file names, and which run mode they choose.
#include "AppMode.h"
#include "ParametersParser.h"

#include <QtTest>

// Qt Test runs each slot ending in _data before the slot it is named after, then calls that slot
// once per row. QFETCH looks a column up by name and type, so a change to a column has to be made
// in both slots.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void runMode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The mode travels as an int, so each row casts its enumerator and the QFETCH in runMode()
        // asks for int as well.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QString>("tool");

        // Not even a program name here: the list is empty, so the parser cannot count on a first
        // element to skip.
        QTest::newRow("no arguments") << QStringList{} << int(AppMode::InstallerUi) << ""
                                      << "";
        QTest::newRow("program only") << QStringList{"Quillset"} << int(AppMode::InstallerUi) << ""
                                      << "";
        QTest::newRow("unknown options")
            << QStringList{"Quillset", "--foo=1", "--bar"} << int(AppMode::InstallerUi) << ""
            << "";
        QTest::newRow("pipe and mode") << QStringList{"Quillset", "--pipe=abc", "--mode=rename"}
                                       << int(AppMode::PluginUi) << "abc"
                                       << "rename";
        // Without a pipe the tool name is dropped too: toolMode() reads empty although
        // --mode=rename was given.
        QTest::newRow("mode without pipe")
            << QStringList{"Quillset", "--mode=rename"} << int(AppMode::InstallerUi) << ""
            << "";
        // The pipe comes first on the line, yet the crash dump decides, so precedence does not
        // follow argument order. pipeName() is then empty, although abc was given.
        QTest::newRow("crash dump wins")
            << QStringList{"Quillset", "--pipe=abc", "--crashdump=/tmp/x.dmp"}
            << int(AppMode::CrashReport) << ""
            << "";
        QTest::newRow("pipe twice")
            << QStringList{"Quillset", "--pipe=a", "--pipe=b"} << int(AppMode::PluginUi) << "a"
            << "";
        // The presence of the key chooses the plug-in window, not its value, so the mode holds
        // even with an empty pipe name.
        QTest::newRow("pipe without value")
            << QStringList{"Quillset", "--pipe"} << int(AppMode::PluginUi) << ""
            << "";
        // The first word without dashes ends the options, so --pipe=abc after it is a file name
        // and the mode falls back to the installer window.
        QTest::newRow("word first")
            << QStringList{"Quillset", "file", "--pipe=abc"} << int(AppMode::InstallerUi) << ""
            << "";
        QTest::newRow("double dash first")
            << QStringList{"Quillset", "--", "--pipe=abc"} << int(AppMode::InstallerUi) << ""
            << "";
        QTest::newRow("install") << QStringList{"Quillset", "--install-plugins=/tmp/plan"}
                                 << int(AppMode::InstallerBackend) << ""
                                 << "";
        // As with the pipe, the key alone selects the back-end, even when the plan path is empty.
        QTest::newRow("empty install")
            << QStringList{"Quillset", "--install-plugins="} << int(AppMode::InstallerBackend) << ""
            << "";
        QTest::newRow("uninstall beats pipe")
            << QStringList{"Quillset", "--pipe=abc", "--uninstall-plugins"}
            << int(AppMode::InstallerBackend) << ""
            << "";
        QTest::newRow("keys are case-sensitive")
            << QStringList{"Quillset", "--PIPE=abc"} << int(AppMode::InstallerUi) << ""
            << "";
    }

    void runMode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        QFETCH(QString, pipe);
        QFETCH(QString, tool);
        const AppMode appMode(arguments);
        QCOMPARE(appMode.mode(), mode);
        QCOMPARE(appMode.pipeName(), pipe);
        QCOMPARE(appMode.toolMode(), tool);
    }

    void fromArgv()
    {
        // The byte arrays own the writable, null-terminated text that argv points into, so they
        // have to stay alive while it is read.
        QByteArray program("Quillset"), pipe("--pipe=quillset_pipe_abcdefghij"),
            mode("--mode=merge");
        // Unlike the argv of a real main(), this array has no closing null pointer; the count of 3
        // is the one bound on it.
        char *argv[] = {program.data(), pipe.data(), mode.data()};
        const AppMode appMode(3, argv);
        QCOMPARE(appMode.mode(), int(AppMode::PluginUi));
        QCOMPARE(appMode.pipeName(), QStringLiteral("quillset_pipe_abcdefghij"));
        QCOMPARE(appMode.toolMode(), QStringLiteral("merge"));
    }

    void repeatedOptionKeepsAllValues()
    {
        // args() gives every value in the order given, arg() the first: a and b against a.
        const ParametersParser parser({"Quillset", "--pipe=a", "--pipe=b"});
        QCOMPARE(parser.args(QStringLiteral("pipe")).value(), (QStringList{"a", "b"}));
        QCOMPARE(parser.arg(QStringLiteral("pipe")).value(), QStringLiteral("a"));
    }

    void optionsAndFileNames_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("filenames");

        QTest::newRow("word ends options") << QStringList{"Quillset", "file", "--pipe=abc"}
                                           << QStringList{} << QStringList{"file", "--pipe=abc"};
        // Parsing stops at -x, so --b=2 lands among the file names although it looks like an
        // option, and just a is left as a key.
        QTest::newRow("single dash is a file") << QStringList{"Quillset", "--a=1", "-x", "--b=2"}
                                               << QStringList{"a"} << QStringList{"-x", "--b=2"};
        // The first double dash is consumed as the end of the options; the second is then ordinary
        // text and is kept.
        QTest::newRow("second double dash is a file")
            << QStringList{"Quillset", "--", "--"} << QStringList{} << QStringList{"--"};
        // Keys come back sorted, not in the order given: pipe, mode, crashdump turns into
        // crashdump, mode, pipe.
        QTest::newRow("keys in order")
            << QStringList{"Quillset", "--pipe=1", "--mode=2", "--crashdump=3"}
            << QStringList{"crashdump", "mode", "pipe"} << QStringList{};
        // The equals sign makes this an option whose key is the empty string, unlike a bare double
        // dash, which ends the options.
        QTest::newRow("empty key")
            << QStringList{"Quillset", "--=x"} << QStringList{""} << QStringList{};
    }

    void optionsAndFileNames()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, filenames);
        const ParametersParser parser(arguments);
        QCOMPARE(parser.args(), keys);
        QCOMPARE(parser.filenames(), filenames);
    }

    void values_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isNull");

        QTest::newRow("quoted") << "--install-plugins=\"/tmp/my plan\""
                                << "install-plugins"
                                << "/tmp/my plan" << false;
        // One quote is both the first and the last character, so stripping a pair needs a length
        // of at least two; otherwise this value would be cut wrongly.
        QTest::newRow("lone quote") << "--k=\""
                                    << "k"
                                    << "\"" << false;
        QTest::newRow("two quotes") << "--k=\"\""
                                    << "k"
                                    << "" << false;
        QTest::newRow("quote at one end") << "--k=\"abc"
                                          << "k"
                                          << "\"abc" << false;
        // The split is at the first equals sign; later ones belong to the value, giving a=b==c.
        QTest::newRow("further equals") << "--k=a=b==c"
                                        << "k"
                                        << "a=b==c" << false;
        QTest::newRow("empty value") << "--k="
                                     << "k"
                                     << "" << false;
        // Without an equals sign the value is a null string, while --k= gives one that is empty
        // but not null. The isNull column tells the two apart.
        QTest::newRow("no value") << "--k"
                                  << "k"
                                  << "" << true;
        QTest::newRow("empty key") << "--=x"
                                   << ""
                                   << "x" << false;
    }

    void values()
    {
        QFETCH(QString, argument);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, isNull);
        const ParametersParser parser({"Quillset", argument});
        const auto parsed = parser.arg(key);
        // This has to come before the dereference below: on failure QVERIFY returns from the slot,
        // and reading an empty optional is undefined.
        QVERIFY(parsed.has_value());
        QCOMPARE(*parsed, value);
        // QString treats null and empty as equal, so the comparison above cannot see the
        // difference and it needs a check of its own.
        QCOMPARE(parsed->isNull(), isNull);
        // Given without "=", the key still counts as given: the default is not used.
        QCOMPARE(parser.arg(key, QStringLiteral("default")), value);
    }

    void absentKeys()
    {
        const ParametersParser parser({"Quillset", "--a=1"});
        // A key that was not given yields an empty optional, whereas a key without a value yields
        // an optional holding a null string.
        QVERIFY(!parser.arg(QStringLiteral("b")).has_value());
        QVERIFY(!parser.args(QStringLiteral("b")).has_value());
        QCOMPARE(parser.arg(QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(parser.args(QStringLiteral("b"), {"x", "y"}), (QStringList{"x", "y"}));
    }

    void modeAccessors()
    {
        // The quotes are part of the argument itself here, with no shell to remove them, so the
        // parser has to strip them for the path to be usable.
        const AppMode install({"Quillset", "--install-plugins=\"/tmp/plan file\""});
        QCOMPARE(install.installPlanPath(), QStringLiteral("/tmp/plan file"));
        QVERIFY(!install.isUninstall());
        // A value on the uninstall switch is accepted but does not turn up as a plan path.
        const AppMode uninstall({"Quillset", "--uninstall-plugins=ignored"});
        QVERIFY(uninstall.isUninstall());
        QCOMPARE(uninstall.installPlanPath(), QString());
        const AppMode crash(
            {"Quillset", "--crashdump=/tmp/Quillset/abc.dmp", "--crashdump=/other"});
        QCOMPARE(crash.crashDumpPath(), QStringLiteral("/tmp/Quillset/abc.dmp"));
        // The first dump path is the one used, but the parser behind the mode still holds both.
        QCOMPARE(crash.parser()->args(QStringLiteral("crashdump"))->size(), 2);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
