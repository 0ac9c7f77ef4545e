/*
 * Opens a catalogue of fixed-size records once, builds the window around it and then shows one
 * undrawn record at a time. The constructor sizes the bit set from the file length, creates the
 * widgets and ends with the first ZeigeNaechste, which fills the fields and stores the right
 * answer's index in richtig_. Markiere colours whatever richtig_ names, so a click on the next
 * button must unmark before it draws.
 */
#include "Bodenfenster.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace strelvano::bench {

namespace {

// A record is four texts back to back and one letter: 209 + 130 = 339, 339 + 130 = 469, 469 + 130
// = 599, which leaves byte 599 for the letter.
constexpr int kSatz = 600;
constexpr int kVersatz[4] = {0, 209, 339, 469};
constexpr int kLaenge[4] = {209, 130, 130, 130};

// The test window's places, in twips as it gives them (15 twips to a pixel).
QRect Lage(int links, int oben, int breite, int hoehe) {
    // Adding 7 before the division rounds to the nearest pixel: 22 twips give 29 / 15 = 1, 23 give
    // 30 / 15 = 2. This holds for values from zero up.
    const auto px = [](int twips) { return (twips + 7) / 15; };
    return QRect(px(links), px(oben), px(breite), px(hoehe));
}

QTextEdit* Textfeld(QWidget* eltern, const QRect& lage) {
    auto* feld = new QTextEdit(eltern);
    feld->setGeometry(lage);
    feld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont schrift = feld->font();
    schrift.setPixelSize(11);
    feld->setFont(schrift);
    feld->document()->setDocumentMargin(0);
    feld->setReadOnly(true);
    feld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = feld->palette();
    // A text edit paints its background from Base, not Window, so the grey of the surrounding area
    // has to be set here separately.
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    feld->setPalette(palette);
    return feld;
}

QLabel* Statuszeile(QWidget* eltern, const QRect& lage) {
    auto* zeile = new QLabel(eltern);
    zeile->setGeometry(lage);
    zeile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return zeile;
}

} // namespace

Bodenfenster::Bodenfenster(const char* katalog) {
    fd_ = ::open(katalog, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0)
        std::abort();
    // Integer division leaves out an incomplete record at the end: 1250 bytes count as 2 records.
    saetze_ = static_cast<int>(info.st_size / kSatz);
    // Records are numbered from 1, so there is one entry more and index 0 stays unused.
    gezogen_.assign(saetze_ + 1, false);

    for (const char* titel : {"Ha&ndbuch", "&Sachgebiet", "&Anzahl Fragen", "&Hilfe", "Haupt&menü"})
        menuBar()->addMenu(QString::fromUtf8(titel))->setEnabled(false);
    auto* flaeche = new QWidget(this);
    flaeche->setFixedSize(Lage(0, 0, 8055, 5535).size());
    flaeche->setAutoFillBackground(true);
    QPalette grau = flaeche->palette();
    grau.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    grau.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    flaeche->setPalette(grau);
    setCentralWidget(flaeche);

    auto* frageRahmen = new QGroupBox(" Frage ", flaeche);
    frageRahmen->setGeometry(Lage(240, 120, 7575, 975));
    feld_[0] = Textfeld(frageRahmen, Lage(240, 240, 7215, 615));
    auto* richtig = new QGroupBox("richtig", flaeche);
    richtig->setGeometry(Lage(120, 1320, 735, 3015));
    for (int i = 0; i < 3; ++i) {
        const QString buchstabe(QChar('A' + i));
        rahmen_[i] = new QGroupBox(" Antwort  " + buchstabe + " ", flaeche);
        rahmen_[i]->setGeometry(Lage(960, 1320 + 1080 * i, 6855, 855));
        feld_[i + 1] = Textfeld(rahmen_[i], Lage(120, 240, 6615, 495));
        feld_[i + 1]->setFocusPolicy(Qt::ClickFocus);
        antwort_[i] = new QPushButton("&" + buchstabe, richtig);
        antwort_[i]->setGeometry(Lage(120, 240 + 1080 * i, 495, 495));
        // All three buttons do the same: they redden the right answer, whichever one was clicked.
        connect(antwort_[i], &QPushButton::clicked, this, [this] { Markiere(Qt::red); });
    }
    weiter_ = new QPushButton("&Weitere Frage", flaeche);
    weiter_->setGeometry(Lage(360, 4560, 1935, 375));
    connect(weiter_, &QPushButton::clicked, this, [this] {
        // Must come before ZeigeNaechste, which overwrites richtig_; otherwise the red would stay
        // on the previous answer.
        Markiere(Qt::black);
        ZeigeNaechste();
    });
    (new QPushButton("&Fragen beenden + Ergebnisanzeige", flaeche))
        ->setGeometry(Lage(2640, 4560, 3495, 375));
    (new QPushButton("&Prg-Abbruch", flaeche))->setGeometry(Lage(6480, 4560, 1215, 375));
    anzahl_ = Statuszeile(flaeche, Lage(0, 5160, 1215, 375));
    hinweis_ = Statuszeile(flaeche, Lage(1200, 5160, 5535, 375));
    Statuszeile(flaeche, Lage(6720, 5160, 1335, 375))->setText("Max: " + QString::number(saetze_));
    weiter_->setFocus();
    // Comes last because it writes to the fields and status labels created above.
    ZeigeNaechste();
}

Bodenfenster::~Bodenfenster() {
    ::close(fd_);
}

QWidget* Bodenfenster::frage() const {
    return feld_[0];
}

void Bodenfenster::ZeigeNaechste() {
    // Once every record is drawn the loop below would never end, and an empty catalogue would give
    // the distribution the invalid range 1 to 0.
    if (gestellt_ >= saetze_)
        return;
    std::uniform_int_distribution<int> nummer(1, saetze_);
    int n = nummer(zufall_);
    // Draws again until an unused number comes up, so the tries grow as the set fills. The fixed
    // seed of zufall_ repeats the sequence from run to run.
    while (gezogen_[n])
        n = nummer(zufall_);
    gezogen_[n] = true;
    ++gestellt_;
    char satz[kSatz];
    if (::pread(fd_, satz, kSatz, static_cast<off_t>(n - 1) * kSatz) != kSatz)
        std::abort();
    QStringDecoder windows1252("windows-1252");
    for (int i = 0; i < 4; ++i)
        feld_[i]->setPlainText(windows1252(QByteArrayView(satz + kVersatz[i], kLaenge[i])));
    // 'A' to 'C' become 0 to 2; any other byte falls outside that range and Markiere ignores it.
    richtig_ = satz[599] - 'A';
    anzahl_->setText("Anz: " + QString::number(gestellt_));
    hinweis_->setText("Antwort wählen durch Anklicken oder ALT+Buchst. A,B,C");
}

void Bodenfenster::Markiere(const QColor& farbe) {
    if (richtig_ < 0 || richtig_ > 2)
        return;
    for (QWidget* element :
         {static_cast<QWidget*>(rahmen_[richtig_]), static_cast<QWidget*>(antwort_[richtig_])}) {
        QPalette palette = element->palette();
        palette.setColor(
            element == antwort_[richtig_] ? QPalette::ButtonText : QPalette::WindowText, farbe);
        element->setPalette(palette);
    }
}

} // namespace strelvano::bench
