#include "OsFacts.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

namespace osver {

namespace {

const char *const kSystemVersionFile = "/System/Library/CoreServices/SystemVersion.plist";

// The leading integer of a text, as the property-list readers take it: 0 when there is none.
int leadingInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() &&
        (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toInt();
}

} // namespace

QString GetOSName()
{
    return QStringLiteral("OS X");
}

QString GetOSVersion()
{
    return formatProductVersion(readProductVersion(QString::fromLatin1(kSystemVersionFile)));
}

QString formatProductVersion(const QString &productVersion)
{
    const QStringList parts = productVersion.split(QLatin1Char('.'));
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        numbers[i] = leadingInteger(parts[i]);
    const QString arch = QStringLiteral("Intel");
    if (numbers[2] != 0)
        return QStringLiteral("%1.%2.%3 (%4)")
            .arg(numbers[0])
            .arg(numbers[1])
            .arg(numbers[2])
            .arg(arch);
    return QStringLiteral("%1.%2 (%3)").arg(numbers[0]).arg(numbers[1]).arg(arch);
}

QString readProductVersion(const QString &plistPath)
{
    QFile file(plistPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader xml(&file);
    bool nextIsVersion = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("key")) {
            nextIsVersion = xml.readElementText() == QLatin1String("ProductVersion");
        } else if (nextIsVersion) {
            return xml.name() == QLatin1String("string") ? xml.readElementText() : QString();
        }
    }
    return QString();
}

} // namespace osver
