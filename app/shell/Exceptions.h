/*
 * Defines exception types under one root, so a handler for Exception catches all of them and a
 * handler for LoadingException catches ObjectLoadingException too. Types that carry nothing beyond
 * a message come from a macro, while the others have constructors that compose the message from
 * their arguments.
 */
#pragma once

#include <QString>

#include <cstddef>
#include <stdexcept>

// The application's exception vocabulary. Each keeps its message as a QString and hands the
// UTF-8 form to std::runtime_error, so what() reads the same text.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message);
    virtual QString message() const;

private:
    QString m_message;
};

// Makes a type that differs from its base only in what a catch clause can select. It inherits the
// base's constructors, so it is thrown with a message just like Exception. The closing semicolon
// is part of the macro, which is why its uses have none.
#define QUILLSET_PLAIN_EXCEPTION(Name, Base)                                                       \
    class Name : public Base                                                                       \
    {                                                                                              \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };

QUILLSET_PLAIN_EXCEPTION(ExporterException, Exception)
QUILLSET_PLAIN_EXCEPTION(LoadingException, Exception)
QUILLSET_PLAIN_EXCEPTION(SavingException, Exception)
QUILLSET_PLAIN_EXCEPTION(CastException, Exception)
QUILLSET_PLAIN_EXCEPTION(ImageFormatException, Exception)
QUILLSET_PLAIN_EXCEPTION(UnsupportedFormatException, Exception)
QUILLSET_PLAIN_EXCEPTION(LogicException, Exception)

#undef QUILLSET_PLAIN_EXCEPTION

class FileException : public Exception
{
public:
    FileException(const QString &fileName, const QString &message);
    QString fileName() const { return m_fileName; }

private:
    // Kept apart from the message, so that a handler can get at the name without parsing the text.
    QString m_fileName;
};

class FactoryException : public Exception
{
public:
    explicit FactoryException(const QString &typeName);
};

class ObjectLoadingException : public LoadingException
{
public:
    ObjectLoadingException(const QString &objectName, const QString &details);
};

class InvalidParameterException : public Exception
{
public:
    InvalidParameterException(const QString &method, const QString &parameter,
                              const QString &details);
};

// This is not a std::bad_alloc, so a handler for that type does not catch it.
class OutOfMemoryException : public Exception
{
public:
    explicit OutOfMemoryException(const QString &message);
    OutOfMemoryException(const QString &message, std::size_t bytes);
};
