// The start-up benchmark's floor: a window of the dialog's size filled with its background colour,
// linked against Qt's GUI library alone.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

class BareWindow : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0x30, 0x30, 0x38));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    BareWindow window;
    window.resize(600, 430);
    window.show();
    return app.exec();
}
