/*
 * Reads and writes single values in the store that panelkit opens, which this object then owns.
 */
#include "RememberedSettings.h"

#include <panelkit/settingsstore.h>

#include <algorithm>
#include <cmath>

RememberedSettings::RememberedSettings()
    : m_store(panelkit::openSettings())
{}

bool RememberedSettings::flag(const QString &key, bool fallback) const
{
    return m_store->value(key, fallback).toBool();
}

double RememberedSettings::number(const QString &key, double fallback, double low,
                                  double high) const
{
    // Read without a default, so that an absent key can be told from a stored value.
    const QVariant stored = m_store->value(key);
    if (!stored.isValid())
        return fallback;
    bool ok = false;
    const double value = stored.toDouble(&ok);
    // NaN must be caught here, because std::clamp would let it through.
    if (!ok || std::isnan(value))
        return fallback;
    // Only stored values are clamped, the fallback is not; low must not exceed high.
    return std::clamp(value, low, high);
}

QString RememberedSettings::text(const QString &key, const QString &fallback) const
{
    return m_store->value(key, fallback).toString();
}

void RememberedSettings::store(const QString &key, const QVariant &value)
{
    m_store->setValue(key, value);
}
