/*
 * Finds Illustrator installations among the located bundles and fixes both ends of the plug-in
 * link: where it sits and which build it points to. searchIllustrators() turns matching bundles
 * into Installation records, taking the link's path from linkPathFor() and its state from
 * entryExists(). isInstallationLink() and isExtensionsTarget() test given paths against the same
 * naming rules, so a change to how a path is built must keep the matching check in step.
 */
#include "Installations.h"

#include "BundleLocator.h"
#include "PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <spdlog/spdlog.h>

#include <sys/stat.h>

namespace {

const QString betaIdentifier = QStringLiteral("com.adobe.illustratorBeta");
const QString preReleaseIdentifier = QStringLiteral("com.adobe.illustratorPreRelease");
const QString pluginFolderName = QStringLiteral("Plug-ins.localized");
const QString linkName = QStringLiteral("quillset.aip");
// The Illustrator major versions that have a plug-in build.
constexpr int firstBuildMajor = 22;
// Raising this makes pluginYear() name a further build and isExtensionsTarget() accept it, so the
// build file has to be supplied along with it.
constexpr int lastBuildMajor = 30;

// The name the file manager shows for a bundle: its folder name without ".app".
QString displayName(const QString &bundlePath)
{
    QString name = QFileInfo(bundlePath).fileName();
    if (name.endsWith(QLatin1String(".app")))
        name.chop(4);
    return name;
}

Installation readInstallation(const QString &bundlePath, const QMap<QString, QString> &info)
{
    const QString identifier = info.value(QStringLiteral("CFBundleIdentifier"));
    const QString version = info.value(QStringLiteral("CFBundleVersion"));
    Installation installation;
    installation.name = displayName(bundlePath);
    // The suffix is added only where the folder name does not already tell: a beta in "Adobe
    // Illustrator 2026.app" is shown as "Adobe Illustrator 2026 (Beta)", while "Illustrator
    // Beta.app" stays "Illustrator Beta".
    if (identifier == betaIdentifier &&
        !installation.name.contains(QLatin1String("beta"), Qt::CaseInsensitive))
        installation.name += QStringLiteral(" (Beta)");
    if (identifier == preReleaseIdentifier &&
        !installation.name.contains(QLatin1String("prerelease"), Qt::CaseInsensitive))
        installation.name += QStringLiteral(" (Pre-Release)");
    installation.major = static_cast<int>(plist::integerValue(version));
    installation.path = bundlePath;
    installation.link = linkPathFor(bundlePath);
    // Only the presence of an entry counts; where it points is not compared with linkTarget().
    installation.enabled = entryExists(installation.link);
    spdlog::info(" - Found '{}' at '{}', major version is {}, original was: {}",
                 installation.name.toStdString(), installation.path.toStdString(),
                 installation.major, version.toStdString());
    return installation;
}

} // namespace

const QStringList &illustratorBundleIdentifiers()
{
    static const QStringList identifiers{QStringLiteral("com.adobe.illustrator"), betaIdentifier,
                                         preReleaseIdentifier};
    return identifiers;
}

QVector<Installation> searchIllustrators(const BundleLocator &locator)
{
    spdlog::info("Searching for Illustrator installations");
    QVector<Installation> installations;
    const QVector<BundleLocator::Bundle> bundles = locator.bundles();
    // The identifiers form the outer loop, so releases come first, then betas, then pre-releases,
    // each group in path order. The bundles were read once beforehand and serve all three passes.
    for (const QString &identifier : illustratorBundleIdentifiers()) {
        for (const BundleLocator::Bundle &bundle : bundles) {
            if (bundle.info.value(QStringLiteral("CFBundleIdentifier")) == identifier)
                installations.append(readInstallation(bundle.path, bundle.info));
        }
    }
    spdlog::info(" - Done");
    return installations;
}

QString pluginYear(int major)
{
    // Callers have to watch for the empty answer: linkTarget(31) would end in "quillset-.aip", a
    // name isExtensionsTarget() does not accept.
    if (major < firstBuildMajor || major > lastBuildMajor)
        return {};
    return QString::number(major + 1996);
}

QString extensionsDir()
{
    const QString dir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/Extensions/");
    // Cleaning removes the ".." and the trailing slash; isExtensionsTarget() compares this text
    // with a target's parent folder and relies on that form.
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(dir).absoluteFilePath()));
}

QString linkTarget(int major)
{
    return QDir::toNativeSeparators(
        QStringLiteral("%1/quillset-%2.aip").arg(extensionsDir(), pluginYear(major)));
}

QString linkPathFor(const QString &bundlePath)
{
    // For "/opt/Suite/Illustrator.app" this gives "/opt/Suite/Plug-ins.localized/quillset.aip".
    return QDir::toNativeSeparators(
        QStringLiteral("%1/%2/%3").arg(QFileInfo(bundlePath).path(), pluginFolderName, linkName));
}

bool entryExists(const QString &path)
{
    // Not QFileInfo: where stat is not allowed it asks access(), which answers for the real user
    // of the process, the administrator in the back-end, and not for the user it acts for.
    struct stat info
    {};
    // Any failure answers false, a folder that may not be searched as well as a missing entry.
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isInstallationLink(const QString &path)
{
    // Judged on the path as written: the back-end follows no symbolic link on the way to it.
    const QFileInfo link(path);
    // Requiring the clean form rules out ".." and doubled slashes, so the parent folders taken
    // below are exactly those written in the path.
    if (!link.isAbsolute() || QDir::cleanPath(path) != path || link.fileName() != linkName)
        return false;
    const QFileInfo pluginFolder(link.path());
    if (pluginFolder.fileName() != pluginFolderName)
        return false;
    // One Illustrator bundle beside the plug-in folder is enough; unreadable bundles are passed
    // over. The link itself need not exist yet.
    for (const QString &bundle : BundleLocator::bundlesIn(pluginFolder.path())) {
        const auto info = BundleLocator::readInfo(bundle);
        if (info && illustratorBundleIdentifiers().contains(
                        info->value(QStringLiteral("CFBundleIdentifier"))))
            return true;
    }
    return false;
}

bool isExtensionsTarget(const QString &path)
{
    const QFileInfo target(path);
    if (!target.isAbsolute() || QDir::cleanPath(path) != path ||
        target.path() != QDir::fromNativeSeparators(extensionsDir()))
        return false;
    for (int major = firstBuildMajor; major <= lastBuildMajor; ++major) {
        // The folder is already settled, so file names suffice: major 24 allows
        // "quillset-2020.aip". Whether the build exists is not checked here.
        if (target.fileName() == QFileInfo(linkTarget(major)).fileName())
            return true;
    }
    return false;
}
