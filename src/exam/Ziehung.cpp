#include "exam/Ziehung.h"

#include "platform/Plattform.h"
#include "store/Katalog.h"

#include <algorithm>
#include <cmath>

namespace strelvano {

namespace {

// Draws after which the number is taken from the free ones directly, so that a draw ends
// even when almost every number is used. Each accepted draw is uniform over the free
// numbers, and so is the direct choice: the draw stays uniform.
constexpr int kVersucheVorAuswahl = 100;

int Nummer(double zufall, int anzahl) {
    return static_cast<int>(std::floor(zufall * anzahl)) + 1;
}

void Markiere(TestWerte& werte, std::int16_t q, bool belegt) {
    auto& bits = werte.Marken.belegt;
    if (q < 0)
        return;
    if (static_cast<std::size_t>(q) >= bits.size())
        bits.resize(std::max<std::size_t>(q + 1, MaxDatensaetze + 2));
    bits[q] = belegt;
}

// Brings the marks to the first anzahlGestellt places of Gezogen (places beyond are stale)
// and to every left-out number. Each place is marked or cleared once as the test goes on.
void Gleiche(TestWerte& werte, int anzahlGestellt) {
    auto& m = werte.Marken;
    const std::size_t gueltig =
        static_cast<std::size_t>(std::clamp<int>(anzahlGestellt, 0, werte.Gezogen.size()));
    const bool veraltet = m.gezogen > gueltig;
    while (m.gezogen > gueltig)
        Markiere(werte, werte.Gezogen[--m.gezogen], false);
    while (m.gezogen < gueltig)
        Markiere(werte, werte.Gezogen[m.gezogen++], true);
    // A number cleared as a stale place may still be left out.
    if (veraltet)
        m.ausgelassen = 0;
    while (m.ausgelassen < werte.Ausgelassen.size())
        Markiere(werte, werte.Ausgelassen[m.ausgelassen++], true);
}

bool Belegt(const TestWerte& werte, int q) {
    return q >= 0 && static_cast<std::size_t>(q) < werte.Marken.belegt.size() &&
           werte.Marken.belegt[q];
}

} // namespace

bool IstGezogen(TestWerte& werte, int anzahlGestellt, int q) {
    Gleiche(werte, anzahlGestellt);
    return Belegt(werte, q);
}

std::vector<int> FreieNummern(TestWerte& werte, int anzahlGestellt, int anzahlSaetze) {
    Gleiche(werte, anzahlGestellt);
    std::vector<int> freie;
    freie.reserve(static_cast<std::size_t>(std::max(anzahlSaetze, 0)));
    for (int q = 1; q <= anzahlSaetze; ++q)
        if (!Belegt(werte, q))
            freie.push_back(q);
    return freie;
}

bool HatFreieNummer(TestWerte& werte, int anzahlGestellt, int anzahlSaetze) {
    Gleiche(werte, anzahlGestellt);
    for (int q = 1; q <= anzahlSaetze; ++q) {
        if (!Belegt(werte, q))
            return true;
    }
    return false;
}

std::optional<std::int16_t> ZieheFrage(Plattform& plattform, TestWerte& werte,
                                       std::int16_t& anzahlGestellt) {
    const int saetze = std::max(werte.NeuDsNr - 1, 0);
    Gleiche(werte, anzahlGestellt);
    // Listed only when the direct choice needs them: listing them all at every taken number
    // made a draw late in a long test cost a pass over the whole catalogue.
    std::vector<int> freie;
    for (int versuch = 0;; ++versuch) {
        plattform.Randomize();
        if (versuch == kVersucheVorAuswahl)
            freie = FreieNummern(werte, anzahlGestellt, saetze);
        const int q = versuch < kVersucheVorAuswahl
                          ? Nummer(plattform.Rnd(), saetze)
                          : freie[Nummer(plattform.Rnd(), freie.size()) - 1];
        if (anzahlGestellt == werte.MaxFragen)
            return static_cast<std::int16_t>(q);
        if (!Belegt(werte, q)) {
            werte.Gezogen.resize(std::max<int>(anzahlGestellt, 0));
            werte.Gezogen.push_back(static_cast<std::int16_t>(q));
            ++anzahlGestellt;
            Gleiche(werte, anzahlGestellt);
            return static_cast<std::int16_t>(q);
        }
        if (versuch == 0 && !HatFreieNummer(werte, anzahlGestellt, saetze))
            return std::nullopt;
    }
}

void LasseAus(TestWerte& werte, std::int16_t& anzahlGestellt) {
    if (anzahlGestellt <= 0 || werte.Gezogen.size() < static_cast<std::size_t>(anzahlGestellt))
        return;
    werte.Ausgelassen.push_back(werte.Gezogen[anzahlGestellt - 1]);
    --anzahlGestellt;
    Gleiche(werte, anzahlGestellt);
}

void NeueZiehung(TestWerte& werte) {
    werte.Gezogen.clear();
    werte.Ausgelassen.clear();
    werte.Marken = {};
    werte.FehlerGemeldet = false;
}

} // namespace strelvano
