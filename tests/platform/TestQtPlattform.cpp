#include "TestHilfen.h"

#include "common/Druck.h"
#include "platform/Hilfefenster.h"
#include "platform/QtDruckAuftrag.h"
#include "platform/QtPlattform.h"
#include "platform/Twips.h"
#include "platform/Vorlauf.h"
#include "platform/Zufall.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

using namespace strelvano;
using test::ArbeitsVerzeichnis;
using test::BeiModalemFenster;
using test::Finde;

namespace {

// What the test saw of a message box.
struct Boxbefund {
    bool gesehen = false;
    QString titel;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<int> knoepfe; // standard buttons from left to right
    QStringList beschriftungen;
    int standard = 0;
    int escape = 0;
    int fokus = 0;
    QWidget* eltern = nullptr;
};

Boxbefund Befund(QMessageBox* box) {
    Boxbefund b;
    b.gesehen = true;
    b.titel = box->windowTitle();
    b.text = box->text();
    b.icon = box->icon();
    QList<QAbstractButton*> knoepfe = box->buttons();
    std::sort(knoepfe.begin(), knoepfe.end(),
              [](QAbstractButton* a, QAbstractButton* c) { return a->x() < c->x(); });
    for (QAbstractButton* k : knoepfe) {
        b.knoepfe.append(box->standardButton(k));
        b.beschriftungen.append(k->text());
    }
    b.standard = box->standardButton(box->defaultButton());
    b.escape = box->standardButton(box->escapeButton());
    b.fokus = box->standardButton(qobject_cast<QAbstractButton*>(box->focusWidget()));
    b.eltern = box->parentWidget();
    return b;
}

// Ends a modal dialog the way the row says: a button, a key, or the window's close command.
void Beantworte(QDialog* dialog, const QString& weg) {
    if (weg == "Enter") {
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
    } else if (weg == "Escape") {
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
    } else if (weg == "Schliessen") {
        // The window's close command, as the window system delivers it.
        QCloseEvent schliessen;
        QCoreApplication::sendEvent(dialog->windowHandle(), &schliessen);
    } else {
        for (QPushButton* knopf : dialog->findChildren<QPushButton*>()) {
            if (QString(knopf->text()).remove('&') == weg) {
                knopf->click();
                return;
            }
        }
        dialog->reject(); // no such button: the test fails on the answer
    }
}

// A print script: "S<n>" column n, "T<text>" text, "Z" end of line, "N" new page.
void Drucke(DruckAuftrag& auftrag, const QStringList& befehle) {
    for (const QString& befehl : befehle) {
        const QString rest = befehl.mid(1);
        switch (befehl.at(0).toLatin1()) {
        case 'S':
            auftrag.Spalte(rest.toInt());
            break;
        case 'T':
            auftrag.Text(rest);
            break;
        case 'Z':
            auftrag.Zeilenende();
            break;
        case 'N':
            auftrag.NeueSeite();
            break;
        default:
            qFatal("unknown print command %s", qPrintable(befehl));
        }
    }
}

QString Pdftotext(const QStringList& argumente) {
    QProcess prozess;
    prozess.start("pdftotext", argumente);
    if (!prozess.waitForFinished(30000) || prozess.exitCode() != 0)
        qFatal("pdftotext %s failed: %s", qPrintable(argumente.join(' ')),
               prozess.readAllStandardError().constData());
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

// The pages of a PDF as pdftotext -layout reads them, each a list of lines with the texts
// at their character columns (column 1 = index 0). The print font is fixed-pitch, so its
// pitch is measured on the first word of the first page (which the scripts print at
// column 1) and handed to pdftotext, and the page margin is taken off every line.
std::vector<QStringList> PdfSeiten(const QString& pdf) {
    const QString rahmen = Pdftotext({"-bbox", pdf, "-"});
    static const QRegularExpression wort(
        R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]+)</word>)re");
    const QRegularExpressionMatch erstes = wort.match(rahmen);
    if (!erstes.hasMatch())
        qFatal("no text in %s", qPrintable(pdf));
    const double links = erstes.captured(1).toDouble();
    const double teilung = (erstes.captured(2).toDouble() - links) / erstes.captured(3).size();

    const QString text =
        Pdftotext({"-layout", "-fixed", QString::number(teilung, 'f', 4), pdf, "-"});
    QStringList seitenTexte = text.split('\f');
    if (!seitenTexte.isEmpty() && seitenTexte.last().trimmed().isEmpty())
        seitenTexte.removeLast();
    const int rand = seitenTexte.value(0).split('\n').value(0).indexOf(erstes.captured(3));

    std::vector<QStringList> seiten;
    for (const QString& seitenText : seitenTexte) {
        QStringList zeilen;
        for (const QString& zeile : seitenText.split('\n')) {
            QString ohneRand = zeile.mid(rand);
            while (ohneRand.endsWith(' '))
                ohneRand.chop(1);
            zeilen.append(ohneRand);
        }
        while (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
        seiten.push_back(zeilen);
    }
    return seiten;
}

// A printed line: each text starting at its column.
QString Zeile(std::initializer_list<std::pair<int, QString>> teile) {
    QString zeile;
    for (const auto& [spalte, text] : teile)
        zeile = zeile.leftJustified(spalte - 1, ' ') + text;
    return zeile;
}

// Pages joined for one readable comparison: lines by "|", pages by " // ".
QString Seiten(const std::vector<QStringList>& seiten) {
    QStringList teile;
    for (const QStringList& seite : seiten)
        teile.append(seite.join("|"));
    return teile.join(" // ");
}

// A word of a PDF as pdftotext -bbox places it: its page (from 1) and its box in points
// from the paper's top left corner.
struct Wort {
    int seite;
    QRectF rahmen;
    QString text;
};

std::vector<Wort> PdfWoerter(const QString& pdf) {
    static const QRegularExpression teil(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]+)</word>)re");
    std::vector<Wort> woerter;
    int seite = 0;
    for (const QRegularExpressionMatch& m : teil.globalMatch(Pdftotext({"-bbox", pdf, "-"}))) {
        if (m.captured(5).isEmpty()) {
            ++seite;
            continue;
        }
        woerter.push_back({seite,
                           QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                           m.captured(5)});
    }
    return woerter;
}

QRectF Rahmen(const std::vector<Wort>& woerter, const QString& text) {
    for (const Wort& wort : woerter)
        if (wort.text == text)
            return wort.rahmen;
    qFatal("no word %s", qPrintable(text));
}

QStringList PdfDateien() {
    return QDir::current().entryList({"*.pdf"}, QDir::Files, QDir::Name);
}

QWidget* OffenesHilfefenster() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "Hilfefenster")
            return w;
    }
    return nullptr;
}

} // namespace

