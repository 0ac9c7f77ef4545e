// The printouts laid out and rendered to PDF through the program's print job: the result
// sheet, and a questionnaire of 100 questions followed by its answer list (two jobs, as the
// browser prints them). Each beside its floor in the same run: a bare QPrinter + QPainter
// that prints the same lines (as the program's job put them on its pages, in a monospaced
// font, one drawText a line) onto as many pages.

#include "Verhaeltnisbericht.h"
#include "browser/Fragebogendruck.h"
#include "platform/QtDruckAuftrag.h"
#include "result/Ergebnisbogen.h"
#include "store/Katalog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace strelvano;
using namespace strelvano::bench;

namespace {

constexpr double kGrenze = 1.5;
constexpr int kFragen = 100;

// The pages of a job as lines of text, each text at its column.
using Seiten = std::vector<std::vector<QString>>;

// A print job that passes everything on to the real one and keeps the lines it prints.
class Mitschrift : public DruckAuftrag {
public:
    explicit Mitschrift(DruckAuftrag& ziel) : ziel_(ziel) {}
    void Spalte(int n) override {
        ziel_.Spalte(n);
        spalte_ = std::max(n, 1) - 1;
    }
    void Text(const QString& text) override {
        ziel_.Text(text);
        if (text.isEmpty())
            return;
        if (zeile_ >= ziel_.ZeilenJeSeite()) {
            seiten_.emplace_back();
            zeile_ = 0;
        }
        QString& linie = Linie();
        if (linie.size() < spalte_)
            linie += QString(spalte_ - linie.size(), ' ');
        linie = linie.left(spalte_) + text;
        spalte_ += text.size();
    }
    void Zeilenende() override {
        ziel_.Zeilenende();
        ++zeile_;
        spalte_ = 0;
    }
    void NeueSeite() override {
        ziel_.NeueSeite();
        seiten_.emplace_back();
        zeile_ = 0;
        spalte_ = 0;
    }
    void ZeilenJeSeiteMindestens(int n) override { ziel_.ZeilenJeSeiteMindestens(n); }
    int SpaltenJeZeile() const override { return ziel_.SpaltenJeZeile(); }
    int ZeilenJeSeite() const override { return ziel_.ZeilenJeSeite(); }
    QString Abschliessen() override { return ziel_.Abschliessen(); }
    const Seiten& seiten() const { return seiten_; }

private:
    QString& Linie() {
        std::vector<QString>& seite = seiten_.back();
        if (static_cast<int>(seite.size()) <= zeile_)
            seite.resize(zeile_ + 1);
        return seite[zeile_];
    }

    DruckAuftrag& ziel_;
    Seiten seiten_{{}};
    int zeile_ = 0;
    int spalte_ = 0;
};

struct Druckstuecke {
    QTemporaryDir ordner;
    Ergebniswerte ergebnis{"Mustermann, Erika", 31, 9, 78, 23};
    std::vector<FrageSatz> saetze;
    std::vector<QString> richtig;
    Seiten ergebnisSeiten, bogenSeiten, listenSeiten;
    int bogenZeilenJeSeite = 0, listenZeilenJeSeite = 0;

