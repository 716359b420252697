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
    int bits = 2048;  // of its RSA key
    // The intermediate CA that signs it (its NAME.crt then holds the leaf and that CA, as a
    // server sends them); the trusted CA itself when empty.
    QString issuer = {};
};

// An intermediate CA signed by the trusted one: files NAME.crt and NAME.key.
struct TestIntermediate {
    QString name;
    int bits = 2048;
};

// False when openssl is missing or failed. Intermediates are made before the leaves.
bool makeTestCertificates(const QString& folder, const QList<TestLeaf>& leaves,
                          const QList<TestIntermediate>& intermediates = {});

// Runs a program in a folder to its end (at most timeoutMs); true when it exited with 0.
bool runInFolder(const QString& folder, const QString& program, const QStringList& args, int timeoutMs = 15000);

} // namespace parlorix::test
