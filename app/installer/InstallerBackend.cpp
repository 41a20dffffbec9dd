#include "InstallerBackend.h"

#include "BundleLocator.h"
#include "InstallPlan.h"
#include "Installations.h"

#include <QDataStream>
#include <QFile>

#include <spdlog/spdlog.h>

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
    QFile file(planPath);
    if (!file.exists()) {
        spdlog::error(" - Error: File not found");
        return 2;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        spdlog::error(" - Error: Can't open file");
        return 2;
    }
    QDataStream stream(&file);
    QVariantList plan;
    readInstallPlan(stream, plan);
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