class TestQtPlattform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void Box_data();
    void Box();
    void BoxAntwort_data();
    void BoxAntwort();
    void Eingabe_data();
    void Eingabe();
    void HilfeOhneDatei_data();
    void HilfeOhneDatei();
    void HilfeMitDatei();
    void HilfeSchliessenUndPlatz();
    void PlatzNebenDemAufrufer_data();
    void PlatzNebenDemAufrufer();
    void HilfeDerAuslieferung();
    void DruckInPdf_data();
    void DruckInPdf();
    void DruckSeitenumbruch();
    void DruckZeilenJeSeite_data();
    void DruckZeilenJeSeite();
    void DruckZeilenJeSeiteZuSpaet();
    void DruckOhneDrucker();
    void PdfNamensteil_data();
    void PdfNamensteil();
    void AnzeigePfad_data();
    void AnzeigePfad();
    void DruckOhneDruckerNachInhalt_data();
    void DruckOhneDruckerNachInhalt();
    void DruckOhneDruckerFolgtKeinemLink_data();
    void DruckOhneDruckerFolgtKeinemLink();
    void DruckNichtSchreibbar();
    void DruckOhneDruckerAufVollerPlatte_data();
    void DruckOhneDruckerAufVollerPlatte();
    void Zufallswerte();
    void ZweimalNeuMischen();
    void Vorlaeufe();
    void Ende();
};

void TestQtPlattform::initTestCase() {
    // No print system for this program: every job that does not name its own PDF file
    // must take the no-printer way, whatever the machine has. This has to happen before
    // the print support first talks to CUPS.
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/strelvano-test/cups.sock"));
    QVERIFY2(QPrinterInfo::availablePrinterNames().isEmpty(), "a printer is still visible");
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
}

void TestQtPlattform::Box_data() {
    QTest::addColumn<int>("stil");
    QTest::addColumn<QList<int>>("knoepfe");
    QTest::addColumn<QStringList>("beschriftungen");
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("escape");
    QTest::addColumn<int>("icon");
    const int ok = QMessageBox::Ok, abbrechen = QMessageBox::Cancel, ja = QMessageBox::Yes,
              nein = QMessageBox::No;
    QTest::newRow("48") << 48 << QList<int>{ok} << QStringList{"OK"} << ok << ok
                        << int(QMessageBox::Warning);
    QTest::newRow("33") << 33 << QList<int>{ok, abbrechen} << QStringList{"OK", "Abbrechen"} << ok
                        << abbrechen << int(QMessageBox::Question);
    QTest::newRow("35") << 35 << QList<int>{ja, nein, abbrechen}
                        << QStringList{"&Ja", "&Nein", "Abbrechen"} << ja << abbrechen
                        << int(QMessageBox::Question);
    QTest::newRow("291") << 291 << QList<int>{ja, nein, abbrechen}
                         << QStringList{"&Ja", "&Nein", "Abbrechen"} << nein << abbrechen
                         << int(QMessageBox::Question);
}

void TestQtPlattform::Box() {
    QFETCH(int, stil);
    QFETCH(QList<int>, knoepfe);
    QFETCH(QStringList, beschriftungen);
    QFETCH(int, standard);
    QFETCH(int, escape);
    QFETCH(int, icon);
    QtPlattform p;
    QWidget fenster;
    fenster.show();
    Boxbefund b;
    BeiModalemFenster<QMessageBox>([&](QMessageBox* box) {
        b = Befund(box);
        box->buttons().first()->click();
    });
    const QString text = QString::fromUtf8(" Sie haben noch kein Sachgebiet gewählt ");
    p.MsgBox(text, stil, " F R A G E ", &fenster);
    QVERIFY(b.gesehen);
    QCOMPARE(b.titel, QString(" F R A G E "));
    QCOMPARE(b.text, text);
    QCOMPARE(int(b.icon), icon);
    QCOMPARE(b.knoepfe, knoepfe);
    QCOMPARE(b.beschriftungen, beschriftungen);
    QCOMPARE(b.standard, standard);
    QCOMPARE(b.fokus, standard);
    QCOMPARE(b.escape, escape);
    QCOMPARE(b.eltern, &fenster);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestQtPlattform::BoxAntwort_data() {
    QTest::addColumn<int>("stil");
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("antwort");
    const std::tuple<int, const char*, int> faelle[] = {
        {48, "OK", 1},          {48, "Enter", 1},      {48, "Escape", 1},     {48, "Schliessen", 1},
        {33, "OK", 1},          {33, "Abbrechen", 2},  {33, "Enter", 1},      {33, "Escape", 2},
        {33, "Schliessen", 2},  {35, "Ja", 6},         {35, "Nein", 7},       {35, "Abbrechen", 2},
        {35, "Enter", 6},       {35, "Escape", 2},     {35, "Schliessen", 2}, {291, "Ja", 6},
        {291, "Nein", 7},       {291, "Abbrechen", 2}, {291, "Enter", 7},     {291, "Escape", 2},
        {291, "Schliessen", 2},
    };
    for (const auto& [stil, weg, antwort] : faelle)
        QTest::addRow("%d %s", stil, weg) << stil << QString(weg) << antwort;
}

void TestQtPlattform::BoxAntwort() {
    QFETCH(int, stil);
    QFETCH(QString, weg);
    QFETCH(int, antwort);
    QtPlattform p;
    bool gesehen = false;
    BeiModalemFenster<QMessageBox>([&](QMessageBox* box) {
        gesehen = true;
        Beantworte(box, weg);
    });
    QCOMPARE(p.MsgBox("Text", stil, "Titel", nullptr), antwort);
    QVERIFY(gesehen);
    QVERIFY(!p.Beendet());
}

void TestQtPlattform::Eingabe_data() {
    QTest::addColumn<QString>("vorgabe");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("tippen"); // typed over the default; null: left as it is
    QTest::addColumn<QString>("weg");
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("OK mit Name") << "" << 3000 << 2000 << "Erika Muster"
                                 << "OK"
                                 << "Erika Muster";
    QTest::newRow("Enter mit Name") << "" << 3000 << 2000 << QString::fromUtf8("Jürgen Groß")
                                    << "Enter" << QString::fromUtf8("Jürgen Groß");
    QTest::newRow("OK leer") << "" << 3000 << 2000 << QString() << "OK"
                             << "";
    QTest::newRow("OK Vorgabe") << "Vorgabe" << 1500 << 4500 << QString() << "OK"
                                << "Vorgabe";
    QTest::newRow("Abbrechen") << "Vorgabe" << 0 << 0 << "Erika"
                               << "Abbrechen"
                               << "";
    QTest::newRow("Escape") << "" << 3000 << 2000 << "Erika"
                            << "Escape"
                            << "";
    QTest::newRow("Schliessen") << "" << 3000 << 2000 << "Erika"
                                << "Schliessen"
                                << "";
}

void TestQtPlattform::Eingabe() {
    QFETCH(QString, vorgabe);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, tippen);
    QFETCH(QString, weg);
    QFETCH(QString, ergebnis);
    QtPlattform p;
    bool gesehen = false;
    QString prompt, titel, anfangstext;
    QPoint lage;
    QStringList knoepfe;
    BeiModalemFenster<QInputDialog>([&](QInputDialog* box) {
        gesehen = true;
        prompt = box->labelText();
        titel = box->windowTitle();
        lage = box->pos();
        auto* feld = box->findChild<QLineEdit*>();
        anfangstext = feld->text();
        for (QPushButton* k : box->findChildren<QPushButton*>())
            knoepfe.append(k->text());
        if (!tippen.isNull()) {
            feld->selectAll();
            for (const QChar zeichen : tippen) // also letters beyond ASCII
                QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(zeichen),
                                    Qt::NoModifier);
        }
        Beantworte(box, weg);
    });
    const QString antwort =
        p.InputBox(QString::fromUtf8("Bitte den Namen und den Vornamen des Prüflings eingeben "),
                   " Eingabe Name ", vorgabe, x, y);
    QVERIFY(gesehen);
    QCOMPARE(prompt, QString::fromUtf8("Bitte den Namen und den Vornamen des Prüflings eingeben "));
    QCOMPARE(titel, QString(" Eingabe Name "));
    QCOMPARE(anfangstext, vorgabe);
    QCOMPARE(lage, QPoint(Px(x), Px(y)));
    knoepfe.sort();
    QCOMPARE(knoepfe, (QStringList{"Abbrechen", "OK"}));
    QCOMPARE(antwort, ergebnis);
}

