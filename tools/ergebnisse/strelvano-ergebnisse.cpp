// strelvano-ergebnisse: lists, exports and erases what the results journal holds, sends a
// seat's waiting answers to the server and checks the journal.

#include "../Anzeige.h"

#include "journal/Schema.h"
#include "journal/Serverrechte.h"
#include "journal/Verbindung.h"
#include "journal/Versand.h"
#include "statistik/Tabellen.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

using namespace strelvano;
using namespace strelvano::werkzeug;

namespace {

const char* const kProgramm = "strelvano-ergebnisse";

struct Aufruf {
    QStringList argumente;
    Testfilter filter;
    QString datei = LokalesJournal;
    bool server = false;
    bool hilfe = false;
    bool csv = false;
};

struct Befehl {
    QString name;
    QString englisch;
    QString kurz;
    QString hilfe;
    int anzahlArgumente;
    std::function<int(const Aufruf&)> ausfuehren;
};

int FalscherAufruf(const QString& text) {
    Fehler(QString("%1: %2\nÜbersicht: strelvano-ergebnisse --help\n").arg(kProgramm, text));
    return kFalscherAufruf;
}

std::unique_ptr<SqlJournal> OeffneLokal(const Aufruf& aufruf, bool anlegen = false) {
    if (!anlegen && !QFile::exists(aufruf.datei)) {
        Fehler(QString("%1: %2: Datei nicht gefunden\n").arg(kProgramm, Sichtbar(aufruf.datei)));
        return nullptr;
    }
    QString fehler;
    auto journal = OeffneLokalesJournal(aufruf.datei, Serververbindung().has_value(), fehler);
    if (!journal)
        Fehler(QString("%1: %2\n").arg(kProgramm, Sichtbar(fehler)));
    return journal;
}

std::unique_ptr<SqlJournal> OeffneServer(bool einrichten) {
    const auto verbindung = Serververbindung();
    if (!verbindung) {
        Fehler(QString("%1: kein Server genannt (Dienst strelvano in pg_service.conf oder "
                       "STRELVANO_DATENBANK)\n")
                   .arg(kProgramm));
        return nullptr;
    }
    QString fehler;
    auto journal = OeffneServerJournal(*verbindung, einrichten, 10, fehler);
    if (!journal)
        Fehler(QString("%1: Server: %2\n").arg(kProgramm, Sichtbar(fehler.trimmed())));
    return journal;
}

std::unique_ptr<SqlJournal> Oeffne(const Aufruf& aufruf) {
    return aufruf.server ? OeffneServer(false) : OeffneLokal(aufruf);
}

QString Zeit(const QDateTime& zeit) {
    return zeit.isValid() ? zeit.toLocalTime().toString("yyyy-MM-dd HH:mm:ss") : QString();
}

QString Sachgebiet(int n) {
    return n == 0 ? QString("alle") : QString::number(n);
}

int Liste(const Aufruf& aufruf) {
    auto journal = Oeffne(aufruf);
    if (!journal)
        return kDateifehler;
    const auto tests = journal->Tests(aufruf.filter);
    if (!journal->Fehler().isEmpty() && tests.empty()) {
        Fehler(QString("%1: %2\n").arg(kProgramm, Sichtbar(journal->Fehler())));
        return kDateifehler;
    }
    for (const Testeintrag& t : tests) {
        QString ergebnis = Text(t.zustand);
        if (t.ergebnis)
            ergebnis = QString("%1 richtig, %2 falsch, %3 %, %4")
                           .arg(t.ergebnis->richtig)
                           .arg(t.ergebnis->falsch)
                           .arg(t.ergebnis->prozent)
                           .arg(t.ergebnis->bestanden ? "bestanden" : "nicht bestanden");
        Aus(QString("%1  %2  Teil %3  Sachgebiet %4  %5/%6 beantwortet  %7  %8\n")
                .arg(Zeit(t.kopf.beginn), Sichtbar(t.kopf.name.trimmed()))
                .arg(t.kopf.programmTeil)
                .arg(Sachgebiet(t.kopf.sachgebiet))
                .arg(t.beantwortet)
                .arg(t.kopf.anzahl)
                .arg(ergebnis, Text(t.kopf.art)));
    }
    Aus(QString("%1 Tests\n").arg(tests.size()));
    return kInOrdnung;
}

// One CSV field: always in quotes, a quote doubled. A field that a spreadsheet would take
// for a formula gets an apostrophe in front.
QString Feld(const QString& text) {
    QString wert = text;
    if (!wert.isEmpty() && QString("=+-@\t\r").contains(wert.front()))
        wert.prepend('\'');
    return '"' + wert.replace('"', "\"\"") + '"';
}

int Exportiere(const Aufruf& aufruf) {
    auto journal = Oeffne(aufruf);
    if (!journal)
        return kDateifehler;
    const QString ziel = aufruf.argumente.at(0);
    QFile datei(ziel);
    const bool offen = ziel == "-" ? datei.open(stdout, QIODevice::WriteOnly)
                                   : datei.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!offen) {
        Fehler(QString("%1: %2: %3\n").arg(kProgramm, Sichtbar(ziel), datei.errorString()));
        return kDateifehler;
    }
    QStringList zeilen;
    zeilen << QStringList{"Test",       "Name",          "Programmteil", "Sachgebiet",
                          "Anzahl",     "Art",           "Platz",        "Beginn",
                          "Ende",       "Zustand",       "Richtig",      "Falsch",
                          "Prozent",    "Bestanden",     "Frage",        "Katalog",
                          "Datensatz",  "Fingerabdruck", "Gegeben",      "Richtige Antwort",
                          "Dauer (ms)", "Zeit"}
                  .join(';');
    for (const Testeintrag& t : journal->Tests(aufruf.filter)) {
        const QStringList test{Feld(t.kopf.kennung),
                               Feld(t.kopf.name.trimmed()),
                               Feld(QString::number(t.kopf.programmTeil)),
                               Feld(Sachgebiet(t.kopf.sachgebiet)),
                               Feld(QString::number(t.kopf.anzahl)),
                               Feld(Text(t.kopf.art)),
                               Feld(t.kopf.platz),
                               Feld(Zeit(t.kopf.beginn)),
                               Feld(Zeit(t.ende)),
                               Feld(Text(t.zustand)),
                               Feld(t.ergebnis ? QString::number(t.ergebnis->richtig) : ""),
                               Feld(t.ergebnis ? QString::number(t.ergebnis->falsch) : ""),
                               Feld(t.ergebnis ? QString::number(t.ergebnis->prozent) : ""),
                               Feld(t.ergebnis ? (t.ergebnis->bestanden ? "ja" : "nein") : "")};
        for (const Antworteintrag& a : journal->Antworten(t.kopf.kennung))
            zeilen << (test + QStringList{Feld(QString::number(a.nummer)), Feld(a.katalog),
                                          Feld(QString::number(a.satz)), Feld(a.fingerabdruck),
                                          Feld(a.gegeben), Feld(a.richtig),
                                          Feld(QString::number(a.dauerMs)), Feld(Zeit(a.zeit))})
                          .join(';');
        if (t.beantwortet == 0)
            zeilen << (test + QStringList(8, Feld(""))).join(';');
    }
    const QByteArray bytes = "\xEF\xBB\xBF" + zeilen.join("\r\n").toUtf8() + "\r\n";
    if (datei.write(bytes) != bytes.size() || !datei.flush()) {
        Fehler(QString("%1: %2: %3\n").arg(kProgramm, Sichtbar(ziel), datei.errorString()));
        return kDateifehler;
    }
    return kInOrdnung;
}

