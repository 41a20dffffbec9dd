#pragma once

#include "ToolController.h"

#include <QString>

// The Conical Label dialog: the label's size and the document's unit, asked for once; the top
// and bottom diameters of the cone and the edge the label's width fits, sent on every change so
// the plug-in redraws its preview; and the status it answers with (flat or conical, overlapping,
// the circumference to wrap, or its error). Lengths are kept in points; `unitScale` converts them
// to the document's unit.
class ConicalLabelController : public ToolController
{
    Q_OBJECT
    Q_PROPERTY(double labelWidth READ labelWidth NOTIFY infoChanged)
    Q_PROPERTY(double labelHeight READ labelHeight NOTIFY infoChanged)
    Q_PROPERTY(double unitScale READ unitScale NOTIFY infoChanged)
    Q_PROPERTY(QString unitName READ unitName NOTIFY infoChanged)
    Q_PROPERTY(double diameterTop READ diameterTop WRITE setDiameterTop NOTIFY diameterTopChanged)
    Q_PROPERTY(double diameterBottom READ diameterBottom WRITE setDiameterBottom NOTIFY
                   diameterBottomChanged)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(bool flat READ flat NOTIFY statusChanged)
    Q_PROPERTY(bool overlaps READ overlaps NOTIFY statusChanged)
    Q_PROPERTY(double circumference READ circumference NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
public:
    explicit ConicalLabelController(const ToolConnection &connection);

    double labelWidth() const { return m_labelWidth; }
    double labelHeight() const { return m_labelHeight; }
    double unitScale() const { return m_unitScale; }
    QString unitName() const { return m_unitName; }
    double diameterTop() const { return m_diameterTop; }
    double diameterBottom() const { return m_diameterBottom; }
    int alignment() const { return m_alignment; }
    bool flat() const { return m_flat; }
    bool overlaps() const { return m_overlaps; }
    double circumference() const { return m_circumference; }

    void setDiameterTop(double value);
    void setDiameterBottom(double value);
    // Values outside 0 (top) to 2 (bottom) are taken as the nearer end.
    void setAlignment(int value);

    // Asks for the label's size and the unit, then proposes and sends the starting diameters.
    Q_INVOKABLE void requestInformation();
    Q_INVOKABLE bool commit() override;
    QStringList help() const override;

signals:
    void infoChanged();
    void statusChanged();
    void diameterTopChanged();
    void diameterBottomChanged();
    void alignmentChanged();

protected:
    // Every error, of a request or of the plug-in's validation, is part of the status.
    void notifyError() override { emit statusChanged(); }

private:
    void sendParameters();

    double m_labelWidth = 0;
    double m_labelHeight = 0;
    double m_unitScale = 1.0;
    QString m_unitName = QStringLiteral("??");
    double m_diameterTop = 1.0;
    double m_diameterBottom = 1.0;
    int m_alignment = 0;
    bool m_flat = false;
    bool m_overlaps = false;
    double m_circumference = 0;
};