// A help file that cannot be read is reported by the help engine in a box of its own over
// the calling window; the calling window goes on as it was and no help window comes up.
void TestQtPlattform::HilfeOhneDatei_data() {
    QTest::addColumn<bool>("verzeichnis");
    QTest::newRow("fehlt") << false;
    QTest::newRow("Verzeichnis") << true;
}

void TestQtPlattform::HilfeOhneDatei() {
    QFETCH(bool, verzeichnis);
    ArbeitsVerzeichnis dir;
    const QString pfad = QDir(dir.pfad()).filePath("TAPL.HLP");
    if (verzeichnis)
        QVERIFY(QDir(dir.pfad()).mkdir("TAPL.HLP"));
    QtPlattform p;
    QWidget fenster;
    fenster.setWindowTitle("Aufrufer");
    fenster.show();
    Boxbefund b;
    BeiModalemFenster<QMessageBox>([&](QMessageBox* box) {
        b = Befund(box);
        box->button(QMessageBox::Ok)->click();
    });
    p.WinHelp(&fenster, pfad, HilfeIndex, 0);
    QVERIFY(b.gesehen);
    QVERIFY2(b.text.contains(pfad), qPrintable(b.text));
    QVERIFY(!b.titel.isEmpty());
    QCOMPARE(b.knoepfe, QList<int>{QMessageBox::Ok});
    QCOMPARE(b.eltern, &fenster);
    QVERIFY(fenster.isVisible());
    QCOMPARE(fenster.windowTitle(), QString("Aufrufer"));
    QVERIFY(!OffenesHilfefenster() || !OffenesHilfefenster()->isVisible());
    QVERIFY(!p.Beendet());
    QVERIFY(!QApplication::activeModalWidget());
}

