/*
 * Builds a small certificate tree by running the openssl program in a given folder. Two
 * self-signed CAs come first, then the intermediates, then the leaves, because each signing step
 * reads its issuer's certificate and key from that folder. The first failing step ends the work
 * with false and leaves the files made so far in place.
 */
#include "test_certificates.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace parlorix::test {

bool runInFolder(const QString& folder, const QString& program, const QStringList& args, int timeoutMs)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // Also false when the program could not be started. A program that is still running is killed
    // and given a second to end before the QProcess goes away.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Names become file names in one folder, so they must differ from each other and from "ca" and
// "other-ca", or a later step overwrites an earlier file.
bool makeTestCertificates(const QString& folder, const QList<TestLeaf>& leaves, const QList<TestIntermediate>& intermediates)
{
    const auto run = [&](const QStringList& args) { return runInFolder(folder, "openssl", args); };
    // -nodes leaves the key unencrypted, so openssl does not stop to ask for a passphrase.
    const QStringList caArgs{"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                             "-addext", "basicConstraints=critical,CA:TRUE",
                             "-addext", "keyUsage=critical,keyCertSign,cRLSign"};
    if (!run(caArgs + QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-subj", "/CN=Parlorix test CA"})
        || !run(caArgs + QStringList{"-keyout", "other-ca.key", "-out", "other-ca.crt", "-subj", "/CN=Stranger CA"})) {
        return false;
    }
    // A certificate signed by issuer: a CSR for a new key, then the extensions of its ext file.
    const auto sign = [&](const QString& name, int bits, const QString& subject, const QString& extensions,
                          const QString& issuer) {
        QFile ext(QDir(folder).filePath(name + ".ext"));
        if (!ext.open(QIODevice::WriteOnly)) {
            return false;
        }
        ext.write(extensions.toUtf8());
        // Closing writes out the buffered text before openssl opens the file.
        ext.close();
        return run({"req", "-newkey", QStringLiteral("rsa:%1").arg(bits), "-nodes", "-keyout", name + ".key", "-out",
                    name + ".csr", "-subj", subject})
            && run({"x509", "-req", "-in", name + ".csr", "-CA", issuer + ".crt", "-CAkey", issuer + ".key",
                    "-CAcreateserial", "-out", name + ".crt", "-days", "2", "-extfile", name + ".ext"});
    };
    for (const auto& ca : intermediates) {
        if (!sign(ca.name, ca.bits, "/CN=Parlorix test intermediate " + ca.name,
                  "basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n", "ca")) {
            return false;
        }
    }
    for (const auto& leaf : leaves) {
        const QString issuer = leaf.issuer.isEmpty() ? QStringLiteral("ca") : leaf.issuer;
        if (!sign(leaf.name, leaf.bits, "/CN=localhost",
                  QStringLiteral("subjectAltName=DNS:localhost\nextendedKeyUsage=%1\nbasicConstraints=CA:FALSE\n")
                      .arg(leaf.purposes),
                  issuer)) {
            return false;
        }
        // The issuer's certificate goes after the leaf's own, the order in which a TLS server
        // sends its chain. A leaf signed directly by the root needs no addition.
        if (!leaf.issuer.isEmpty()) {
            QFile chain(QDir(folder).filePath(leaf.name + ".crt"));
            QFile middle(QDir(folder).filePath(leaf.issuer + ".crt"));
            if (!middle.open(QIODevice::ReadOnly) || !chain.open(QIODevice::Append)) {
                return false;
            }
            chain.write(middle.readAll());
        }
    }
    return true;
}

} // namespace parlorix::test
