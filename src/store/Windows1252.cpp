#include "store/Windows1252.h"

#include <array>

namespace strelvano {

namespace {

// The characters of the bytes 0x80 to 0x9F; the others stand for themselves (ASCII and
// Latin-1). The five bytes without a character of their own map to their C1 control codes, as
// in Qt's codec, so that every byte survives a read and a write unchanged.
constexpr std::array<char16_t, 32> kObereZeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

constexpr std::array<char16_t, 256> kZeichen = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<char16_t>(b);
    for (int i = 0; i < 32; ++i)
        t[0x80 + i] = kObereZeichen[i];
    return t;
}();

} // namespace

QString AusWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* ziel = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        ziel[i] = kZeichen[static_cast<unsigned char>(bytes[i])];
    return text;
}

int Windows1252Byte(char16_t zeichen) {
    // Most characters are ASCII or Latin-1 letters, which stand for themselves.
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return zeichen;
    for (int i = 0; i < 32; ++i) {
        if (kObereZeichen[i] == zeichen)
            return 0x80 + i;
    }
    return -1;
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
