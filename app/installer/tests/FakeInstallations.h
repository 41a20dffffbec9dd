#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

#include <ostream>

// Readable test failures for texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Stand-in Illustrator installations for tests: "<root>/<folder>/<bundle>.app" with its
// "Contents/Info.plist" and, beside the bundle, the plug-in folder "Plug-ins.localized".
struct FakeInstallation
{
    QString folder;     // the installation folder
    QString bundle;     // the application bundle
    QString pluginLink; // where the plug-in link goes
};

FakeInstallation makeFakeInstallation(const QString &root, const QString &name,
                                      const QString &identifier, const QString &version,
                                      bool withPluginFolder = true);

// An installation of the release identifier named "Adobe Illustrator <year>" for major
// version major, year = major + 1996.
FakeInstallation makeFakeIllustrator(const QString &root, int major);

void writeTextFile(const QString &path, const QByteArray &content);

// One pair of a hand-made plan entry: the key, then the value as a QVariant, or, when raw is
// given, raw written as it is in the value's place.
struct PlanPair
{
    QString key;
    QVariant value;
    QByteArray raw = {};
};

// The bytes of a plan in the data-stream encoding whose entries are maps holding exactly these
// pairs, in this order, repeated keys included.
QByteArray planBytes(const QVector<QVector<PlanPair>> &entries);
