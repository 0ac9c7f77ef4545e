// The floor of the start benchmark: a bare Qt 6 Widgets window of the given size, with one
// line of text in the default font or, without TEXT, nothing at all. With --menue, a main
// window of that size instead, its menu bar holding the given titles (separated by '|') as
// empty menus, the line of text below.
//   strelvano_bench_leeres_fenster [--menue=TITEL|TITEL…] BREITE HOEHE [TEXT]

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const char* const schalter = "--menue=";
    const bool mitMenue = argc > 1 && std::strncmp(argv[1], schalter, std::strlen(schalter)) == 0;
    const int erstes = mitMenue ? 2 : 1;
    if (argc < erstes + 2)
        return 2;
    const int breite = std::atoi(argv[erstes]);
    const int hoehe = std::atoi(argv[erstes + 1]);
    const QString text = argc > erstes + 2 ? QString::fromLocal8Bit(argv[erstes + 2]) : QString();
    std::unique_ptr<QWidget> fenster;
    if (mitMenue) {
        auto haupt = std::make_unique<QMainWindow>();
        for (const QString& titel :
             QString::fromLocal8Bit(argv[1] + std::strlen(schalter)).split('|', Qt::SkipEmptyParts))
            haupt->menuBar()->addMenu(titel);
        haupt->setCentralWidget(new QLabel(text));
        fenster = std::move(haupt);
    } else {
        fenster = std::make_unique<QLabel>(text);
    }
    fenster->setFixedSize(breite, hoehe);
    fenster->show();
    return app.exec();
}
