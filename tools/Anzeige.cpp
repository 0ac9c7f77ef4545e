#include "Anzeige.h"

#include <QByteArrayView>
#include <QList>

#include <cstdio>

namespace strelvano::werkzeug {

namespace {

bool Unsichtbar(char32_t zeichen) {
    switch (QChar::category(zeichen)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString Umschrieben(char32_t zeichen) {
    const QString hex = QString::number(zeichen, 16).toUpper();
    if (zeichen < 0x100)
        return "\\x" + hex.rightJustified(2, '0');
    if (zeichen < 0x10000)
        return "\\u" + hex.rightJustified(4, '0');
    return "\\U" + hex.rightJustified(8, '0');
}

} // namespace

QString Sichtbar(const QString& text) {
    QString sichtbar;
    sichtbar.reserve(text.size());
    for (const uint wert : text.toUcs4()) {
        const auto zeichen = static_cast<char32_t>(wert);
        if (zeichen >= 0x20 && zeichen < 0x7F)
            sichtbar += QChar(zeichen);
        else if (Unsichtbar(zeichen))
            sichtbar += Umschrieben(zeichen);
        else
            sichtbar += QString::fromUcs4(&zeichen, 1);
    }
    return sichtbar;
}

QString SichtbarerName(const QByteArray& name) {
    QString sichtbar;
    const QByteArrayView bytes(name);
    for (qsizetype i = 0; i < bytes.size();) {
        // The shortest piece that is valid UTF-8 is the one character that starts here.
        qsizetype laenge = 1;
        while (laenge <= 4 && i + laenge <= bytes.size() && !bytes.sliced(i, laenge).isValidUtf8())
            ++laenge;
        if (laenge <= 4 && i + laenge <= bytes.size()) {
            sichtbar += Sichtbar(QString::fromUtf8(bytes.sliced(i, laenge)));
            i += laenge;
        } else {
            sichtbar += Umschrieben(static_cast<unsigned char>(bytes[i]));
            ++i;
        }
    }
    return sichtbar;
}

} // namespace strelvano::werkzeug

namespace strelvano::werkzeug {

QString Anzahl(qint64 anzahl, const QString& eins, const QString& mehrere) {
    return QString::number(anzahl) + ' ' + (anzahl == 1 ? eins : mehrere);
}

void Aus(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void Fehler(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

} // namespace strelvano::werkzeug
