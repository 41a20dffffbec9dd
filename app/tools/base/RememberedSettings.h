#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

// A tool dialog's values kept from one run to the next in the user's settings store (the one the
// whole application uses). A value that is absent, or stored as something else, reads as the
// fallback the tool gives.
class RememberedSettings
{
public:
    RememberedSettings();

    bool flag(const QString &key, bool fallback) const;
    // A stored number, clamped to low .. high; a stored value that is no number reads as the
    // fallback.
    double number(const QString &key, double fallback, double low, double high) const;
    QString text(const QString &key, const QString &fallback) const;

    // Writes one value with its own type; a tool stores its values in the order its keys list.
    void store(const QString &key, const QVariant &value);

private:
    std::unique_ptr<QSettings> m_store;
};