    QString Datei(const char* name) const { return ordner.filePath(name); }
};

// The first 100 records of the sample catalogues, and the lines each printout puts on paper.
const Druckstuecke& Stuecke() {
    static Druckstuecke* stuecke = [] {
        auto* s = new Druckstuecke;
        for (const auto& eintrag : std::filesystem::directory_iterator(STRELVANO_DATEN)) {
            if (eintrag.path().extension() != ".dat")
                continue;
            std::ifstream datei(eintrag.path(), std::ios::binary);
            char satz[SatzLaenge];
            while (static_cast<int>(s->saetze.size()) < kFragen && datei.read(satz, SatzLaenge))
                s->saetze.push_back(SatzAusBytes(QByteArray(satz, SatzLaenge)));
        }
        if (static_cast<int>(s->saetze.size()) < kFragen)
            std::abort();
        for (const FrageSatz& satz : s->saetze)
            s->richtig.push_back(satz.Richtig);
        const auto mitschreiben = [&](const std::function<void(DruckAuftrag&)>& drucke,
                                      Seiten& seiten, int* zeilenJeSeite) {
            QtDruckAuftrag auftrag(s->Datei("probe.pdf"));
            Mitschrift mitschrift(auftrag);
            drucke(mitschrift);
            mitschrift.Abschliessen();
            seiten = mitschrift.seiten();
            if (zeilenJeSeite)
                *zeilenJeSeite = mitschrift.ZeilenJeSeite();
        };
        mitschreiben([&](DruckAuftrag& a) { DruckeErgebnis(a, s->ergebnis); }, s->ergebnisSeiten,
                     nullptr);
        mitschreiben([&](DruckAuftrag& a) { DruckeFragebogen(a, s->saetze); }, s->bogenSeiten,
                     &s->bogenZeilenJeSeite);
        mitschreiben([&](DruckAuftrag& a) { DruckeLoesungsliste(a, s->richtig); }, s->listenSeiten,
                     &s->listenZeilenJeSeite);
        return s;
    }();
    return *stuecke;
}

// The floor: the lines on their pages with a bare QPrinter and QPainter, a monospaced 10-point
// font at its own line spacing, or closer where the page must hold more lines.
void DruckeRoh(const QString& datei, const Seiten& seiten, int zeilenJeSeite) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(datei);
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    schrift.setPointSize(10);
    QPainter maler(&drucker);
    maler.setFont(schrift);
    const QFontMetricsF masse(schrift, &drucker);
    const qreal hoehe = zeilenJeSeite > 0
                            ? std::min<qreal>(masse.lineSpacing(), drucker.height() / zeilenJeSeite)
                            : masse.lineSpacing();
    for (std::size_t s = 0; s < seiten.size(); ++s) {
        if (s > 0)
            drucker.newPage();
        for (std::size_t z = 0; z < seiten[s].size(); ++z) {
            if (!seiten[s][z].isEmpty())
                maler.drawText(QPointF(0, z * hoehe + masse.ascent()), seiten[s][z]);
        }
    }
    maler.end();
}

void ZaehleSeiten(benchmark::State& state, const std::vector<const Seiten*>& drucke) {
    int seiten = 0, zeilen = 0;
    for (const Seiten* d : drucke) {
        seiten += static_cast<int>(d->size());
        for (const auto& seite : *d)
            zeilen += static_cast<int>(std::count_if(
                seite.begin(), seite.end(), [](const QString& z) { return !z.isEmpty(); }));
    }
    state.counters["Seiten"] = seiten;
    state.counters["Zeilen"] = zeilen;
}

void BM_RohErgebnis(benchmark::State& state) {
    const Druckstuecke& s = Stuecke();
    for (auto _ : state)
        DruckeRoh(s.Datei("roh-ergebnis.pdf"), s.ergebnisSeiten, 0);
    ZaehleSeiten(state, {&s.ergebnisSeiten});
}

void BM_Ergebnisbogen(benchmark::State& state) {
    const Druckstuecke& s = Stuecke();
    for (auto _ : state) {
        QtDruckAuftrag auftrag(s.Datei("ergebnis.pdf"));
        DruckeErgebnis(auftrag, s.ergebnis);
        if (!auftrag.Abschliessen().isEmpty()) {
            state.SkipWithError("print job failed");
            return;
        }
    }
    ZaehleSeiten(state, {&s.ergebnisSeiten});
}

void BM_RohFragebogen(benchmark::State& state) {
    const Druckstuecke& s = Stuecke();
    for (auto _ : state) {
        DruckeRoh(s.Datei("roh-bogen.pdf"), s.bogenSeiten, s.bogenZeilenJeSeite);
        DruckeRoh(s.Datei("roh-liste.pdf"), s.listenSeiten, s.listenZeilenJeSeite);
    }
    ZaehleSeiten(state, {&s.bogenSeiten, &s.listenSeiten});
}

void BM_Fragebogen(benchmark::State& state) {
    const Druckstuecke& s = Stuecke();
    for (auto _ : state) {
        QtDruckAuftrag bogen(s.Datei("bogen.pdf"));
        DruckeFragebogen(bogen, s.saetze);
        QtDruckAuftrag liste(s.Datei("liste.pdf"));
        DruckeLoesungsliste(liste, s.richtig);
        if (!bogen.Abschliessen().isEmpty() || !liste.Abschliessen().isEmpty()) {
            state.SkipWithError("print job failed");
            return;
        }
    }
    ZaehleSeiten(state, {&s.bogenSeiten, &s.listenSeiten});
}

BENCHMARK(BM_RohErgebnis)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ergebnisbogen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RohFragebogen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Fragebogen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Nothing is shown: the print support needs an application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Stuecke();
    return LaufeVerschraenkt(
        argc, argv, 7,
        {{"Ergebnisbogen als PDF", "BM_RohErgebnis", "BM_Ergebnisbogen", kGrenze},
         {"Fragebogen (100 Fragen) und Lösungsliste als PDF", "BM_RohFragebogen", "BM_Fragebogen",
          kGrenze}});
}
