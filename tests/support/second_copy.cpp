/*
 * Runs the current test program a second time as a child process and gathers what it prints
 * whenever a test asks.
 */
#include "support/second_copy.hpp"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace parlorix::testing {

SecondCopy::SecondCopy(const char* variable, const QString& value, const QString& filter)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromUtf8(variable), value);
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
}

bool SecondCopy::started() { return process_.waitForStarted(10'000); }

const QByteArray& SecondCopy::heard()
{
    // Reading empties the process's buffer, so new bytes are appended; a line that arrives in
    // pieces is still found whole by said().
    heard_ += process_.readAllStandardOutput();
    return heard_;
}

bool SecondCopy::said(const char* line) { return heard().contains(line); }

std::string SecondCopy::report() { return (heard() + process_.readAllStandardError()).toStdString(); }

} // namespace parlorix::testing
