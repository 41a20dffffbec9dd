/*
 * Keeps the list of Illustrator installations behind the installer window and turns the user's
 * choices into plug-in links. A search fills m_installations, toggle changes the wanted state in
 * it, and install writes the whole list as a plan to a temporary file, has a child process carry
 * it out and stores the outcome as error texts. It then searches again, so choices last only until
 * the next search. An index given to toggle refers to the order of the latest one.
 */
#include "PluginsInstaller.h"

#include "InstallPlan.h"
#include "Installations.h"
#include "PrivilegedRun.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <spdlog/spdlog.h>

#include <algorithm>

#include <unistd.h>

PluginsInstaller::PluginsInstaller()
    : PluginsInstaller(BundleLocator(), std::make_shared<ProcessRunner>())
{}

PluginsInstaller::PluginsInstaller(BundleLocator locator, std::shared_ptr<PrivilegedRunner> runner)
    : m_locator(std::move(locator))
    , m_runner(std::move(runner))
{}

PluginsInstaller::~PluginsInstaller() = default;

QVariantList PluginsInstaller::illustrators() const
{
    QVariantList list;
    for (const Installation &installation : m_installations) {
        list.append(QVariantMap{{QStringLiteral("name"), installation.name},
                                {QStringLiteral("path"), installation.path},
                                {QStringLiteral("installed"), installation.enabled}});
    }
    return list;
}

void PluginsInstaller::findIllustrators()
{
    QVector<Installation> found = searchIllustrators(m_locator);
    // Versions without a plug-in year go before the list is stored, so install never asks
    // linkTarget for one of them.
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const Installation &i) { return pluginYear(i.major).isEmpty(); }),
                found.end());
    // Stable, so installations of the same version keep the order in which they were found: majors
    // 27, 29, 27 become 29, then the two 27s as before.
    std::stable_sort(found.begin(), found.end(), [](const Installation &a, const Installation &b) {
        return a.major > b.major;
    });
    m_installations = found;
    emit illustratorsChanged();
}

void PluginsInstaller::toggle(int idx, bool installed)
{
    if (idx >= 0 && idx < m_installations.size())
        m_installations[idx].enabled = installed;
}

bool PluginsInstaller::install()
{
    // The file is deleted when this object is destroyed, so it has to outlive the run below, which
    // gets only its path.
    QTemporaryFile planFile;
    if (!planFile.open()) {
        spdlog::error("Can't install extensions: failed to create a temporary file");
        setError(QStringLiteral("Unable to install plugins."),
                 QStringLiteral("Please contact the developers."));
        return false;
    }
    // The plan decides what a more privileged run does: nobody else may read or change it.
    planFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QVariantList plan;
    for (const Installation &installation : m_installations)
        plan.append(installPlanEntry(installation.link, linkTarget(installation.major),
                                     installation.enabled));
    QDataStream stream(&planFile);
    writeInstallPlan(stream, plan);
    // The child opens the plan by its path, so data still buffered here would be missing from what
    // it reads.
    planFile.flush();

    const QString planPath = QDir::toNativeSeparators(planFile.fileName());
    spdlog::info("Installation instructions stored to: {}", planPath.toStdString());
    spdlog::info("Running child process with extra privileges");
    const PrivilegedResult result = runPrivileged(
        *m_runner, {QStringLiteral("--install-plugins=\"%1\"").arg(planPath)}, needsElevation());

    // Set before the new search, so that a handler of illustratorsChanged already finds this run's
    // texts. Success brings empty ones, which clears an earlier error.
    m_errorTitle = result.title;
    m_errorDescription = result.description;
    findIllustrators();
    emit errorTitleChanged();
    emit errorDescriptionChanged();
    return result.success;
}

void PluginsInstaller::setError(const QString &title, const QString &description)
{
    m_errorTitle = title;
    m_errorDescription = description;
    emit errorTitleChanged();
    emit errorDescriptionChanged();
}

// Elevation is asked for only when this process may not change a plug-in folder itself.
bool PluginsInstaller::needsElevation() const
{
    if (geteuid() == 0)
        return false;
    // One existing folder without write access elevates the whole run. Installations count whether
    // enabled or not, since the plan lists both; a folder that does not exist is passed over.
    return std::any_of(m_installations.begin(), m_installations.end(), [](const Installation &i) {
        const QString folder = QFileInfo(i.link).path();
        return QFileInfo::exists(folder) &&
               access(QFile::encodeName(folder).constData(), W_OK) != 0;
    });
}
