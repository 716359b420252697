/*
 * Runs a Prosody process for the tests from a temporary folder. The constructor makes the
 * certificates first, because the configuration names their files, and then calls start() up to
 * five times. Each start picks two ports, writes the configuration anew, launches the server and
 * reads its log until both ports are reported open. The outcome is left in running_ and why_, and
 * registerUser works on the same configuration file. The destructor stops the process before the
 * folder is removed.
 */
#include "prosody_fixture.hpp"

#include "test_certificates.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>

namespace parlorix::test {

namespace {

// Listening on port 0 lets the system choose a free port. The probe closes on return, so another
// program can take the number before the server does. Zero means that no port was found.
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    return probe.serverPort();
}

} // namespace

ProsodyFixture::ProsodyFixture()
{
    if (!dir_.isValid()) {
        why_ = "no temporary folder";
        return;
    }
    if (!makeCertificates()) {
        why_ = "openssl failed";
        return;
    }
    // A port taken between the probe and the start does not stop Prosody: it runs without
    // it. Wait for its line in the log and try another port when it does not come.
    for (int attempt = 0; attempt < 5 && !running_; ++attempt) {
        running_ = start();
    }
    // start() may already have left a more exact reason, such as a missing program; this general
    // one only fills the gap.
    if (!running_ && why_.empty()) {
        why_ = "prosody did not start";
    }
}

ProsodyFixture::~ProsodyFixture()
{
    // There is no process here after a failed start, since start() clears the pointer. Otherwise
    // the server gets three seconds to end by itself before it is killed.
    if (server_) {
        server_->terminate();
        if (!server_->waitForFinished(3000)) {
            server_->kill();
            server_->waitForFinished(1000);
        }
    }
}

std::string ProsodyFixture::caFile() const
{
    return dir_.filePath("ca.crt").toStdString();
}

std::string ProsodyFixture::otherCaFile() const
{
    return dir_.filePath("other-ca.crt").toStdString();
}

bool ProsodyFixture::run(const QString& program, const QStringList& args, int timeoutMs)
{
    return runInFolder(dir_.path(), program, args, timeoutMs);
}

bool ProsodyFixture::makeCertificates()
{
    return makeTestCertificates(dir_.path(), {{"localhost", "serverAuth"}});
}

bool ProsodyFixture::start()
{
    port_ = freePort();
    componentPort_ = freePort();
    // The first probe is closed before the second opens, so the system may hand out the same
    // number twice. That costs one attempt.
    if (port_ == 0 || componentPort_ == 0 || componentPort_ == port_) {
        return false;
    }
    const QString d = dir_.path();
    QFile config(dir_.filePath("prosody.cfg.lua"));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // Each arg() call fills the lowest marker still left, everywhere it occurs, so the order of
    // the calls must follow the numbers. The folder goes into every %1.
    const QString text = QString(R"(run_as_root = true
pidfile = "%1/prosody.pid"
data_path = "%1/data"
log = { { levels = { min = "info" }, to = "console" } }
interfaces = { "127.0.0.1" }
c2s_interfaces = { "127.0.0.1" }
c2s_ports = { %2 }
c2s_direct_tls_ports = { }
legacy_ssl_ports = { }
s2s_ports = { }
http_ports = { }
https_ports = { }
modules_enabled = { "roster", "saslauth", "tls", "disco", "ping", "register", "vcard_legacy", "vcard4", "pep", "limits", "blocklist", "posix", "offline" }
modules_disabled = { "s2s" }
allow_registration = true
min_seconds_between_registrations = 0
c2s_require_encryption = true
authentication = "internal_hashed"
limits = { c2s = { rate = "10kb/s"; burst = "2s"; }; }
component_ports = { %3 }
component_interfaces = { "127.0.0.1" }
VirtualHost "localhost"
ssl = { certificate = "%1/localhost.crt"; key = "%1/localhost.key"; }
Component "%4"
component_secret = "%5"
)")
                             .arg(d)
                             .arg(port_)
                             .arg(componentPort_)
                             .arg(QString::fromStdString(strangerDomain()), QString::fromStdString(componentSecret()));
    config.write(text.toUtf8());
    // Closing flushes the text to disk; the server must not start on a half-written file.
    config.close();
    QDir().mkpath(dir_.filePath("data"));

    server_ = std::make_unique<QProcess>();
    server_->setWorkingDirectory(d);
    server_->setProcessChannelMode(QProcess::MergedChannels);
    // -F keeps Prosody in the foreground, so this QProcess is the server itself: its state, its
    // output and terminate() all apply to it.
    server_->start("prosody", {"--config", dir_.filePath("prosody.cfg.lua"), "-F"});
    if (!server_->waitForStarted(5000)) {
        why_ = "prosody is not installed";
        server_.reset();
        return false;
    }
    // The lines carry the chosen ports, so a service that opened without its port does not count
    // as ready.
    const QByteArray ready = QString("Activated service 'c2s' on [127.0.0.1]:%1").arg(port_).toUtf8();
    const QByteArray componentReady = QString("Activated service 'component' on [127.0.0.1]:%1").arg(componentPort_).toUtf8();
    // Output arrives in chunks that can split a line, so the search runs over everything read so
    // far.
    QByteArray all;
    QElapsedTimer clock;
    clock.start();
    // Its log goes to its output: wait for the line that says the port is open.
    while (clock.elapsed() < 8000 && server_->state() == QProcess::Running) {
        if (server_->waitForReadyRead(200)) {
            all += server_->readAll();
            if (all.contains(ready) && all.contains(componentReady)) {
                return true;
            }
            // This attempt cannot succeed any more, so the rest of the eight seconds is not waited
            // out.
            if (all.contains("Failed to open server port")) {
                break;
            }
        }
    }
    server_->terminate();
    server_->waitForFinished(2000);
    server_.reset();
    return false;
}

bool ProsodyFixture::registerUser(const std::string& node, const std::string& password)
{
    return run("prosodyctl", {"--config", dir_.filePath("prosody.cfg.lua"), "register", QString::fromStdString(node),
                              "localhost", QString::fromStdString(password)});
}

} // namespace parlorix::test
