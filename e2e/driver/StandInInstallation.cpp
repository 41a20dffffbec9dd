/*
 * Lays out a fake installation in an applications folder and runs the application's own installer
 * program against it. The paths are all derived from that folder and the major version, so nothing
 * is remembered between calls. layOut has to succeed before installPlugin, which searches the disk
 * for installations. Both report failure by returning false with a reason in the error string.
 */
#include "StandInInstallation.h"

#include "BundleLocator.h"
#include "FakeInstallations.h"
#include "InstallPlan.h"
#include "Installations.h"
#include "PrivilegedRun.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

#include <sys/stat.h>

StandInInstallation::StandInInstallation(QString applicationsFolder, int major)
    : m_applicationsFolder(std::move(applicationsFolder))
    , m_major(major)
{}

QString StandInInstallation::name() const
{
    // Major 29 gives "Adobe Illustrator 2025". The link checked at the end of installPlugin is
    // built from this name, so it has to agree with the folder that makeFakeIllustrator creates.
    return QStringLiteral("Adobe Illustrator %1").arg(m_major + 1996);
}

QString StandInInstallation::folder() const
{
    return QDir(m_applicationsFolder).filePath(name());
}

QString StandInInstallation::pluginLink() const
{
    return folder() + QStringLiteral("/Plug-ins.localized/quillset.aip");
}

// A path that already exists is accepted and keeps its mode. Only the last level is made, so the
// parent folder must be there already.
bool StandInInstallation::layOut(QString *error) const
{
    // The folder the installation is laid out in is the demo's own, closed to others' writes.
    if (mkdir(QFile::encodeName(m_applicationsFolder).constData(), 0755) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot make the folder ") + m_applicationsFolder;
        return false;
    }
    const FakeInstallation installation = makeFakeIllustrator(m_applicationsFolder, m_major);
    // Success is judged by what is on disk: both the bundle's Info.plist and the plug-in folder
    // must exist.
    if (!QFileInfo::exists(BundleLocator::infoPlistPath(installation.bundle)) ||
        !QFileInfo(installation.folder + QStringLiteral("/Plug-ins.localized")).isDir()) {
        *error = QStringLiteral("cannot lay out ") + installation.folder;
        return false;
    }
    return true;
}

bool StandInInstallation::installPlugin(const QString &quillsetBundle, QString *error) const
{
    const QVector<Installation> found = searchIllustrators(BundleLocator({m_applicationsFolder}));
    const QString extensions = quillsetBundle + QStringLiteral("/Contents/Resources/Extensions");
    QVariantList plan;
    for (const Installation &installation : found) {
        // An installation whose version maps to no year is left out of the plan; when none
        // remains, the call fails before anything is run.
        const QString year = pluginYear(installation.major);
        if (!year.isEmpty())
            plan.append(installPlanEntry(installation.link,
                                         QStringLiteral("%1/quillset-%2.aip").arg(extensions, year),
                                         true));
    }
    if (plan.isEmpty()) {
        *error = QStringLiteral("no Illustrator installation with a plug-in build in ") +
                 m_applicationsFolder;
        return false;
    }

    // Must outlive the run below, which passes on only the file's name; the file is removed when
    // this object goes out of scope, on failure too.
    QTemporaryFile planFile;
    if (!planFile.open()) {
        *error = QStringLiteral("cannot write the installation plan");
        return false;
    }
    planFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDataStream stream(&planFile);
    writeInstallPlan(stream, plan);
    // Pushes buffered data out to the file; otherwise the program started next could read an
    // incomplete plan.
    planFile.flush();

    ProcessRunner runner;
    const PrivilegedRunner::Outcome outcome =
        runner.run(quillsetBundle + QStringLiteral("/Contents/MacOS/Quillset"),
                   {QStringLiteral("--install-plugins=\"%1\"").arg(planFile.fileName())}, false);
    const PrivilegedResult result = privilegedResult(outcome.errorNumber, outcome.message);
    if (!result.success) {
        *error = result.title + QLatin1Char(' ') + result.description;
        return false;
    }
    // isSymLink looks at the link itself, while exists follows it to its target, so both a plain
    // file and a dangling link fail. Only this object's link is checked, even if the plan held
    // several.
    const QFileInfo link(pluginLink());
    if (!link.isSymLink() || !link.exists()) {
        *error = QStringLiteral("the installer left no working link at ") + pluginLink();
        return false;
    }
    return true;
}
