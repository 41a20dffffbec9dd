#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// Finds application bundles by their bundle identifier: folders named "*.app" holding
// "Contents/Info.plist", directly in one of the search folders or one folder below it (where an
// installation folder such as "Adobe Illustrator 2026" keeps its bundle).
class BundleLocator
{
public:
    // Searches the default folders, read anew at every search.
    BundleLocator() = default;
    explicit BundleLocator(QStringList folders);

    // The system's applications folder, then the folders of the setting "Installer/SearchFolders"
    // and of the environment variable QUILLSET_APPLICATION_FOLDERS (separated by ':').
    static QStringList defaultFolders();

    QStringList folders() const;

    struct Bundle
    {
        QString path;                // absolute and clean
        QMap<QString, QString> info; // the texts of its Info.plist
    };

    // Every bundle in the search folders, by path, each read once. A bundle whose Info.plist
    // cannot be read is left out (readInfo).
    QVector<Bundle> bundles() const;

    // The bundles with the given identifier, in a stable order (by path).
    QStringList applicationPaths(const QString &bundleIdentifier) const;

    // The texts of the bundle's Info.plist, read the safe way (plist::readStrings), so that no
    // file of an installation can make the search wait. None, with a log line saying why the
    // bundle is skipped, when it cannot be read.
    static std::optional<QMap<QString, QString>> readInfo(const QString &bundlePath);

    // The bundles directly inside folder.
    static QStringList bundlesIn(const QString &folder);

    static QString infoPlistPath(const QString &bundlePath);

private:
    std::optional<QStringList> m_folders;
};
