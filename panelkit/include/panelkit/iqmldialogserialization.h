#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// Implemented by a QmlDialog presenter that keeps the dialog's geometry between runs.
class IQmlDialogSerialization
{
public:
    virtual ~IQmlDialogSerialization() = default;
    virtual QVariant loadValue(const QString &key, const QVariant &defaultValue) = 0;
    virtual void saveValue(const QString &key, const QVariant &value) = 0;
    virtual void restoreFinished() = 0;
};

Q_DECLARE_INTERFACE(IQmlDialogSerialization, "com.norvane.panelkit.IQmlDialogSerialization")
