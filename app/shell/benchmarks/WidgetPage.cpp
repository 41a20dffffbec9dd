// The start-up benchmark's second baseline: the minimal program's page shown the way the
// application's window must show it, in a QQuickWidget inside a QMainWindow of a QApplication.
// Its distance from the minimal program is what that window design costs.
#include <QApplication>
#include <QMainWindow>
#include <QQuickWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *page = new QQuickWidget(&window);
    page->setResizeMode(QQuickWidget::SizeRootObjectToView);
    page->setSource(QUrl(QStringLiteral("qrc:/MinimalPage.qml")));
    window.setCentralWidget(page);
    window.show();
    return app.exec();
}
