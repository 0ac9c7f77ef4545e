// strelvano-katalog: lists, checks, exports and imports Strelvano's question catalogues.

#include "Anzeige.h"
#include "KatalogDateien.h"
#include "KatalogPruefung.h"
#include "Parallel.h"
#include "Quellformate.h"

#include <QByteArrayList>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <unistd.h>

using namespace strelvano;
using namespace strelvano::werkzeug;

namespace {

const char* const kProgramm = "strelvano-katalog";

struct Aufruf {
    QByteArrayList argumente;
    std::optional<Format> format;
    bool anhaengen = false;
    bool nurPassende = false;
    bool nachKategorie = false;
    bool hilfe = false;
};

struct Befehl {
    QString name;
    QString englisch;
    QString kurz;
    QString hilfe;
    int anzahlArgumente; // -1: one or more
    std::function<int(const Aufruf&)> ausfuehren;
};

int Dateifehlermeldung(const Dateifehler& fehler) {
    Fehler(QString("%1: %2\n").arg(kProgramm, fehler.Text()));
    return kDateifehler;
}

// The program would stop on such a catalogue with "Überlauf". A pipe is read only to one
// byte past the limit: then what was read is told, not a count that is not known.
int ZuVieleSaetze(const QByteArray& katalog, const Dateiinhalt& inhalt) {
    if (inhalt.laenge == inhalt.bytes.size() + 1)
        Fehler(QString("%1: %2: mehr als %3 Bytes, das ist mehr, als ein Katalog hält (höchstens "
                       "%4 Datensätze); weiter wurde nicht gelesen\n")
                   .arg(kProgramm, SichtbarerName(katalog), QString::number(inhalt.bytes.size()),
                        QString::number(MaxDatensaetze)));
    else
        Fehler(QString("%1: %2: %3 Datensätze sind zu viele, ein Katalog hält höchstens %4\n")
                   .arg(kProgramm, SichtbarerName(katalog),
                        QString::number(inhalt.laenge / SatzLaenge),
                        QString::number(MaxDatensaetze)));
    return kBefund;
}

std::optional<Format> FormatNachEndung(const QByteArray& datei) {
    const QByteArray name = datei.mid(datei.lastIndexOf('/') + 1);
    const qsizetype punkt = name.lastIndexOf('.');
    const QByteArray endung = punkt < 0 ? QByteArray() : name.mid(punkt + 1).toLower();
    if (endung == "csv")
        return Format::Csv;
    if (endung == "txt" || endung == "aiken")
        return Format::Aiken;
    if (endung == "xml")
        return Format::MoodleXml;
    if (endung == "gift")
        return Format::Gift;
    return std::nullopt;
}

std::optional<Format> FormatNachName(const QByteArray& wert) {
    if (wert == "csv")
        return Format::Csv;
    if (wert == "aiken")
        return Format::Aiken;
    if (wert == "moodle" || wert == "xml" || wert == "moodle-xml")
        return Format::MoodleXml;
    if (wert == "gift")
        return Format::Gift;
    return std::nullopt;
}

// Program parts and sections as the catalogue names have them (kovr + section + part).
struct Katalogteil {
    char buchstabe;
    const char* name;
};
constexpr Katalogteil kProgrammteile[] = {
    {'g', "Gas"}, {'e', "LB-Hand"}, {'m', "MAG"}, {'f', "Schweißfachmann"}};
constexpr Katalogteil kSachgebiete[] = {{'g', "Gerätetechnik"},
                                        {'w', "Werkstoffkunde"},
                                        {'s', "Schweißtechnologie"},
                                        {'a', "Arbeitsschutz"}};

QByteArray Dateiname(const QByteArray& pfad) {
    return pfad.mid(pfad.lastIndexOf('/') + 1);
}

// "$course$/MAG/Werkstoffkunde" for kovrwm.dat; the name without ".dat" for any other
// catalogue; nothing for the standard input.
QString KategorieFuer(const QByteArray& katalog) {
    if (katalog == "-")
        return {};
    const QByteArray name = Dateiname(katalog);
    if (name.size() == 10 && name.startsWith("kovr") && name.endsWith(".dat")) {
        const Katalogteil* sachgebiet = nullptr;
        const Katalogteil* teil = nullptr;
        for (const Katalogteil& s : kSachgebiete)
            if (s.buchstabe == name.at(4))
                sachgebiet = &s;
        for (const Katalogteil& t : kProgrammteile)
            if (t.buchstabe == name.at(5))
                teil = &t;
        if (sachgebiet && teil)
            return QString("$course$/%1/%2").arg(teil->name, sachgebiet->name);
    }
    QString stamm = SichtbarerName(name);
    if (stamm.endsWith(".dat", Qt::CaseInsensitive))
        stamm.chop(4);
    return "$course$/" + stamm.replace('/', ' ');
}

// The catalogue of the sixteen that a category names by its last two levels (program part,
// section); empty when it names none.
QByteArray KatalogNachKategorie(const QString& kategorie) {
    QStringList stufen = kategorie.split('/', Qt::SkipEmptyParts);
    if (stufen.size() < 2)
        return {};
    const QString teil = stufen.at(stufen.size() - 2).trimmed();
    const QString sachgebiet = stufen.back().trimmed();
    for (const Katalogteil& t : kProgrammteile)
        for (const Katalogteil& s : kSachgebiete)
            if (teil.compare(QString(t.name), Qt::CaseInsensitive) == 0 &&
                sachgebiet.compare(QString(s.name), Qt::CaseInsensitive) == 0)
                return QByteArray("kovr") + s.buchstabe + t.buchstabe + ".dat";
    return {};
}

QString KeinKatalogGrund(const QString& kategorie) {
    return kategorie.isEmpty()
               ? QString("keine Kategorie; mit --nach-kategorie braucht jede Frage eine der "
                         "sechzehn, etwa „$course$/MAG/Werkstoffkunde“")
               : QString("die Kategorie „%1“ nennt keinen der sechzehn Kataloge "
                         "(PROGRAMMTEIL/SACHGEBIET, etwa „$course$/MAG/Werkstoffkunde“)")
                     .arg(Sichtbar(kategorie));
}

// A text for a terminal: control and format characters written out as in `liste`; line
// breaks (CR LF, and a CR or LF alone) and tabs stay what they are.
QString FuerTerminal(const QString& text) {
    QString aus;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == '\n' || c == '\t' || (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n'))
            aus += c;
        else if (c == '\r')
            aus += '\n';
        else if (c.isHighSurrogate() && i + 1 < text.size())
            aus += Sichtbar(text.mid(i++, 2));
        else
            aus += Sichtbar(QString(c));
    }
    return aus;
}

std::optional<Format> FormatFuer(const Aufruf& aufruf, const QByteArray& datei) {
    if (aufruf.format)
        return aufruf.format;
    if (const auto format = FormatNachEndung(datei))
        return format;
    Fehler(QString("%1: %2: Format nicht erkennbar; bitte --format csv, aiken, moodle oder gift "
                   "angeben\n")
               .arg(kProgramm, SichtbarerName(datei)));
    return std::nullopt;
}

// Each line of a text on a line of its own, indented; a lone CR breaks the line as CR LF
// and LF do.
QString Eingerueckt(const QString& text, const QString& einzug) {
    QString zeilen = text;
    zeilen.replace("\r\n", "\n").replace('\r', '\n');
    QStringList sichtbar;
    for (const QString& zeile : zeilen.split('\n'))
        sichtbar.append(Sichtbar(zeile));
    return sichtbar.join('\n' + einzug);
}

int Liste(const Aufruf& aufruf) {
    const QByteArray datei = aufruf.argumente.at(0);
    const Dateiinhalt inhalt = LiesKatalog(datei);
    if (inhalt.fehler)
        return Dateifehlermeldung(*inhalt.fehler);
    if (inhalt.Abgeschnitten())
        return ZuVieleSaetze(datei, inhalt);
    const QString einzug(7, ' ');
    const qsizetype anzahl = inhalt.bytes.size() / SatzLaenge;
    for (qsizetype n = 0; n < anzahl; ++n) {
        const QByteArray bytes = inhalt.bytes.mid(n * SatzLaenge, SatzLaenge);
        const FrageSatz s = SatzAusBytes(bytes);
        const QString antwort = IstAntwortbuchstabe(s.Richtig)
                                    ? s.Richtig
                                    : "keine (" + Bytebeschreibung(bytes.back()) + ")";
        Aus(QString("%1  %2\n")
                .arg(QString::number(n + 1).rightJustified(5),
                     Eingerueckt(OhneFuellung(s.FrageText), einzug)));
        Aus(einzug + "A. " + Eingerueckt(OhneFuellung(s.AntwortA), einzug + "   ") + '\n');
        Aus(einzug + "B. " + Eingerueckt(OhneFuellung(s.AntwortB), einzug + "   ") + '\n');
        Aus(einzug + "C. " + Eingerueckt(OhneFuellung(s.AntwortC), einzug + "   ") + '\n');
        Aus(einzug + "richtig: " + antwort + "\n\n");
    }
    const QString name = SichtbarerName(datei);
    Aus(QString("%1: %2\n").arg(name, Anzahl(anzahl, "Datensatz", "Datensätze")));
    if (const qsizetype rest = inhalt.bytes.size() % SatzLaenge; rest != 0)
        Aus(QString("%1: dazu %2 am Ende, %3\n")
                .arg(name, Anzahl(rest, "Byte", "Bytes"),
                     rest == 1 ? "das kein ganzer Datensatz ist"
                               : "die kein ganzer Datensatz sind"));
    return kInOrdnung;
}

int Pruefe(const Aufruf& aufruf) {
    int ergebnis = kInOrdnung;
    for (const QByteArray& datei : aufruf.argumente) {
        const Dateiinhalt inhalt = LiesKatalog(datei);
        if (inhalt.fehler) {
            ergebnis = Dateifehlermeldung(*inhalt.fehler);
            continue;
        }
        const QString name = SichtbarerName(datei);
        const QStringList befunde = PruefeKatalog(inhalt.bytes, inhalt.laenge);
        // What a pipe held past the limit is not known.
        const QString anzahl = inhalt.laenge == inhalt.bytes.size() + 1
                                   ? QString("mehr als %1 Datensätze").arg(MaxDatensaetze)
                                   : Anzahl(inhalt.laenge / SatzLaenge, "Datensatz", "Datensätze");
        for (const QString& befund : befunde)
            Aus(QString("%1: %2\n").arg(name, befund));
        if (befunde.isEmpty()) {
            Aus(QString("%1: %2, in Ordnung\n").arg(name, anzahl));
        } else {
            Aus(QString("%1: %2, %3 Fehler\n").arg(name, anzahl, QString::number(befunde.size())));
            if (ergebnis == kInOrdnung)
                ergebnis = kBefund;
        }
    }
    return ergebnis;
}

int Exportiere(const Aufruf& aufruf) {
    const QByteArray katalog = aufruf.argumente.at(0);
    const QByteArray zieldatei = aufruf.argumente.at(1);
    const auto format = FormatFuer(aufruf, zieldatei);
    if (!format)
        return kFalscherAufruf;
    const Dateiinhalt inhalt = LiesKatalog(katalog);
    if (inhalt.fehler)
        return Dateifehlermeldung(*inhalt.fehler);
    if (inhalt.Abgeschnitten())
        return ZuVieleSaetze(katalog, inhalt);
    const qsizetype anzahl = inhalt.bytes.size() / SatzLaenge;
    const bool standardausgabe = zieldatei == "-";
    // A terminal gets the texts' control characters written out, as `liste` shows them.
    const bool terminal = standardausgabe && ::isatty(STDOUT_FILENO) == 1;
    const auto satz = [&inhalt, terminal](qsizetype i) {
        FrageSatz s = SatzAusBytes(
            QByteArray::fromRawData(inhalt.bytes.constData() + i * SatzLaenge, SatzLaenge));
        if (terminal)
            for (QString* text : {&s.FrageText, &s.AntwortA, &s.AntwortB, &s.AntwortC, &s.Richtig})
                *text = FuerTerminal(*text);
        return s;
    };
    // Aiken and GIFT cannot carry every record, nor XML every character: then nothing is
    // written.
    const auto formatfehler = [&]() -> std::function<std::vector<QString>(int, const FrageSatz&)> {
        switch (*format) {
        case Format::Aiken:
            return AikenFehler;
        case Format::MoodleXml:
            return MoodleFehler;
        case Format::Gift:
            return GiftFehler;
        case Format::Csv:
            break;
        }
        return {};
    }();
    // Records are decoded and written in several threads at once, each on a range of its own.
    constexpr qsizetype kJeFaden = 256;
    if (formatfehler) {
        std::vector<QString> fehler;
        const auto teile =
            Parallel<std::vector<QString>>(anzahl, kJeFaden, [&](qsizetype von, qsizetype bis) {
                std::vector<QString> gruende;
                for (qsizetype i = von; i < bis; ++i)
                    for (QString& grund : formatfehler(static_cast<int>(i + 1), satz(i)))
                        gruende.push_back(std::move(grund));
                return gruende;
            });
        for (const std::vector<QString>& teil : teile)
            fehler.insert(fehler.end(), teil.cbegin(), teil.cend());
        if (!fehler.empty()) {
            const char* name = *format == Format::Aiken       ? "Aiken"
                               : *format == Format::MoodleXml ? "Moodle-XML"
                                                              : "GIFT";
            for (const QString& grund : fehler)
                Fehler(QString("%1: %2\n").arg(SichtbarerName(katalog), grund));
            Fehler(QString("%1: das %2-Format kann diese Datensätze nicht halten, %3 wurde "
                           "nicht geschrieben; das CSV-Format kann es\n")
                       .arg(kProgramm, name, SichtbarerName(zieldatei)));
            return kBefund;
        }
    }
    if (const qsizetype rest = inhalt.bytes.size() % SatzLaenge; rest != 0)
        Fehler(rest == 1 ? QString("%1: das letzte Byte ist kein ganzer Datensatz und fehlt in "
                                   "der Ausgabe\n")
                               .arg(SichtbarerName(katalog))
                         : QString("%1: die letzten %2 Bytes sind kein ganzer Datensatz und "
                                   "fehlen in der Ausgabe\n")
                               .arg(SichtbarerName(katalog), QString::number(rest)));

    // The text goes out in pieces of about a megabyte, never whole.
    Ziel ziel;
    Ersatzdatei ersatz;
    if (!standardausgabe) {
        auto fehler = FindeZiel(zieldatei, ziel);
        if (!fehler)
            fehler = ersatz.Beginne(ziel);
        if (fehler)
            return Dateifehlermeldung(*fehler);
    }
    const auto schreibe = [&](const QByteArray& stueck) {
        return standardausgabe ? SchreibeStandardausgabe(stueck) : ersatz.Schreibe(stueck);
    };
    // Titles on the platforms: the catalogue's name and the record's number.
    QString stamm = katalog == "-" ? QString("Frage") : SichtbarerName(Dateiname(katalog));
    if (stamm.endsWith(".dat", Qt::CaseInsensitive))
        stamm.chop(4);
    const QString kategorie = KategorieFuer(katalog);
    const auto titel = [&stamm](qsizetype i) {
        return QString("%1 %2").arg(stamm).arg(i + 1, 5, 10, QChar('0'));
    };
    constexpr qsizetype kStueck = 1 << 20;
    QByteArray puffer;
    switch (*format) {
    case Format::Csv:
        puffer = CsvKopf();
        break;
    case Format::MoodleXml:
        puffer = MoodleKopf(kategorie);
        break;
    case Format::Gift:
        puffer = GiftKopf(QString("%1 aus %2")
                              .arg(Anzahl(anzahl, "Frage", "Fragen"),
                                   katalog == "-" ? QString("der Standardeingabe")
                                                  : SichtbarerName(Dateiname(katalog))),
                          kategorie);
        break;
    case Format::Aiken:
        break;
    }
    const auto block = [&](qsizetype i) {
        switch (*format) {
        case Format::Csv:
            return CsvDatensatz(static_cast<int>(i + 1), satz(i));
        case Format::Aiken:
            return AikenBlock(satz(i), i == 0);
        case Format::MoodleXml:
            return MoodleFrage(titel(i), satz(i));
        case Format::Gift:
            return GiftFrage(titel(i), satz(i));
        }
        return QByteArray();
    };
    // A batch of records at a time, so that what is held stays small.
    constexpr qsizetype kStapel = 8 * kJeFaden;
    for (qsizetype anfang = 0; anfang < anzahl; anfang += kStapel) {
        const qsizetype ende = std::min(anzahl, anfang + kStapel);
        const auto teile =
            Parallel<QByteArray>(ende - anfang, kJeFaden, [&](qsizetype von, qsizetype bis) {
                QByteArray stueck;
                for (qsizetype i = anfang + von; i < anfang + bis; ++i)
                    stueck += block(i);
                return stueck;
            });
        for (const QByteArray& teil : teile)
            puffer += teil;
        if (ende == anzahl && *format == Format::MoodleXml)
            puffer += MoodleEnde();
        if (puffer.size() >= kStueck || ende == anzahl) {
            if (const auto fehler = schreibe(puffer))
                return Dateifehlermeldung(*fehler);
            puffer.clear();
        }
    }
    if (anzahl == 0 && *format == Format::MoodleXml)
        puffer += MoodleEnde();
    if (anzahl == 0 && !puffer.isEmpty())
        if (const auto fehler = schreibe(puffer))
            return Dateifehlermeldung(*fehler);
    if (!standardausgabe)
        if (const auto fehler = ersatz.Vollende())
            return Dateifehlermeldung(*fehler);
    return kInOrdnung;
}

// The report of a source: how it was decoded, then every fault with its line (and for the
// exchange formats its question).
void Bericht(const QByteArray& quelldatei, const Quellbericht& bericht,
             const std::function<void(const QString&)>& aus) {
    const QString name = SichtbarerName(quelldatei);
    if (!bericht.kodierung.isEmpty())
        aus(QString("%1: gelesen als %2\n").arg(name, bericht.kodierung));
    for (const Eingabefehler& fehler : bericht.fehler)
        aus(fehler.frage.isEmpty()
                ? QString("%1:%2: %3\n").arg(name, QString::number(fehler.zeile), fehler.grund)
                : QString("%1:%2: %3: %4\n")
                      .arg(name, QString::number(fehler.zeile), fehler.frage, fehler.grund));
}

std::optional<Dateiinhalt> LiesQuelleGanz(const QByteArray& quelldatei, const QByteArray& ziel,
                                          int& ergebnis) {
    Dateiinhalt inhalt = LiesQuelldatei(quelldatei);
    if (inhalt.fehler) {
        ergebnis = Dateifehlermeldung(*inhalt.fehler);
        return std::nullopt;
    }
    if (inhalt.Abgeschnitten()) {
        Fehler(QString("%1: %2: mehr als %3 MiB, so groß ist die Quelle keines Katalogs%4\n")
                   .arg(kProgramm, SichtbarerName(quelldatei),
                        QString::number(QuelleHoechstens >> 20),
                        ziel.isEmpty()
                            ? QString()
                            : QString("; %1 wurde nicht geschrieben").arg(SichtbarerName(ziel))));
        ergebnis = kBefund;
        return std::nullopt;
    }
    return inhalt;
}

// With --nach-kategorie each question that names none of the sixteen catalogues is a fault.
void PruefeKategorie(const Quellsatz& q, std::vector<Eingabefehler>& fehler) {
    if (KatalogNachKategorie(q.kategorie).isEmpty())
        fehler.push_back({q.zeilen[0], KeinKatalogGrund(q.kategorie)});
}

void NimmKategoriefehler(Quellbericht& bericht, std::vector<Eingabefehler> fehler, int unpassend) {
    bericht.passende -= unpassend;
    for (Eingabefehler& f : fehler)
        bericht.fehler.push_back(std::move(f));
    std::stable_sort(
        bericht.fehler.begin(), bericht.fehler.end(),
        [](const Eingabefehler& a, const Eingabefehler& b) { return a.zeile < b.zeile; });
}

int PruefeQuelle(const Aufruf& aufruf) {
    int ergebnis = kInOrdnung;
    for (const QByteArray& quelldatei : aufruf.argumente) {
        const auto format = FormatFuer(aufruf, quelldatei);
        if (!format)
            return kFalscherAufruf;
        int lesefehler = kInOrdnung;
        const auto inhalt = LiesQuelleGanz(quelldatei, {}, lesefehler);
        if (!inhalt) {
            ergebnis = std::max(ergebnis, lesefehler);
            continue;
        }
        std::vector<Eingabefehler> kategoriefehler;
        int unpassend = 0;
        Quellbericht bericht = LiesQuelle(inhalt->bytes, *format, [&](const Quellsatz& q) {
            if (!aufruf.nachKategorie)
                return;
            const std::size_t vorher = kategoriefehler.size();
            PruefeKategorie(q, kategoriefehler);
            unpassend += q.passt && kategoriefehler.size() > vorher;
        });
        NimmKategoriefehler(bericht, std::move(kategoriefehler), unpassend);
        Bericht(quelldatei, bericht, Aus);
        const QString name = SichtbarerName(quelldatei);
        const QString fragen = Anzahl(bericht.fragen, "Frage", "Fragen");
        if (bericht.fehler.empty()) {
            Aus(QString("%1: %2, in Ordnung\n").arg(name, fragen));
            continue;
        }
        const QString fehlerzahl = QString("%1 Fehler").arg(bericht.fehler.size());
        if (bericht.abgebrochen)
            Aus(QString("%1: %2; die Datei lässt sich nicht ganz lesen, nichts würde "
                        "übernommen\n")
                    .arg(name, fehlerzahl));
        else
            Aus(QString("%1: %2, %3 davon %4 nicht; %5\n")
                    .arg(name, fragen, QString::number(bericht.fragen - bericht.passende),
                         bericht.fragen - bericht.passende == 1 ? "passt" : "passen", fehlerzahl));
        ergebnis = std::max(ergebnis, kBefund);
    }
    return ergebnis;
}

int SchreibeImport(const Aufruf& aufruf, const QByteArray& katalog, QByteArray bytes);

int Importiere(const Aufruf& aufruf) {
    const QByteArray quelldatei = aufruf.argumente.at(0);
    const QByteArray katalog = aufruf.argumente.at(1);
    const auto format = FormatFuer(aufruf, quelldatei);
    if (!format)
        return kFalscherAufruf;
    if (aufruf.nachKategorie && (*format == Format::Csv || *format == Format::Aiken)) {
        Fehler(QString("%1: --nach-kategorie gibt es nur für Moodle XML und GIFT, deren Fragen "
                       "eine Kategorie haben\n")
                   .arg(kProgramm));
        return kFalscherAufruf;
    }
    int lesefehler = kInOrdnung;
    const auto inhalt = LiesQuelleGanz(quelldatei, katalog, lesefehler);
    if (!inhalt)
        return lesefehler;
    // Each fitting record goes into its catalogue's bytes as it is read; with a fault
    // anywhere none of them is written, unless only the fitting ones are asked for.
    std::map<QByteArray, QByteArray> kataloge;
    QByteArray& bytes = kataloge[aufruf.nachKategorie ? QByteArray() : katalog];
    if (!aufruf.nachKategorie)
        bytes.reserve(qsizetype{MaxDatensaetze} * SatzLaenge); // only what is written takes memory
    bool unkodierbar = false;
    std::vector<Eingabefehler> kategoriefehler;
    int unpassend = 0;
    Quellbericht bericht = LiesQuelle(inhalt->bytes, *format, [&](const Quellsatz& q) {
        QByteArray* ziel = &bytes;
        if (aufruf.nachKategorie) {
            const std::size_t vorher = kategoriefehler.size();
            PruefeKategorie(q, kategoriefehler);
            if (kategoriefehler.size() > vorher) {
                unpassend += q.passt;
                return;
            }
            ziel = &kataloge[katalog + '/' + KatalogNachKategorie(q.kategorie)];
        }
        if (!q.passt)
            return;
        const qsizetype ende = ziel->size();
        ziel->resize(ende + SatzLaenge);
        unkodierbar = !SchreibeSatzBytes(q.satz, ziel->data() + ende) || unkodierbar;
    });
    NimmKategoriefehler(bericht, std::move(kategoriefehler), unpassend);
    if (aufruf.nachKategorie)
        kataloge.erase(QByteArray());
    if (!bericht.fehler.empty()) {
        Bericht(quelldatei, bericht, Fehler);
        const QString fehlerzahl =
            QString("%1 Fehler in %2").arg(bericht.fehler.size()).arg(SichtbarerName(quelldatei));
        if (!aufruf.nurPassende || bericht.abgebrochen || bericht.passende == 0) {
            Fehler(QString("%1: %2, %3 wurde nicht geschrieben\n")
                       .arg(kProgramm, fehlerzahl, SichtbarerName(katalog)));
            return kBefund;
        }
        Fehler(QString("%1: %2; %3 von %4 ausgelassen\n")
                   .arg(kProgramm, fehlerzahl, QString::number(bericht.fragen - bericht.passende),
                        Anzahl(bericht.fragen, "Frage", "Fragen")));
    } else if (bericht.kodierung != "UTF-8" && bericht.kodierung != "UTF-8 mit Byte-Order-Mark" &&
               *format != Format::MoodleXml) {
        Bericht(quelldatei, bericht, Aus);
    }
    if (unkodierbar) { // the checks above let through only what a record can hold
        Fehler(QString("%1: ein Datensatz aus %2 lässt sich nicht speichern; %3 wurde nicht "
                       "geschrieben\n")
                   .arg(kProgramm, SichtbarerName(quelldatei), SichtbarerName(katalog)));
        return kBefund;
    }
    int ergebnis = kInOrdnung;
    for (auto& [name, saetze] : kataloge) {
        ergebnis = SchreibeImport(aufruf, name, std::move(saetze));
        if (ergebnis != kInOrdnung)
            return ergebnis;
    }
    return ergebnis;
}

// Writes one catalogue of an import.
int SchreibeImport(const Aufruf& aufruf, const QByteArray& katalog, QByteArray bytes) {
    if (katalog == "-") {
        if (const auto fehler = SchreibeStandardausgabe(bytes))
            return Dateifehlermeldung(*fehler);
        return kInOrdnung;
    }
    Ziel ziel;
    if (const auto fehler = FindeZiel(katalog, ziel))
        return Dateifehlermeldung(*fehler);
    // Under the lock until the new catalogue has taken the name, so that the old one
    // cannot change between reading and replacing it.
    GesperrteDatei sperre;
    if (const auto fehler = SperreKatalog(ziel, sperre, aufruf.anhaengen))
        return Dateifehlermeldung(*fehler);
    const qint64 neueSaetze = bytes.size() / SatzLaenge;
    qint64 alteSaetze = 0;
    if (aufruf.anhaengen && ziel.alt) {
        const Dateiinhalt alt = LiesGesperrt(sperre, katalog);
        if (alt.fehler)
            return Dateifehlermeldung({katalog, alt.fehler->nummer, alt.fehler->grund});
        // A piece shorter than a record at the end is overwritten, as the editor does.
        alteSaetze = alt.laenge / SatzLaenge;
        bytes.prepend(alt.bytes.left(alt.bytes.size() / SatzLaenge * SatzLaenge));
    }
    const qint64 anzahl = alteSaetze + neueSaetze;
    if (anzahl > MaxDatensaetze) {
        Fehler(QString("%1: %2 Datensätze sind zu viele, ein Katalog hält höchstens %3; %4 wurde "
                       "nicht geschrieben\n")
                   .arg(kProgramm, QString::number(anzahl), QString::number(MaxDatensaetze),
                        SichtbarerName(katalog)));
        return kBefund;
    }
    if (const auto fehler = ErsetzeDatei(ziel, bytes))
        return Dateifehlermeldung(*fehler);
    Aus(QString("%1: %2\n")
            .arg(SichtbarerName(katalog), Anzahl(anzahl, "Datensatz", "Datensätze")));
    return kInOrdnung;
}

const QString kFormate =
    "Formate:\n"
    "  csv     UTF-8 mit Byte-Order-Mark, Semikolon als Trennzeichen, jedes Feld in\n"
    "          Anführungszeichen, CR LF; Spalten Nr;Frage;Antwort A;Antwort B;Antwort C;Richtig.\n"
    "          LibreOffice Calc und Excel öffnen die Datei so, wie sie ist.\n"
    "  aiken   je Frage: eine Zeile Fragetext, dann \"A. \", \"B. \", \"C. \" und\n"
    "          \"ANSWER: A\" (B, C); eine Leerzeile zwischen den Fragen.\n"
    "  moodle  Moodle XML: je Datensatz eine Frage <question type=\"multichoice\"> mit\n"
    "          <single>true</single> und drei Antworten, die richtige mit fraction=\"100\";\n"
    "          vorweg eine Kategorie $course$/PROGRAMMTEIL/SACHGEBIET.\n"
    "  gift    GIFT: $CATEGORY:, dann je Frage ::Titel::Text { =richtig ~falsch ~falsch };\n"
    "          \\: \\# \\= \\{ \\} \\~ \\\\ maskieren, \\n ist ein Zeilenumbruch.\n"
    "Ohne --format gilt die Endung: .csv ist csv, .txt und .aiken sind aiken, .xml ist\n"
    "moodle, .gift ist gift.\n";

const QString kQuellpruefung =
    "Jede Quelle wird ganz gelesen und jeder Fehler mit Zeile (bei Moodle XML und GIFT auch\n"
    "mit Nummer und Titel der Frage) und Grund gemeldet: ein Fragetext länger als 200 oder\n"
    "eine Antwort länger als 125 Zeichen (ein Zeilenumbruch, CR, LF oder CR LF, wird als\n"
    "CR LF gespeichert und zählt zwei Zeichen), eine richtige Antwort außer A, B und C, ein\n"
    "leerer Fragetext oder eine leere Antwort, ein Steuerzeichen außer Zeilenumbruch und\n"
    "Tabulator, ein Zeichen, das der Katalog nicht halten kann: Zeichen, die es in\n"
    "Windows-1252 nicht gibt, und die sieben Zeichen „ ” ™ š Ž á und U+0081, deren Bytes\n"
    "jedes Programm als DOS-Umlaut liest (für Anführungszeichen \"…\", »…« oder ‚…‘ nehmen).\n"
    "Bei Moodle XML und GIFT außerdem: ein anderer Fragetyp als Multiple Choice, mehr oder\n"
    "weniger als drei Antworten, mehrere oder keine richtige Antwort, Teilpunkte, Bilder und\n"
    "Dateien. HTML wird zu Text (Absätze und <br> zu Zeilenumbrüchen, Entitäten dekodiert).\n"
    "CSV, Aiken und GIFT dürfen UTF-8 mit oder ohne Byte-Order-Mark, UTF-16 mit\n"
    "Byte-Order-Mark oder Windows-1252 sein; der Bericht nennt, wie die Datei gelesen wurde.\n"
    "Eine Quelle über 64 MiB wird abgelehnt.\n";

std::vector<Befehl> Befehle() {
    return {
        {"liste", "list", "die Datensätze eines Katalogs mit ihren Nummern zeigen",
         "Aufruf: strelvano-katalog liste KATALOG\n\n"
         "Zeigt jeden Datensatz mit seiner Nummer: Fragetext, die Antworten A bis C und die\n"
         "richtige Antwort. Steuerzeichen in den Texten erscheinen sichtbar, etwa als \\x1B.\n",
         1, Liste},
        {"pruefe", "check", "Kataloge auf Fehler prüfen",
         "Aufruf: strelvano-katalog pruefe KATALOG...\n\n"
         "Meldet mehr als 32766 Datensätze (das Programm meldet dann \"Überlauf\" und endet),\n"
         "Bytes am Dateiende, die kein ganzer Datensatz sind, richtige Antworten außer A, B\n"
         "und C, Umlaute in DOS-Form, leere Fragetexte und Antworten, Steuerzeichen außer\n"
         "Zeilenumbruch (CR LF) und Tabulator, ein CR oder LF allein und Texte über 200\n"
         "(Fragetext) oder 125 Zeichen (Antwort), jeweils mit der Nummer des Datensatzes.\n"
         "Datensätze ohne Fragetext, mit leerer Antwort oder ohne gültige richtige Antwort\n"
         "lässt das Testfenster aus. Was die Prüfung durchlässt, kommt aus einem Export und\n"
         "Import in CSV und Moodle XML unverändert zurück, in Aiken und GIFT, wenn deren Export\n"
         "es annimmt. Rückgabewert 1, wenn ein Fehler gefunden wurde.\n",
         -1, Pruefe},
        {"exportiere", "export", "Katalog als CSV, Aiken, Moodle XML, GIFT schreiben",
         "Aufruf: strelvano-katalog exportiere KATALOG ZIEL [--format csv|aiken|moodle|gift]\n\n"
         "Schreibt die Datensätze des Katalogs in der Reihenfolge ihrer Nummern nach ZIEL\n"
         "(\"-\": Standardausgabe, dann mit --format; auf einem Terminal erscheinen\n"
         "Steuerzeichen sichtbar, etwa als \\x1B). Umlaute in DOS-Form werden dabei zu den\n"
         "Windows-Formen; Füllzeichen am Ende der Texte fallen weg. Aiken kann keine\n"
         "Zeilenumbrüche und weder Aiken noch GIFT Leerraum am Anfang oder Ende eines Textes\n"
         "halten; dann wird nichts geschrieben und die Datensätze werden genannt.\n"
         "Moodle XML und GIFT legen die Fragen in die Kategorie $course$/PROGRAMMTEIL/\n"
         "SACHGEBIET (für kovrwm.dat $course$/MAG/Werkstoffkunde) und nennen jede Frage\n"
         "nach Katalog und Nummer (\"kovrwm 00012\").\n\n" +
             kFormate,
         2, Exportiere},
        {"importiere", "import", "Katalog aus CSV, Aiken, Moodle XML, GIFT bauen",
         "Aufruf: strelvano-katalog importiere QUELLE KATALOG [--format csv|aiken|moodle|gift]\n"
         "                             [--anhaengen] [--nur-passende] [--nach-kategorie]\n\n"
         "Schreibt die Fragen der QUELLE (\"-\": Standardeingabe, dann mit --format) als neuen\n"
         "KATALOG; mit --anhaengen hinter die Datensätze des vorhandenen Katalogs.\n"
         "Hat die Quelle einen Fehler, wird nichts geschrieben, und der Bericht nennt alle\n"
         "Fehler (Rückgabewert 1). Mit --nur-passende (--only-fitting) werden die passenden\n"
         "Fragen übernommen und die übrigen gemeldet; eine Datei, die sich nicht ganz lesen\n"
         "lässt, bleibt auch dann ganz draußen. Mit --nach-kategorie (--by-category) ist\n"
         "KATALOG ein Ordner: jede Frage einer Moodle-XML- oder GIFT-Quelle geht nach ihrer\n"
         "Kategorie .../PROGRAMMTEIL/SACHGEBIET in einen der sechzehn Kataloge kovr??.dat\n"
         "darin (\"$course$/MAG/Werkstoffkunde\" in kovrwm.dat).\n\n" +
             kQuellpruefung + "\n" + kFormate,
         2, Importiere},
        {"pruefe-quelle", "check-source", "eine Quelle prüfen, ohne etwas zu schreiben",
         "Aufruf: strelvano-katalog pruefe-quelle QUELLE... [--format csv|aiken|moodle|gift]\n"
         "                             [--nach-kategorie]\n\n"
         "Gibt den Bericht aus, den der Import gäbe, und schreibt nichts. Rückgabewert 1,\n"
         "wenn ein Fehler gefunden wurde.\n\n" +
             kQuellpruefung + "\n" + kFormate,
         -1, PruefeQuelle},
    };
}

QString Uebersicht() {
    QString text = "Aufruf: strelvano-katalog BEFEHL [ARGUMENTE]\n\n"
                   "Bearbeitet die Fragenkataloge von Strelvano (kovr??.dat).\n\nBefehle:\n";
    for (const Befehl& befehl : Befehle())
        text += QString("  %1 (%2)").arg(befehl.name, befehl.englisch).leftJustified(32) +
                befehl.kurz + '\n';
    text += QString("  hilfe (help)").leftJustified(32) +
            "diese Übersicht; mit BEFEHL die Hilfe zu dem Befehl\n\n"
            "Zu jedem Befehl gibt --help die Einzelheiten.\n"
            "Rückgabewert: 0 in Ordnung, 1 Fehler in den Daten (nichts geschrieben),\n"
            "2 falscher Aufruf, 3 Dateifehler.\n";
    return text;
}

const Befehl* FindeBefehl(const QString& name) {
    static const std::vector<Befehl> befehle = Befehle();
    for (const Befehl& befehl : befehle) {
        if (name == befehl.name || name == befehl.englisch ||
            (befehl.name == "pruefe" && name == "prüfe") ||
            (befehl.name == "pruefe-quelle" && name == "prüfe-quelle"))
            return &befehl;
    }
    return nullptr;
}

int FalscherAufruf(const QString& text) {
    Fehler(QString("%1: %2\nÜbersicht: strelvano-katalog --help\n").arg(kProgramm, text));
    return kFalscherAufruf;
}

} // namespace

