#pragma once

#include <QString>

// Facts about the operating system that the start banner and the update request report.
namespace osver {

QString GetOSName();
// "major.minor (arch)" or "major.minor.patch (arch)" from the system version file.
QString GetOSVersion();

// The version text of a "ProductVersion" value; missing parts count as 0.
QString formatProductVersion(const QString &productVersion);
// The "ProductVersion" text of a system version property list; empty when absent.
QString readProductVersion(const QString &plistPath);

} // namespace osver
