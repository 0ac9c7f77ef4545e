#pragma once

#include <functional>
#include <thread>

namespace strelvano {

// Work done ahead in a thread of its own while the program goes on, finished at the latest
// when the object ends. Where no thread can be started, nothing is done ahead, so only work
// that would otherwise be done on first use belongs here.
class Vorlauf {
public:
    explicit Vorlauf(std::function<void()> arbeit);
    ~Vorlauf();
    Vorlauf(const Vorlauf&) = delete;
    Vorlauf& operator=(const Vorlauf&) = delete;

    // Returns once the work is done.
    void Warte();

private:
    std::thread faden_;
};

// What the first text laid out waits for; the main window's menu bar needs it before the
// window can be shown. Both are read once and then shared by all threads.
//
// fontconfig's configuration and the caches of every installed font (about 6 ms with a
// hundred fonts). Qt reads them only after it has connected to the display and loaded its
// platform plugin; done ahead before the QApplication is made, the two overlap.
void LiesSchriftdateien();
// Qt's list of the installed fonts and the choice of the application font with its
// fallbacks (about 2 ms); done ahead while the windows are built. Needs the QApplication,
// and LiesSchriftdateien done, or fontconfig reads its files twice at the same time.
void LadeGrundschrift();

} // namespace strelvano
