#include "panelkit/settingsstore.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

namespace panelkit {
namespace {

// A settings file is the magic, the layout version and the whole key map in Qt's data-stream
// encoding, which carries each value's type with it.
constexpr quint32 kMagic = 0x51534554; // "QSET"
constexpr quint32 kLayoutVersion = 1;

bool readStore(QIODevice &device, QSettings::SettingsMap &map)
{
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_5_15);
    quint32 magic = 0;
    quint32 layout = 0;
    in >> magic >> layout;
    if (in.status() != QDataStream::Ok || magic != kMagic || layout != kLayoutVersion)
        return false;
    QSettings::SettingsMap values;
    in >> values;
    if (in.status() != QDataStream::Ok)
        return false;
    map = values;
    return true;
}

bool writeStore(QIODevice &device, const QSettings::SettingsMap &map)
{
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_5_15);
    out << kMagic << kLayoutVersion << map;
    return out.status() == QDataStream::Ok;
}

} // namespace

QSettings::Format settingsFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat("settings", readStore, writeStore);
    return format;
}

std::unique_ptr<QSettings> openSettings()
{
    QString application = QCoreApplication::applicationName();
    application.remove(QLatin1Char(' '));
    return std::make_unique<QSettings>(settingsFormat(), QSettings::UserScope,
                                       QCoreApplication::organizationName(), application);
}

} // namespace panelkit
