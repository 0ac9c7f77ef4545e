#pragma once

// The test program run again as a child of its own, in a working folder, and what it says
// line by line on its standard output.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

namespace strelvano::test {

class Kindprozess {
public:
    Kindprozess(const QString& ordner, const QStringList& argumente) {
        prozess_.setWorkingDirectory(ordner);
        prozess_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess_.start(QCoreApplication::applicationFilePath(), argumente);
    }
    ~Kindprozess() { Toete(); }
    Kindprozess(const Kindprozess&) = delete;
    Kindprozess& operator=(const Kindprozess&) = delete;

    // Waits for a line that begins with `anfang`; empty after `ms` or once the child has
    // ended and said all it had.
    QString WarteAuf(const QString& anfang, int ms = 20000) {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms) {
            while (prozess_.canReadLine()) {
                const QString zeile = QString::fromUtf8(prozess_.readLine()).trimmed();
                zeilen << zeile;
                if (zeile.startsWith(anfang))
                    return zeile;
            }
            if (prozess_.state() == QProcess::NotRunning && !prozess_.canReadLine())
                return {};
            prozess_.waitForReadyRead(50);
        }
        return {};
    }
    void Toete() {
        prozess_.kill();
        prozess_.waitForFinished();
    }
    // The lines it said before it ended or was killed and that were not waited for yet.
    void LiesRest() {
        while (prozess_.canReadLine())
            zeilen << QString::fromUtf8(prozess_.readLine()).trimmed();
    }
    bool Laeuft() const { return prozess_.state() != QProcess::NotRunning; }

    QStringList zeilen; // every line read so far

private:
    QProcess prozess_;
};

} // namespace strelvano::test
