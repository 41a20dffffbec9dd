#pragma once

#include "ToolController.h"

#include <QString>
#include <QStringList>

// The Color Bar dialog: the edited bar's symbol, starting corner, orientation, wrapping limits,
// steps (in points), repeats and override colours. The document's symbols and unit come from the
// plug-in once; every later change is sent after the handler that made it has returned, and each
// send rebuilds the bar in the document.
class ColorBarController : public ToolController
{
    Q_OBJECT
    Q_PROPERTY(double unitScale READ unitScale CONSTANT)
    Q_PROPERTY(QString unitName READ unitName CONSTANT)
    Q_PROPERTY(QStringList symbols READ symbols CONSTANT)
    Q_PROPERTY(int symbol READ symbol WRITE setSymbol NOTIFY parametersChanged)
    Q_PROPERTY(int corner READ corner WRITE setCorner NOTIFY parametersChanged)
    Q_PROPERTY(int orientation READ orientation WRITE setOrientation NOTIFY parametersChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY parametersChanged)
    Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY parametersChanged)
    Q_PROPERTY(int repeats READ repeats WRITE setRepeats NOTIFY parametersChanged)
    Q_PROPERTY(double hstep READ hstep WRITE setHstep NOTIFY parametersChanged)
    Q_PROPERTY(double vstep READ vstep WRITE setVstep NOTIFY parametersChanged)
    Q_PROPERTY(QString colors READ colors WRITE setColors NOTIFY parametersChanged)
public:
    explicit ColorBarController(const ToolConnection &connection, QObject *parent = nullptr);

    double unitScale() const { return m_unitScale; }
    QString unitName() const { return m_unitName; }
    QStringList symbols() const { return m_symbols; }
    int symbol() const { return m_symbol; }
    int corner() const { return m_corner; }
    int orientation() const { return m_orientation; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int repeats() const { return m_repeats; }
    double hstep() const { return m_hstep; }
    double vstep() const { return m_vstep; }
    QString colors() const { return m_colors; }

    void setSymbol(int value);
    void setCorner(int value);
    void setOrientation(int value);
    void setColumns(int value);
    void setRows(int value);
    void setRepeats(int value);
    void setHstep(double value);
    void setVstep(double value);
    void setColors(const QString &value);

    bool commit() override;
    QStringList help() const override;

signals:
    void parametersChanged();

private:
    void requestInformation();
    void sendParameters();

    double m_unitScale = 1.0;
    QString m_unitName = QStringLiteral("??");
    QStringList m_symbols{QString()};
    int m_symbol = 0;
    int m_corner = 0;
    int m_orientation = 1;
    int m_columns = 0;
    int m_rows = 0;
    int m_repeats = 1;
    double m_hstep = 0;
    double m_vstep = 0;
    QString m_colors;
    // A change announced since the last send: the commit sends it first.
    bool m_unsent = false;
};
