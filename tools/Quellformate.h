#pragma once

#include "store/Katalog.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace strelvano::werkzeug {

// The readable forms of a catalogue: UTF-8 CSV for spreadsheets, and the Aiken text
// format (question line, "A. " to "C. " lines, "ANSWER: X", an empty line between).
enum class Format { Csv, Aiken };

struct Eingabefehler {
    int zeile;
    QString grund;
};

struct Quellsatz {
    FrageSatz satz;
    // The source line of each field: question, answers A to C, right answer.
    std::array<int, 5> zeilen{};
};

// Reads a source and checks each record against what the catalogue and the editor can
// hold: the editor's length limits, a right answer A, B or C, characters a catalogue can
// store, a question text. Each record read, with faults or without, goes to `nimm` as soon as
// it is checked, and nothing of it is kept; gives the faults in the order of the lines.
using Satznehmer = std::function<void(const Quellsatz&)>;
std::vector<Eingabefehler> LiesQuelle(const QByteArray& bytes, Format format,
                                      const Satznehmer& nimm);

// The export piece by piece, so that a catalogue is written out without its whole text held
// at once. CSV: with byte-order mark, semicolons, every field quoted and CR LF line ends, so
// that a spreadsheet set up for German opens it as it is; a head line, then a line a record.
QByteArray CsvKopf();
QByteArray CsvDatensatz(int nummer, const FrageSatz& satz);
// Aiken: why the format cannot carry record `nummer` (empty when it can), and its block
// (the first block without the empty line in front).
std::vector<QString> AikenFehler(int nummer, const FrageSatz& satz);
QByteArray AikenBlock(const FrageSatz& satz, bool erster);

} // namespace strelvano::werkzeug
