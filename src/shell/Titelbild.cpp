#include "shell/Titelbild.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace strelvano {

namespace {

constexpr int kKleinsteGroesse = 7;

// The text fits into `breite` pixels, its capitals into three quarters of the line's height.
bool Passt(const QFont& schrift, const QString& text, int breite, int hoehe) {
    const QFontMetrics masse(schrift);
    return masse.boundingRect(text).width() <= breite && masse.capHeight() <= hoehe * 3 / 4;
}

// The largest bold italic serif font, at most `hoehe` pixels and at least 7 pixels high, in
// which `text` fits, as its proportions at the full height give it. Every size tried costs a
// font match and a font load, on a cold font cache the dearest part of the start: width and
// capital height grow in proportion to the size, so one measurement gives the size, and only
// a size that hinting makes a pixel too wide is stepped down.
QFont PassendeSchrift(const QString& text, int breite, int hoehe) {
    QFont schrift("DejaVu Serif");
    schrift.setStyleHint(QFont::Serif);
    schrift.setItalic(true);
    schrift.setBold(true);
    if (hoehe < kKleinsteGroesse)
        return schrift;
    schrift.setPixelSize(hoehe);
    const QFontMetricsF voll(schrift);
    const qreal anteil =
        std::min({1.0, breite / std::max<qreal>(voll.boundingRect(text).width(), 1),
                  (hoehe * 3 / 4) / std::max<qreal>(voll.capHeight(), 1)});
    int groesse = std::max(kKleinsteGroesse, static_cast<int>(hoehe * anteil));
    schrift.setPixelSize(groesse);
    while (groesse > kKleinsteGroesse && !Passt(schrift, text, breite, hoehe))
        schrift.setPixelSize(--groesse);
    return schrift;
}

} // namespace

QPixmap Titelbild(const QSize& groesse) {
    QPixmap bild(groesse);
    bild.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::TextAntialiasing);

    const QString zeilen[] = {"STRELVANO", "SCHWEISSTHEORIE"};
    const int zeilenhoehe = groesse.height() / 2;
    const int breite = groesse.width() * 9 / 10;
    const int schatten = std::max(1, groesse.height() / 60);
    for (int i = 0; i < 2; ++i) {
        const QFont schrift = PassendeSchrift(zeilen[i], breite, zeilenhoehe);
        maler.setFont(schrift);
        // Each line centred in its half of the picture, with a dark shadow below right.
        const QFontMetrics masse(schrift);
        const int x = (groesse.width() - masse.horizontalAdvance(zeilen[i])) / 2;
        const int y = i * zeilenhoehe + (zeilenhoehe + masse.capHeight()) / 2;
        maler.setPen(QColor(0, 0, 0x60));
        maler.drawText(x + schatten, y + schatten, zeilen[i]);
        maler.setPen(QColor(0, 0, 0xFF));
        maler.drawText(x, y, zeilen[i]);
    }
    return bild;
}

void Titelflaeche::paintEvent(QPaintEvent*) {
    if (bild_.size() != size())
        bild_ = Titelbild(size());
    QPainter(this).drawPixmap(0, 0, bild_);
}

} // namespace strelvano