int Statistik(const Aufruf& aufruf) {
    auto journal = Oeffne(aufruf);
    if (!journal)
        return kDateifehler;
    const auto zaehlung = journal->ZaehleAntworten(aufruf.filter);
    if (!zaehlung) {
        Fehler(QString("%1: %2\n").arg(kProgramm, Sichtbar(journal->Fehler())));
        return kDateifehler;
    }
    const Itemanalyse analyse = AnalysiereZaehlung(*zaehlung);
    const Tabelle fragen = Itemtabelle(analyse);
    const Tabelle testsatz = Testsatztabelle(analyse.test);
    if (aufruf.csv) {
        const QByteArray bytes = CsvText({fragen, testsatz});
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        return kInOrdnung;
    }
    // Columns as wide as their widest cell; the fingerprint shortened to its first eight.
    std::vector<QStringList> zeilen{fragen.kopf};
    for (const auto& zeile : fragen.zeilen) {
        QStringList felder;
        for (size_t s = 0; s < zeile.size(); ++s)
            felder << (s == kSpalteFingerabdruck ? zeile[s].toString().left(8)
                       : s == kSpalteKatalog     ? Sichtbar(zeile[s].toString())
                                                 : Zahl(zeile[s], 2));
        zeilen.push_back(felder);
    }
    std::vector<qsizetype> breiten(fragen.kopf.size(), 0);
    for (const QStringList& zeile : zeilen)
        for (qsizetype s = 0; s < zeile.size(); ++s)
            breiten[size_t(s)] = std::max(breiten[size_t(s)], zeile[s].size());
    for (const QStringList& zeile : zeilen) {
        QStringList felder;
        for (qsizetype s = 0; s < zeile.size(); ++s)
            felder << (s <= kSpalteFingerabdruck ? zeile[s].leftJustified(breiten[size_t(s)])
                                                 : zeile[s].rightJustified(breiten[size_t(s)]));
        Aus(felder.join("  ").trimmed() + '\n');
    }
    const auto prozent = [](const std::optional<double>& wert) {
        return wert ? Zahl(*wert, 2) + " %" : QString("-");
    };
    Aus(QString("%1 Fragen, davon %2 zweifelhaft; %3 Tests: Mittel %4, Standardabweichung %5, "
                "Alpha %6\n")
            .arg(analyse.fragen.size())
            .arg(std::count_if(analyse.fragen.begin(), analyse.fragen.end(),
                               [](const Fragekennwerte& k) { return k.zweifelhaft; }))
            .arg(analyse.test.versuche)
            .arg(prozent(analyse.test.mittel), prozent(analyse.test.standardabweichung),
                 prozent(analyse.test.alpha)));
    return kInOrdnung;
}

