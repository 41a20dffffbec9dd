#pragma once

#include "BundleLocator.h"
#include "Installation.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <memory>

class PrivilegedRunner;

// The installer window's view of the Illustrator installations: lists them, keeps the user's
// choices and has the back-end create and remove the plug-in links accordingly.
class PluginsInstaller : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList illustrators READ illustrators NOTIFY illustratorsChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY errorTitleChanged)
    Q_PROPERTY(QString errorDescription READ errorDescription NOTIFY errorDescriptionChanged)

public:
    PluginsInstaller();
    PluginsInstaller(BundleLocator locator, std::shared_ptr<PrivilegedRunner> runner);
    ~PluginsInstaller() override;

    // One map per installation with "name", "path" and "installed".
    QVariantList illustrators() const;
    QString errorTitle() const { return m_errorTitle; }
    QString errorDescription() const { return m_errorDescription; }
    const QVector<Installation> &installations() const { return m_installations; }

    // Lists the installations of the Illustrator versions that have a plug-in build, newest first.
    Q_INVOKABLE void findIllustrators();
    Q_INVOKABLE void toggle(int idx, bool installed);
    // Has the back-end carry out the choices; true when it succeeded.
    Q_INVOKABLE bool install();

signals:
    void illustratorsChanged();
    void errorTitleChanged();
    void errorDescriptionChanged();

private:
    void setError(const QString &title, const QString &description);
    bool needsElevation() const;

    QVector<Installation> m_installations;
    QString m_errorTitle;
    QString m_errorDescription;
    BundleLocator m_locator;
    std::shared_ptr<PrivilegedRunner> m_runner;
};
