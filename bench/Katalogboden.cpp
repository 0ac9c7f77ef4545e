// The floor of the catalogue tool benchmark: what an import or an export has to do at the
// least, and nothing more (no checks, no messages). An import reads the whole source, splits
// it into the fields of each question, encodes them to Windows-1252 in the 600-byte records
// and writes and syncs the catalogue; an export reads the catalogue, splits each record into
// its fields, decodes them (DOS letters to their Windows forms, fill blanks dropped) and
// writes and syncs the CSV or Aiken text in the tool's form.
//
//   strelvano_bench_katalogboden importiere|exportiere csv|aiken QUELLE ZIEL

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSatz = 600;
constexpr int kVersatz[4] = {0, 209, 339, 469};
constexpr int kLaenge[4] = {209, 130, 130, 130};

// Windows-1252 0x80..0x9F; the five unassigned bytes stand for their C1 controls.
constexpr char32_t kObereZeichen[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string LiesDatei(const char* pfad) {
    const int fd = ::open(pfad, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        std::perror(pfad);
        std::exit(3);
    }
    std::string inhalt(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t gelesen = 0;
    while (gelesen < inhalt.size()) {
        const ssize_t n = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
        if (n <= 0)
            break;
        gelesen += static_cast<std::size_t>(n);
    }
    ::close(fd);
    inhalt.resize(gelesen);
    return inhalt;
}

void SchreibeDatei(const char* pfad, const std::string& inhalt) {
    const int fd = ::open(pfad, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 ||
        ::write(fd, inhalt.data(), inhalt.size()) != static_cast<ssize_t>(inhalt.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0) {
        std::perror(pfad);
        std::exit(3);
    }
}

// UTF-8 text to Windows-1252 into a field of the record, padded with blanks.
void Kodiere(std::string_view text, char* feld, int laenge) {
    int n = 0;
    for (std::size_t i = 0; i < text.size() && n < laenge;) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t zeichen = b;
        if (b >= 0xF0) {
            zeichen = (b & 0x07u) << 18 | (text[i + 1] & 0x3Fu) << 12 | (text[i + 2] & 0x3Fu) << 6 |
                      (text[i + 3] & 0x3Fu);
            i += 4;
        } else if (b >= 0xE0) {
            zeichen = (b & 0x0Fu) << 12 | (text[i + 1] & 0x3Fu) << 6 | (text[i + 2] & 0x3Fu);
            i += 3;
        } else if (b >= 0xC0) {
            zeichen = (b & 0x1Fu) << 6 | (text[i + 1] & 0x3Fu);
            i += 2;
        } else {
            ++i;
        }
        char byte = '?';
        if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF)) {
            byte = static_cast<char>(zeichen);
        } else {
            for (int k = 0; k < 32; ++k)
                if (kObereZeichen[k] == zeichen)
                    byte = static_cast<char>(0x80 + k);
        }
        feld[n++] = byte;
    }
    std::memset(feld + n, ' ', static_cast<std::size_t>(laenge - n));
}

struct Frage {
    std::string_view text[4];
    char richtig;
};

void AnhaengeSatz(std::string& katalog, const Frage& frage) {
    const std::size_t anfang = katalog.size();
    katalog.resize(anfang + kSatz);
    for (int f = 0; f < 4; ++f)
        Kodiere(frage.text[f], katalog.data() + anfang + kVersatz[f], kLaenge[f]);
    katalog[anfang + kSatz - 1] = frage.richtig;
}

// Quoted fields separated by ';', rows ended by CR LF, a doubled quote inside a field.
std::string ImportiereCsv(const std::string& quelle) {
    std::string katalog;
    std::vector<std::string> felder(6);
    std::size_t i = quelle.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    i = quelle.find('\n', i) + 1; // the header
    while (i < quelle.size()) {
        for (int f = 0; f < 6; ++f) {
            std::string& feld = felder[f];
            feld.clear();
            ++i; // the opening quote
            for (;;) {
                const std::size_t ende = quelle.find('"', i);
                feld.append(quelle, i, ende - i);
                i = ende + 1;
                if (i < quelle.size() && quelle[i] == '"') {
                    feld += '"';
                    ++i;
                } else {
                    break;
                }
            }
            ++i; // ';', or the CR of CR LF
        }
        ++i; // LF
        AnhaengeSatz(katalog, {{felder[1], felder[2], felder[3], felder[4]},
                               felder[5].empty() ? ' ' : felder[5][0]});
    }
    return katalog;
}