int LoescheName(const Aufruf& aufruf) {
    auto journal = Oeffne(aufruf);
    if (!journal)
        return kDateifehler;
    const int anzahl = journal->LoescheName(aufruf.argumente.at(0));
    if (anzahl < 0) {
        Fehler(QString("%1: %2\n").arg(kProgramm, Sichtbar(journal->Fehler())));
        return kDateifehler;
    }
    Aus(QString("%1 Tests von %2 gelöscht\n").arg(anzahl).arg(Sichtbar(aufruf.argumente.at(0))));
    return kInOrdnung;
}

int LoescheVor(const Aufruf& aufruf) {
    const QDate tag = QDate::fromString(aufruf.argumente.at(0), Qt::ISODate);
    if (!tag.isValid())
        return FalscherAufruf("kein Datum (JJJJ-MM-TT): " + Sichtbar(aufruf.argumente.at(0)));
    auto journal = Oeffne(aufruf);
    if (!journal)
        return kDateifehler;
    const int anzahl = journal->LoescheVor(tag);
    if (anzahl < 0) {
        Fehler(QString("%1: %2\n").arg(kProgramm, Sichtbar(journal->Fehler())));
        return kDateifehler;
    }
    Aus(QString("%1 Tests vor dem %2 gelöscht\n").arg(anzahl).arg(tag.toString(Qt::ISODate)));
    return kInOrdnung;
}

int Sende(const Aufruf& aufruf) {
    auto lokal = OeffneLokal(aufruf);
    if (!lokal)
        return kDateifehler;
    auto server = OeffneServer(false);
    if (!server)
        return kDateifehler;
    QString fehler;
    const int gesendet = SendeWartende(*lokal, *server, fehler);
    if (gesendet < 0) {
        Fehler(QString("%1: %2\n").arg(kProgramm, Sichtbar(fehler.trimmed())));
        return kDateifehler;
    }
    Aus(QString("%1 Einträge gesendet\n").arg(gesendet));
    return kInOrdnung;
}

