#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <string>

namespace parlorix::testing {

// This test program started again, to play the other side of a test that needs two programs
// (two friends, each with a process of his own). The copy runs only the test cases `filter`
// names, with the environment variable `variable` set to `value` (which tells those cases they
// are the other side and where to find it). What it prints is kept and can be asked for.
class SecondCopy {
public:
    SecondCopy(const char* variable, const QString& value, const QString& filter);

    // True once the copy runs.
    bool started();
    // True when the copy has printed `line` (anywhere in what it printed so far).
    bool said(const char* line);
    // Everything the copy printed so far.
    const QByteArray& heard();
    // Everything it printed, standard error included: for a failure's message.
    std::string report();
    bool running() const { return process_.state() != QProcess::NotRunning; }
    bool endedWell() const { return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0; }

private:
    QProcess process_;
    QByteArray heard_;
};

} // namespace parlorix::testing
