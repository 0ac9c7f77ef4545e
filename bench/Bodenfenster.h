#pragma once

// The floor of the next-question benchmark: a bare Qt window with the test window's four text
// fields, frames, buttons and status lines at the same places, that shows on each click of
// "&Weitere Frage" a record of the catalogue read with one pread, drawn without repeat from a
// bit set. Nothing of the program's code but its look (style and palette), which the
// benchmark sets for both.

#include <QMainWindow>

#include <random>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace strelvano::bench {

class Bodenfenster : public QMainWindow {
public:
    // The catalogue stays open; the window shows its first drawn record at once.
    explicit Bodenfenster(const char* katalog);
    ~Bodenfenster() override;

    QPushButton* antwort() const { return antwort_[0]; }
    QPushButton* weiter() const { return weiter_; }
    QWidget* frage() const;
    int gestellt() const { return gestellt_; }

private:
    void ZeigeNaechste();
    void Markiere(const QColor& farbe);

    int fd_ = -1;
    int saetze_ = 0;
    int gestellt_ = 0;
    int richtig_ = 0;
    std::mt19937 zufall_{20261220};
    std::vector<bool> gezogen_;
    QTextEdit* feld_[4] = {};
    QGroupBox* rahmen_[3] = {};
    QPushButton* antwort_[3] = {};
    QPushButton* weiter_ = nullptr;
    QLabel* anzahl_ = nullptr;
    QLabel* hinweis_ = nullptr;
};

} // namespace strelvano::bench
