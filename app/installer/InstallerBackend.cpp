#include "InstallerBackend.h"

#include "BundleLocator.h"
#include "InstallPlan.h"
#include "Installations.h"
#include "SafeFiles.h"

#include <QDataStream>
#include <QFile>

#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

extern char **environ;

int runInstallerBackend(bool uninstall, const QString &planPath)
{
    if (uninstall)
        return uninstallAll(BundleLocator());
    if (planPath.isEmpty()) {
        spdlog::error("Invalid command line parameter, installer got no files.");
        return -3;
    }
    return runInstallPlan(planPath);
}

int runInstallPlan(const QString &planPath)
{
    // The run looks at everything, the plan first, as the user who started it would, so that it
    // reads, finds and reports nothing they could not have seen themselves; only making and
    // removing a link takes the administrator's rights. What follows judges the plan that was
    // opened: their own regular file that no one else can have written.
    const uid_t user = invokingUser();
    const ActingAsUser asUser(user);
    OpenedFile plan;
    if (asUser.isValid())
        plan = openFileForReading(planPath);
    else
        plan.error = ESRCH; // no account to act for
    // A file the user may not open is answered as a missing one, so that the answer tells them
    // nothing of files that are not theirs to see.
    if (plan.error == ENOENT || plan.error == ENOTDIR || plan.error == EACCES ||
        plan.error == EPERM) {
        spdlog::error(" - Error: File not found");
        return 2;
    }
    if (plan.error != 0 && plan.error != ELOOP) {
        spdlog::error(" - Error: Can't open file");
        return 2;
    }
    const QString reason = plan.error == ELOOP ? plan.problem : foreignFileReason(plan.info, user);
    if (!reason.isEmpty()) {
        spdlog::error(" - Error: Refusing the plan file: {}", reason.toStdString());
        return 1;
    }
    // Carrying out part of a plan, or none of it, is no success: the installer window shows what
    // this run writes to its standard error.
    const auto damaged = [](const QString &problem) {
        const QString said = QStringLiteral("The installation plan cannot be read: ") + problem;
        spdlog::error(" - Error: {}", said.toStdString());
        std::fprintf(stderr, "%s\n", said.toLocal8Bit().constData());
        return 3;
    };
    QByteArray content;
    QString problem = plan.problem;
    if (!plan.fd.isValid() || !readWholeFile(plan.fd, content, problem))
        return damaged(problem);
    QDataStream stream(content);
    QVariantList entries;
    problem = readInstallPlan(stream, entries);
    if (!problem.isEmpty())
        return damaged(problem);
    return executeInstallPlan(entries);
}

int uninstallAll(const BundleLocator &locator)
{
    // The search folders are this program's own setting; what they hold is looked at as the user
    // who started the run would, as in runInstallPlan.
    const BundleLocator searched(locator.folders());
    const uid_t user = invokingUser();
    const ActingAsUser asUser(user);
    if (!asUser.isValid()) {
        spdlog::error(" - Error: Can't act for the user {}", user);
        return 1;
    }
    QVariantList plan;
    for (const Installation &installation : searchIllustrators(searched)) {
        if (entryExists(installation.link))
            plan.append(installPlanEntry(installation.link, QString(), false));
    }
    return executeInstallPlan(plan);
}

namespace {

// Whether the inherited variable "name=value" may stay in the administrator's environment.
bool keptVariable(const std::string &variable)
{
    const std::size_t equals = variable.find('=');
    if (equals == std::string::npos)
        return false;
    const std::string name = variable.substr(0, equals);
    for (const char *kept : {"PKEXEC_UID", "SUDO_UID", "QUILLSET_APPLICATION_FOLDERS"}) {
        if (name == kept)
            return true;
    }
    // A locale is taken by name; the C library reads a name with a slash as a path.
    const bool locale = name == "LANG" || name == "LANGUAGE" || name.rfind("LC_", 0) == 0;
    return locale && variable.find('/', equals) == std::string::npos;
}

} // namespace

void useAdministratorsEnvironment()
{
    const uid_t user = invokingUser();
    if (geteuid() != 0 || user == 0)
        return;
    std::vector<std::string> kept;
    for (char **variable = environ; variable && *variable; ++variable) {
        if (keptVariable(*variable))
            kept.emplace_back(*variable);
    }
    clearenv();
    for (const std::string &variable : kept) {
        const std::size_t equals = variable.find('=');
        setenv(variable.substr(0, equals).c_str(), variable.c_str() + equals + 1, 1);
    }
    // The user is named once, as judged above: replaying duplicates would let the last one win.
    unsetenv("SUDO_UID");
    if (user == kNoUser)
        setenv("PKEXEC_UID", "none", 1);
    else
        setenv("PKEXEC_UID", std::to_string(user).c_str(), 1);
    setenv("PATH", "/usr/sbin:/usr/bin:/sbin:/bin", 1);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *administrator = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &administrator) == 0 &&
        administrator) {
        setenv("HOME", administrator->pw_dir, 1);
        setenv("USER", administrator->pw_name, 1);
        setenv("LOGNAME", administrator->pw_name, 1);
    } else {
        setenv("HOME", "/", 1);
    }
}
