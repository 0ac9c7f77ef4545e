#include "journal/SqliteZaehlung.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <dlfcn.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

namespace strelvano {

namespace {

// The few functions of the SQLite library that the Qt driver loaded. They are looked up in
// that library, which is loaded once a QSQLITE connection is open, rather than linked: the
// program would otherwise load one library more at every start. Debian's Qt uses the system's
// SQLite; a Qt with SQLite built into its driver leaves them empty and the journal counts in
// SQL instead.
struct Sqlite {
    decltype(&sqlite3_create_function_v2) erzeugeFunktion = nullptr;
    decltype(&sqlite3_user_data) nutzdaten = nullptr;
    decltype(&sqlite3_value_text) text = nullptr;
    decltype(&sqlite3_value_bytes) bytes = nullptr;
    decltype(&sqlite3_value_int) zahl = nullptr;
    decltype(&sqlite3_result_error_nomem) keinSpeicher = nullptr;
};

template <typename T> void Hole(void* bibliothek, const char* name, T& funktion) {
    funktion = reinterpret_cast<T>(dlsym(bibliothek, name));
}

// Looked up once: the counting calls it for every row.
const Sqlite* Bibliothek() {
    static const Sqlite sqlite = [] {
        Sqlite s;
        void* bibliothek = dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (!bibliothek)
            return s;
        Hole(bibliothek, "sqlite3_create_function_v2", s.erzeugeFunktion);
        Hole(bibliothek, "sqlite3_user_data", s.nutzdaten);
        Hole(bibliothek, "sqlite3_value_text", s.text);
        Hole(bibliothek, "sqlite3_value_bytes", s.bytes);
        Hole(bibliothek, "sqlite3_value_int", s.zahl);
        Hole(bibliothek, "sqlite3_result_error_nomem", s.keinSpeicher);
        return s;
    }();
    static const Sqlite* const da = sqlite.erzeugeFunktion && sqlite.nutzdaten && sqlite.text &&
                                            sqlite.bytes && sqlite.zahl && sqlite.keinSpeicher
                                        ? &sqlite
                                        : nullptr;
    return da;
}

// The connection's own handle, when it is an SQLite one.
sqlite3* Handle(QSqlDatabase& db) {
    if (db.driverName() != "QSQLITE" || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

struct Schluessel {
    int frage, gegeben, richtig, nummer, summe;
    bool operator==(const Schluessel&) const = default;
};

struct SchluesselHash {
    size_t operator()(const Schluessel& s) const {
        std::uint64_t h = std::uint64_t(std::uint32_t(s.frage)) * 0x9E3779B97F4A7C15ull;
        for (const int teil : {s.gegeben, s.richtig, s.nummer, s.summe})
            h = (h ^ std::uint32_t(teil)) * 0x100000001B3ull;
        return size_t(h ^ (h >> 29));
    }
};

// Takes the finished tests (key, right, wrong), then the answers one by one (test, catalogue,
// record, fingerprint, given, right, place) and counts those of the tests it took.
class Zaehler {
public:
    explicit Zaehler(const Sqlite& sqlite) : sqlite_(sqlite) {}

    void Test(sqlite3_value** werte) {
        const int richtig = sqlite_.zahl(werte[1]);
        summen_.emplace(Text(werte[0]), richtig);
        ++zeilen_.tests[{richtig, richtig + sqlite_.zahl(werte[2])}];
    }

    void Antwort(sqlite3_value** werte) {
        const std::string_view test = Text(werte[0]);
        if (test != letzterTest_) {
            letzterTest_.assign(test);
            const auto it = summen_.find(letzterTest_);
            summe_ = it == summen_.end() ? nullptr : &it->second;
        }
        if (!summe_)
            return;
        const int satz = sqlite_.zahl(werte[2]);
        puffer_.assign(Text(werte[1]));
        puffer_.push_back('\0');
        puffer_.append(reinterpret_cast<const char*>(&satz), sizeof satz);
        puffer_.append(Text(werte[3]));
        ++gruppen_[{Frage(satz), Kennzahl(Text(werte[4])), Kennzahl(Text(werte[5])),
                    sqlite_.zahl(werte[6]), *summe_}];
    }

    Zaehlzeilen Ergebnis() {
        std::vector<Antwortzeile> fragen(fragen_.size());
        for (const auto& [schluessel, nummer] : fragen_) {
            const size_t ende = schluessel.find('\0');
            Antwortzeile& z = fragen[size_t(nummer)];
            z.katalog = QString::fromUtf8(schluessel.data(), qsizetype(ende));
            std::memcpy(&z.satz, schluessel.data() + ende + 1, sizeof z.satz);
            const size_t abdruck = ende + 1 + sizeof z.satz;
            z.fingerabdruck = QString::fromUtf8(schluessel.data() + abdruck,
                                                qsizetype(schluessel.size() - abdruck));
        }
        zeilen_.antworten.reserve(gruppen_.size());
        for (const auto& [s, anzahl] : gruppen_) {
            Antwortzeile z = fragen[size_t(s.frage)];
            z.gegeben = QString::fromUtf8(texte_[size_t(s.gegeben)]);
            z.richtig = QString::fromUtf8(texte_[size_t(s.richtig)]);
            z.nummer = s.nummer;
            z.summe = s.summe;
            z.anzahl = anzahl;
            zeilen_.antworten.push_back(std::move(z));
        }
        return std::move(zeilen_);
    }

private:
    std::string_view Text(sqlite3_value* wert) const {
        const auto* text = reinterpret_cast<const char*>(sqlite_.text(wert));
        return text ? std::string_view(text, size_t(sqlite_.bytes(wert))) : std::string_view();
    }

    // The number of the question in puffer_. The question last seen under the same record
    // number is most often the same one again, and comparing it is cheaper than hashing.
    int Frage(int satz) {
        Zuletzt* zuletzt = nullptr;
        if (satz >= 0 && satz < 65536) {
            if (size_t(satz) >= jeSatz_.size())
                jeSatz_.resize(size_t(satz) + 1);
            zuletzt = &jeSatz_[size_t(satz)];
            if (zuletzt->frage >= 0 && zuletzt->schluessel == puffer_)
                return zuletzt->frage;
        }
        auto frage = fragen_.find(puffer_);
        if (frage == fragen_.end())
            frage = fragen_.emplace(puffer_, int(fragen_.size())).first;
        if (zuletzt)
            *zuletzt = {puffer_, frage->second};
        return frage->second;
    }

    // The letters given and right are few: a short list searched from the front.
    int Kennzahl(std::string_view text) {
        for (size_t i = 0; i < texte_.size(); ++i)
            if (texte_[i] == text)
                return int(i);
        texte_.emplace_back(text);
        return int(texte_.size() - 1);
    }

    struct Zuletzt {
        std::string schluessel;
        int frage = -1;
    };

    const Sqlite& sqlite_;
    Zaehlzeilen zeilen_;
    std::unordered_map<std::string, int> summen_; // test -> its sum
    std::string letzterTest_;
    const int* summe_ = nullptr; // of the last test, when it is counted
    std::string puffer_;
    std::unordered_map<std::string, int> fragen_; // catalogue, record, fingerprint -> number
    std::vector<Zuletzt> jeSatz_;
    std::vector<std::string> texte_;
    std::unordered_map<Schluessel, qint64, SchluesselHash> gruppen_;
};

template <void (Zaehler::*Nimm)(sqlite3_value**)>
void Schritt(sqlite3_context* kontext, int, sqlite3_value** werte) {
    const Sqlite& sqlite = *Bibliothek();
    try {
        (static_cast<Zaehler*>(sqlite.nutzdaten(kontext))->*Nimm)(werte);
    } catch (const std::bad_alloc&) {
        sqlite.keinSpeicher(kontext);
    }
}

void Schluss(sqlite3_context*) {}

// The counting functions, known to the connection only while it counts.
struct Funktion {
    const char* name;
    int argumente;
    void (*schritt)(sqlite3_context*, int, sqlite3_value**);
};
constexpr Funktion kTest{"strelvano_test", 3, Schritt<&Zaehler::Test>};
constexpr Funktion kAntwort{"strelvano_antwort", 7, Schritt<&Zaehler::Antwort>};

} // namespace

std::optional<Zaehlzeilen> ZaehleInSqlite(QSqlDatabase& db, const QString& auswahl,
                                          const QVariantList& werte, QString& fehler) {
    fehler.clear();
    sqlite3* handle = Handle(db);
    const Sqlite* sqlite = handle ? Bibliothek() : nullptr;
    if (!sqlite)
        return std::nullopt;
    Zaehler zaehler(*sqlite);
    const auto melde = [&](const Funktion& f, Zaehler* mit) {
        return sqlite->erzeugeFunktion(handle, f.name, f.argumente, SQLITE_UTF8, mit, nullptr,
                                       mit ? f.schritt : nullptr, mit ? Schluss : nullptr,
                                       nullptr) == SQLITE_OK;
    };
    bool gut = melde(kTest, &zaehler) && melde(kAntwort, &zaehler);
    if (!gut) {
        fehler = "die Zählfunktionen sind nicht anzumelden";
    } else {
        QSqlQuery abfrage(db);
        abfrage.setForwardOnly(true);
        gut = abfrage.prepare(
            QString("SELECT %1(t.kennung, e.richtig, e.falsch) ").arg(kTest.name) + auswahl);
        for (const QVariant& wert : werte)
            abfrage.addBindValue(wert);
        gut = gut && abfrage.exec() && abfrage.next() &&
              abfrage.exec(QString("SELECT %1(test, katalog, satz, fingerabdruck, gegeben, "
                                   "richtig, nummer) FROM antworten")
                               .arg(kAntwort.name)) &&
              abfrage.next();
        if (!gut)
            fehler = abfrage.lastError().text();
    }
    melde(kTest, nullptr);
    melde(kAntwort, nullptr);
    if (!gut)
        return std::nullopt;
    return zaehler.Ergebnis();
}

} // namespace strelvano
