#pragma once

#include "platform/TestPlattform.h"
#include "store/Katalog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace strelvano::test {

// Runs a test in its own temporary directory as the current directory, so that catalogue
// files opened by bare name land there; the old directory is restored afterwards.
class ArbeitsVerzeichnis {
public:
    ArbeitsVerzeichnis();
    ~ArbeitsVerzeichnis();
    QString pfad() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString vorher_;
};

// A question whose texts tell its record number ("Frage 3", "A3", ...) and whose right
// answer is the given letter.
FrageSatz BeispielSatz(int nummer, const QString& richtig = "A");
// Writes a catalogue of the given records straight to disk (600 bytes each).
void SchreibeKatalog(const QString& datei, const std::vector<FrageSatz>& saetze);
// A catalogue of n records made by BeispielSatz, right answers cycling A, B, C.
void SchreibeKatalog(const QString& datei, int anzahl);

// The whole content of a file; empty when it cannot be read.
QByteArray Inhalt(const QString& name);
// Writes the bytes as the whole file.
void Schreibe(const QString& name, const QByteArray& inhalt);

// The child (widget or action) with that object name; fails the test when missing.
template <typename T> T* Finde(QObject* eltern, const QString& name) {
    T* gefunden = eltern->findChild<T*>(name);
    if (!gefunden)
        qFatal("no child named %s", qPrintable(name));
    return gefunden;
}

// What the window system does when the user closes a window (title-bar button, window
// menu): a close event to its native window, which Qt hands on as a spontaneous one.
// QWindow::close() would not do: Qt passes that on as a close by the program.
void SchliesseAlsBenutzer(QWidget* fenster);

// Triggers the menu action with that object name.
void Waehle(QObject* fenster, const QString& aktion);

// Calls `antworte` on the next modal window of type T once it is up, from inside its event
// loop, so that the test never blocks. A window that has not come up within five seconds is
// left alone (the test then fails on what it did not see).
template <typename T> void BeiModalemFenster(std::function<void(T*)> antworte) {
    auto* warten = new QTimer;
    auto versuche = std::make_shared<int>(0);
    QObject::connect(warten, &QTimer::timeout, [warten, versuche, antworte] {
        auto* fenster = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!fenster && ++*versuche < 500)
            return;
        warten->stop();
        warten->deleteLater();
        if (fenster)
            antworte(fenster);
    });
    warten->start(10);
}

} // namespace strelvano::test
