/*
 * Carries update state one way and user requests the other. The page calls startChecking(),
 * later() or close(), which emit signals; whoever is connected does the work and reports back
 * through the setters, whose change signals refresh the page. Nothing here contacts a service or
 * compares versions.
 */
#pragma once

#include <QObject>
#include <QString>

// The update state that QML reads as app.updates.
// Statuses: "unknown", "checking", "error", "free" (a newer version exists) and "none".
class UpdateCheckerPresenter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString versionCurrent READ versionCurrent CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString error READ error WRITE setError NOTIFY errorChanged)
    Q_PROPERTY(QString versionNew READ versionNew NOTIFY versionChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString urlUpdate READ urlUpdate NOTIFY urlChanged)
public:
    UpdateCheckerPresenter(const QString &appName, const QString &versionCurrent);

    QString versionCurrent() const { return m_versionCurrent; }
    QString appName() const { return m_appName; }
    QString error() const { return m_error; }
    QString versionNew() const { return m_versionNew; }
    QString status() const { return m_status; }
    QString urlUpdate() const { return m_urlUpdate; }

    // Also the WRITE accessor of the `error` property, so QML can assign it; the other properties
    // are read-only there.
    void setError(const QString &error);
    void setStatus(const QString &status);
    void setVersionNew(const QString &version);
    void setUrl(const QString &url);

    Q_INVOKABLE void startChecking();
    Q_INVOKABLE void later();
    Q_INVOKABLE void close();
    // Not invokable from QML; later() and close() call it to return the status to "unknown".
    void forget();

signals:
    void checkForUpdates();
    void doLater();
    void closed();
    void statusChanged();
    void versionChanged();
    void errorChanged();
    void urlChanged();

private:
    // Set in the constructor and not changed afterwards, as the CONSTANT properties require.
    QString m_versionCurrent;
    QString m_appName;
    QString m_error;
    QString m_versionNew;
    QString m_status = QStringLiteral("unknown");
    QString m_urlUpdate;
};
