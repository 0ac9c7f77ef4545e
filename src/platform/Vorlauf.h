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

// fontconfig's configuration and the caches of every installed font (about 6 ms with a
// hundred fonts), which the first text laid out needs. Qt has them read on first use, after
// it has connected to the display and loaded its platform plugin; done ahead before the
// QApplication is made, the two overlap. Wait for it before the first font is used, or
// fontconfig reads its files twice at the same time.
void LiesSchriftdateien();

} // namespace strelvano
