/*
 * Starts the application's own executable as a child, with or without elevation, and translates
 * the way it ended into texts for the user. runPrivileged hands the program and arguments to a
 * runner, which reduces the run to an error number and a message, and privilegedResult picks the
 * title and description for them. The runner is an interface, so another one can take the place of
 * the real child process.
 */
#include "PrivilegedRun.h"

#include <QCoreApplication>
#include <QProcess>

PrivilegedResult privilegedResult(int errorNumber, const QString &message)
{
    switch (errorNumber) {
    case 0:
        return {true, {}, {}};
    case 1:
        return {false, QStringLiteral("Some of the installation operations failed"),
                QStringLiteral("Please make sure that no copies of Illustrator is running and you "
                               "have enough privileges to perform the operation.")};
    case 2:
        return {false, QStringLiteral("Fatal error"),
                QStringLiteral("Problems with accessing installation configuration file. Make "
                               "sure you allowed Quillset Installer full access to your computer "
                               "when prompted.")};
    case 3: // the back-end's message says what is wrong with the plan
        return {false, QStringLiteral("Fatal error"),
                QStringLiteral("%1\n\nPlease report this to developers").arg(message)};
    case -128:
        return {false, QStringLiteral("Authorization error"),
                QStringLiteral("Please allow Quillset Installer to make changes to your system, "
                               "so it can install the plugins.")};
    // Takes in -1 and any other exit status. A child's status arrives as 0 to 255, so a back-end
    // that ends with -3 is reported here as 253.
    default:
        return {false, QStringLiteral("Unknown error"),
                QStringLiteral("Error code is %1\nError message is: %2\n\nPlease report this to "
                               "developers")
                    .arg(QString::number(errorNumber), message)};
    }
}

ProcessRunner::ProcessRunner(QString elevationTool)
    : m_elevationTool(std::move(elevationTool))
{}

PrivilegedRunner::Outcome ProcessRunner::run(const QString &program, const QStringList &arguments,
                                             bool elevate)
{
    QProcess process;
    // Standard output passes straight through to this process's own, while standard error stays
    // captured, to become the message below.
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    if (elevate)
        process.start(m_elevationTool, QStringList{program} + arguments);
    else
        process.start(program, arguments);
    // No time limit, because the user may take long over the authorisation dialog; the calling
    // thread is blocked until the child ends.
    process.waitForFinished(-1);

    Outcome outcome;
    // Without a normal exit there is no meaningful exit code, so -1 and Qt's own description stand
    // in for it.
    if (process.error() == QProcess::FailedToStart ||
        process.exitStatus() != QProcess::NormalExit) {
        outcome.errorNumber = -1;
        outcome.message = process.errorString();
        return outcome;
    }
    outcome.errorNumber = process.exitCode();
    // Only an elevated run gives 126 this meaning; from a direct run it stays 126 and ends up as
    // an unknown error.
    if (elevate && outcome.errorNumber == elevationDismissed)
        outcome.errorNumber = -128;
    if (outcome.errorNumber != 0) {
        outcome.message = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        outcome.message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (outcome.message.isEmpty())
            outcome.message = QStringLiteral("No error description");
    }
    return outcome;
}

PrivilegedResult runPrivileged(PrivilegedRunner &runner, const QStringList &arguments, bool elevate)
{
    const auto outcome = runner.run(QCoreApplication::applicationFilePath(), arguments, elevate);
    return privilegedResult(outcome.errorNumber, outcome.message);
}
