#pragma once

#include <QString>

#include <array>

// Compares dotted version numbers "major.minor.patch" numerically.
namespace VersionChecker {

// Throws std::runtime_error when one of the first three parts is not a decimal integer.
std::array<int, 3> parse_version(const QString &version);
bool needUpdate(const QString &current, const QString &offered);

} // namespace VersionChecker
