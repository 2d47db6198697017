#include <QApplication>
#include <QDial>

/// What Qt alone costs: a window of the editor's size with 300 widgets.
int main(int argc, char** argv)
{
    constexpr int kColumns = 20;
    constexpr int kRows = 15;
    constexpr QSize kCell(49, 47);

    const QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare window");
    window.resize(996, 716);
    for (int n = 0; n < kColumns * kRows; ++n) {
        const QPoint place(n % kColumns * kCell.width(), n / kColumns * kCell.height());
        (new QDial(&window))->setGeometry({place, kCell});
    }
    window.show();
    return QApplication::exec();
}
