#include "TestHilfen.h"

#include "common/Meldungen.h"
#include "store/Katalog.h"
#include "store/Windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

using namespace strelvano;
using namespace strelvano::test;

Q_DECLARE_METATYPE(strelvano::FrageSatz)

namespace {

QByteArray Feld(const QByteArray& text, int laenge) {
    return text.left(laenge) + QByteArray(std::max<qsizetype>(0, laenge - text.size()), ' ');
}

// A file of the given length without writing its bytes (sparse), so that the 16-bit
// limits can be reached without 20 MB of real data.
void LegeDateiAn(const QString& name, qint64 groesse) {
    const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::ftruncate(fd, groesse), 0);
    QCOMPARE(::close(fd), 0);
}

// The error path of the store: error text, notice 8, and the end of the program.
void PruefeFehlerpfad(const TestPlattform& p, const QString& fehlertext) {
    QCOMPARE(p.boxen.size(), 2);
    QCOMPARE(p.boxen[0].text, fehlertext);
    QCOMPARE(p.boxen[0].titel, QString("FEHLER"));
    QCOMPARE(p.boxen[0].stil, Stil::OkAchtung);
    QCOMPARE(p.boxen[1].text, Meldungskatalog(8));
    QCOMPARE(p.boxen[1].titel, QString("Hinweis"));
    QVERIFY(p.Beendet());
    QCOMPARE(p.endeAufrufe, 1);
    QCOMPARE(p.AufrufeNachEnde(), 0);
}

} // namespace

class TestKatalog : public QObject {
    Q_OBJECT
private slots:
    void SatzAufbau_data();
    void SatzAufbau();
    void SatzLesenWandeltNurTexte();
    void NichtSpeicherbareZeichen_data();
    void NichtSpeicherbareZeichen();
    void Windows1252HinUndZurueck();
    void UmlauteWandeln_data();
    void UmlauteWandeln();
    void UmlauteWandelnIstIdempotent();
    void KatalogDatei_data();
    void KatalogDatei();
    void NeuDsNr_data();
    void NeuDsNr();
    void FehlenderKatalogWirdAngelegt();
    void LesenHinterDemEnde_data();
    void LesenHinterDemEnde();
    void SchreibenUndLesen_data();
    void SchreibenUndLesen();
    void NichtSpeicherbarWirdNichtGeschrieben();
    void SatzNummerGrenze_data();
    void SatzNummerGrenze();
};

void TestKatalog::SatzAufbau_data() {
    QTest::addColumn<FrageSatz>("satz");
    QTest::addColumn<QByteArray>("frage");
    QTest::addColumn<QByteArray>("antwortA");
    QTest::addColumn<QByteArray>("antwortB");
    QTest::addColumn<QByteArray>("antwortC");
    QTest::addColumn<char>("richtig");

    QTest::newRow("kurze Texte werden mit Leerzeichen gefüllt")
        << FrageSatz{"Frage", "Ja", "Nein", "Vielleicht", "B"} << QByteArray("Frage")
        << QByteArray("Ja") << QByteArray("Nein") << QByteArray("Vielleicht") << 'B';
    QTest::newRow("Frage mit 209 Zeichen füllt das Feld")
        << FrageSatz{QString(209, 'f'), "a", "b", "c", "A"} << QByteArray(209, 'f')
        << QByteArray("a") << QByteArray("b") << QByteArray("c") << 'A';
    QTest::newRow("Frage mit 215 Zeichen wird bei 209 gekürzt")
        << FrageSatz{QString(209, 'f') + "ZUVIEL", "a", "b", "c", "C"} << QByteArray(209, 'f')
        << QByteArray("a") << QByteArray("b") << QByteArray("c") << 'C';
    QTest::newRow("eingefügte Antwort mit 140 Zeichen wird bei 130 gekürzt")
        << FrageSatz{"F", QString(130, 'x') + QString(10, 'y'), QString(130, 'b'),
                     QString(131, 'c'), "A"}
        << QByteArray("F") << QByteArray(130, 'x') << QByteArray(130, 'b') << QByteArray(130, 'c')
        << 'A';
    QTest::newRow("Umlaute und Euro in Windows-1252")
        << FrageSatz{"Schweißnähte prüfen", "Öl", "€ 5", "Überlappung", "C"}
        << QByteArray("Schwei\xDFn\xE4hte pr\xFC"
                      "fen")
        << QByteArray("\xD6l") << QByteArray("\x80 5")
        << QByteArray("\xDC"
                      "berlappung")
        << 'C';
    QTest::newRow("Zeilenumbruch bleibt CR LF")
        << FrageSatz{"Zeile 1\r\nZeile 2", "a", "b", "c", "B"} << QByteArray("Zeile 1\r\nZeile 2")
        << QByteArray("a") << QByteArray("b") << QByteArray("c") << 'B';
    QTest::newRow("ohne richtige Antwort bleibt das Byte leer")
        << FrageSatz{"Frage", "a", "b", "c", ""} << QByteArray("Frage") << QByteArray("a")
        << QByteArray("b") << QByteArray("c") << ' ';
}

