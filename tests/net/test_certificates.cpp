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
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool makeTestCertificates(const QString& folder, const QList<TestLeaf>& leaves)
{
    const auto run = [&](const QStringList& args) { return runInFolder(folder, "openssl", args); };
    const QStringList caArgs{"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                             "-addext", "basicConstraints=critical,CA:TRUE",
                             "-addext", "keyUsage=critical,keyCertSign,cRLSign"};
    if (!run(caArgs + QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-subj", "/CN=Parlorix test CA"})
        || !run(caArgs + QStringList{"-keyout", "other-ca.key", "-out", "other-ca.crt", "-subj", "/CN=Stranger CA"})) {
        return false;
    }
    for (const auto& leaf : leaves) {
        QFile ext(QDir(folder).filePath(leaf.name + ".ext"));
        if (!ext.open(QIODevice::WriteOnly)) {
            return false;
        }
        ext.write(QStringLiteral("subjectAltName=DNS:localhost\nextendedKeyUsage=%1\nbasicConstraints=CA:FALSE\n")
                      .arg(leaf.purposes)
                      .toUtf8());
        ext.close();
        if (!run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", leaf.name + ".key", "-out", leaf.name + ".csr",
                  "-subj", "/CN=localhost"})
            || !run({"x509", "-req", "-in", leaf.name + ".csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial",
                     "-out", leaf.name + ".crt", "-days", "2", "-extfile", leaf.name + ".ext"})) {
            return false;
        }
    }
    return true;
}

} // namespace parlorix::test
