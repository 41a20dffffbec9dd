#pragma once

#include "ToolController.h"

#include <QString>

#include <string>

// The Merge Texts dialog: the words delimiter, the lines delimiter and the reset-styles flag,
// sent to the plug-in once at the start and again on every change, so the merged frame in the
// document always shows the current choice.
class MergeController : public ToolController
{
    Q_OBJECT
    Q_PROPERTY(QString hdelimiter READ hdelimiter WRITE setHdelimiter NOTIFY paramsChanged)
    Q_PROPERTY(QString vdelimiter READ vdelimiter WRITE setVdelimiter NOTIFY paramsChanged)
    Q_PROPERTY(bool resetStyles READ resetStyles WRITE setResetStyles NOTIFY paramsChanged)
public:
    explicit MergeController(const ToolConnection &connection);

    QString hdelimiter() const { return m_hdelimiter; }
    QString vdelimiter() const { return m_vdelimiter; }
    bool resetStyles() const { return m_resetStyles; }
    void setHdelimiter(const QString &value);
    void setVdelimiter(const QString &value);
    void setResetStyles(bool value);

    bool commit() override;
    void sendParameters();
    QStringList help() const override;

signals:
    void paramsChanged();

private:
    QString m_hdelimiter = QStringLiteral("<SPACE>");
    QString m_vdelimiter = QStringLiteral("<NL>");
    bool m_resetStyles = false;
};

// "<NL>", "<TAB>" and "<SPACE>" (in any letter case) become a line feed, a tab and a space.
std::string expandDelimiterTokens(const QString &text);