int Pruefe(const Aufruf& aufruf) {
    if (!QFile::exists(aufruf.datei)) {
        Fehler(QString("%1: %2: Datei nicht gefunden\n").arg(kProgramm, Sichtbar(aufruf.datei)));
        return kDateifehler;
    }
    // Looked at as it is: neither upgraded nor otherwise written.
    QString fehler;
    auto journal = OeffneLokalesJournal(aufruf.datei, false, fehler, true);
    if (!journal) {
        Fehler(QString("%1: %2\n").arg(kProgramm, Sichtbar(fehler)));
        return kDateifehler;
    }
    const QString befund = journal->PruefeIntegritaet();
    const int version = journal->Version();
    for (const QString& zeile : befund.split('\n'))
        Aus(QString("%1: integrity_check: %2\n").arg(Sichtbar(aufruf.datei), Sichtbar(zeile)));
    QString wartend;
    if (const qint64 anzahl = journal->AnzahlWartende(); anzahl >= 0)
        wartend = QString(", %1 Einträge warten auf den Versand").arg(anzahl);
    Aus(QString("%1: Version %2 (dieses Programm: %3)%4\n")
            .arg(Sichtbar(aufruf.datei))
            .arg(version)
            .arg(JournalVersion)
            .arg(wartend));
    return befund == "ok" && version == JournalVersion ? kInOrdnung : kBefund;
}

int Einrichten(const Aufruf&) {
    auto server = OeffneServer(true);
    if (!server)
        return kDateifehler;
    QSqlQuery abfrage(server->db());
    if (!abfrage.exec(ServerRechteSql())) {
        Fehler(QString("%1: %2\n").arg(kProgramm, Sichtbar(abfrage.lastError().text())));
        return kDateifehler;
    }
    Aus(QString("Server eingerichtet: Version %1, Rollen strelvano_platz und strelvano_lehrer\n")
            .arg(server->Version()));
    return kInOrdnung;
}

int ServerSql(const Aufruf&) {
    Aus(SchemaSql(false) + '\n' + ServerRechteSql());
    return kInOrdnung;
}

const QString kFilter = "Filter:\n"
                        "  --name NAME        nur dieser Prüfling (ohne Rücksicht auf Groß- und\n"
                        "                     Kleinschreibung und Leerzeichen am Rand)\n"
                        "  --von JJJJ-MM-TT   Tests ab diesem Tag\n"
                        "  --bis JJJJ-MM-TT   Tests bis einschließlich diesem Tag\n"
                        "  --teil 1-4         Programmteil (1 Gas, 2 LB-Hand, 3 MAG, 4 "
                        "Schweißfachmann)\n"
                        "  --sachgebiet 0-4   Sachgebiet (0: aus allen Sachgebieten)\n";
const QString kQuelle = "Ohne --server das Journal ergebnisse.sqlite im aktuellen Ordner (oder\n"
                        "--datei PFAD); mit --server der Ergebnis-Server (Dienst strelvano oder\n"
                        "STRELVANO_DATENBANK), mit den Rechten der angemeldeten Rolle.\n";

