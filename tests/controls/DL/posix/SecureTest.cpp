#include "tests/controls/DL/Downloads.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

// Of a server named localhost, until 2126; signed by itself.
static const QByteArray certificateAndKey = R"(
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

// A secure server that the station sends on to, and that gives what is prepared.
class SecureServer : public Downloads
{
protected:
    SecureServer()
    {
        QSslConfiguration configuration;
        configuration.setLocalCertificate(QSslCertificate(certificateAndKey));
        configuration.setPrivateKey(QSslKey(certificateAndKey, QSsl::Ec));
        server.setSslConfiguration(configuration);
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this] {
            QTcpSocket *connection = server.nextPendingConnection();
            QObject::connect(connection, &QTcpSocket::readyRead, connection, [this, connection] {
                const QByteArray request = connection->readAll();
                connection->write(request.startsWith("GET / ") ? first : file);
            });
        });
        station.answer(u"/raw.mp2"_s, {.status = 302, .headers = {"Location: " + here()}});
        station.answer(u"/down.mp2"_s, {.body = "audio"});
    }

    QByteArray here() const
    {
        return "https://localhost:" + QByteArray::number(server.serverPort()) + "/";
    }

    static void trustIt()
    {
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificate(QSslCertificate(certificateAndKey));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }

    void sendOnTo(const QByteArray &target)
    {
        first = "HTTP/1.1 302 Found\r\nContent-Length: 0\r\nLocation: " + target + "\r\n\r\n";
    }

    ~SecureServer() override { QSslConfiguration::setDefaultConfiguration(usual); }

    const QSslConfiguration usual = QSslConfiguration::defaultConfiguration();
    const QByteArray file = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\naudio";
    QByteArray first = file; ///< at the root; `file` is everywhere else
    QSslServer server;
};

TEST_F(SecureServer, IsFollowedToAndOnButNeverDownWhenTheSystemTrustsIt)
{
    trustIt();
    EXPECT_EQ(download(u"/raw.mp2"_s), Counts(5, 5));
    QFile::remove(destination());
    sendOnTo(here() + "b.mp2");
    EXPECT_EQ(download(u"/raw.mp2"_s), Counts(5, 5));
    sendOnTo(Station::url(u"/down.mp2"_s).toLatin1());
    EXPECT_EQ(download(u"/raw.mp2"_s), Counts(0, 0));
    EXPECT_EQ(station.requests().back().path(), "/raw.mp2");
}

TEST_F(SecureServer, CountsAsNoConnectionWhenNobodyTrustsIt)
{
    EXPECT_EQ(download(u"/raw.mp2"_s), Counts(0, 0));
}
