#include "StandInInstallation.h"

#include "BundleLocator.h"
#include "InstallPlan.h"
#include "Installations.h"
#include "PrivilegedRun.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

StandInInstallation::StandInInstallation(QString applicationsFolder, int major)
    : m_applicationsFolder(std::move(applicationsFolder))
    , m_major(major)
{}

QString StandInInstallation::name() const
{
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

bool StandInInstallation::layOut(QString *error) const
{
    const QString bundle = folder() + QLatin1Char('/') + name() + QStringLiteral(".app");
    if (!QDir().mkpath(bundle + QStringLiteral("/Contents")) ||
        !QDir().mkpath(folder() + QStringLiteral("/Plug-ins.localized"))) {
        *error = QStringLiteral("cannot make the folders of ") + folder();
        return false;
    }
    QFile plist(BundleLocator::infoPlistPath(bundle));
    if (!plist.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write ") + plist.fileName();
        return false;
    }
    plist.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                               "<plist version=\"1.0\">\n<dict>\n"
                               "\t<key>CFBundleExecutable</key>\n\t<string>Illustrator</string>\n"
                               "\t<key>CFBundleIdentifier</key>\n"
                               "\t<string>com.adobe.illustrator</string>\n"
                               "\t<key>CFBundleVersion</key>\n\t<string>%1.0.1</string>\n"
                               "</dict>\n</plist>\n")
                    .arg(m_major)
                    .toUtf8());
    return true;
}

bool StandInInstallation::installPlugin(const QString &quillsetBundle, QString *error) const
{
    const QVector<Installation> found = searchIllustrators(BundleLocator({m_applicationsFolder}));
    const QString extensions = quillsetBundle + QStringLiteral("/Contents/Resources/Extensions");
    QVariantList plan;
    for (const Installation &installation : found) {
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

    QTemporaryFile planFile;
    if (!planFile.open()) {
        *error = QStringLiteral("cannot write the installation plan");
        return false;
    }
    planFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDataStream stream(&planFile);
    writeInstallPlan(stream, plan);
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
    const QFileInfo link(pluginLink());
    if (!link.isSymLink() || !link.exists()) {
        *error = QStringLiteral("the installer left no working link at ") + pluginLink();
        return false;
    }
    return true;
}
