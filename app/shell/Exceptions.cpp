/*
 * Builds the message text of each exception type from its constructor arguments and passes it up
 * to Exception, which stores it twice: as UTF-8 bytes for what() and as a QString for message().
 */
#include "Exceptions.h"

Exception::Exception(const QString &message)
    : std::runtime_error(message.toUtf8().toStdString())
    , m_message(message)
{}

QString Exception::message() const
{
    return m_message;
}

// Both texts go into one arg() call, so a "%2" inside the message is not taken for a placeholder.
// "Can't open" and "a.txt" give "Can't open", then "File: a.txt" on a second line.
FileException::FileException(const QString &fileName, const QString &message)
    : Exception(QStringLiteral("%1\nFile: %2").arg(message, fileName))
    , m_fileName(fileName)
{}

FactoryException::FactoryException(const QString &typeName)
    : Exception(QStringLiteral("Can't create object of type %1").arg(typeName))
{}

ObjectLoadingException::ObjectLoadingException(const QString &objectName, const QString &details)
    : LoadingException(QStringLiteral("Error loading object '%1':\n%2").arg(objectName, details))
{}

InvalidParameterException::InvalidParameterException(const QString &method,
                                                     const QString &parameter,
                                                     const QString &details)
    : Exception(QStringLiteral("Invalid parameter '%1' passed to method '%2':\n%3")
                    .arg(parameter, method, details))
{}

OutOfMemoryException::OutOfMemoryException(const QString &message)
    : Exception(message)
{}

OutOfMemoryException::OutOfMemoryException(const QString &message, std::size_t bytes)
    : Exception(
          QStringLiteral("%1\nAttempted to allocate %2 bytes").arg(message).arg(qulonglong(bytes)))
{}
