#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The base of every tool dialog's controller: the constant facts that the tool frame shows
// (title, tab icon, page file, help paragraphs). Each tool controller adds its connection to the
// plug-in, an `error` property and an invokable `commit`.
class BaseController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QString qml READ qml CONSTANT)
    Q_PROPERTY(QStringList help READ help CONSTANT)
public:
    BaseController(const QString &title, const QString &icon, const QString &qml);

    QString title() const { return m_title; }
    QString icon() const { return m_icon; }
    QString qml() const { return m_qml; }
    // The Help page's paragraphs (rich text allowed).
    virtual QStringList help() const = 0;

private:
    QString m_title;
    QString m_icon;
    QString m_qml;
};
