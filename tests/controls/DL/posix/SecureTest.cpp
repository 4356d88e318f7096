#include "tests/controls/DL/Downloads.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

// Of a server named localhost, until 2126; signed by itself.
static const QByteArray CertificateAndKey = R"(
-----BEGIN CERTIFICATE-----
MIIBlTCCATugAwIBAgIUMbr1Jr5XbXXTZtFgb7Byxtvw44UwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTEyMzE1Mzg0OFoYDzIxMjYxMDMw
MTUzODQ4WjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAASzn+WZjaI3AOmIWjgY+lbekoqdt/jV36RV4EqbVNpzYbpkxwYFXuys
omu+rKq7WCmYvN5RxWJ43KB0pE1q0oBMo2kwZzAdBgNVHQ4EFgQUqJGyRXP0W+Fg
vtDQOm8FgDk2Z0swHwYDVR0jBBgwFoAUqJGyRXP0W+FgvtDQOm8FgDk2Z0swFAYD
VR0RBA0wC4IJbG9jYWxob3N0MA8GA1UdEwEB/wQFMAMBAf8wCgYIKoZIzj0EAwID
SAAwRQIgW1/1gf5u4uTNfBdxFLF2bzqkqqiW6cypvF6yhqTDsx4CIQDP+UqJVi0y
EeQ6whwIwVPfcpvEsnbv8EuWOlJfpRW1qQ==
-----END CERTIFICATE-----
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgjgCyNs5yVqKZXNkl
QzEkVcIfyT0/QNJxM6EqM6c8v3yhRANCAASzn+WZjaI3AOmIWjgY+lbekoqdt/jV
36RV4EqbVNpzYbpkxwYFXuysomu+rKq7WCmYvN5RxWJ43KB0pE1q0oBM
-----END PRIVATE KEY-----
)";

// A secure server that the station sends on to, and that gives a file.
class SecureServer : public Downloads
{
protected:
    SecureServer()
    {
        QSslConfiguration configuration;
        configuration.setLocalCertificate(QSslCertificate(CertificateAndKey));
        configuration.setPrivateKey(QSslKey(CertificateAndKey, QSsl::Ec));
        server.setSslConfiguration(configuration);
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this] {
            QTcpSocket *connection = server.nextPendingConnection();
            QObject::connect(connection, &QTcpSocket::readyRead, connection, [this, connection] {
                const bool sendsOn = connection->readAll().startsWith("GET / ") && !next.isEmpty();
                connection->write(sendsOn ? "HTTP/1.1 302 Found\r\nLocation: " + next + "\r\n"
                                          : "HTTP/1.1 200 OK\r\n");
                connection->write("Content-Length: 5\r\n\r\naudio");
            });
        });
        station.answer(u"/raw.mp2"_s, {.status = 302, .headers = {"Location: " + here()}});
    }

    ~SecureServer() override { QSslConfiguration::setDefaultConfiguration(usual); }

    QByteArray here() const
    {
        return "https://localhost:" + QByteArray::number(server.serverPort()) + "/";
    }

    const QSslConfiguration usual = QSslConfiguration::defaultConfiguration();
    QByteArray next; ///< where the root sends on to, if anywhere
    QSslServer server;
};

TEST_F(SecureServer, IsFollowedToAndOnButNeverDownOnceTheSystemTrustsIt)
{
    EXPECT_EQ(download(u"/raw.mp2"_s), Counts(0, 0));
    QSslConfiguration trusting = usual;
    trusting.addCaCertificate(QSslCertificate(CertificateAndKey));
    QSslConfiguration::setDefaultConfiguration(trusting);
    for (const QByteArray &target : {QByteArray(), here() + "b.mp2"}) {
        next = target;
        EXPECT_EQ(download(u"/raw.mp2"_s), Counts(5, 5)) << target.constData();
        QFile::remove(destination());
    }
    next = Station::url(u"/down.mp2"_s).toLatin1();
    EXPECT_EQ(download(u"/raw.mp2"_s), Counts(0, 0));
    EXPECT_EQ(station.requests().back().path(), "/raw.mp2");
}