std::vector<Befehl> Befehle() {
    return {
        {"liste", "list", "die Tests zeigen",
         "Aufruf: strelvano-ergebnisse liste [FILTER] [--datei PFAD | --server]\n\n"
         "Zeigt je Test Beginn, Name, Programmteil, Sachgebiet, beantwortete Fragen und\n"
         "Ergebnis, ältester zuerst.\n\n" +
             kFilter + '\n' + kQuelle,
         0, Liste},
        {"exportiere", "export", "Tests und Antworten als CSV-Datei schreiben",
         "Aufruf: strelvano-ergebnisse exportiere ZIEL [FILTER] [--datei PFAD | --server]\n\n"
         "Eine Zeile je Antwort (ein Test ohne Antwort in einer Zeile), UTF-8 mit Byte-Order-\n"
         "Mark, Semikolon, jedes Feld in Anführungszeichen, CR LF: LibreOffice Calc und Excel\n"
         "öffnen die Datei so, wie sie ist. ZIEL \"-\" ist die Standardausgabe.\n\n" +
             kFilter + '\n' + kQuelle,
         1, Exportiere},
        {"statistik", "statistics", "die Itemanalyse der Fragen zeigen",
         "Aufruf: strelvano-ergebnisse statistik [FILTER] [--art ART] [--csv]\n"
         "                                       [--datei PFAD | --server]\n\n"
         "Je Frage (Katalog, Datensatz und Fingerabdruck: eine seither geänderte Frage zählt\n"
         "für sich) aus den beendeten Tests: Versuche, Leichtigkeit (mittlere Note),\n"
         "Standardabweichung, Trennschärfe (Korrelation der Frage mit dem Rest des Tests),\n"
         "Trenneffizienz, wie oft A, B und C gewählt wurden, und ob die Frage zweifelhaft ist\n"
         "(Trenneffizienz unter 15 %, negative Trennschärfe, Leichtigkeit über 95 % oder eine\n"
         "falsche Antwort öfter gewählt als die richtige). Darunter Mittel, Standardabweichung\n"
         "und Alpha (innere Konsistenz) der Tests. Übungen zählen nie.\n\n" +
             kFilter +
             "  --art ART          test, pruefung (exam) oder beides (both; so ohne --art)\n"
             "  --csv              als CSV (wie exportiere) auf die Standardausgabe\n\n" +
             kQuelle,
         0, Statistik},
        {"loesche-name", "erase-name", "alles eines Prüflings löschen",
         "Aufruf: strelvano-ergebnisse loesche-name NAME [--datei PFAD | --server]\n\n"
         "Löscht jeden Test des Namens (ohne Rücksicht auf Groß- und Kleinschreibung und\n"
         "Leerzeichen am Rand) mit allen Antworten; auch was davon noch auf den Versand wartet.\n"
         "Auf dem Server braucht das die Rolle strelvano_lehrer.\n",
         1, LoescheName},
        {"loesche-vor", "erase-before", "alles vor einem Tag löschen",
         "Aufruf: strelvano-ergebnisse loesche-vor JJJJ-MM-TT [--datei PFAD | --server]\n\n"
         "Löscht jeden Test, der vor dem Tag (Ortszeit) begann, mit allen Antworten.\n",
         1, LoescheVor},
        {"sende", "send", "wartende Antworten an den Server senden",
         "Aufruf: strelvano-ergebnisse sende [--datei PFAD]\n\n"
         "Sendet, was im Journal dieses Platzes auf den Versand wartet, in der Reihenfolge\n"
         "der Aufzeichnung an den Server; was schon dort ist, bleibt einmal dort.\n",
         0, Sende},
        {"pruefe", "check", "das Journal prüfen",
         "Aufruf: strelvano-ergebnisse pruefe [--datei PFAD]\n\n"
         "PRAGMA integrity_check und die Version der Tabellen; Rückgabewert 1, wenn die Datei\n"
         "beschädigt ist oder eine andere Version hat.\n",
         0, Pruefe},
        {"einrichten", "setup", "den Ergebnis-Server einrichten",
         "Aufruf: strelvano-ergebnisse einrichten\n\n"
         "Legt auf dem Server (als Eigentümer der Datenbank angemeldet) die Tabellen an oder\n"
         "bringt sie auf den Stand, und die Rollen strelvano_platz und strelvano_lehrer.\n",
         0, Einrichten},
        {"server-sql", "server-sql", "das SQL der Einrichtung zeigen",
         "Aufruf: strelvano-ergebnisse server-sql\n\n"
         "Schreibt das SQL, das \"einrichten\" auf einem neuen Server ausführt, etwa für psql.\n",
         0, ServerSql},
    };
}

QString Uebersicht() {
    QString text = "Aufruf: strelvano-ergebnisse BEFEHL [ARGUMENTE]\n\n"
                   "Das Ergebnisjournal von Strelvano (ergebnisse.sqlite oder der "
                   "Ergebnis-Server).\n\nBefehle:\n";
    for (const Befehl& befehl : Befehle())
        text += QString("  %1 (%2)").arg(befehl.name, befehl.englisch).leftJustified(32) +
                befehl.kurz + '\n';
    text += QString("  hilfe (help)").leftJustified(32) +
            "diese Übersicht; mit BEFEHL die Hilfe zu dem Befehl\n\n"
            "Zu jedem Befehl gibt --help die Einzelheiten.\n"
            "Rückgabewert: 0 in Ordnung, 1 Befund in den Daten, 2 falscher Aufruf,\n"
            "3 Datei- oder Serverfehler.\n";
    return text;
}

