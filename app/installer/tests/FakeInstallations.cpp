/*
 * Builds throwaway Illustrator installations and hand-encoded install plans for the tests. An
 * installation is a folder with a bundle that holds only an Info.plist, written through the same
 * text file helper the tests use. Plans are encoded field by field, so that an entry can repeat a
 * key, which a QVariantMap cannot hold.
 */
#include "FakeInstallations.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

// Makes missing parent folders, then replaces any earlier content. A failure is not reported and
// shows up only in the test's own expectations.
void writeTextFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

FakeInstallation makeFakeInstallation(const QString &root, const QString &name,
                                      const QString &identifier, const QString &version,
                                      bool withPluginFolder)
{
    FakeInstallation installation;
    installation.folder = root + QLatin1Char('/') + name;
    installation.bundle = installation.folder + QLatin1Char('/') + name + QStringLiteral(".app");
    // Only the path is set; no link is made.
    installation.pluginLink =
        installation.folder + QStringLiteral("/Plug-ins.localized/quillset.aip");
    // Both texts go in without XML escaping, so they must not hold markup characters such as < or
    // &. The two-argument arg() fills both places in one pass, so a "%2" inside identifier stays
    // as it is.
    const QString plist =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                       "<plist version=\"1.0\">\n<dict>\n"
                       "\t<key>CFBundleExecutable</key>\n\t<string>Illustrator</string>\n"
                       "\t<key>CFBundleIdentifier</key>\n\t<string>%1</string>\n"
                       "\t<key>LSRequiresNativeExecution</key>\n\t<true/>\n"
                       "\t<key>CFBundleVersion</key>\n\t<string>%2</string>\n"
                       "</dict>\n</plist>\n")
            .arg(identifier, version);
    writeTextFile(installation.bundle + QStringLiteral("/Contents/Info.plist"), plist.toUtf8());
    if (withPluginFolder)
        QDir().mkpath(installation.folder + QStringLiteral("/Plug-ins.localized"));
    return installation;
}

FakeInstallation makeFakeIllustrator(const QString &root, int major)
{
    // Major 29 gives "Adobe Illustrator 2025" with version 29.0.1.
    return makeFakeInstallation(root, QStringLiteral("Adobe Illustrator %1").arg(major + 1996),
                                QStringLiteral("com.adobe.illustrator"),
                                QStringLiteral("%1.0.1").arg(major));
}

QByteArray planBytes(const QVector<QVector<PlanPair>> &entries)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << static_cast<qint32>(entries.size());
    for (const QVector<PlanPair> &pairs : entries) {
        // A QVariant holding a QVariantMap, not null, then the map's pair count.
        stream << static_cast<quint32>(QMetaType::QVariantMap) << static_cast<quint8>(0)
               << static_cast<quint32>(pairs.size());
        for (const PlanPair &pair : pairs) {
            stream << pair.key;
            // An empty raw selects the value, streamed with its type and null flag. writeRawData
            // adds no length in front, as << would for a QByteArray.
            if (pair.raw.isEmpty())
                stream << pair.value;
            else
                stream.writeRawData(pair.raw.constData(), pair.raw.size());
        }
    }
    return bytes;
}
