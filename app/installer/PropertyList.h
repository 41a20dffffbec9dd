#pragma once

#include <QMap>
#include <QString>

// Reading of XML property lists, as application bundles keep their facts (Info.plist).
namespace plist {

// The text values of the top-level dictionary of the XML property list at path, by key. Keys whose
// value is not a string are left out. A file that cannot be read the safe way (openFileForReading:
// a regular file within the size bound, never waited for), or one that is not an XML property list
// with a top-level dictionary, gives an empty map, and problem, when given, says why.
QMap<QString, QString> readStrings(const QString &path, QString *problem = nullptr);

// The leading integer of a text, as the Foundation's integerValue reads it: leading blanks, an
// optional sign, then decimal digits; 0 when there are no digits.
long long integerValue(const QString &text);

} // namespace plist
