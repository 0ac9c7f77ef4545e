// Qt's print preview over the program's print job: its German tool bar, its pages painted
// by the printout's own routine, and what printing, saving as PDF and closing leave behind.
#include "TestHilfen.h"

#include "platform/Druckvorschau.h"
#include "platform/QtDruckAuftrag.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>


using namespace strelvano;
using test::BeiModalemFenster;
using test::Finde;

namespace {

// Three pages; each line says its page and how many columns the page has.
void DreiSeiten(DruckAuftrag& auftrag) {
    for (int seite = 1; seite <= 3; ++seite) {
        if (seite > 1)
            auftrag.NeueSeite();
        auftrag.Spalte(10);
        auftrag.Text(
            QString("Seite %1 von 3, %2 Spalten").arg(seite).arg(auftrag.SpaltenJeZeile()));
        auftrag.Zeilenende();
    }
}

QString Text(const QString& pdf) {
    QProcess prozess;
    prozess.start("pdftotext", {pdf, "-"});
    prozess.waitForFinished(30000);
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

QString Seitengroesse(const QString& pdf) {
    QProcess prozess;
    prozess.start("pdfinfo", {pdf});
    prozess.waitForFinished(30000);
    for (const QString& zeile : QString::fromUtf8(prozess.readAllStandardOutput()).split('\n'))
        if (zeile.startsWith("Page size:"))
            return zeile.mid(10).trimmed();
    return {};
}

// What the test saw of the preview.
struct Befund {
    bool gesehen = false;
    QString titel;
    int seiten = 0;
    QStringList beschriftungen; // of the tool bar, left to right
};

} // namespace

class TestDruckvorschau : public QObject {
    Q_OBJECT
private slots:
    void Wahl_data();
    void Wahl();
    void OhneDrucker_data();
    void OhneDrucker();
};

// "Drucken" prints the job as it is, on the page as the preview last showed it; "Als PDF
// speichern" writes the same pages to the file the user names and leaves the job unprinted;
// closing prints nothing.
void TestDruckvorschau::Wahl_data() {
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<bool>("quer");
    QTest::addColumn<int>("wahl");
    QTest::newRow("printed") << "VorschauDrucken" << false << int(Vorschauwahl::Gedruckt);
    QTest::newRow("turned to landscape, then printed")
        << "VorschauDrucken" << true << int(Vorschauwahl::Gedruckt);
    QTest::newRow("saved as PDF") << "VorschauPdf" << false << int(Vorschauwahl::AlsPdf);
    QTest::newRow("closed") << "" << false << int(Vorschauwahl::Geschlossen);
}

void TestDruckvorschau::Wahl() {
    QFETCH(QString, aktion);
    QFETCH(bool, quer);
    QFETCH(int, wahl);
    QTemporaryDir ordner;
    const QString auftragsdatei = ordner.filePath("auftrag.pdf");
    const QString gespeichert = ordner.filePath("gewählt.pdf");
    QtDruckAuftrag auftrag(auftragsdatei);
    const int hochSpalten = auftrag.SpaltenJeZeile();

    Befund befund;
    QString vorschlag;
    BeiModalemFenster<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        befund.gesehen = dialog->objectName() == "Druckvorschau";
        befund.titel = dialog->windowTitle();
        befund.seiten = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
        for (QAction* a : dialog->findChild<QToolBar*>()->actions())
            if (!a->isSeparator() && !a->text().isEmpty())
                befund.beschriftungen << a->text();
        if (quer)
            for (QAction* a : dialog->findChildren<QAction*>())
                if (a->text() == "Querformat")
                    a->trigger();
        if (aktion.isEmpty()) {
            dialog->reject();
            return;
        }
        if (aktion == "VorschauPdf")
            BeiModalemFenster<QFileDialog>([&](QFileDialog* datei) {
                vorschlag = datei->objectName() + ":" + datei->selectedFiles().value(0);
                datei->selectFile(gespeichert);
                static_cast<QDialog*>(datei)->accept();
            });
        Finde<QAction>(dialog, aktion)->trigger();
    });
    const Druckausgang ausgang =
        ZeigeQtDruckvorschau(auftrag, "Fragebogen", DreiSeiten, 1.0, false);

    QVERIFY(befund.gesehen);
    QCOMPARE(befund.titel, QString("Strelvano - Druckvorschau"));
    QCOMPARE(befund.seiten, 3);
    // German throughout, and the two ways out at the end.
    QVERIFY2(befund.beschriftungen.contains("Nächste Seite"),
             qPrintable(befund.beschriftungen.join('|')));
    QVERIFY(!befund.beschriftungen.contains("Print"));
    QCOMPARE(befund.beschriftungen.mid(befund.beschriftungen.size() - 2),
             (QStringList{"&Drucken", "Als &PDF speichern"}));

    QCOMPARE(int(ausgang.wahl), wahl);
    QCOMPARE(ausgang.meldung, QString());
    const QString ziel = wahl == int(Vorschauwahl::AlsPdf) ? gespeichert : auftragsdatei;
    QCOMPARE(QFile::exists(auftragsdatei), wahl == int(Vorschauwahl::Gedruckt));
    QCOMPARE(QFile::exists(gespeichert), wahl == int(Vorschauwahl::AlsPdf));
    if (wahl == int(Vorschauwahl::Geschlossen))
        return;
    if (wahl == int(Vorschauwahl::AlsPdf))
        QCOMPARE(vorschlag, "PdfDatei:" + QDir::current().absoluteFilePath("Fragebogen.pdf"));
    const QString text = Text(ziel);
    for (int seite = 1; seite <= 3; ++seite)
        QVERIFY2(text.contains(QString("Seite %1 von 3").arg(seite)), qPrintable(text));
    // Turned in the preview, the job took the wider page afresh.
    const int spalten = text.section(", ", 1).section(' ', 0, 0).toInt();
    QCOMPARE(spalten > hochSpalten, quer);
    const QString groesse = Seitengroesse(ziel);
    const double breite = groesse.section(' ', 0, 0).toDouble();
    const double hoehe = groesse.section(' ', 2, 2).toDouble();
    QCOMPARE(breite > hoehe, quer);
}

// Without a printer the job goes to a file in the working folder: printed from the preview
// the file is there and the notice names it; closed, nothing is left, not even a piece.
void TestDruckvorschau::OhneDrucker_data() {
    QTest::addColumn<bool>("drucken");
    QTest::newRow("printed") << true;
    QTest::newRow("closed") << false;
}

void TestDruckvorschau::OhneDrucker() {
    QFETCH(bool, drucken);
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a printer is set up here");
    test::ArbeitsVerzeichnis ordner;
    {
        QtDruckAuftrag auftrag(QtDruckAuftrag::Inhalt{"Fragebogen"});
        BeiModalemFenster<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
            if (drucken)
                Finde<QAction>(dialog, "VorschauDrucken")->trigger();
            else
                dialog->reject();
        });
        const Druckausgang ausgang =
            ZeigeQtDruckvorschau(auftrag, "Fragebogen", DreiSeiten, 1.0, false);
        QCOMPARE(ausgang.meldung.startsWith("Es ist kein Drucker eingerichtet."), drucken);
    }
    const QStringList dateien =
        QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(dateien.size(), drucken ? 1 : 0);
    if (drucken)
        QVERIFY(dateien.front().startsWith("Fragebogen-"));
}

QTEST_MAIN(TestDruckvorschau)
#include "TestDruckvorschau.moc"
