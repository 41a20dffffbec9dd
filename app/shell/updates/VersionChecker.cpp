/*
 * Turns version texts into three numbers and compares those, so that 1.10.0 counts as newer than
 * 1.9.5.
 */
#include "VersionChecker.h"

#include <QStringList>

#include <stdexcept>

namespace VersionChecker {

std::array<int, 3> parse_version(const QString &version)
{
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    // Missing parts stay 0: "2.1" equals "2.1.0". A fourth part is ignored.
    std::array<int, 3> numbers = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        const QString &part = parts[i];
        bool ok = !part.isEmpty();
        for (const QChar c : part)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // Signs and spaces were refused above; toInt() still clears ok on overflow, as for
        // 2147483648.
        if (ok)
            numbers[size_t(i)] = part.toInt(&ok);
        if (!ok)
            throw std::runtime_error(
                "VersionChecker::parse_version(): can't parse version into number");
    }
    return numbers;
}

bool needUpdate(const QString &current, const QString &offered)
{
    return parse_version(offered) > parse_version(current);
}

} // namespace VersionChecker
