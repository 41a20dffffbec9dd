#include "Settings.h"

#include <panelkit/settingsstore.h>

#include <QSettings>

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
    m_store->beginGroup(strName);
    m_store->remove(QString());
    m_store->endGroup();
}
