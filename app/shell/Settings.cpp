/*
 * Wraps one persistent key-value store and signals each write, but not removals. Between
 * holdSync() and releaseSync() an event filter swallows the store's deferred write, and the
 * release makes up for it with one sync.
 */
#include "Settings.h"

#include <panelkit/settingsstore.h>

#include <QEvent>
#include <QSettings>

#include <utility>

Settings::Settings()
    : m_store(panelkit::openSettings())
{}

Settings::~Settings() = default;

void Settings::set(const QString &strName, const QVariant &val)
{
    if (val.type() == QVariant::Bool)
        m_store->setValue(strName, val.toBool());
    else
        m_store->setValue(strName, val);
    emit changed(strName, val);
}

QVariant Settings::get(const QString &strName, const QVariant &def) const
{
    return m_store->value(strName, def);
}

void Settings::removeValue(const QString &strName)
{
    m_store->remove(strName);
}

void Settings::removeFolder(const QString &strName)
{
    // The group confines the removal to keys under strName; without endGroup() later names would
    // resolve inside it.
    m_store->beginGroup(strName);
    m_store->remove(QString());
    m_store->endGroup();
}

void Settings::holdSync()
{
    // Holds do not nest: one releaseSync() ends any number of them.
    if (std::exchange(m_syncHeld, true))
        return;
    m_store->installEventFilter(this);
}

void Settings::releaseSync()
{
    if (!std::exchange(m_syncHeld, false))
        return;
    m_store->removeEventFilter(this);
    if (std::exchange(m_syncWaiting, false))
        m_store->sync();
}

bool Settings::eventFilter(QObject *watched, QEvent *event)
{
    // The toolkit writes a changed store to disk when this event reaches it.
    if (watched == m_store.get() && event->type() == QEvent::UpdateRequest) {
        m_syncWaiting = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}