// The help window opens at the start of the file, also when it was scrolled before; a
// second call reuses the window.
void TestQtPlattform::HilfeMitDatei() {
    ArbeitsVerzeichnis dir;
    const QString pfad = QDir(dir.pfad()).filePath("TAPL.HLP");
    {
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QString html = QString::fromUtf8("<html><body><h1>Hilfe-Übersicht</h1>");
        for (int i = 1; i <= 200; ++i)
            html += QString("<p>Absatz %1</p>").arg(i);
        datei.write((html + "</body></html>").toUtf8());
    }
    QtPlattform p;
    QWidget fenster;
    fenster.show();
    p.WinHelp(&fenster, pfad, HilfeIndex, 0);
    QWidget* hilfe = OffenesHilfefenster();
    QVERIFY(hilfe);
    QVERIFY(hilfe->isVisible());
    auto* text = Finde<QTextBrowser>(hilfe, "HilfeText");
    QVERIFY(text->toPlainText().startsWith(QString::fromUtf8("Hilfe-Übersicht")));
    QVERIFY(text->toPlainText().contains("Absatz 200"));
    QVERIFY(text->verticalScrollBar()->maximum() > 0);
    QCOMPARE(text->verticalScrollBar()->value(), 0);

    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    hilfe->close();
    p.WinHelp(&fenster, pfad, HilfeIndex, 0);
    QCOMPARE(OffenesHilfefenster(), hilfe);
    QVERIFY(hilfe->isVisible());
    QCOMPARE(text->verticalScrollBar()->value(), 0);
    QVERIFY(fenster.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

// "Schließen" and Esc close the help window from inside; it opens beside the window that
// asked for it, not over it.
void TestQtPlattform::HilfeSchliessenUndPlatz() {
    ArbeitsVerzeichnis dir;
    const QString pfad = QDir(dir.pfad()).filePath("TAPL.HLP");
    {
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("<html><body><h1>Hilfe</h1></body></html>");
    }
    QtPlattform p;
    QWidget fenster;
    fenster.setGeometry(10, 20, 300, 200);
    fenster.show();
    p.WinHelp(&fenster, pfad, HilfeIndex, 0);
    QWidget* hilfe = OffenesHilfefenster();
    QVERIFY(hilfe && hilfe->isVisible());
    QVERIFY(!hilfe->frameGeometry().intersects(fenster.frameGeometry()));
    QCOMPARE(hilfe->frameGeometry().top(), fenster.frameGeometry().top());
    QVERIFY(hilfe->screen()->availableGeometry().contains(hilfe->frameGeometry()));

    QTest::mouseClick(Finde<QPushButton>(hilfe, "Schliessen"), Qt::LeftButton);
    QVERIFY(!hilfe->isVisible());
    QVERIFY(fenster.isVisible());

    p.WinHelp(&fenster, pfad, HilfeIndex, 0);
    QVERIFY(hilfe->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(hilfe));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!hilfe->isVisible());
    QTRY_VERIFY(fenster.isActiveWindow()); // the keyboard goes back to the caller
}

void TestQtPlattform::PlatzNebenDemAufrufer_data() {
    QTest::addColumn<QRect>("aufrufer");
    QTest::addColumn<QRect>("erwartet");
    // Wanted size 640 x 560 on a 1024 x 768 screen.
    QTest::newRow("room on the right") << QRect(10, 50, 300, 200) << QRect(310, 50, 640, 560);
    QTest::newRow("room on the left") << QRect(700, 50, 300, 200) << QRect(60, 50, 640, 560);
    QTest::newRow("narrowed to the room") << QRect(73, 118, 520, 340) << QRect(593, 118, 431, 560);
    QTest::newRow("kept on the screen") << QRect(10, 700, 300, 60) << QRect(310, 208, 640, 560);
    QTest::newRow("no room beside") << QRect(0, 0, 1000, 700) << QRect(664, 0, 360, 560);
}

void TestQtPlattform::PlatzNebenDemAufrufer() {
    QFETCH(QRect, aufrufer);
    QFETCH(QRect, erwartet);
    QCOMPARE(PlatzNeben(aufrufer, QSize(640, 560), QRect(0, 0, 1024, 768)), erwartet);
}

// The shipped help file is put next to the program and reads as a help text: its index
// covers the parts of the program, and every link of it leads to a place in the file.
void TestQtPlattform::HilfeDerAuslieferung() {
    const QString pfad = STRELVANO_HILFEDATEI;
    QFile datei(pfad);
    QVERIFY2(datei.open(QIODevice::ReadOnly), qPrintable(pfad));
    const QString html = QString::fromUtf8(datei.readAll());
    QtPlattform p;
    QWidget fenster;
    p.WinHelp(&fenster, pfad, HilfeIndex, 0);
    QWidget* hilfe = OffenesHilfefenster();
    QVERIFY(hilfe && hilfe->isVisible());
    const QString text = Finde<QTextBrowser>(hilfe, "HilfeText")->toPlainText();
    for (const char* thema : {"Hauptfenster", "Test", "Ergebnis", "Fragen eingeben", "Fragebogen",
                              "Handbuch", "Drucken"})
        QVERIFY2(text.contains(QString::fromUtf8(thema)), thema);

    std::set<QString> ziele;
    static const QRegularExpression anker(R"re(<a\s+(?:name|id)="([^"]+)")re");
    for (const auto& m : anker.globalMatch(html))
        ziele.insert(m.captured(1));
    static const QRegularExpression verweis(R"re(href="#([^"]+)")re");
    int verweise = 0;
    for (const auto& m : verweis.globalMatch(html)) {
        ++verweise;
        QVERIFY2(ziele.count(m.captured(1)), qPrintable(m.captured(1)));
    }
    QVERIFY(verweise >= 7);
}

// Texts at columns, lines and pages, as the PDF shows them; the scripted platform records
// the same lines for the same script.
void TestQtPlattform::DruckInPdf_data() {
    QTest::addColumn<QStringList>("befehle");
    QTest::addColumn<QString>("seiten");
    QTest::newRow("Spalten") << QStringList{"S1",   "TAnfang", "S10", "TB10", "S20",  "TC20",
                                            "S40",  "TD40",    "Z",   "S10",  "Tx10", "S40",
                                            "Ty40", "Z",       "S20", "Tz20", "Z"}
                             << Zeile({{1, "Anfang"}, {10, "B10"}, {20, "C20"}, {40, "D40"}}) +
                                    "|" + Zeile({{10, "x10"}, {40, "y40"}}) + "|" +
                                    Zeile({{20, "z20"}});
    QTest::newRow("Leerzeilen") << QStringList{"TAnfang", "Z", "Z", "Z", "S5", "Tvier", "Z"}
                                << "Anfang|||" + Zeile({{5, "vier"}});
    QTest::newRow("links der Position")
        << QStringList{"TAnfang", "S3", "Tneu", "Z"} << "Anfang|" + Zeile({{3, "neu"}});
    QTest::newRow("an der Position")
        << QStringList{"TAnfang", "T-", "S8", "TX", "S9", "TY", "Z"} << "Anfang-XY";
    QTest::newRow("Umlaute") << QStringList{"TAnfang", "S10",
                                            QString::fromUtf8("TÄrger über Öl, Maß"), "Z"}
                             << Zeile(
                                    {{1, "Anfang"}, {10, QString::fromUtf8("Ärger über Öl, Maß")}});
    QTest::newRow("Seiten") << QStringList{"TAnfang", "S30",   "TEins", "Z",       "N",
                                           "S5",      "TZwei", "Z",     "Tzweite", "Z",
                                           "N",       "S1",    "TDrei"}
                            << Zeile({{1, "Anfang"}, {30, "Eins"}}) + " // " +
                                   Zeile({{5, "Zwei"}}) + "|zweite // Drei";
}

void TestQtPlattform::DruckInPdf() {
    QFETCH(QStringList, befehle);
    QFETCH(QString, seiten);
    ArbeitsVerzeichnis dir;
    const QString pdf = QDir(dir.pfad()).filePath("druck.pdf");
    {
        QtDruckAuftrag auftrag(pdf);
        Drucke(auftrag, befehle);
        QCOMPARE(auftrag.Abschliessen(), QString());
    }
    QCOMPARE(Seiten(PdfSeiten(pdf)), seiten);

    TestPlattform aufzeichnung;
    auto auftrag = aufzeichnung.NeuerDruckAuftrag();
    Drucke(*auftrag, befehle);
    auftrag->Abschliessen();
    std::vector<QStringList> aufgezeichnet(aufzeichnung.drucke.at(0).seiten.begin(),
                                           aufzeichnung.drucke.at(0).seiten.end());
    QCOMPARE(Seiten(aufgezeichnet), seiten);
}

// A page that is full goes on on the next one; a page filled to its last line and the end
// of the job (or a new page) give no blank page in between.
void TestQtPlattform::DruckSeitenumbruch() {
    ArbeitsVerzeichnis dir;
    auto drucke = [](const QString& pdf, int zeilen, bool danachNeueSeite) {
        QtDruckAuftrag auftrag(pdf);
        for (int i = 1; i <= zeilen; ++i) {
            auftrag.Spalte(1);
            auftrag.Text(QString("Zeile%1").arg(i));
            auftrag.Zeilenende();
        }
        if (danachNeueSeite) {
            auftrag.NeueSeite();
            auftrag.Text("Nachtrag");
        }
        return auftrag.Abschliessen();
    };
    QCOMPARE(drucke("lang.pdf", 200, false), QString());
    const std::vector<QStringList> lang = PdfSeiten("lang.pdf");
    QVERIFY(lang.size() >= 2);
    const int proSeite = lang.at(0).size();
    QVERIFY2(proSeite >= 50, qPrintable(QString::number(proSeite)));
    int n = 0;
    for (std::size_t s = 0; s < lang.size(); ++s) {
        if (s + 1 < lang.size())
            QCOMPARE(lang[s].size(), proSeite);
        for (const QString& zeile : lang[s])
            QCOMPARE(zeile, QString("Zeile%1").arg(++n));
    }
    QCOMPARE(n, 200);

    drucke("voll.pdf", proSeite, false);
    QCOMPARE(PdfSeiten("voll.pdf").size(), std::size_t(1));
    drucke("voll2.pdf", proSeite, true);
    const std::vector<QStringList> voll2 = PdfSeiten("voll2.pdf");
    QCOMPARE(voll2.size(), std::size_t(2));
    QCOMPARE(voll2.at(0).size(), proSeite);
    QCOMPARE(voll2.at(1), QStringList{"Nachtrag"});

    // A text that begins the next page keeps its column; the scripted job on a page of the
    // same size breaks alike.
    QStringList befehle;
    for (int i = 1; i <= proSeite; ++i)
        befehle << "S1" << QString("TZeile%1").arg(i) << "Z";
    befehle << "Z"
            << "S5"
            << "TNachtrag"
            << "Z";
    {
        QtDruckAuftrag auftrag("umbruch.pdf");
        QCOMPARE(auftrag.ZeilenJeSeite(), proSeite);
        Drucke(auftrag, befehle);
        QCOMPARE(auftrag.Abschliessen(), QString());
    }
    const std::vector<QStringList> umbruch = PdfSeiten("umbruch.pdf");
    QCOMPARE(umbruch.size(), std::size_t(2));
    QCOMPARE(umbruch.at(1), QStringList{"    Nachtrag"});
    TestPlattform aufzeichnung;
    aufzeichnung.druckZeilen = proSeite;
    auto nachgebildet = aufzeichnung.NeuerDruckAuftrag();
    Drucke(*nachgebildet, befehle);
    nachgebildet->Abschliessen();
    QCOMPARE(Seiten(aufzeichnung.drucke.at(0).seiten), Seiten(umbruch));
}

// A job asked for more lines than its page holds at the 10-point font's natural spacing
// sets them closer, with a smaller font as far as needed; where they fit it keeps both.
void TestQtPlattform::DruckZeilenJeSeite_data() {
    QTest::addColumn<QPageLayout>("papier");
    QTest::addColumn<int>("mindestens");
    QTest::addColumn<bool>("wieGewohnt"); // the page holds them at the natural spacing
    auto seite = [](QPageSize::PageSizeId format, qreal rand, qreal oben) {
        return QPageLayout(QPageSize(format), QPageLayout::Portrait,
                           QMarginsF(rand, oben, rand, oben), QPageLayout::Millimeter);
    };
    QTest::newRow("A4, 66 Zeilen") << seite(QPageSize::A4, 10, 10) << 66 << true;
    QTest::newRow("A4, 29 Zeilen") << seite(QPageSize::A4, 10, 10) << 29 << true;
    QTest::newRow("A4, breite Ränder, 66 Zeilen") << seite(QPageSize::A4, 20, 25) << 66 << false;
    QTest::newRow("Letter, 66 Zeilen") << seite(QPageSize::Letter, 10, 10) << 66 << false;
    QTest::newRow("Letter, schmale Ränder, 66 Zeilen")
        << seite(QPageSize::Letter, 3.5, 3.5) << 66 << true;
    QTest::newRow("Letter, 90 Zeilen") << seite(QPageSize::Letter, 10, 10) << 90 << false;
}

void TestQtPlattform::DruckZeilenJeSeite() {
    QFETCH(QPageLayout, papier);
    QFETCH(int, mindestens);
    QFETCH(bool, wieGewohnt);
    ArbeitsVerzeichnis dir;
    QtDruckAuftrag gewohnt("gewohnt.pdf", papier);
    Drucke(gewohnt, {"TZeile1", "Z", "TZeile2", "Z", "TZeile3", "Z"});
    QCOMPARE(gewohnt.Abschliessen(), QString());

    QtDruckAuftrag auftrag("druck.pdf", papier);
    auftrag.ZeilenJeSeiteMindestens(mindestens);
    const int zeilen = auftrag.ZeilenJeSeite();
    const int spalten = auftrag.SpaltenJeZeile();
    if (wieGewohnt) {
        QCOMPARE(zeilen, gewohnt.ZeilenJeSeite());
        QCOMPARE(spalten, gewohnt.SpaltenJeZeile());
    } else {
        QCOMPARE(zeilen, mindestens);
        QVERIFY(spalten > gewohnt.SpaltenJeZeile()); // the smaller font
    }
    // A full page, its first line as wide as a line goes.
    QString voll;
    for (int i = 1; i <= spalten; ++i)
        voll += QChar('0' + i % 10);
    auftrag.Text(voll);
    auftrag.Zeilenende();
    for (int i = 2; i <= zeilen; ++i) {
        auftrag.Text(QString("Zeile%1").arg(i));
        auftrag.Zeilenende();
    }
    QCOMPARE(auftrag.Abschliessen(), QString());

    const std::vector<QStringList> seiten = PdfSeiten("druck.pdf");
    QCOMPARE(seiten.size(), std::size_t(1));
    QCOMPARE(seiten[0].size(), zeilen);
    QCOMPARE(seiten[0].first(), voll);
    QCOMPARE(seiten[0].last(), QString("Zeile%1").arg(zeilen));

    const QRectF bereich = papier.paintRect(QPageLayout::Point);
    const std::vector<Wort> woerter = PdfWoerter("druck.pdf");
    for (const Wort& wort : woerter)
        QVERIFY2(bereich.adjusted(-0.1, -0.1, 0.1, 0.1).contains(wort.rahmen),
                 qPrintable(wort.text));
    const QRectF zeile2 = Rahmen(woerter, "Zeile2");
    const qreal abstand = Rahmen(woerter, "Zeile3").top() - zeile2.top();
    if (wieGewohnt) {
        const std::vector<Wort> bezug = PdfWoerter("gewohnt.pdf");
        const QRectF bezug2 = Rahmen(bezug, "Zeile2");
        QVERIFY(qAbs(abstand - (Rahmen(bezug, "Zeile3").top() - bezug2.top())) < 0.01);
        QVERIFY(qAbs(zeile2.height() - bezug2.height()) < 0.01);
    } else {
        // Spread over the printable height, the letters as tall as the spacing allows.
        QVERIFY2(abstand * zeilen > 0.99 * bereich.height(), qPrintable(QString::number(abstand)));
        QVERIFY(zeile2.height() <= abstand + 0.01);
        QVERIFY(zeile2.height() > 0.97 * abstand);
    }
}

// Only a wish before anything is printed counts, so that all lines of a job keep one
// height; the scripted job does the same.
void TestQtPlattform::DruckZeilenJeSeiteZuSpaet() {
    ArbeitsVerzeichnis dir;
    const QPageLayout papier(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(20, 25, 20, 25), QPageLayout::Millimeter);
    QtDruckAuftrag auftrag("spaet.pdf", papier);
    const int zeilen = auftrag.ZeilenJeSeite();
    auftrag.Text("Zeile1");
    auftrag.Zeilenende();
    auftrag.ZeilenJeSeiteMindestens(zeilen + 6);
    QCOMPARE(auftrag.ZeilenJeSeite(), zeilen);
    for (int i = 2; i <= zeilen + 6; ++i) {
        auftrag.Text(QString("Zeile%1").arg(i));
        auftrag.Zeilenende();
    }
    QCOMPARE(auftrag.Abschliessen(), QString());
    const std::vector<QStringList> seiten = PdfSeiten("spaet.pdf");
    QCOMPARE(seiten.size(), std::size_t(2));
    QCOMPARE(seiten[0].size(), zeilen);
    QCOMPARE(seiten[1].size(), 6);

    TestPlattform p;
    p.druckZeilen = 40;
    auto aufgezeichnet = p.NeuerDruckAuftrag();
    aufgezeichnet->Spalte(5);
    aufgezeichnet->ZeilenJeSeiteMindestens(66);
    QCOMPARE(aufgezeichnet->ZeilenJeSeite(), 40);
    QCOMPARE(p.drucke.at(0).zeilenJeSeiteMindestens, 0);
}

// Without any printer the job goes to a new PDF file in the current directory, and the
// user is told in German which file it is; the program goes on.
void TestQtPlattform::DruckOhneDrucker() {
    ArbeitsVerzeichnis dir;
    QtPlattform p;
    auto erster = p.NeuerDruckAuftrag();
    Drucke(*erster, {"TAnfang", "S12", "TErsatzdatei", "Z"});
    Boxbefund b;
    BeiModalemFenster<QMessageBox>([&](QMessageBox* box) {
        b = Befund(box);
        box->button(QMessageBox::Ok)->click();
    });
    BeendeDruck(p, *erster);
    const QStringList dateien = PdfDateien();
    QCOMPARE(dateien.size(), 1);
    const QString datei = QDir(dir.pfad()).absoluteFilePath(dateien.first());
    QVERIFY(b.gesehen);
    QVERIFY2(b.text.contains(QtDruckAuftrag::AnzeigePfad(datei)), qPrintable(b.text));
    QVERIFY2(b.text.contains("kein Drucker"), qPrintable(b.text));
    QCOMPARE(b.knoepfe, QList<int>{QMessageBox::Ok});
    QCOMPARE(PdfSeiten(datei).at(0), QStringList{"Anfang     Ersatzdatei"});
    QVERIFY(!p.Beendet());

    // A second job in the same second does not overwrite the first file.
    auto zweiter = p.NeuerDruckAuftrag();
    Drucke(*zweiter, {"TZweiter"});
    const QString meldung = zweiter->Abschliessen();
    const QStringList beide = PdfDateien();
    QCOMPARE(beide.size(), 2);
    const QString neu = beide.at(0) == dateien.first() ? beide.at(1) : beide.at(0);
    QVERIFY2(meldung.contains(QtDruckAuftrag::AnzeigePfad(QDir(dir.pfad()).absoluteFilePath(neu))),
             qPrintable(meldung));
    QCOMPARE(PdfSeiten(neu).at(0), QStringList{"Zweiter"});
    QCOMPARE(PdfSeiten(datei).at(0), QStringList{"Anfang     Ersatzdatei"});
}

void TestQtPlattform::PdfNamensteil_data() {
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<QString>("teil");
    QTest::newRow("Umlaute") << "Ergebnis-Jürgen Müller-Weiß"
                             << "Ergebnis-Juergen_Mueller-Weiss";
    QTest::newRow("Akzente") << "Ergebnis-José Núñez"
                             << "Ergebnis-Jose_Nunez";
    QTest::newRow("Pfad im Namen") << "Ergebnis-../../etc/passwd"
                                   << "Ergebnis-etc_passwd";
    QTest::newRow("Steuerzeichen") << "Ergebnis-A\nB\x1b[2J"
                                   << "Ergebnis-A_B_2J";
    QTest::newRow("kein Name") << "Ergebnis-"
                               << "Ergebnis";
    QTest::newRow("nur Fremdes") << "Ergebnis-李小龙 "
                                 << "Ergebnis";
    QTest::newRow("zu lang") << "Ergebnis-" + QString(60, 'x') << "Ergebnis-" + QString(31, 'x');
    QTest::newRow("Fragebogen") << "Fragebogen"
                                << "Fragebogen";
}

// A candidate's name becomes part of a file name: only what every file system and shell
// takes as it is.
void TestQtPlattform::PdfNamensteil() {
    QFETCH(QString, inhalt);
    QFETCH(QString, teil);
    QCOMPARE(QtDruckAuftrag::PdfNamensteil(inhalt), teil);
}

void TestQtPlattform::AnzeigePfad_data() {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("gezeigt"); // without the word joiners
    const QString kurz = "/home/pruefer/Fragebogen-20270102-130000.pdf";
    QTest::newRow("kurz") << kurz << kurz;
    const QString lang = "/srv/schulungszentrum/pruefungen/2027/januar/gruppe-schweissen-mag/"
                         "Ergebnis-Juergen_Mueller-20270102-130000.pdf";
    QTest::newRow("lang") << lang
                          << "/srv/schulungszentrum/prue…ssen-mag/Ergebnis-Juergen_Mueller-"
                             "20270102-130000.pdf";
}

// A path in a notice stays whole on its line (a word joiner between any two of its
// characters), and a long one loses its middle, never the file's name.
void TestQtPlattform::AnzeigePfad() {
    QFETCH(QString, pfad);
    QFETCH(QString, gezeigt);
    const QString text = QtDruckAuftrag::AnzeigePfad(pfad);
    QCOMPARE(QString(text).remove(QChar(0x2060)), gezeigt);
    QVERIFY(QString(text).remove(QChar(0x2060)).size() <= 80);
    QCOMPARE(text.count(QChar(0x2060)), std::max<qsizetype>(0, gezeigt.size() - 1));
}

void TestQtPlattform::DruckOhneDruckerNachInhalt_data() {
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<QString>("anfang");
    QTest::addColumn<QString>("ordner");
    QTest::newRow("Fragebogen") << "Fragebogen"
                                << "Fragebogen-" << QString();
    QTest::newRow("Lösungen") << "Loesungen"
                              << "Loesungen-" << QString();
    QTest::newRow("Ergebnis mit Namen, tiefer Ordner")
        << "Ergebnis-Jürgen Müller"
        << "Ergebnis-Juergen_Mueller-"
        << "schulungszentrum/pruefungen/2027/januar/gruppe-schweissen-mag/tag-zwei";
}

// Without a printer each printout is named after what it holds, with the date and time, and
// the box shows the file's path on one line, however narrow the box.
void TestQtPlattform::DruckOhneDruckerNachInhalt() {
    QFETCH(QString, inhalt);
    QFETCH(QString, anfang);
    QFETCH(QString, ordner);
    ArbeitsVerzeichnis dir;
    if (!ordner.isEmpty()) {
        QVERIFY(QDir().mkpath(ordner));
        QVERIFY(QDir::setCurrent(ordner));
    }
    QtPlattform p;
    const QString zeit = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    auto auftrag = p.NeuerDruckAuftrag(inhalt);
    Drucke(*auftrag, {"TInhalt", "Z"});
    Boxbefund b;
    QStringList zeilen;
    BeiModalemFenster<QMessageBox>([&](QMessageBox* box) {
        b = Befund(box);
        // The lines the box's label shows, as its own layout breaks them.
        const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        QTextLayout layout(label->text(), label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
            zeile.setLineWidth(label->contentsRect().width());
            zeilen << label->text().mid(zeile.textStart(), zeile.textLength());
        }
        layout.endLayout();
        box->button(QMessageBox::Ok)->click();
    });
    BeendeDruck(p, *auftrag);
    const QStringList dateien = PdfDateien();
    QCOMPARE(dateien.size(), 1);
    QVERIFY2(dateien.first().startsWith(anfang), qPrintable(dateien.first()));
    QVERIFY2(dateien.first().mid(anfang.size(), zeit.size()) >= zeit, qPrintable(dateien.first()));
    QCOMPARE(PdfSeiten(dateien.first()).at(0), QStringList{"Inhalt"});
    const QString pfad =
        QtDruckAuftrag::AnzeigePfad(QDir::current().absoluteFilePath(dateien.first()));
    QVERIFY2(b.text.contains("„" + pfad + "“"), qPrintable(b.text));
    QVERIFY2(zeilen.size() >= 2, qPrintable(zeilen.join('|')));
    QVERIFY2(std::any_of(zeilen.cbegin(), zeilen.cend(),
                         [&](const QString& zeile) { return zeile.contains(pfad); }),
             qPrintable(zeilen.join('|')));
}

void TestQtPlattform::DruckOhneDruckerFolgtKeinemLink_data() {
    QTest::addColumn<bool>("nachDemAnlegen");
    QTest::newRow("Links unter den nächsten Namen") << false;
    QTest::newRow("Link an die Stelle der temporären Datei gesetzt") << true;
}

// Symlinks planted under the names the next printouts would get send nothing elsewhere: the
// job takes a name of its own and the box names that file. Nor does a link put in place of
// the job's temporary file once it is created: that printout is not saved and the box says
// so. No link's target is ever created.
void TestQtPlattform::DruckOhneDruckerFolgtKeinemLink() {
    QFETCH(bool, nachDemAnlegen);
    ArbeitsVerzeichnis dir;
    QTemporaryDir anderswo;
    const QDateTime jetzt = QDateTime::currentDateTime();
    QStringList ziele;
    for (int sekunde = 0; sekunde <= 5; ++sekunde) {
        const QString stamm =
            "Strelvano-Ausdruck-" + jetzt.addSecs(sekunde).toString("yyyyMMdd-HHmmss");
        for (const QString& name : {stamm + ".pdf", stamm + "-2.pdf"}) {
            ziele.append(anderswo.path() + "/" + name);
            QVERIFY(QFile::link(ziele.last(), name));
        }
    }

    QtPlattform p;
    auto auftrag = p.NeuerDruckAuftrag();
    // Until the job ends it has only its hidden temporary file.
    const QStringList temporaer =
        QDir().entryList({".Strelvano-Ausdruck-*"}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    QCOMPARE(temporaer.size(), 1);
    if (nachDemAnlegen) {
        QVERIFY(QFile::rename(temporaer.first(), "verschoben"));
        ziele.append(anderswo.path() + "/abgefangen.pdf");
        QVERIFY(QFile::link(ziele.last(), temporaer.first()));
    }
    Drucke(*auftrag, {"TUmgeleitet?", "Z"});
    Boxbefund b;
    BeiModalemFenster<QMessageBox>([&](QMessageBox* box) {
        b = Befund(box);
        box->button(QMessageBox::Ok)->click();
    });
    BeendeDruck(p, *auftrag);
    QVERIFY(b.gesehen);
    for (const QString& ziel : ziele)
        QVERIFY2(!QFileInfo::exists(ziel), qPrintable(ziel));
    QCOMPARE(QDir(anderswo.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
    const QStringList gedruckt = QDir().entryList({"*.pdf"}, QDir::Files | QDir::NoSymLinks);
    if (nachDemAnlegen) {
        QVERIFY2(b.text.contains("nicht gespeichert"), qPrintable(b.text));
        QVERIFY(gedruckt.isEmpty());
        QVERIFY(QFileInfo(temporaer.first()).isSymLink());
        return;
    }
    QCOMPARE(gedruckt.size(), 1);
    const QString datei = QDir(dir.pfad()).absoluteFilePath(gedruckt.first());
    QVERIFY2(b.text.contains("„" + QtDruckAuftrag::AnzeigePfad(datei) + "“ gespeichert"),
             qPrintable(b.text));
    QCOMPARE(PdfSeiten(datei).at(0), QStringList{"Umgeleitet?"});
    QVERIFY(!QFileInfo::exists(temporaer.first()));
}

void TestQtPlattform::DruckOhneDruckerAufVollerPlatte_data() {
    QTest::addColumn<qint64>("frei");
    QTest::addColumn<int>("gespeichert"); // 1: saved, 0: refused, -1: either
    QTest::newRow("kein Byte frei") << qint64(0) << 0;
    QTest::newRow("4 KiB frei") << qint64(4096) << 0;
    QTest::newRow("12 KiB frei") << qint64(12288) << -1;
    QTest::newRow("16 KiB frei") << qint64(16384) << -1;
    QTest::newRow("20 KiB frei") << qint64(20480) << -1;
    QTest::newRow("32 KiB frei") << qint64(32768) << -1;
    QTest::newRow("reichlich Platz") << qint64(-1) << 1;
}

// Without a printer on a nearly full disk (a small tmpfs, filled up to `frei` bytes): the box
// says "gespeichert" only for a file that pdfinfo reads, otherwise it names the cause, and no
// piece of the printout is left behind.
void TestQtPlattform::DruckOhneDruckerAufVollerPlatte() {
    QFETCH(qint64, frei);
    QFETCH(int, gespeichert);
    if (::geteuid() != 0)
        QSKIP("mounting a small tmpfs needs root");
    QTemporaryDir einhaengepunkt;
    const QByteArray punkt = QFile::encodeName(einhaengepunkt.path());
    if (::mount("strelvano-voll", punkt.constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP(qPrintable(QString("no tmpfs could be mounted: %1").arg(std::strerror(errno))));
    const QString vorher = QDir::currentPath();
    const auto aushaengen = qScopeGuard([&] {
        QDir::setCurrent(vorher);
        ::umount2(punkt.constData(), MNT_DETACH);
    });
    QVERIFY(QDir::setCurrent(einhaengepunkt.path()));
    if (frei >= 0) {
        struct statvfs platte {};
        QVERIFY(::statvfs(".", &platte) == 0);
        QFile fuellung("fuellung");
        QVERIFY(fuellung.open(QIODevice::WriteOnly));
        const qint64 voll = qint64(platte.f_bavail) * platte.f_frsize - frei;
        QCOMPARE(fuellung.write(QByteArray(voll, 'x')), voll);
        fuellung.close();
    }

    QtPlattform p;
    auto auftrag = p.NeuerDruckAuftrag();
    // Four pages of text: some 18 KiB of PDF.
    QStringList befehle;
    for (int seite = 0; seite < 4; ++seite) {
        if (seite > 0)
            befehle << "N";
        for (int zeile = 0; zeile < 50; ++zeile)
            befehle << QString("TSeite %1 Zeile %2 ÄÖÜ äöü ß %3")
                           .arg(seite)
                           .arg(zeile)
                           .arg(QString(40, QChar('a' + zeile % 26)))
                    << "Z";
    }
    Drucke(*auftrag, befehle);
    const QString meldung = auftrag->Abschliessen();
    const QStringList dateien = QDir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList pdfs = dateien.filter(".pdf");
    const bool ok = meldung.endsWith("gespeichert.") && !meldung.contains("nicht gespeichert");
    if (gespeichert >= 0)
        QVERIFY2(ok == bool(gespeichert), qPrintable(meldung));
    if (ok) {
        QCOMPARE(pdfs.size(), 1);
        QVERIFY2(pdfs.first().startsWith("Strelvano-Ausdruck-"), qPrintable(pdfs.first()));
        QVERIFY2(meldung.contains(
                     QtDruckAuftrag::AnzeigePfad(QDir::current().absoluteFilePath(pdfs.first()))),
                 qPrintable(meldung));
        QProcess pdfinfo;
        pdfinfo.start("pdfinfo", {pdfs.first()});
        QVERIFY(pdfinfo.waitForFinished(30000));
        QVERIFY2(pdfinfo.exitCode() == 0, pdfinfo.readAllStandardError().constData());
        const QByteArray info = pdfinfo.readAllStandardOutput();
        QVERIFY2(QString::fromUtf8(info).contains(QRegularExpression("Pages: +4\n")),
                 info.constData());
    } else {
        QVERIFY2(meldung.contains("konnte nicht geschrieben werden: auf dem Datenträger ist kein "
                                  "Platz mehr. Der Ausdruck wurde nicht gespeichert."),
                 qPrintable(meldung));
        QCOMPARE(pdfs, QStringList());
    }
    QCOMPARE(dateien.size(), frei >= 0 ? pdfs.size() + 1 : pdfs.size());
}

// A job that cannot be written is reported, not fatal.
void TestQtPlattform::DruckNichtSchreibbar() {
    ArbeitsVerzeichnis dir;
    const QString pdf = QDir(dir.pfad()).filePath("fehlt/druck.pdf");
    QtDruckAuftrag auftrag(pdf);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QPainter::begin.*"));
    auftrag.Text("nichts");
    auftrag.Zeilenende();
    auftrag.NeueSeite();
    const QString meldung = auftrag.Abschliessen();
    QVERIFY2(meldung.contains(pdf), qPrintable(meldung));
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestQtPlattform::Zufallswerte() {
    QtPlattform p;
    int faecher[10] = {};
    const int anzahl = 20000;
    for (int i = 0; i < anzahl; ++i) {
        const double x = p.Rnd();
        QVERIFY2(x >= 0.0 && x < 1.0, qPrintable(QString::number(x, 'g', 17)));
        ++faecher[int(x * 10)];
    }
    // 15 per cent either way is seven standard deviations: a chance failure never shows.
    for (int fach : faecher)
        QVERIFY2(fach > anzahl / 10 * 0.85 && fach < anzahl / 10 * 1.15,
                 qPrintable(QString::number(fach)));
}

// Re-seeding mixes the time into the running state: two re-seeds with the same clock value
// do not restart the same sequence, and the state before the re-seed matters.
void TestQtPlattform::ZweimalNeuMischen() {
    auto folge = [](Zufall& z) {
        QList<double> werte;
        for (int i = 0; i < 5; ++i)
            werte.append(z.Naechster());
        return werte;
    };
    const std::uint64_t uhr = 1'700'000'000'123'456'789ULL;
    Zufall z;
    z.Mische(uhr);
    const QList<double> erste = folge(z);
    z.Mische(uhr);
    const QList<double> zweite = folge(z);
    QVERIFY(erste != zweite);
    z.Mische(uhr);
    z.Mische(uhr);
    QVERIFY(folge(z) != erste);

    Zufall andere(12345);
    andere.Mische(uhr);
    QVERIFY(folge(andere) != erste);

    // The same through the platform, re-seeded twice in a row.
    QtPlattform p;
    p.Randomize();
    const double a = p.Rnd();
    p.Randomize();
    p.Randomize();
    const double b = p.Rnd();
    QVERIFY(a != b);
}

// Work done ahead runs once in a thread of its own, and is done when Warte returns or, at
// the latest, when the object ends; a second Warte returns at once.
void TestQtPlattform::Vorlaeufe() {
    const std::thread::id hauptfaden = std::this_thread::get_id();
    std::atomic<int> laeufe = 0;
    std::atomic<bool> imHauptfaden = false;
    const auto arbeit = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        imHauptfaden = std::this_thread::get_id() == hauptfaden;
        ++laeufe;
    };
    {
        Vorlauf vorlauf(arbeit);
        vorlauf.Warte();
        QCOMPARE(laeufe.load(), 1);
        vorlauf.Warte();
    }
    QCOMPARE(laeufe.load(), 1);
    QVERIFY(!imHauptfaden);
    { const Vorlauf vorlauf(arbeit); }
    QCOMPARE(laeufe.load(), 2);
}

// Ending closes every window and refuses everything after it.
void TestQtPlattform::Ende() {
    ArbeitsVerzeichnis dir;
    QtPlattform p;
    QWidget fenster;
    fenster.show();
    p.Sanduhr(true);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    p.Beende();
    QVERIFY(p.Beendet());
    QVERIFY(!fenster.isVisible());
    QVERIFY(!QApplication::overrideCursor());

    // Should a box come up after all, close it again, so that the test fails, not hangs.
    bool boxGesehen = false;
    QTimer::singleShot(50, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            boxGesehen = true;
            d->reject();
        }
    });
    QCOMPARE(p.MsgBox("nach dem Ende", 48, "Hinweis", nullptr), Antwort::Abbrechen);
    QCOMPARE(p.InputBox("Name", "Titel", "x", 0, 0), QString());
    p.WinHelp(&fenster, "TAPL.HLP", HilfeIndex, 0);
    auto auftrag = p.NeuerDruckAuftrag();
    auftrag->Text("nach dem Ende");
    QCOMPARE(auftrag->Abschliessen(), QString());
    QCOMPARE(p.AufrufeNachEnde(), 4);
    QVERIFY(PdfDateien().isEmpty());
    QTest::qWait(100);
    QVERIFY(!boxGesehen);
}

QTEST_MAIN(TestQtPlattform)
#include "TestQtPlattform.moc"
