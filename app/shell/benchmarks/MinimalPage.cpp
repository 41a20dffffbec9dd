// The start-up benchmark's baseline: the merge dialog's page shown with stock controls by the
// smallest ordinary program, linked against Qt alone.
#include <QGuiApplication>
#include <QQuickView>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/MinimalPage.qml")));
    view.show();
    return app.exec();
}
