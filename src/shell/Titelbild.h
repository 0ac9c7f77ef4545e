#pragma once

#include <QLabel>
#include <QPixmap>

namespace strelvano {

// The title picture of the main window: the program's name in large blue italic capitals.
QPixmap Titelbild(const QSize& groesse);

// The title picture as a control, drawn at its first paint: its fonts are found and loaded
// once the window is on the screen, not before it can show.
class Titelflaeche : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    QPixmap bild_;
};

} // namespace strelvano
