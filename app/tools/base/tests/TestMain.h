#pragma once

#include <panelkit/defaultfont.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <type_traits>

// Runs a Qt Test class inside an application object of the given kind that has the application's
// names and a settings store of its own: XDG_CONFIG_HOME points into a temporary folder that is
// removed at the end, so no test reads or writes the user's settings.
template<typename Application, typename Test>
int runTestWithPrivateSettings(int argc, char **argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    Application app(argc, argv);
    if constexpr (std::is_base_of_v<QGuiApplication, Application>)
        useSystemSansSerifFont(); // as the application does
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillset"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.5"));
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// main() of a test without windows, and of one that shows widgets or QML pages.
#define QUILLSET_TEST_MAIN(Test)                                                                   \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        return runTestWithPrivateSettings<QCoreApplication, Test>(argc, argv);                     \
    }
#define QUILLSET_GUI_TEST_MAIN(Test)                                                               \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        return runTestWithPrivateSettings<QApplication, Test>(argc, argv);                         \
    }
