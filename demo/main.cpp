#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("The Kalendo demo form is not built yet."));
    label.setWindowTitle(QStringLiteral("Kalendo Demo"));
    label.setMargin(24);
    label.show();
    return app.exec();
}
