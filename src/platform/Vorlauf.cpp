#include "platform/Vorlauf.h"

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

Vorlauf::~Vorlauf() {
    Warte();
}

void Vorlauf::Warte() {
    if (faden_.joinable())
        faden_.join();
}

void LiesSchriftdateien() {
    FcInit();
}

} // namespace strelvano