void TestKatalog::SatzAufbau() {
    QFETCH(FrageSatz, satz);
    QFETCH(QByteArray, frage);
    QFETCH(QByteArray, antwortA);
    QFETCH(QByteArray, antwortB);
    QFETCH(QByteArray, antwortC);
    QFETCH(char, richtig);

    const auto bytes = SatzBytes(satz);
    QVERIFY(bytes.has_value());
    QCOMPARE(bytes->size(), 600);
    QCOMPARE(bytes->mid(0, 209), Feld(frage, 209));
    QCOMPARE(bytes->mid(209, 130), Feld(antwortA, 130));
    QCOMPARE(bytes->mid(339, 130), Feld(antwortB, 130));
    QCOMPARE(bytes->mid(469, 130), Feld(antwortC, 130));
    QCOMPARE(bytes->at(599), richtig);

    // Read back, the texts keep their padding and come back cut to their fields.
    const FrageSatz gelesen = SatzAusBytes(*bytes);
    QCOMPARE(gelesen.FrageText, satz.FrageText.left(209).leftJustified(209));
    QCOMPARE(gelesen.AntwortA, satz.AntwortA.left(130).leftJustified(130));
    QCOMPARE(gelesen.AntwortB, satz.AntwortB.left(130).leftJustified(130));
    QCOMPARE(gelesen.AntwortC, satz.AntwortC.left(130).leftJustified(130));
    QCOMPARE(gelesen.Richtig, QString(QChar(richtig)));
}

void TestKatalog::SatzLesenWandeltNurTexte() {
    // DOS forms in every text field, and a DOS byte as the right answer.
    QByteArray bytes(600, ' ');
    bytes.replace(0, 8, "Schwei\xE1t");
    bytes.replace(209, 3, "\x8E\x84\x99");
    bytes.replace(339, 2, "\x94\x9A");
    bytes.replace(469, 1, "\x81");
    bytes[599] = '\x84';
    const FrageSatz satz = SatzAusBytes(bytes);
    QCOMPARE(satz.FrageText.trimmed(), QString("Schweißt"));
    QCOMPARE(satz.AntwortA.trimmed(), QString("ÄäÖ"));
    QCOMPARE(satz.AntwortB.trimmed(), QString("öÜ"));
    QCOMPARE(satz.AntwortC.trimmed(), QString("ü"));
    QCOMPARE(satz.Richtig, QString("„")); // as stored: no answer counts as right

    // Every byte of every text field reads as UmlauteWandeln and the decoding make it.
    QByteArray alle;
    for (int b = 0; b < 600; ++b)
        alle.append(static_cast<char>(b % 256));
    const FrageSatz gelesen = SatzAusBytes(alle);
    QCOMPARE(gelesen.FrageText, AusWindows1252(strelvano::UmlauteWandeln(alle.mid(0, 209))));
    QCOMPARE(gelesen.AntwortA, AusWindows1252(strelvano::UmlauteWandeln(alle.mid(209, 130))));
    QCOMPARE(gelesen.AntwortB, AusWindows1252(strelvano::UmlauteWandeln(alle.mid(339, 130))));
    QCOMPARE(gelesen.AntwortC, AusWindows1252(strelvano::UmlauteWandeln(alle.mid(469, 130))));

    // A DOS letter at every place of a field.
    for (int stelle = 0; stelle < 209; ++stelle) {
        QByteArray satz(600, 'a');
        satz[stelle] = '\x84';
        QString erwartet(209, 'a');
        erwartet[stelle] = QChar(0xE4);
        QCOMPARE(SatzAusBytes(satz).FrageText, erwartet);
    }

    QCOMPARE(SatzAusBytes(bytes.left(599)).FrageText, QString());
    QCOMPARE(SatzAusBytes(bytes.left(599)).Richtig, QString());
}

