// The lightest Qt 6 editor window there can be: one label in a window of its own, for the
// peer comparison's start-up and memory rows. Not part of the build: peer_compare.sh
// compiles it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("A bare Qt 6 window"));
    window.setWindowTitle(QStringLiteral("BareQt"));
    window.resize(320, 120);
    window.show();
    return QApplication::exec();
}
