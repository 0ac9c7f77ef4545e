#pragma once

// What the benchmarks here share: medians, the report of a figure beside its floor, and
// starting a program of their own (the program, a floor, the catalogue tool) as a child.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace strelvano::bench {

using Uhr = std::chrono::steady_clock;

double Millisekunden(Uhr::duration dauer);
double Median(std::vector<double> werte);

// Prints one line "was: Programm … / Boden … = Verhältnis … (Grenze …): eingehalten" and
// returns whether the ratio of the two medians keeps the limit.
bool BerichteVerhaeltnis(const std::string& was, double programm, double boden, double grenze,
                         const char* einheit, const char* wer = "Programm");
// The same for a difference (memory): programm - boden at most grenze.
bool BerichteAbstand(const std::string& was, double programm, double boden, double grenze,
                     const char* einheit);
// A figure held against a fixed limit only (no floor of its own).
bool BerichteGrenze(const std::string& was, double wert, double grenze, const char* einheit);

// The status field (kB) of /proc/<pid>/status, for example "VmHWM" or "VmRSS"; empty when
// the process or the field is not there.
std::optional<long> StatusFeld(pid_t pid, const char* feld);

// A child started with posix_spawn: argv[0] is the path; `ordner` its working folder (empty:
// this one); `umgebung` entries NAME=WERT added to or replacing this process's environment.
// With `ausgabe` its standard output comes through a pipe (read with LiesAlles or
// LiesZeile), with `eingabe` its standard input.
struct Kind {
    pid_t pid = -1;
    int ausgabe = -1;
    int eingabe = -1;
};
Kind Starte(const std::vector<std::string>& argv, const std::string& ordner = {},
            const std::vector<std::string>& umgebung = {}, bool ausgabe = false,
            bool eingabe = false);
std::string LiesAlles(int fd);
// One line (without its end) from the descriptor; empty at its end. `rest` keeps what was
// read beyond the line.
std::string LiesZeile(int fd, std::string& rest);
// Gives freed memory back and sets this process's peak resident memory to what it holds
// now, so that a child's peak counts only a few MiB of this process.
void SenkeSpitze();
// Waits for the child; its exit status (128 + signal when killed) and its peak resident
// memory in kB. The kernel counts into that peak the memory of this process at the start
// (the child runs in it until its exec): call SenkeSpitze right before Starte.
struct Ende {
    int status = -1;
    long maxRssKb = 0;
};
Ende Warte(pid_t pid);

// The file's folder (without the last slash); "." for a bare name.
std::string Ordner(const std::string& pfad);
// A new empty folder under $TMPDIR (or /tmp), removed with Entferne.
std::string NeuerOrdner(const char* stamm);
void Entferne(const std::string& ordner);
// Copies the files of `von` whose names end in one of `endungen` into `nach`.
int KopiereDateien(const std::string& von, const std::string& nach,
                   const std::vector<std::string>& endungen);

// The value of "--name=WERT" among the arguments, or `vorgabe`.
std::string Argument(int argc, char** argv, const std::string& name, const std::string& vorgabe);
int ZahlArgument(int argc, char** argv, const std::string& name, int vorgabe);

} // namespace strelvano::bench
