#pragma once

#include "BaseController.h"
#include "SelectModel.h"
#include "ToolRequest.h"

#include <QString>

// The Select By Name dialog: the document's element tree, asked for once, filtered by a search
// query; the commit sends the positions of every checked element, shown or not.
class SelectController : public BaseController
{
    Q_OBJECT
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QObject *model READ model CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
public:
    explicit SelectController(const ToolConnection &connection);

    QString error() const { return m_error; }
    QObject *model() { return m_proxy; }
    QString query() const { return m_query; }
    void setQuery(const QString &query);

    SelectModel &elements() { return *m_model; }
    SelectProxyModel &proxy() { return *m_proxy; }

    Q_INVOKABLE bool commit();
    QStringList help() const override;

signals:
    void queryChanged();
    void errorChanged();

private:
    void requestNames();
    void refilter();
    void setError(const QString &error);

    ToolConnection m_connection;
    SelectModel *m_model;
    SelectProxyModel *m_proxy;
    QString m_error;
    QString m_query;
};