const Befehl* FindeBefehl(const QString& name) {
    static const std::vector<Befehl> befehle = Befehle();
    for (const Befehl& befehl : befehle)
        if (name == befehl.name || name == befehl.englisch ||
            (befehl.name == "pruefe" && name == "prüfe") ||
            (befehl.name.startsWith("loesche") && name == QString(befehl.name).replace("oe", "ö")))
            return &befehl;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments().mid(1);
    if (argumente.isEmpty())
        return FalscherAufruf("kein Befehl angegeben");
    const QString name = argumente.takeFirst();
    if (name == "--help" || name == "-h" || name == "hilfe" || name == "help") {
        if (!argumente.isEmpty()) {
            const Befehl* befehl = FindeBefehl(argumente.first());
            if (!befehl)
                return FalscherAufruf("unbekannter Befehl " + Sichtbar(argumente.first()));
            Aus(befehl->hilfe);
        } else {
            Aus(Uebersicht());
        }
        return kInOrdnung;
    }
    const Befehl* befehl = FindeBefehl(name);
    if (!befehl)
        return FalscherAufruf("unbekannter Befehl " + Sichtbar(name));
    const bool statistik = befehl->name == "statistik";
    const bool mitFilter = befehl->name == "liste" || befehl->name == "exportiere" || statistik;
    const bool mitQuelle = mitFilter || befehl->name.startsWith("loesche");
    Aufruf aufruf;
    for (int i = 0; i < argumente.size(); ++i) {
        const QString& argument = argumente.at(i);
        const auto wert = [&]() -> std::optional<QString> {
            if (i + 1 >= argumente.size())
                return std::nullopt;
            return argumente.at(++i);
        };
        if (argument == "--help" || argument == "-h") {
            aufruf.hilfe = true;
        } else if (argument == "--server" && mitQuelle) {
            aufruf.server = true;
        } else if (argument == "--datei" && befehl->name != "einrichten" &&
                   befehl->name != "server-sql") {
            const auto pfad = wert();
            if (!pfad)
                return FalscherAufruf("--datei braucht einen Pfad");
            aufruf.datei = *pfad;
        } else if (mitFilter &&
                   (argument == "--name" || argument == "--von" || argument == "--bis" ||
                    argument == "--teil" || argument == "--sachgebiet")) {
            const auto text = wert();
            if (!text)
                return FalscherAufruf(argument + " braucht einen Wert");
            bool zahl = false;
            const int n = text->toInt(&zahl);
            if (argument == "--name") {
                aufruf.filter.name = *text;
            } else if (argument == "--teil" || argument == "--sachgebiet") {
                if (!zahl || n < (argument == "--teil" ? 1 : 0) || n > 4)
                    return FalscherAufruf(argument + ": keine gültige Nummer: " + Sichtbar(*text));
                if (argument == "--teil")
                    aufruf.filter.programmTeil = n;
                else
                    aufruf.filter.sachgebiet = n;
            } else {
                const QDate tag = QDate::fromString(*text, Qt::ISODate);
                if (!tag.isValid())
                    return FalscherAufruf(argument +
                                          ": kein Datum (JJJJ-MM-TT): " + Sichtbar(*text));
                (argument == "--von" ? aufruf.filter.von : aufruf.filter.bis) = tag;
            }
        } else if (statistik && argument == "--csv") {
            aufruf.csv = true;
        } else if (statistik && argument == "--art") {
            const auto text = wert();
            if (!text)
                return FalscherAufruf("--art braucht einen Wert");
            if (*text == "test")
                aufruf.filter.art = Testart::Test;
            else if (*text == "pruefung" || *text == "prüfung" || *text == "exam")
                aufruf.filter.art = Testart::Pruefung;
            else if (*text == "beides" || *text == "both")
                aufruf.filter.art.reset();
            else
                return FalscherAufruf("--art: test, pruefung oder beides, nicht " +
                                      Sichtbar(*text));
        } else if (argument.startsWith("--")) {
            return FalscherAufruf("unbekannte Option " + Sichtbar(argument));
        } else {
            aufruf.argumente.append(argument);
        }
    }
    if (aufruf.hilfe) {
        Aus(befehl->hilfe);
        return kInOrdnung;
    }
    if (aufruf.argumente.size() != befehl->anzahlArgumente) {
        Fehler(befehl->hilfe);
        return kFalscherAufruf;
    }
    return befehl->ausfuehren(aufruf);
}