void TestKatalog::NichtSpeicherbareZeichen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("nichtSpeicherbar");

    QTest::newRow("deutscher Text") << "Schweißnaht „prüfen“? Nein: »Öse« – 5 € ‚x‘"
                                    << "„";
    QTest::newRow("Pfeil fehlt in Windows-1252") << "Strom → Wärme"
                                                 << "→";
    QTest::newRow("Zeichen außerhalb der Grundebene") << "Achtung 😀 und 😀"
                                                      << "😀";
    QTest::newRow("Bytes, die als DOS-Umlaut gelesen würden")
        << QString("„Zitat” ™ š Ž á ") + QChar(0x81) << QString("„”™šŽá") + QChar(0x81);
    QTest::newRow("jedes Zeichen einmal, in der Reihenfolge des Textes") << "á → á ≤ →"
                                                                         << "á→≤";
    QTest::newRow("Steuerzeichen ohne Zeichen bleiben erhalten")
        << QString("a") + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D) << "";
    QTest::newRow("C1-Steuerzeichen, die Windows-1252 belegt") << QString(QChar(0x80)) << "\u0080";
}

void TestKatalog::NichtSpeicherbareZeichen() {
    QFETCH(QString, text);
    QFETCH(QString, nichtSpeicherbar);
    QCOMPARE(strelvano::NichtSpeicherbareZeichen(text), nichtSpeicherbar);

    // Refused in every field of a record, never written as something else.
    const bool speicherbar = nichtSpeicherbar.isEmpty();
    QCOMPARE(SatzBytes({text, "a", "b", "c", "A"}).has_value(), speicherbar);
    QCOMPARE(SatzBytes({"F", text, "b", "c", "A"}).has_value(), speicherbar);
    QCOMPARE(SatzBytes({"F", "a", text, "c", "A"}).has_value(), speicherbar);
    QCOMPARE(SatzBytes({"F", "a", "b", text, "A"}).has_value(), speicherbar);
    if (speicherbar)
        QCOMPARE(SatzAusBytes(*SatzBytes({text, "a", "b", "c", "A"})).FrageText.trimmed(), text);
}

void TestKatalog::Windows1252HinUndZurueck() {
    // Every byte survives a decode and an encode, the five without a character included.
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        const QString zeichen = AusWindows1252(byte);
        QCOMPARE(zeichen.size(), 1);
        QCOMPARE(NachWindows1252(zeichen).value_or("-"), byte);
    }
    QCOMPARE(AusWindows1252("\x80\x84\x93\x96\x9F"), QString("€„“–Ÿ"));
    QCOMPARE(NachWindows1252("€ß™"), QByteArray("\x80\xDF\x99"));
    QVERIFY(!NachWindows1252("Ω"));
    // Each character a record can hold comes back from a write and a read as it was.
    int speicherbar = 0;
    for (int b = 0x20; b < 256; ++b) {
        const QString zeichen = AusWindows1252(QByteArray(1, static_cast<char>(b)));
        const auto bytes = SatzBytes({"x" + zeichen, "a", "b", "c", "A"});
        if (IstDosUmlaut(static_cast<char>(b))) {
            QVERIFY2(!bytes, qPrintable(zeichen));
            continue;
        }
        QVERIFY2(bytes, qPrintable(zeichen));
        QCOMPARE(SatzAusBytes(*bytes).FrageText.left(2), "x" + zeichen);
        ++speicherbar;
    }
    QCOMPARE(speicherbar, 224 - 7);
}

