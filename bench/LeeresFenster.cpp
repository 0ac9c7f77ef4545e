// The floor of the start benchmark: a bare Qt 6 Widgets window of the given size, with one
// line of text in the default font or, without TEXT, nothing at all.
//   strelvano_bench_leeres_fenster BREITE HOEHE [TEXT]

#include <QApplication>
#include <QLabel>

#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QLabel fenster(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    fenster.setFixedSize(std::atoi(argv[1]), std::atoi(argv[2]));
    fenster.show();
    return app.exec();
}
