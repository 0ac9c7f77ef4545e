#include "store/Windows1252.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace strelvano {

namespace {

// Qt's codec maps all 256 bytes, the five without a character of their own to their C1
// control codes, so that every byte survives a read and a write unchanged. Both directions
// are taken from it once, as tables.
const std::array<char16_t, 256>& Zeichentabelle() {
    static const std::array<char16_t, 256> tabelle = [] {
        QByteArray alle(256, '\0');
        for (int b = 0; b < 256; ++b)
            alle[b] = static_cast<char>(b);
        QStringDecoder decoder("windows-1252");
        const QString zeichen = decoder(alle);
        Q_ASSERT(decoder.isValid() && zeichen.size() == 256);
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = zeichen.at(b).unicode();
        return t;
    }();
    return tabelle;
}

const QHash<char16_t, char>& Bytetabelle() {
    static const QHash<char16_t, char> tabelle = [] {
        QHash<char16_t, char> t;
        const auto& zeichen = Zeichentabelle();
        for (int b = 0; b < 256; ++b)
            t.insert(zeichen[b], static_cast<char>(b));
        return t;
    }();
    return tabelle;
}

} // namespace

QString AusWindows1252(const QByteArray& bytes) {
    const auto& tabelle = Zeichentabelle();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* ziel = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        ziel[i] = tabelle[static_cast<unsigned char>(bytes[i])];
    return text;
}

int Windows1252Byte(char16_t zeichen) {
    // Most characters are ASCII or Latin-1 letters, which stand for themselves.
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return zeichen;
    const auto& tabelle = Bytetabelle();
    const auto byte = tabelle.constFind(zeichen);
    return byte == tabelle.cend() ? -1 : static_cast<unsigned char>(*byte);
}

std::optional<QByteArray> NachWindows1252(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* ziel = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = Windows1252Byte(text.at(i).unicode());
        if (byte < 0)
            return std::nullopt;
        ziel[i] = static_cast<char>(byte);
    }
    return bytes;
}

} // namespace strelvano
