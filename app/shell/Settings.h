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

    // While held, the store is not written to disk (the toolkit writes it on the event loop after
    // a change); releaseSync() writes what changed meanwhile. Reads and writes work as ever.
    void holdSync();
    void releaseSync();

signals:
    void changed(const QString &name, const QVariant &val);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<QSettings> m_store;
    bool m_syncHeld = false;
    bool m_syncWaiting = false;
};
