#pragma once

#include <QByteArray>
#include <QString>

namespace strelvano::werkzeug {

// A text as the terminal gets it: control and format characters (an escape sequence, a
// line break, a bidi override) are written out as \x1B or \u202E, so that a catalogue or
// a source cannot send commands to the terminal.
QString Sichtbar(const QString& text);

// A file name from the command line: its UTF-8 as text, each byte that is no UTF-8 as \xE4,
// control characters as in Sichtbar.
QString SichtbarerName(const QByteArray& name);

// "1 Datensatz", "2 Datensätze": the number with the noun in the form that fits it.
QString Anzahl(qint64 anzahl, const QString& eins, const QString& mehrere);

// A tool's output and messages, in UTF-8 and as they are.
void Aus(const QString& text);
void Fehler(const QString& text);

// The tools' exit codes.
constexpr int kInOrdnung = 0;
constexpr int kBefund = 1; // the data has faults (and nothing was written)
constexpr int kFalscherAufruf = 2;
constexpr int kDateifehler = 3;

} // namespace strelvano::werkzeug
