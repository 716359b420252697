#pragma once

// Certificates made with openssl at test time in a folder of the test's own: a CA the client
// trusts ("ca.crt"), a CA nobody trusts ("other-ca.crt"), and leaf certificates for localhost
// signed by the first. No key is ever kept in the sources.

#include <QString>
#include <QStringList>

namespace parlorix::test {

struct TestLeaf {
    QString name;     // files NAME.crt and NAME.key
    QString purposes; // extendedKeyUsage, e.g. "serverAuth"
};

// False when openssl is missing or failed.
bool makeTestCertificates(const QString& folder, const QList<TestLeaf>& leaves);

// Runs a program in a folder to its end (at most timeoutMs); true when it exited with 0.
bool runInFolder(const QString& folder, const QString& program, const QStringList& args, int timeoutMs = 15000);

} // namespace parlorix::test
