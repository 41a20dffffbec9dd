#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The application's one user-scope settings store (organisation "Norvane", application
// "Quillset"), shared with the QML pages as app.settings. Values keep their types across runs.
class Settings : public QObject
{
    Q_OBJECT
public:
    Settings();
    ~Settings() override;

    Q_INVOKABLE void set(const QString &strName, const QVariant &val);
    Q_INVOKABLE QVariant get(const QString &strName, const QVariant &def = QVariant()) const;
    Q_INVOKABLE void removeValue(const QString &strName);
    Q_INVOKABLE void removeFolder(const QString &strName);

signals:
    void changed(const QString &name, const QVariant &val);

private:
    std::unique_ptr<QSettings> m_store;
};
