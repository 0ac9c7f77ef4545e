#include "Quellformate.h"

#include "Anzeige.h"
#include "KatalogDateien.h"
#include "store/Windows1252.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace strelvano::werkzeug {

namespace {

const QString kKopf[] = {"Nr", "Frage", "Antwort A", "Antwort B", "Antwort C", "Richtig"};
constexpr int kSpalten = 6;

const char* const kFeldnamen[] = {"Fragetext", "Antwort A", "Antwort B", "Antwort C",
                                  "richtige Antwort"};

QString Codepunkt(const QString& zeichen) {
    return "U+" + QString::number(zeichen.toUcs4().value(0), 16).toUpper().rightJustified(4, '0');
}

// The characters of one field that a catalogue cannot hold or must not: those the store
// cannot keep, and control characters other than line breaks and tabs, which nothing shows.
// Each is named once, on the line where it first stands; the field starts on `zeile`.
void PruefeZeichen(const QString& text, const char* feldname, int zeile,
                   std::vector<Eingabefehler>& fehler) {
    const QString nichtSpeicherbar = NichtSpeicherbareZeichen(text);
    const auto steuerzeichen = [](QChar c) {
        return IstSteuerzeichen(c) && c != '\r' && c != '\t' && c != '\n';
    };
    // Most fields hold nothing to report: they are looked at once, without a copy.
    if (nichtSpeicherbar.isEmpty() && std::none_of(text.cbegin(), text.cend(), steuerzeichen))
        return;
    QString gemeldet;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (c == '\n') {
            ++zeile;
            continue;
        }
        const qsizetype laenge = c.isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        const QString zeichen = text.mid(k, laenge);
        k += laenge - 1;
        const bool steuerzeichen = IstSteuerzeichen(c) && c != '\r' && c != '\t';
        if ((!steuerzeichen && !nichtSpeicherbar.contains(zeichen)) || gemeldet.contains(zeichen))
            continue;
        gemeldet += zeichen;
        QString grund;
        if (steuerzeichen) {
            grund = QString("%1: Steuerzeichen %2 ist nicht erlaubt, nur Zeilenumbrüche und "
                            "Tabulatoren")
                        .arg(feldname, Codepunkt(zeichen));
        } else {
            const auto byte = NachWindows1252(zeichen);
            grund = QString("%1: Zeichen \"%2\" (%3) %4")
                        .arg(feldname, Sichtbar(zeichen), Codepunkt(zeichen),
                             byte ? QString("würde im Katalog als \"%1\" gelesen")
                                        .arg(AusWindows1252(UmlauteWandeln(*byte)))
                                  : QString("gibt es in Windows-1252 nicht"));
        }
        fehler.push_back({zeile, grund});
    }
}

// Everything a catalogue record cannot hold as the source has it.
void PruefeSatz(const Quellsatz& q, std::vector<Eingabefehler>& fehler) {
    const FrageSatz& s = q.satz;
    const QString texte[] = {s.FrageText, s.AntwortA, s.AntwortB, s.AntwortC, s.Richtig};
    if (IstLeer(s.FrageText))
        fehler.push_back({q.zeilen[0], "Fragetext ist leer"});
    for (int i = 0; i < 4; ++i) {
        const int grenze = i == 0 ? EingabeFrageLaenge : EingabeAntwortLaenge;
        if (texte[i].size() > grenze)
            fehler.push_back({q.zeilen[i], QString("%1 hat %2 Zeichen, erlaubt sind höchstens %3")
                                               .arg(kFeldnamen[i], QString::number(texte[i].size()),
                                                    QString::number(grenze))});
    }
    if (!IstAntwortbuchstabe(s.Richtig))
        fehler.push_back(
            {q.zeilen[4],
             QString("richtige Antwort \"%1\" ist nicht A, B oder C").arg(Sichtbar(s.Richtig))});
    for (int i = 0; i < 5; ++i)
        PruefeZeichen(texte[i], kFeldnamen[i], q.zeilen[i], fehler);
}

