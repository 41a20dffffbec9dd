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

#include <fcntl.h>
#include <sys/stat.h>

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
    const QByteArray path = QFile::encodeName(planPath);
    struct stat info
    {};
    if (lstat(path.constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        spdlog::error(" - Error: File not found");
        return 2;
    }
    // Opened without following a link and without waiting for a writer, then judged by what
    // was opened: the plan comes from the user who started this run, and from no one else.
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isValid() && errno != ELOOP) {
        spdlog::error(" - Error: Can't open file");
        return 2;
    }
    const QString reason = fd.isValid() && fstat(fd.get(), &info) == 0
                               ? foreignFileReason(info, invokingUser())
                               : QStringLiteral("it is not a regular file");
    if (!reason.isEmpty()) {
        spdlog::error(" - Error: Refusing the plan file: {}", reason.toStdString());
        return 1;
    }
    QFile file;
    if (!file.open(fd.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        spdlog::error(" - Error: Can't open file");
        return 2;
    }
    QDataStream stream(&file);
    QVariantList plan;
    const QString problem = readInstallPlan(stream, plan);
    if (!problem.isEmpty()) {
        // Carrying out part of a plan, or none of it, is no success: the installer window shows
        // what this run writes to its standard error.
        const QString reason = QStringLiteral("The installation plan cannot be read: ") + problem;
        spdlog::error(" - Error: {}", reason.toStdString());
        std::fprintf(stderr, "%s\n", reason.toLocal8Bit().constData());
        return 3;
    }
    return executeInstallPlan(plan);
}

int uninstallAll(const BundleLocator &locator)
{
    QVariantList plan;
    for (const Installation &installation : searchIllustrators(locator)) {
        if (entryExists(installation.link))
            plan.append(installPlanEntry(installation.link, QString(), false));
    }
    return executeInstallPlan(plan);
}
