#pragma once

#include <QString>

// Facts about the operating system that the start banner and the update request report: the
// system's name, then its version and architecture word, "14.5 (Intel)" on macOS and
// "6.1.0 (x86_64)" on Linux.
namespace osver {

QString GetOSName();
// "major.minor (arch)" or "major.minor.patch (arch)".
QString GetOSVersion();

// The macOS reading: the version text of a system version file's "ProductVersion" value,
// missing parts counting as 0, and the property list's value itself (empty when absent).
QString formatProductVersion(const QString &productVersion);
QString readProductVersion(const QString &plistPath);

// The reading elsewhere: the leading numbers of a kernel release ("6.1.0-18-amd64" gives
// "6.1.0") and the machine's architecture word.
QString formatKernelVersion(const QString &release, const QString &machine);

} // namespace osver
