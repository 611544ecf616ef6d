// The least that a Qt Widgets program with some text in a window costs: what the launch figures are held against.
#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QLabel window("bare");
    window.resize(1040, 680);
    window.move(window.screen()->geometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