void TestKatalog::UmlauteWandeln_data() {
    QTest::addColumn<QByteArray>("eingabe");
    QTest::addColumn<QByteArray>("ausgabe");
    QTest::addColumn<QString>("text");

    QTest::newRow("Ä 0x8E") << QByteArray("\x8E") << QByteArray("\xC4") << "Ä";
    QTest::newRow("ä 0x84") << QByteArray("\x84") << QByteArray("\xE4") << "ä";
    QTest::newRow("Ö 0x99") << QByteArray("\x99") << QByteArray("\xD6") << "Ö";
    QTest::newRow("ö 0x94") << QByteArray("\x94") << QByteArray("\xF6") << "ö";
    QTest::newRow("Ü 0x9A") << QByteArray("\x9A") << QByteArray("\xDC") << "Ü";
    QTest::newRow("ü 0x81") << QByteArray("\x81") << QByteArray("\xFC") << "ü";
    QTest::newRow("ß 0xE1, auch ein Windows-á") << QByteArray("\xE1") << QByteArray("\xDF") << "ß";
    QTest::newRow("Wort in DOS-Form") << QByteArray("Schwei\xE1n\x84hte pr\x81"
                                                    "fen")
                                      << QByteArray("Schwei\xDFn\xE4hte pr\xFC"
                                                    "fen")
                                      << "Schweißnähte prüfen";
    QTest::newRow("Windows-Formen bleiben")
        << QByteArray("\xC4\xE4\xD6\xF6\xDC\xFC\xDF") << QByteArray("\xC4\xE4\xD6\xF6\xDC\xFC\xDF")
        << "ÄäÖöÜüß";
    QTest::newRow("benachbarte Bytes bleiben")
        << QByteArray("\x80\x82\x83\x85\x8D\x8F\x93\x95\x98\x9B\xE0\xE2")
        << QByteArray("\x80\x82\x83\x85\x8D\x8F\x93\x95\x98\x9B\xE0\xE2")
        << QString("€‚ƒ…") + QChar(0x8D) + QChar(0x8F) + "“•˜›àâ";
    QTest::newRow("leer") << QByteArray() << QByteArray() << "";
}

void TestKatalog::UmlauteWandeln() {
    QFETCH(QByteArray, eingabe);
    QFETCH(QByteArray, ausgabe);
    QFETCH(QString, text);
    QCOMPARE(strelvano::UmlauteWandeln(eingabe), ausgabe);
    QCOMPARE(AusWindows1252(strelvano::UmlauteWandeln(eingabe)), text);
}

void TestKatalog::UmlauteWandelnIstIdempotent() {
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle.append(static_cast<char>(b));
    const QByteArray einmal = strelvano::UmlauteWandeln(alle);
    QCOMPARE(strelvano::UmlauteWandeln(einmal), einmal);
    int geaendert = 0;
    for (int b = 0; b < 256; ++b) {
        QCOMPARE(IstDosUmlaut(alle.at(b)), einmal.at(b) != alle.at(b));
        geaendert += einmal.at(b) != alle.at(b);
    }
    QCOMPARE(geaendert, 7);
}

void TestKatalog::KatalogDatei_data() {
    QTest::addColumn<int>("sachgebiet");
    QTest::addColumn<int>("programmTeil");
    QTest::addColumn<QString>("datei");
    const char* const namen[4][4] = {{"kovrgg.dat", "kovrge.dat", "kovrgm.dat", "kovrgf.dat"},
                                     {"kovrwg.dat", "kovrwe.dat", "kovrwm.dat", "kovrwf.dat"},
                                     {"kovrsg.dat", "kovrse.dat", "kovrsm.dat", "kovrsf.dat"},
                                     {"kovrag.dat", "kovrae.dat", "kovram.dat", "kovraf.dat"}};
    for (int s = 1; s <= 4; ++s) {
        for (int t = 1; t <= 4; ++t)
            QTest::addRow("Sachgebiet %d, Programmteil %d", s, t) << s << t << namen[s - 1][t - 1];
    }
}

void TestKatalog::KatalogDatei() {
    QFETCH(int, sachgebiet);
    QFETCH(int, programmTeil);
    QFETCH(QString, datei);
    QCOMPARE(strelvano::KatalogDatei(sachgebiet, programmTeil), datei);
}

void TestKatalog::NeuDsNr_data() {
    QTest::addColumn<qint64>("groesse");
    QTest::addColumn<int>("neuDsNr");
    QTest::addColumn<QString>("fehlertext");

    QTest::newRow("0 Bytes") << qint64(0) << 1 << "";
    QTest::newRow("599 Bytes") << qint64(599) << 1 << "";
    QTest::newRow("600 Bytes") << qint64(600) << 2 << "";
    QTest::newRow("1799 Bytes: der Rest zählt nicht") << qint64(1799) << 3 << "";
    QTest::newRow("1800 Bytes") << qint64(1800) << 4 << "";
    QTest::newRow("32766 Datensätze und ein Rest") << qint64(32766) * 600 + 599 << 32767 << "";
    QTest::newRow("32767 Datensätze passen nicht in 16 Bit")
        << qint64(32767) * 600 << 0 << "Überlauf";
    QTest::newRow("4 GB") << (qint64(1) << 32) << 0 << "Überlauf";
}

