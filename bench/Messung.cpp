/*
 * Measures programs from the outside: starts them as children, talks to them through pipes,
 * collects their exit status and memory use, and prints figures against limits. Starte hands back
 * a Kind whose pipe ends belong to the caller; LiesZeile or LiesAlles drains the output, and Warte
 * then reaps the pid. The output has to be drained before Warte, since a child blocked on a full
 * pipe does not exit. Setup failures in Starte and NeuerOrdner end the whole process, whereas the
 * report functions return their verdict for the caller to combine.
 */
#include "Messung.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace strelvano::bench {

// Converts to a floating-point count, so fractions survive: 1500 microseconds give 1.5, not 1.
double Millisekunden(Uhr::duration dauer) {
    return std::chrono::duration<double, std::milli>(dauer).count();
}

// Works on its own copy, so sorting leaves the caller's order alone. An even count averages the
// two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4, mitte is 2, and the result is (2 + 3) / 2 =
// 2.5.
double Median(std::vector<double> werte) {
    if (werte.empty())
        return 0;
    std::sort(werte.begin(), werte.end());
    const std::size_t mitte = werte.size() / 2;
    return werte.size() % 2 ? werte[mitte] : (werte[mitte - 1] + werte[mitte]) / 2;
}

bool BerichteVerhaeltnis(const std::string& was, double programm, double boden, double grenze,
                         const char* einheit, const char* wer) {
    // A floor of 0, which Median also gives for no values, avoids the division and counts as
    // exceeded, although the printed ratio is 0.
    const double verhaeltnis = boden > 0 ? programm / boden : 0;
    const bool gut = boden > 0 && verhaeltnis <= grenze;
    std::printf("%-44s %s %9.3f %-3s  Boden %9.3f %-3s  Verhältnis %6.2f (Grenze %.1f): "
                "%s\n",
                was.c_str(), wer, programm, einheit, boden, einheit, verhaeltnis, grenze,
                gut ? "eingehalten" : "ÜBERSCHRITTEN");
    return gut;
}

bool BerichteAbstand(const std::string& was, double programm, double boden, double grenze,
                     const char* einheit) {
    // The sign is kept: a program below its floor gives a negative distance, which passes any
    // limit of 0 or more.
    const double abstand = programm - boden;
    const bool gut = abstand <= grenze;
    std::printf("%-44s Programm %9.2f %-3s  Boden %9.2f %-3s  Abstand %+7.2f %s (Grenze %.1f): "
                "%s\n",
                was.c_str(), programm, einheit, boden, einheit, abstand, einheit, grenze,
                gut ? "eingehalten" : "ÜBERSCHRITTEN");
    return gut;
}

bool BerichteGrenze(const std::string& was, double wert, double grenze, const char* einheit) {
    const bool gut = wert <= grenze;
    std::printf("%-44s %9.2f %-3s (Grenze %.1f %s): %s\n", was.c_str(), wert, einheit, grenze,
                einheit, gut ? "eingehalten" : "ÜBERSCHRITTEN");
    return gut;
}

std::optional<long> StatusFeld(pid_t pid, const char* feld) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string vorn = std::string(feld) + ":";
    // The colon in the prefix rules out longer field names. strtol skips the blanks after it and
    // stops before the unit, so "VmRSS:  1234 kB" gives 1234. A file that can't be opened yields
    // no lines, hence nullopt.
    for (std::string zeile; std::getline(status, zeile);) {
        if (zeile.rfind(vorn, 0) == 0)
            return std::strtol(zeile.c_str() + vorn.size(), nullptr, 10);
    }
    return std::nullopt;
}

