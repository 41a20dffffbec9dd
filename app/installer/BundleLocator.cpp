/*
 * Turns search folders into application bundles whose Info.plist texts are already read. bundles()
 * does the main work: it collects candidates with bundlesIn(), brings their paths into one form
 * and passes each to readInfo(); applicationPaths() then filters that result by identifier. No
 * result is kept between calls, so each search goes back to the disk.
 */
#include "BundleLocator.h"

#include "PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <panelkit/settingsstore.h>

#include <spdlog/spdlog.h>

#include <sys/stat.h>

namespace {
const QString systemApplicationsFolder = QStringLiteral("/opt");
const char *const foldersVariable = "QUILLSET_APPLICATION_FOLDERS";
const QString foldersSetting = QStringLiteral("Installer/SearchFolders");
} // namespace

BundleLocator::BundleLocator(QStringList folders)
    : m_folders(std::move(folders))
{}

QStringList BundleLocator::defaultFolders()
{
    QStringList folders{systemApplicationsFolder};
    folders += panelkit::openSettings()->value(foldersSetting).toStringList();
    folders += QString::fromLocal8Bit(qgetenv(foldersVariable))
                   .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Compares plain text, so "/opt" and "/opt/" would both stay; bundles() drops the repeated
    // finds later.
    folders.removeDuplicates();
    return folders;
}

QStringList BundleLocator::folders() const
{
    // A list given to the constructor wins even when it is empty, and then nothing is searched.
    return m_folders ? *m_folders : defaultFolders();
}

QStringList BundleLocator::bundlesIn(const QString &folder)
{
    QStringList bundles;
    const QDir dir(folder);
    for (const QString &name :
         dir.entryList({QStringLiteral("*.app")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bundle = dir.filePath(name);
        // Examined with stat, which answers for the calling thread's identity (see entryExists).
        struct stat info
        {};
        if (stat(QFile::encodeName(infoPlistPath(bundle)).constData(), &info) == 0)
            bundles.append(bundle);
    }
    return bundles;
}

QString BundleLocator::infoPlistPath(const QString &bundlePath)
{
    return bundlePath + QStringLiteral("/Contents/Info.plist");
}

QVector<BundleLocator::Bundle> BundleLocator::bundles() const
{
    QStringList candidates;
    for (const QString &folder : folders()) {
        const QDir dir(folder);
        candidates += bundlesIn(dir.path());
        for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Names ending in ".app" were offered to bundlesIn() above; their insides are not
            // searched.
            if (!sub.endsWith(QLatin1String(".app")))
                candidates += bundlesIn(dir.filePath(sub));
        }
    }
    // Search folders may overlap: with "/opt" and "/opt/Suite" both listed, "/opt/Suite/A.app" is
    // found twice. Only equal texts count as duplicates, so the paths are made absolute and clean
    // first. Symbolic links are not resolved.
    for (QString &candidate : candidates)
        candidate = QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    candidates.removeDuplicates();
    candidates.sort();
    QVector<Bundle> found;
    for (const QString &bundle : candidates) {
        if (auto info = readInfo(bundle))
            found.append({bundle, std::move(*info)});
    }
    return found;
}

QStringList BundleLocator::applicationPaths(const QString &bundleIdentifier) const
{
    QStringList found;
    for (const Bundle &bundle : bundles()) {
        if (bundle.info.value(QStringLiteral("CFBundleIdentifier")) == bundleIdentifier)
            found.append(bundle.path);
    }
    return found;
}

std::optional<QMap<QString, QString>> BundleLocator::readInfo(const QString &bundlePath)
{
    QString problem;
    QMap<QString, QString> info = plist::readStrings(infoPlistPath(bundlePath), &problem);
    // The problem text alone decides: an empty map without a problem still counts as read.
    if (!problem.isEmpty()) {
        spdlog::warn(" - Skipping '{}', as its Info.plist cannot be read: {}",
                     bundlePath.toStdString(), problem.toStdString());
        return std::nullopt;
    }
    return info;
}