// A question line, "A. ", "B. ", "C. ", "ANSWER: X", and empty lines between the blocks.
std::string ImportiereAiken(const std::string& quelle) {
    std::string katalog;
    std::size_t i = 0;
    const auto zeile = [&] {
        const std::size_t ende = quelle.find('\n', i);
        std::string_view z(quelle.data() + i,
                           (ende == std::string::npos ? quelle.size() : ende) - i);
        i = ende == std::string::npos ? quelle.size() : ende + 1;
        if (!z.empty() && z.back() == '\r')
            z.remove_suffix(1);
        return z;
    };
    while (i < quelle.size()) {
        std::string_view frage = zeile();
        if (frage.empty())
            continue;
        const std::string_view a = zeile().substr(3), b = zeile().substr(3), c = zeile().substr(3);
        const std::string_view antwort = zeile();
        AnhaengeSatz(katalog, {{frage, a, b, c}, antwort.size() > 8 ? antwort[8] : ' '});
    }
    return katalog;
}

// Each byte of a record as UTF-8, the DOS letters already in their Windows forms.
std::vector<std::string> Dekodiertabelle() {
    std::vector<std::string> tabelle(256);
    const std::pair<unsigned char, unsigned char> dos[] = {{0x8E, 0xC4}, {0x84, 0xE4}, {0x99, 0xD6},
                                                           {0x94, 0xF6}, {0x9A, 0xDC}, {0x81, 0xFC},
                                                           {0xE1, 0xDF}};
    for (int b = 0; b < 256; ++b) {
        unsigned char byte = static_cast<unsigned char>(b);
        for (const auto& [von, nach] : dos)
            if (byte == von)
                byte = nach;
        const char32_t z = byte >= 0x80 && byte < 0xA0 ? kObereZeichen[byte - 0x80] : byte;
        std::string& utf8 = tabelle[b];
        if (z < 0x80) {
            utf8 += static_cast<char>(z);
        } else if (z < 0x800) {
            utf8 += static_cast<char>(0xC0 | z >> 6);
            utf8 += static_cast<char>(0x80 | (z & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | z >> 12);
            utf8 += static_cast<char>(0x80 | (z >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (z & 0x3F));
        }
    }
    return tabelle;
}

void AnhaengeFeld(std::string& ziel, const char* feld, int laenge,
                  const std::vector<std::string>& tabelle, bool csv) {
    while (laenge > 0 && (feld[laenge - 1] == ' ' || feld[laenge - 1] == '\0'))
        --laenge;
    for (int i = 0; i < laenge; ++i) {
        const std::string& zeichen = tabelle[static_cast<unsigned char>(feld[i])];
        if (csv && zeichen[0] == '"')
            ziel += '"';
        ziel += zeichen;
    }
}

std::string Exportiere(const std::string& katalog, bool csv) {
    const std::vector<std::string> tabelle = Dekodiertabelle();
    std::string text;
    text.reserve(katalog.size());
    if (csv)
        text += "\xEF\xBB\xBF\"Nr\";\"Frage\";\"Antwort A\";\"Antwort B\";\"Antwort "
                "C\";\"Richtig\"\r\n";
    const std::size_t saetze = katalog.size() / kSatz;
    for (std::size_t n = 0; n < saetze; ++n) {
        const char* satz = katalog.data() + n * kSatz;
        if (csv) {
            text += '"';
            text += std::to_string(n + 1);
            text += "\";";
            for (int f = 0; f < 4; ++f) {
                text += '"';
                AnhaengeFeld(text, satz + kVersatz[f], kLaenge[f], tabelle, true);
                text += "\";";
            }
            text += '"';
            AnhaengeFeld(text, satz + kSatz - 1, 1, tabelle, true);
            text += "\"\r\n";
        } else {
            if (n > 0)
                text += '\n';
            AnhaengeFeld(text, satz, kLaenge[0], tabelle, false);
            for (int f = 1; f < 4; ++f) {
                text += '\n';
                text += static_cast<char>('A' + f - 1);
                text += ". ";
                AnhaengeFeld(text, satz + kVersatz[f], kLaenge[f], tabelle, false);
            }
            text += "\nANSWER: ";
            AnhaengeFeld(text, satz + kSatz - 1, 1, tabelle, false);
            text += '\n';
        }
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "Aufruf: %s importiere|exportiere csv|aiken QUELLE ZIEL\n", argv[0]);
        return 2;
    }
    const bool csv = std::strcmp(argv[2], "csv") == 0;
    const std::string quelle = LiesDatei(argv[3]);
    if (std::strcmp(argv[1], "importiere") == 0)
        SchreibeDatei(argv[4], csv ? ImportiereCsv(quelle) : ImportiereAiken(quelle));
    else
        SchreibeDatei(argv[4], Exportiere(quelle, csv));
    return 0;
}
