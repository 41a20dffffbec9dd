#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The command line: options written "--key=value" and file names. "--" alone, or the first
// argument that is not an option, ends the options; everything after it is a file name.
class ParametersParser
{
public:
    // The whole argument list, program path first.
    explicit ParametersParser(const QStringList &arguments);

    // All option keys, in key order.
    QStringList args() const;
    // Every value of a key, absent when the key was never given.
    std::optional<QStringList> args(const QString &key) const;
    QStringList args(const QString &key, const QStringList &defaults) const;
    // The first value of a key. "--key" without "=" counts as given, with a null value.
    std::optional<QString> arg(const QString &key) const;
    QString arg(const QString &key, const QString &def) const;

    QStringList filenames() const;

private:
    void parseArgument(const QString &argument);

    QMap<QString, QStringList> m_options;
    QStringList m_filenames;
};
