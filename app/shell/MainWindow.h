#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QUrl>

#include <memory>

class AppMode;
class QmlWidget;

// The application's one window: fixed size, its only content the QML frame of the run mode, its
// position remembered per mode.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(std::shared_ptr<AppMode> mode);
    ~MainWindow() override;

    // Position, QML page and title; called once before the window is shown.
    void setup();
    // Makes w x h the window's fixed size (the frames call it as app.window.resize).
    Q_INVOKABLE void resize(int w, int h);

    void restorePosition();
    void savePosition();
    void createQmlWidget();
    QmlWidget *qmlWidget() const { return m_qmlWidget; }

    QString positionKey() const;
    QUrl pageSource() const;
    QString modeTitle() const;

signals:
    // The page's first frame is on the screen (emitted once, after it was drawn and shown).
    void firstFrameShown();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QmlWidget *m_qmlWidget = nullptr;
    std::shared_ptr<AppMode> m_mode;
};

// A window rectangle as it may be used: unchanged when some screen shows more than 2500 square
// pixels of it, otherwise moved (same size) so that it is centred on the primary screen.
QRect fitToScreen(const QRect &rect);
