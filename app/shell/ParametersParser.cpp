/*
 * Splits the argument list once, in the constructor, into a map of options and a list of file
 * names; the other public methods only look things up in these. Values of a repeated key are
 * collected in the order given. The lookups build on each other, from the single-value forms down
 * to the one that searches the map.
 */
#include "ParametersParser.h"

namespace {

const QString kOptionPrefix = QStringLiteral("--");

QString unquoted(const QString &value)
{
    // The length check keeps a value that is a single quote mark from counting as both opening and
    // closing quote.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

ParametersParser::ParametersParser(const QStringList &arguments)
{
    if (arguments.size() <= 1)
        return;

    bool onlyFilenames = false;
    // Index 0 is the program path. With "--a=1 file --b=2" the result is the option a and the file
    // names "file" and "--b=2".
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (onlyFilenames) {
            m_filenames.append(argument);
        } else if (argument == kOptionPrefix) {
            onlyFilenames = true;
        } else if (argument.startsWith(kOptionPrefix)) {
            parseArgument(argument.mid(kOptionPrefix.size()));
        } else {
            m_filenames.append(argument);
            onlyFilenames = true;
        }
    }
}

void ParametersParser::parseArgument(const QString &argument)
{
    const int separator = argument.indexOf(QLatin1Char('='));
    if (separator < 0) {
        m_options[argument].append(QString());
        return;
    }
    // Only the first "=" separates key and value; "key=" gives an empty, not a null, value.
    QString value = argument.mid(separator + 1);
    if (value.isNull())
        value = QLatin1String("");
    // "size=a=b" is stored under "size" with the value "a=b", and one pair of enclosing quotes is
    // dropped.
    m_options[argument.left(separator)].append(unquoted(value));
}

QStringList ParametersParser::args() const
{
    return m_options.keys();
}

std::optional<QStringList> ParametersParser::args(const QString &key) const
{
    const auto it = m_options.constFind(key);
    if (it == m_options.constEnd())
        return std::nullopt;
    return *it;
}

QStringList ParametersParser::args(const QString &key, const QStringList &defaults) const
{
    return args(key).value_or(defaults);
}

std::optional<QString> ParametersParser::arg(const QString &key) const
{
    const auto values = args(key);
    if (!values || values->isEmpty())
        return std::nullopt;
    return values->first();
}

QString ParametersParser::arg(const QString &key, const QString &def) const
{
    // The default stands in only for a key that was not given; "--key" alone yields its null value
    // instead.
    return arg(key).value_or(def);
}

QStringList ParametersParser::filenames() const
{
    return m_filenames;
}
