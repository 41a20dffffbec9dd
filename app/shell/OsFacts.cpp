/*
 * Reads the system's name and version and formats them for display. On macOS the version comes
 * from a property list, elsewhere from uname(). Reading and formatting are separate functions, and
 * the formatting ones take plain text, so they also work on values from elsewhere. Failures raise
 * no error: they show up as zeros or as "unknown" words in the result.
 */
#include "OsFacts.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

#if !defined(Q_OS_MACOS)
#include <sys/utsname.h>
#endif

namespace osver {

namespace {

// The leading integer of a text, as the property-list readers take it: 0 when there is none.
int leadingInteger(const QString &text)
{
    // One sign and the digits after it are taken, so "12beta" gives 12. A lone sign or a number
    // too large for an int fails in toInt() and gives 0.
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

#if defined(Q_OS_MACOS)

namespace {

const char *const kSystemVersionFile = "/System/Library/CoreServices/SystemVersion.plist";

} // namespace

QString GetOSName()
{
    return QStringLiteral("OS X");
}

QString GetOSVersion()
{
    return formatProductVersion(readProductVersion(QString::fromLatin1(kSystemVersionFile)));
}

#else

namespace {

struct utsname systemName()
{
    struct utsname name = {};
    // After a failure all fields are empty strings, which the callers turn into "Unknown" or "0.0
    // (unknown)".
    if (::uname(&name) != 0)
        name = {};
    return name;
}

} // namespace

QString GetOSName()
{
    const QString name = QString::fromLocal8Bit(systemName().sysname);
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QString GetOSVersion()
{
    const struct utsname name = systemName();
    return formatKernelVersion(QString::fromLocal8Bit(name.release),
                               QString::fromLocal8Bit(name.machine));
}

#endif

QString formatProductVersion(const QString &productVersion)
{
    // "10.15.7" fills all three numbers and gives "10.15.7 (Intel)". "14.5" leaves the third at 0,
    // which is then not shown. Parts after the third are ignored, and an empty text gives "0.0
    // (Intel)".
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

QString formatKernelVersion(const QString &release, const QString &machine)
{
    // The numbers before the distribution's suffix, at most three of them and at least two.
    QStringList numbers;
    int at = 0;
    // For "6.1.0-18-amd64" the rounds take 6, 1 and 0, and the third number ends the loop before
    // the suffix. "6.1-rc2" stops after 1, because no dot follows it.
    while (numbers.size() < 3) {
        int end = at;
        while (end < release.size() && release[end].isDigit())
            ++end;
        if (end == at)
            break;
        numbers.append(QString::number(release.mid(at, end - at).toInt()));
        if (end >= release.size() || release[end] != QLatin1Char('.'))
            break;
        at = end + 1;
    }
    // "6-custom" becomes "6.0" and an empty release becomes "0.0".
    while (numbers.size() < 2)
        numbers.append(QStringLiteral("0"));
    const QString arch = machine.isEmpty() ? QStringLiteral("unknown") : machine;
    return QStringLiteral("%1 (%2)").arg(numbers.join(QLatin1Char('.')), arch);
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
            // In a property list the value is the element right after its key, so the flag set
            // here applies to the next start element. Any other key clears it again.
            nextIsVersion = xml.readElementText() == QLatin1String("ProductVersion");
        } else if (nextIsVersion) {
            // A version value that is not a string counts as absent. Malformed XML ends the loop
            // through atEnd() and gives an empty result too.
            return xml.name() == QLatin1String("string") ? xml.readElementText() : QString();
        }
    }
    return QString();
}

} // namespace osver
