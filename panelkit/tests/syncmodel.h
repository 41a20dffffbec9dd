#pragma once

#include <QObject>
#include <QVariant>

// A controller stand-in for the sync contract: notifying properties of each kind a control binds,
// and a count of every setter call, so a test sees writes that change nothing too.
class SyncModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool flag READ flag WRITE setFlag NOTIFY flagChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(double number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int writes READ writes NOTIFY writesChanged)
public:
    bool flag() const { return m_flag; }
    int index() const { return m_index; }
    QString text() const { return m_text; }
    double number() const { return m_number; }
    QVariant value() const { return m_value; }
    int writes() const { return m_writes; }

    void setFlag(bool flag) { update(m_flag, flag, &SyncModel::flagChanged); }
    void setIndex(int index) { update(m_index, index, &SyncModel::indexChanged); }
    void setText(const QString &text) { update(m_text, text, &SyncModel::textChanged); }
    void setNumber(double number) { update(m_number, number, &SyncModel::numberChanged); }
    void setValue(const QVariant &value) { update(m_value, value, &SyncModel::valueChanged); }

    // Changes a value the way the application's own code does: not counted as a control's write.
    Q_INVOKABLE void change(const QString &name, const QVariant &value)
    {
        const int writes = m_writes;
        setProperty(name.toUtf8().constData(), value);
        m_writes = writes;
        emit writesChanged();
    }

signals:
    void flagChanged();
    void indexChanged();
    void textChanged();
    void numberChanged();
    void valueChanged();
    void writesChanged();

private:
    template<typename T>
    void update(T &member, const T &value, void (SyncModel::*changed)())
    {
        ++m_writes;
        emit writesChanged();
        if (member == value)
            return;
        member = value;
        emit(this->*changed)();
    }

    bool m_flag = false;
    int m_index = 0;
    QString m_text;
    double m_number = 0.0;
    QVariant m_value;
    int m_writes = 0;
};
