#pragma once

#include <QString>
#include <QStringList>

// Running the application's own back-end with the rights needed to change the Illustrator
// folders, and what its outcome means to the user.

struct PrivilegedResult
{
    bool success = false;
    QString title;
    QString description;
};

// The result of a run that ended with errorNumber (0 success, 1 some operations failed, 2 the
// plan was not accessible, 3 the plan could not be read, -128 the user refused the authorisation,
// anything else unexpected) and the error message of the run.
PrivilegedResult privilegedResult(int errorNumber, const QString &message);

class PrivilegedRunner
{
public:
    struct Outcome
    {
        int errorNumber = 0; // 0, the exit status, -128 when authorisation was refused, -1
        QString message;
    };

    virtual ~PrivilegedRunner() = default;

    // Runs program with arguments, directly or with elevated rights, and waits for its end.
    virtual Outcome run(const QString &program, const QStringList &arguments, bool elevate) = 0;
};

// Runs the program as a child process without a shell, so that no path or argument can change
// what runs. Elevated runs go through the system's elevation tool, pkexec, which asks the user
// for an administrator's authorisation.
class ProcessRunner : public PrivilegedRunner
{
public:
    explicit ProcessRunner(QString elevationTool = QStringLiteral("/usr/bin/pkexec"));

    Outcome run(const QString &program, const QStringList &arguments, bool elevate) override;

    // The elevation tool's exit status when the user dismissed the authorisation dialog.
    static constexpr int elevationDismissed = 126;

private:
    QString m_elevationTool;
};

// Runs the application's own executable with arguments through runner.
PrivilegedResult runPrivileged(PrivilegedRunner &runner, const QStringList &arguments,
                               bool elevate);
