#include "platform/Vorlauf.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <utility>

namespace strelvano {

Vorlauf::Vorlauf(std::function<void()> arbeit) {
    try {
        faden_ = std::thread(std::move(arbeit));
    } catch (const std::system_error&) {
        // No thread: the work is done on first use instead.
    }
}

Vorlauf::~Vorlauf() { Warte(); }

void Vorlauf::Warte() {
    if (faden_.joinable())
        faden_.join();
}

void LiesSchriftdateien() { FcInit(); }

void LadeGrundschrift() {
    // Qt keeps font engines per thread, but the font list and the fallbacks it finds for a
    // family are kept once for all; the height needs both.
    QFontMetrics(QGuiApplication::font()).height();
}

} // namespace strelvano