void TestKatalog::NeuDsNr() {
    QFETCH(qint64, groesse);
    QFETCH(int, neuDsNr);
    QFETCH(QString, fehlertext);
    ArbeitsVerzeichnis verzeichnis;
    LegeDateiAn("kovrwm.dat", groesse);

    TestPlattform p;
    QCOMPARE(ErmittleNeuDsNr(p, "kovrwm.dat"), neuDsNr);
    if (fehlertext.isEmpty())
        QCOMPARE(p.boxen.size(), 0);
    else
        PruefeFehlerpfad(p, fehlertext);
    QCOMPARE(QFileInfo("kovrwm.dat").size(), groesse);
}

void TestKatalog::FehlenderKatalogWirdAngelegt() {
    ArbeitsVerzeichnis verzeichnis;
    TestPlattform p;
    QCOMPARE(ErmittleNeuDsNr(p, "kovrse.dat"), 1);
    QCOMPARE(p.boxen.size(), 0);
    QVERIFY(QFileInfo("kovrse.dat").isFile());
    QCOMPARE(QFileInfo("kovrse.dat").size(), 0);
}

void TestKatalog::LesenHinterDemEnde_data() {
    QTest::addColumn<qint64>("groesse");
    QTest::addColumn<int>("nummer");

    QTest::newRow("leerer Katalog, Satz 1") << qint64(0) << 1;
    QTest::newRow("drei Sätze, Satz 4") << qint64(1800) << 4;
    QTest::newRow("drei Sätze, Satz 5") << qint64(1800) << 5;
    QTest::newRow("zwei Sätze und ein Rest, Satz 3") << qint64(1799) << 3;
    QTest::newRow("Satz 32766 eines leeren Katalogs") << qint64(0) << 32766;
}

void TestKatalog::LesenHinterDemEnde() {
    QFETCH(qint64, groesse);
    QFETCH(int, nummer);
    ArbeitsVerzeichnis verzeichnis;
    SchreibeKatalog("kovrgg.dat", 3);
    QVERIFY(::truncate("kovrgg.dat", groesse) == 0);

    TestPlattform p;
    const auto satz = LeseDatensatz(p, "kovrgg.dat", nummer);
    QVERIFY(satz.has_value());
    QCOMPARE(satz->FrageText, QString());
    QCOMPARE(satz->AntwortA, QString());
    QCOMPARE(satz->AntwortB, QString());
    QCOMPARE(satz->AntwortC, QString());
    QCOMPARE(satz->Richtig, QString());
    QCOMPARE(p.boxen.size(), 0);
    QVERIFY(!p.Beendet());
    QCOMPARE(QFileInfo("kovrgg.dat").size(), groesse);
}

void TestKatalog::SchreibenUndLesen_data() {
    QTest::addColumn<qint64>("groesse");
    QTest::addColumn<int>("nummer");
    QTest::addColumn<qint64>("neueGroesse");

    QTest::newRow("Anhängen an drei Sätze") << qint64(1800) << 4 << qint64(2400);
    QTest::newRow("Überschreiben des zweiten Satzes") << qint64(1800) << 2 << qint64(1800);
    QTest::newRow("erster Satz eines leeren Katalogs") << qint64(0) << 1 << qint64(600);
    QTest::newRow("Anhängen überschreibt den Rest") << qint64(1799) << 3 << qint64(1800);
}