Kind Starte(const std::vector<std::string>& argv, const std::string& ordner,
            const std::vector<std::string>& umgebung, bool ausgabe, bool eingabe) {
    // The environment: this process's, with the given entries added or replaced.
    std::map<std::string, std::string> werte;
    // Keyed by the name before '=', so an entry from umgebung replaces the inherited one instead
    // of standing beside it.
    for (char** e = environ; *e; ++e) {
        const std::string eintrag = *e;
        werte[eintrag.substr(0, eintrag.find('='))] = eintrag;
    }
    for (const std::string& eintrag : umgebung)
        werte[eintrag.substr(0, eintrag.find('='))] = eintrag;
    std::vector<std::string> eintraege;
    for (const auto& [name, eintrag] : werte)
        eintraege.push_back(eintrag);
    // The pointers lead into the strings of eintraege, so that vector must be complete first and
    // stay unchanged until the spawn: growing it could move the strings.
    std::vector<char*> env;
    for (std::string& eintrag : eintraege)
        env.push_back(eintrag.data());
    env.push_back(nullptr);
    std::vector<std::string> kopie = argv;
    std::vector<char*> args;
    for (std::string& arg : kopie)
        args.push_back(arg.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    if (!ordner.empty())
        posix_spawn_file_actions_addchdir_np(&aktionen, ordner.c_str());
    int rohr[2] = {-1, -1};
    if (ausgabe) {
        // Close-on-exec keeps the original pipe ends out of every child, including others started
        // while this one runs; the copy made by dup2 stays open in the child.
        if (::pipe2(rohr, O_CLOEXEC) != 0)
            std::abort();
        posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    }
    int zufuhr[2] = {-1, -1};
    if (eingabe) {
        if (::pipe2(zufuhr, O_CLOEXEC) != 0)
            std::abort();
        posix_spawn_file_actions_adddup2(&aktionen, zufuhr[0], STDIN_FILENO);
    }
    Kind kind;
    const int fehler = posix_spawn(&kind.pid, args[0], &aktionen, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&aktionen);
    // The child has its own copy. If the write end stayed open here, LiesAlles would never see the
    // end of the output.
    if (ausgabe) {
        ::close(rohr[1]);
        kind.ausgabe = rohr[0];
    }
    if (eingabe) {
        ::close(zufuhr[0]);
        kind.eingabe = zufuhr[1];
    }
    // posix_spawn returns its error number, so errno is not consulted.
    if (fehler != 0) {
        std::fprintf(stderr, "%s lässt sich nicht starten: %s\n", args[0], std::strerror(fehler));
        std::exit(2);
    }
    return kind;
}

// Reads until every writer has closed, then closes fd itself; a read error ends the text just as
// the end does.
std::string LiesAlles(int fd) {
    std::string text;
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// Reading "ab\ncd" returns "ab" and leaves "cd" in rest for the next call, so each descriptor
// needs its own rest. At the end an unfinished last line is still returned. The descriptor stays
// open.
std::string LiesZeile(int fd, std::string& rest) {
    for (;;) {
        const auto ende = rest.find('\n');
        if (ende != std::string::npos) {
            std::string zeile = rest.substr(0, ende);
            rest.erase(0, ende + 1);
            return zeile;
        }
        char puffer[4096];
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::exchange(rest, {});
        rest.append(puffer, static_cast<std::size_t>(n));
    }
}

void SenkeSpitze() {
    ::malloc_trim(0);
    // Trimming comes first so that the peak is reset to the smaller size. The temporary stream is
    // flushed and closed at the end of this statement.
    std::ofstream("/proc/self/clear_refs") << "5";
}

Ende Warte(pid_t pid) {
    Ende ende;
    int status = 0;
    rusage verbrauch{};
    // wait4 reports the usage of this one child, not a total over all children. An interrupted
    // wait is repeated; any other error returns the defaults, status -1 and 0 kB.
    while (::wait4(pid, &status, 0, &verbrauch) < 0) {
        if (errno != EINTR)
            return ende;
    }
    // A child killed by signal 9 gives 128 + 9 = 137.
    ende.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ende.maxRssKb = verbrauch.ru_maxrss;
    return ende;
}

std::string Ordner(const std::string& pfad) {
    const auto schnitt = pfad.rfind('/');
    return schnitt == std::string::npos ? "." : pfad.substr(0, schnitt);
}

std::string NeuerOrdner(const char* stamm) {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the X's in place, so muster holds the real name afterwards. An empty TMPDIR
    // counts as unset.
    std::string muster = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stamm + ".XXXXXX";
    if (!::mkdtemp(muster.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return muster;
}

void Entferne(const std::string& ordner) {
    // With the error code passed in, a failed removal is ignored rather than thrown.
    std::error_code fehler;
    std::filesystem::remove_all(ordner, fehler);
}

int KopiereDateien(const std::string& von, const std::string& nach,
                   const std::vector<std::string>& endungen) {
    namespace fs = std::filesystem;
    int anzahl = 0;
    for (const fs::directory_entry& eintrag : fs::directory_iterator(von)) {
        const std::string name = eintrag.path().filename();
        for (const std::string& endung : endungen) {
            if (name.size() >= endung.size() &&
                name.compare(name.size() - endung.size(), endung.size(), endung) == 0) {
                fs::copy_file(eintrag.path(), fs::path(nach) / name,
                              fs::copy_options::overwrite_existing);
                ++anzahl;
                // A name matching several endings is copied and counted once.
                break;
            }
        }
    }
    return anzahl;
}

std::string Argument(int argc, char** argv, const std::string& name, const std::string& vorgabe) {
    const std::string vorn = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], vorn.c_str(), vorn.size()) == 0)
            return argv[i] + vorn.size();
    }
    return vorgabe;
}

int ZahlArgument(int argc, char** argv, const std::string& name, int vorgabe) {
    // "--name=" without a value also falls back to vorgabe; text that is no number becomes 0.
    const std::string wert = Argument(argc, argv, name, {});
    return wert.empty() ? vorgabe : std::atoi(wert.c_str());
}

} // namespace strelvano::bench
