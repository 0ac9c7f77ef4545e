// Any bytes as a CSV or Aiken source (the first byte picks the format): whatever the
// import accepts can be stored, and exporting it and importing the export again gives the
// same catalogue, in both formats.
#include "../../tools/Quellformate.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

using namespace strelvano;
using namespace strelvano::werkzeug;

namespace {

// The catalogue an import makes of the source; nothing when the import finds a fault.
std::optional<QByteArray> Katalog(const QByteArray& quelle, Format format) {
    QByteArray bytes;
    bool unspeicherbar = false;
    const std::vector<Eingabefehler> fehler = LiesQuelle(quelle, format, [&](const Quellsatz& q) {
        const auto satz = SatzBytes(q.satz);
        unspeicherbar = unspeicherbar || !satz;
        if (satz)
            bytes += *satz;
    });
    if (!fehler.empty())
        return std::nullopt;
    if (unspeicherbar)
        std::abort(); // accepted, but not storable
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0)
        return 0;
    const Format format = daten[0] % 2 ? Format::Aiken : Format::Csv;
    const QByteArray quelltext(reinterpret_cast<const char*>(daten + 1),
                               static_cast<qsizetype>(groesse - 1));
    const std::optional<QByteArray> katalog = Katalog(quelltext, format);
    if (!katalog)
        return 0;

    // The catalogue read back and exported as the tool does, and imported again.
    QByteArray csv = CsvKopf();
    QByteArray aiken;
    bool aikenTraegtAlle = true;
    for (qsizetype i = 0; i + SatzLaenge <= katalog->size(); i += SatzLaenge) {
        const FrageSatz satz = SatzAusBytes(katalog->mid(i, SatzLaenge));
        const int nummer = static_cast<int>(i / SatzLaenge) + 1;
        csv += CsvDatensatz(nummer, satz);
        if (!AikenFehler(nummer, satz).empty())
            aikenTraegtAlle = false;
        else
            aiken += AikenBlock(satz, aiken.isEmpty());
    }
    if (Katalog(csv, Format::Csv) != katalog)
        std::abort();
    if (aikenTraegtAlle && Katalog(aiken, Format::Aiken) != katalog)
        std::abort();
    return 0;
}