// Whether trimmed() would leave nothing, without making the copy.
bool NurLeerraum(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// CR, LF and CR LF all end a line, as the editor and the spreadsheets see it.
QString MitLf(QString text) {
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

// Line breaks inside a field are kept as CR LF, as the editor stores them. Most fields
// have none.
QString MitCrLf(const QString& text) {
    if (!text.contains('\n') && !text.contains('\r'))
        return text;
    return MitLf(text).replace("\n", "\r\n");
}

struct Dekodiert {
    QString text;
    std::optional<Eingabefehler> fehler;
};

Dekodiert AusUtf8(const QByteArray& bytes, Format format) {
    QStringDecoder dekoder(QStringConverter::Utf8);
    Dekodiert ergebnis{dekoder.decode(bytes), std::nullopt};
    // The conversion above has run by now, so hasError tells.
    if (!dekoder.hasError())
        return ergebnis;
    QByteArray mitLf = bytes;
    const QList<QByteArray> zeilen = mitLf.replace("\r\n", "\n").replace('\r', '\n').split('\n');
    for (int i = 0; i < zeilen.size(); ++i) {
        QStringDecoder zeilendekoder(QStringConverter::Utf8);
        const QString zeile = zeilendekoder.decode(zeilen[i]);
        if (zeilendekoder.hasError()) {
            ergebnis.fehler = Eingabefehler{
                i + 1, format == Format::Csv
                           ? "kein UTF-8 (in der Tabellenkalkulation als \"CSV UTF-8\" speichern)"
                           : "kein UTF-8 (die Datei als UTF-8 speichern)"};
            break;
        }
    }
    return ergebnis;
}

// One row of a CSV file with the line on which each field starts.
struct CsvZeile {
    QStringList felder;
    QList<int> zeilen;
};

// RFC 4180 with the given separator; quoted fields may hold separators, quotes (doubled)
// and line breaks.
std::vector<CsvZeile> ZerlegeCsv(const QString& text, QChar trenner, Quelle& quelle) {
    std::vector<CsvZeile> zeilen;
    int nummer = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto zeilenende = [&] { return i < n && (text.at(i) == '\n' || text.at(i) == '\r'); };
    auto ueberZeilenende = [&] {
        if (text.at(i) == '\r' && i + 1 < n && text.at(i + 1) == '\n')
            ++i;
        ++i;
        ++nummer;
    };
    // A line of a question takes some 250 characters: room for all of them at once.
    zeilen.reserve(static_cast<std::size_t>(n / 200 + 1));
    while (i < n) {
        CsvZeile zeile;
        zeile.felder.reserve(kSpalten);
        zeile.zeilen.reserve(kSpalten);
        for (;;) {
            zeile.zeilen.append(nummer);
            QString feld;
            if (i < n && text.at(i) == '"') {
                const int anfang = nummer;
                ++i;
                // The text between quotes and line breaks goes into the field in one piece.
                qsizetype stueck = i;
                const auto nimmStueck = [&] { feld += QStringView(text).mid(stueck, i - stueck); };
                for (;;) {
                    if (i >= n) {
                        quelle.fehler.push_back(
                            {anfang, "Anführungszeichen wird nicht geschlossen"});
                        return zeilen;
                    }
                    if (text.at(i) == '"') {
                        nimmStueck();
                        ++i;
                        if (i >= n || text.at(i) != '"')
                            break;
                        feld += '"'; // a doubled quote
                        stueck = ++i;
                    } else if (zeilenende()) {
                        nimmStueck();
                        feld += '\n';
                        ueberZeilenende();
                        stueck = i;
                    } else {
                        ++i;
                    }
                }
                if (i < n && text.at(i) != trenner && !zeilenende()) {
                    quelle.fehler.push_back(
                        {nummer, "nach dem schließenden Anführungszeichen fehlt das Trennzeichen"});
                    return zeilen;
                }
            } else {
                const qsizetype anfang = i;
                while (i < n && text.at(i) != trenner && !zeilenende())
                    ++i;
                feld = text.mid(anfang, i - anfang);
            }
            zeile.felder.append(std::move(feld));
            if (i < n && text.at(i) == trenner) {
                ++i;
                continue;
            }
            break;
        }
        if (i < n)
            ueberZeilenende();
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

// The header's separator; a file from an old Mac ends its lines with CR alone.
QChar Trenner(const QString& text) {
    const QString kopf = text.left(text.indexOf(QRegularExpression("[\r\n]")));
    for (const QChar kandidat : {QChar(';'), QChar(','), QChar('\t')}) {
        if (kopf.contains(kandidat))
            return kandidat;
    }
    return ';';
}

Quelle LiesCsv(const QString& text) {
    Quelle quelle;
    const QChar trenner = Trenner(text);
    const std::vector<CsvZeile> zeilen = ZerlegeCsv(text, trenner, quelle);
    if (zeilen.empty()) {
        if (quelle.fehler.empty())
            quelle.fehler.push_back({1, "die Kopfzeile fehlt"});
        return quelle;
    }
    QStringList kopf;
    for (const QString& feld : zeilen.front().felder)
        kopf.append(feld.trimmed());
    if (kopf != QStringList(std::begin(kKopf), std::end(kKopf)))
        quelle.fehler.push_back({1, "die Kopfzeile muss \"Nr;Frage;Antwort A;Antwort B;"
                                    "Antwort C;Richtig\" lauten"});
    quelle.saetze.reserve(zeilen.size());
    for (std::size_t z = 1; z < zeilen.size(); ++z) {
        const CsvZeile& zeile = zeilen[z];
        // Spreadsheets like to add rows of empty cells at the end.
        if (std::all_of(zeile.felder.cbegin(), zeile.felder.cend(), NurLeerraum))
            continue;
        if (zeile.felder.size() != kSpalten) {
            quelle.fehler.push_back(
                {zeile.zeilen.front(),
                 QString("%1 Felder statt %2")
                     .arg(QString::number(zeile.felder.size()), QString::number(kSpalten))});
            continue;
        }
        Quellsatz q;
        QString texte[5];
        for (int i = 0; i < 5; ++i) {
            texte[i] = OhneFuellung(MitCrLf(zeile.felder[i + 1]));
            q.zeilen[i] = zeile.zeilen[i + 1];
        }
        q.satz = {std::move(texte[0]), std::move(texte[1]), std::move(texte[2]),
                  std::move(texte[3]), texte[4].trimmed()};
        quelle.saetze.push_back(std::move(q));
    }
    return quelle;
}

// "A. text" or "A) text": the text, or nothing when the line does not start that way.
std::optional<QString> Antwortzeile(const QString& zeile, QChar buchstabe) {
    if (zeile.size() < 2 || zeile.at(0) != buchstabe || (zeile.at(1) != '.' && zeile.at(1) != ')'))
        return std::nullopt;
    if (zeile.size() > 2 && !zeile.at(2).isSpace())
        return std::nullopt;
    return zeile.mid(2).trimmed();
}

bool IstAntwortzeile(const QString& zeile) {
    return zeile.size() >= 2 && zeile.at(0).isLetter() && zeile.at(0).isUpper() &&
           (zeile.at(1) == '.' || zeile.at(1) == ')') &&
           (zeile.size() == 2 || zeile.at(2).isSpace());
}

Quelle LiesAiken(const QString& text) {
    Quelle quelle;
    const QStringList zeilen = MitLf(text).split('\n');
    int i = 0;
    const int n = zeilen.size();
    // A question takes six lines with the empty one after it.
    quelle.saetze.reserve(static_cast<std::size_t>(n / 6 + 1));
    while (i < n) {
        if (NurLeerraum(zeilen[i])) {
            ++i;
            continue;
        }
        // One block: up to the next empty line.
        int ende = i;
        while (ende < n && !NurLeerraum(zeilen[ende]))
            ++ende;
        Quellsatz q;
        QString texte[4];
        q.zeilen[0] = i + 1;
        texte[0] = zeilen[i].trimmed();
        int k = i + 1;
        std::optional<Eingabefehler> fehler;
        for (int a = 0; a < 3 && !fehler; ++a, ++k) {
            const QChar buchstabe('A' + a);
            const auto antwort = k < ende ? Antwortzeile(zeilen[k], buchstabe) : std::nullopt;
            if (!antwort) {
                const int zeile = k < ende ? k + 1 : ende;
                fehler = Eingabefehler{
                    zeile,
                    k < ende && a == 0 && !IstAntwortzeile(zeilen[k])
                        ? "die Frage muss auf einer Zeile stehen, dann folgt \"A. …\""
                        : QString("erwartet wird die Antwortzeile \"%1. …\"").arg(buchstabe)};
                break;
            }
            texte[a + 1] = *antwort;
            q.zeilen[a + 1] = k + 1;
        }
        if (!fehler && k < ende && IstAntwortzeile(zeilen[k]))
            fehler = Eingabefehler{k + 1, "mehr als drei Antworten: ein Datensatz hat nur A, B "
                                          "und C"};
        if (!fehler && (k >= ende || !zeilen[k].startsWith("ANSWER:")))
            fehler = Eingabefehler{k < ende ? k + 1 : ende, "erwartet wird \"ANSWER: A\", "
                                                            "\"ANSWER: B\" oder \"ANSWER: C\""};
        if (!fehler && k + 1 < ende)
            fehler = Eingabefehler{k + 2, "nach der Zeile \"ANSWER:\" muss eine Leerzeile folgen"};
        if (fehler) {
            quelle.fehler.push_back(*fehler);
        } else {
            q.zeilen[4] = k + 1;
            q.satz = {std::move(texte[0]), std::move(texte[1]), std::move(texte[2]),
                      std::move(texte[3]), zeilen[k].mid(QString("ANSWER:").size()).trimmed()};
            quelle.saetze.push_back(std::move(q));
        }
        i = ende;
    }
    return quelle;
}

QString CsvFeld(const QString& text) {
    return '"' + QString(text).replace('"', "\"\"") + '"';
}

} // namespace

Quelle LiesQuelle(const QByteArray& bytes, Format format) {
    const Dekodiert dekodiert = AusUtf8(bytes, format);
    if (dekodiert.fehler)
        return {{}, {*dekodiert.fehler}};
    Quelle quelle = format == Format::Csv ? LiesCsv(dekodiert.text) : LiesAiken(dekodiert.text);
    for (const Quellsatz& q : quelle.saetze)
        PruefeSatz(q, quelle.fehler);
    std::stable_sort(
        quelle.fehler.begin(), quelle.fehler.end(),
        [](const Eingabefehler& a, const Eingabefehler& b) { return a.zeile < b.zeile; });
    return quelle;
}

QByteArray CsvKopf() {
    QStringList kopf;
    for (const QString& spalte : kKopf)
        kopf.append(CsvFeld(spalte));
    return "\xEF\xBB\xBF" + (kopf.join(';') + "\r\n").toUtf8();
}

QByteArray CsvDatensatz(int nummer, const FrageSatz& s) {
    return (QStringList{CsvFeld(QString::number(nummer)), CsvFeld(OhneFuellung(s.FrageText)),
                        CsvFeld(OhneFuellung(s.AntwortA)), CsvFeld(OhneFuellung(s.AntwortB)),
                        CsvFeld(OhneFuellung(s.AntwortC)), CsvFeld(OhneFuellung(s.Richtig))}
                .join(';') +
            "\r\n")
        .toUtf8();
}

std::vector<QString> AikenFehler(int nummer, const FrageSatz& s) {
    const QString texte[] = {OhneFuellung(s.FrageText), OhneFuellung(s.AntwortA),
                             OhneFuellung(s.AntwortB), OhneFuellung(s.AntwortC)};
    std::vector<QString> fehler;
    for (int i = 0; i < 4; ++i) {
        QString grund;
        if (i == 0 && IstLeer(texte[i]))
            grund = "ist leer";
        else if (texte[i].contains('\n') || texte[i].contains('\r'))
            grund = "hat einen Zeilenumbruch";
        else if (texte[i] != texte[i].trimmed())
            grund = "beginnt oder endet mit Leerraum";
        if (!grund.isEmpty())
            fehler.push_back(
                QString("Datensatz %1: %2 %3").arg(QString::number(nummer), kFeldnamen[i], grund));
    }
    return fehler;
}

QByteArray AikenBlock(const FrageSatz& s, bool erster) {
    QString block = erster ? QString() : QString('\n');
    block += OhneFuellung(s.FrageText) + '\n';
    block += "A. " + OhneFuellung(s.AntwortA) + '\n';
    block += "B. " + OhneFuellung(s.AntwortB) + '\n';
    block += "C. " + OhneFuellung(s.AntwortC) + '\n';
    block += "ANSWER: " + OhneFuellung(s.Richtig).trimmed() + '\n';
    return block.toUtf8();
}

QByteArray CsvText(const std::vector<FrageSatz>& saetze) {
    QByteArray text = CsvKopf();
    int nummer = 0;
    for (const FrageSatz& s : saetze)
        text += CsvDatensatz(++nummer, s);
    return text;
}

Ausgabe AikenText(const std::vector<FrageSatz>& saetze) {
    Ausgabe ausgabe;
    int nummer = 0;
    for (const FrageSatz& s : saetze) {
        const std::vector<QString> fehler = AikenFehler(++nummer, s);
        ausgabe.fehler.insert(ausgabe.fehler.end(), fehler.begin(), fehler.end());
        if (fehler.empty())
            ausgabe.bytes += AikenBlock(s, ausgabe.bytes.isEmpty());
    }
    return ausgabe;
}

} // namespace strelvano::werkzeug