void TestKatalog::SchreibenUndLesen() {
    QFETCH(qint64, groesse);
    QFETCH(int, nummer);
    QFETCH(qint64, neueGroesse);
    ArbeitsVerzeichnis verzeichnis;
    SchreibeKatalog("kovrsf.dat", 3);
    QVERIFY(::truncate("kovrsf.dat", groesse) == 0);
    const QByteArray vorher = Inhalt("kovrsf.dat");

    TestPlattform p;
    const FrageSatz neu{"Was prüft die Biegeprobe?", "Die Härte", "Die Verformbarkeit",
                        "Die Zähigkeit bei −20 °C ", "B"};
    QCOMPARE(SchreibeDatensatz(p, "kovrsf.dat", nummer, neu), Schreibergebnis::NichtDarstellbar);
    FrageSatz darstellbar = neu;
    darstellbar.AntwortC = "Die Zähigkeit bei -20 °C ";
    QCOMPARE(SchreibeDatensatz(p, "kovrsf.dat", nummer, darstellbar), Schreibergebnis::Geschrieben);
    QCOMPARE(p.boxen.size(), 0);

    const QByteArray nachher = Inhalt("kovrsf.dat");
    QCOMPARE(nachher.size(), neueGroesse);
    QCOMPARE(ErmittleNeuDsNr(p, "kovrsf.dat"), neueGroesse / 600 + 1);
    // The other records are untouched.
    const qint64 versatz = qint64(nummer - 1) * 600;
    QCOMPARE(nachher.left(versatz), vorher.left(versatz));
    QCOMPARE(nachher.mid(versatz + 600), vorher.mid(versatz + 600));

    const auto gelesen = LeseDatensatz(p, "kovrsf.dat", nummer);
    QVERIFY(gelesen.has_value());
    QCOMPARE(gelesen->FrageText.trimmed(), darstellbar.FrageText);
    QCOMPARE(gelesen->AntwortB.trimmed(), darstellbar.AntwortB);
    QCOMPARE(gelesen->AntwortC, darstellbar.AntwortC.leftJustified(130));
    QCOMPARE(gelesen->Richtig, QString("B"));
}

void TestKatalog::NichtSpeicherbarWirdNichtGeschrieben() {
    ArbeitsVerzeichnis verzeichnis;
    SchreibeKatalog("kovrag.dat", 2);
    const QByteArray vorher = Inhalt("kovrag.dat");
    TestPlattform p;
    for (const QString& text : {QString("Schutzgas „M21“"), QString("Schutzgas ≥ 18 % CO₂")}) {
        for (int nummer : {1, 3}) {
            QCOMPARE(SchreibeDatensatz(p, "kovrag.dat", nummer, {text, "a", "b", "c", "A"}),
                     Schreibergebnis::NichtDarstellbar);
        }
    }
    QCOMPARE(Inhalt("kovrag.dat"), vorher);
    QCOMPARE(p.boxen.size(), 0);
    QVERIFY(!p.Beendet());
}

void TestKatalog::SatzNummerGrenze_data() {
    QTest::addColumn<int>("saetze");
    QTest::addColumn<bool>("geschrieben");

    QTest::newRow("Satz 32766 wird angehängt") << 32765 << true;
    QTest::newRow("Satz 32767 wird abgelehnt") << 32766 << false;
}

void TestKatalog::SatzNummerGrenze() {
    QFETCH(int, saetze);
    QFETCH(bool, geschrieben);
    ArbeitsVerzeichnis verzeichnis;
    LegeDateiAn("kovrgf.dat", qint64(saetze) * 600);

    TestPlattform p;
    const std::int16_t neuDsNr = ErmittleNeuDsNr(p, "kovrgf.dat");
    QCOMPARE(neuDsNr, saetze + 1);
    const Schreibergebnis ergebnis = SchreibeDatensatz(p, "kovrgf.dat", neuDsNr, BeispielSatz(1));
    QCOMPARE(ergebnis, geschrieben ? Schreibergebnis::Geschrieben : Schreibergebnis::ZuVieleSaetze);
    QCOMPARE(QFileInfo("kovrgf.dat").size(), qint64(geschrieben ? saetze + 1 : saetze) * 600);
    QVERIFY(!p.Beendet());
    if (geschrieben) {
        QCOMPARE(p.boxen.size(), 0);
        QCOMPARE(LeseDatensatz(p, "kovrgf.dat", neuDsNr)->FrageText.trimmed(), QString("Frage 1"));
    } else {
        QCOMPARE(p.boxen.size(), 1);
        QCOMPARE(p.boxen[0].text, ZuVieleSaetzeText());
        QVERIFY(p.boxen[0].text.contains("32766"));
        QCOMPARE(p.boxen[0].titel, QString("Hinweis"));
        QCOMPARE(p.boxen[0].stil, Stil::OkAchtung);
    }
}

QTEST_MAIN(TestKatalog)
#include "TestKatalog.moc"
