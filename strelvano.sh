#!/usr/bin/env bash
# Sets up, builds and starts Strelvano, or runs its tests.
#   ./strelvano.sh start   install what is missing, build the program (no tests), start it
#                          on the sample catalogues
#   ./strelvano.sh test    install what is missing, build everything, run all tests (also
#                          with TMPDIR on a tmpfs, under the sanitizers, and short fuzz runs)
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

PAKETE=(cmake make g++ qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins libqt6printsupport6 libfontconfig-dev
        fonts-dejavu-core fonts-dejavu-extra libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev)
TESTPAKETE=(libbenchmark-dev poppler-utils xvfb xauth cups cups-client cups-bsd
            printer-driver-cups-pdf ghostscript clang libclang-rt-14-dev
            desktop-file-utils appstream dpkg-dev file librsvg2-bin
            pkg-config libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev strace
            dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 x11-utils
            postgresql libxml2-utils)

fehlende_pakete() {
    local paket
    for paket in "$@"; do
        dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed' \
            || echo "$paket"
    done
}

installiere() {
    local fehlend
    mapfile -t fehlend < <(fehlende_pakete "$@")
    [ ${#fehlend[@]} -eq 0 ] && return 0
    local befehl=(apt-get install -y --no-install-recommends "${fehlend[@]}")
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive "${befehl[@]}"
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        sudo apt-get update
        sudo DEBIAN_FRONTEND=noninteractive "${befehl[@]}"
    else
        echo "Es fehlen Debian-Pakete. Bitte als root ausführen:" >&2
        echo "  apt-get update && ${befehl[*]}" >&2
        exit 1
    fi
}

# The plain suite once more with TMPDIR on a tmpfs, where many systems keep /tmp: there a
# test's files are written at memory speed, and no test may depend on a disk's pace.
teste_auf_tmpfs() {
    local ordner status=0
    if [ "$(stat -f -c %T "${TMPDIR:-/tmp}")" = tmpfs ]; then
        echo "TMPDIR liegt schon auf einem tmpfs: der Lauf oben hat das geprüft."
        return 0
    fi
    ordner=$(mktemp -d)
    if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=1g,mode=1777 strelvano-tmp "$ordner"; then
        rmdir "$ordner"
        echo "Kein zweiter Lauf mit TMPDIR auf einem tmpfs: nur root kann hier eines einhängen."
        return 0
    fi
    TMPDIR="$ordner" ctest --test-dir build --output-on-failure -j"$(nproc)" || status=$?
    umount "$ordner" && rmdir "$ordner"
    return "$status"
}

# What the program needs to start: the program, the catalogue tool, the help file, the
# sample catalogues and the texts. The tests and benchmarks are built by "test" only.
PROGRAMMZIELE=(strelvano strelvano-katalog strelvano_hilfe strelvano_kataloge strelvano_texte)

# Builds the given targets, or all without one.
baue() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build build -j"$(nproc)" --target "$@"
    else
        cmake --build build -j"$(nproc)"
    fi
}

case "${1:-}" in
start)
    # The program is a desktop program: without a graphical session it cannot show a window.
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "Strelvano braucht eine grafische Sitzung (X11 oder Wayland): es ist weder" >&2
        echo "DISPLAY noch WAYLAND_DISPLAY gesetzt. Bitte in einem Terminal der Arbeitsfläche" >&2
        echo "starten (oder mit ssh -X anmelden)." >&2
        exit 1
    fi
    installiere "${PAKETE[@]}"
    baue "${PROGRAMMZIELE[@]}"
    # The program works on a copy of the sample catalogues, so that the repository's
    # files stay as they are; a catalogue already there keeps the editor's changes. The
    # manual and the further-programs text are only read, so they follow the build.
    mkdir -p laufzeit
    for datei in build/daten/*.dat; do
        [ -e "laufzeit/$(basename "$datei")" ] || cp "$datei" laufzeit/
    done
    cp build/daten/mervhb.txt build/daten/tqwerbung.ovl laufzeit/
    cd laufzeit
    exec ../build/strelvano
    ;;
test)
    installiere "${PAKETE[@]}" "${TESTPAKETE[@]}"
    baue
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    teste_auf_tmpfs

    # The same tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer:
    # any finding fails its test.
    cmake -S . -B build-sanitizer -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRELVANO_SANITIZE=ON \
          -DSTRELVANO_BENCH=OFF >/dev/null
    cmake --build build-sanitizer -j"$(nproc)"
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-sanitizer --output-on-failure -j"$(nproc)"

    # Short runs of the fuzz targets (clang's libFuzzer), a few seconds each.
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DSTRELVANO_FUZZ=ON -DSTRELVANO_BENCH=OFF >/dev/null
    cmake --build build-fuzz --target strelvano_fuzz -j"$(nproc)"
    ctest --test-dir build-fuzz --output-on-failure -j"$(nproc)"
    ;;
*)
    echo "Aufruf: $0 start | test" >&2
    exit 2
    ;;
esac