int main(int argc, char** argv) {
    // File names stay the bytes they came as; only commands and options are read as text.
    QByteArrayList argumente;
    for (int i = 1; i < argc; ++i)
        argumente.append(QByteArray(argv[i]));
    if (argumente.isEmpty())
        return FalscherAufruf("kein Befehl angegeben");
    const QByteArray name = argumente.takeFirst();
    if (name == "--help" || name == "-h" || name == "hilfe" || name == "help") {
        if (!argumente.isEmpty()) {
            const Befehl* befehl = FindeBefehl(QString::fromUtf8(argumente.first()));
            if (!befehl)
                return FalscherAufruf("unbekannter Befehl " + SichtbarerName(argumente.first()));
            Aus(befehl->hilfe);
        } else {
            Aus(Uebersicht());
        }
        return kInOrdnung;
    }
    const Befehl* befehl = FindeBefehl(QString::fromUtf8(name));
    if (!befehl)
        return FalscherAufruf("unbekannter Befehl " + SichtbarerName(name));

    Aufruf aufruf;
    for (int i = 0; i < argumente.size(); ++i) {
        const QByteArray& argument = argumente.at(i);
        if (argument == "--help" || argument == "-h") {
            aufruf.hilfe = true;
        } else if (argument == "--anhaengen" || argument == "--append") {
            if (befehl->name != "importiere")
                return FalscherAufruf(SichtbarerName(argument) + " gibt es nur beim Import");
            aufruf.anhaengen = true;
        } else if (argument == "--nur-passende" || argument == "--only-fitting") {
            if (befehl->name != "importiere")
                return FalscherAufruf(SichtbarerName(argument) + " gibt es nur beim Import");
            aufruf.nurPassende = true;
        } else if (argument == "--nach-kategorie" || argument == "--by-category") {
            if (befehl->name != "importiere" && befehl->name != "pruefe-quelle")
                return FalscherAufruf(SichtbarerName(argument) +
                                      " gibt es nur beim Import und bei pruefe-quelle");
            aufruf.nachKategorie = true;
        } else if (argument == "--format" || argument.startsWith("--format=")) {
            if (befehl->name != "exportiere" && befehl->name != "importiere" &&
                befehl->name != "pruefe-quelle")
                return FalscherAufruf("--format gibt es nur beim Export, Import und bei "
                                      "pruefe-quelle");
            QByteArray wert = argument.mid(QByteArray("--format=").size());
            if (argument == "--format") {
                if (i + 1 >= argumente.size())
                    return FalscherAufruf("--format braucht csv, aiken, moodle oder gift");
                wert = argumente.at(++i);
            }
            aufruf.format = FormatNachName(wert);
            if (!aufruf.format)
                return FalscherAufruf("unbekanntes Format " + SichtbarerName(wert) +
                                      " (csv, aiken, moodle oder gift)");
        } else if (argument.startsWith("--")) {
            return FalscherAufruf("unbekannte Option " + SichtbarerName(argument));
        } else {
            aufruf.argumente.append(argument);
        }
    }
    if (aufruf.hilfe) {
        Aus(befehl->hilfe);
        return kInOrdnung;
    }
    const bool passt = befehl->anzahlArgumente < 0
                           ? !aufruf.argumente.isEmpty()
                           : aufruf.argumente.size() == befehl->anzahlArgumente;
    if (!passt) {
        Fehler(befehl->hilfe);
        return kFalscherAufruf;
    }
    return befehl->ausfuehren(aufruf);
}
