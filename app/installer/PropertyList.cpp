/*
 * Reads the string entries of an XML property list's top-level dictionary and converts such texts
 * to integers. readStrings loads the whole file into memory through the bounded reader, steps into
 * the plist and dict elements and leaves the pairs to readDictionary. Failures of either stage,
 * file or XML, leave through the same helper with an empty map.
 */
#include "PropertyList.h"

#include "SafeFiles.h"

#include <QXmlStreamReader>

#include <limits>

namespace plist {

namespace {

// Expects xml to be inside the dict element and reads to its end or to an error, which the caller
// has to check. A string counts only directly after its key: in key A, integer 3, string x, the
// integer uses up the key and x is dropped. A repeated key keeps its last string.
QMap<QString, QString> readDictionary(QXmlStreamReader &xml)
{
    QMap<QString, QString> strings;
    QString key;
    bool haveKey = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("key")) {
            key = xml.readElementText();
            haveKey = true;
        } else if (haveKey && xml.name() == QLatin1String("string")) {
            strings.insert(key, xml.readElementText());
            haveKey = false;
        } else {
            xml.skipCurrentElement(); // a value of another kind, or a stray element
            haveKey = false;
        }
    }
    return strings;
}

} // namespace

QMap<QString, QString> readStrings(const QString &path, QString *problem)
{
    const auto failed = [&](const QString &why) {
        if (problem)
            *problem = why;
        return QMap<QString, QString>();
    };
    OpenedFile opened = openFileForReading(path);
    if (!opened.fd.isValid())
        return failed(opened.problem);
    QByteArray content;
    QString unread;
    if (!readWholeFile(opened.fd, content, unread))
        return failed(unread);
    const QString notAPropertyList = QStringLiteral("it is not an XML property list");
    QXmlStreamReader xml(content);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist"))
        return failed(notAPropertyList);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("dict"))
        return failed(notAPropertyList);
    QMap<QString, QString> strings = readDictionary(xml);
    // The loop in readDictionary also ends on malformed or cut-off XML, so the pairs gathered
    // until then are discarded here.
    if (xml.hasError())
        return failed(notAPropertyList);
    if (problem)
        problem->clear();
    return strings;
}

// Reading stops at the first character that is no digit, so "28.1" gives 28 and "- 5" gives 0.
long long integerValue(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    constexpr long long limit = std::numeric_limits<long long>::max();
    long long value = 0;
    for (; i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        const int digit = text.at(i).unicode() - '0';
        // Tested before multiplying, since signed overflow is undefined. With a limit ending in
        // 807, the value 922337203685477580 still accepts a 7, but an 8 returns the limit, or the
        // minimum for a negative number.
        if (value > (limit - digit) / 10)
            return negative ? std::numeric_limits<long long>::min() : limit;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace plist
