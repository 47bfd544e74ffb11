#pragma once

#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace morvane::test {

// A CalDAV server on this machine, in the test's own thread, that answers
// the calendar search: the address leads to the principal, the principal
// to its calendar home, and the home holds two event calendars with
// display names and a task list. With a certificate it speaks TLS; with
// `refuseAll` it answers 401 to everything. Because it answers from the
// test's event loop, a search that blocked that loop would never end.
class DavCannedServer
{
public:
    // A self-signed certificate for 127.0.0.1 and its key, made once for
    // these tests.
    static QSslCertificate Certificate()
    {
        return QSslCertificate(
            QByteArrayLiteral("-----BEGIN CERTIFICATE-----\n"
                              "MIIBfzCCASWgAwIBAgIUTCbFfJR9D0KUUNEDGbGfCyJUgBEwCgYIKoZIzj0EAwIw\n"
                              "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxMTEyNDEyM1oYDzIxMjYxMTE3\n"
                              "MTI0MTIzWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
                              "PQMBBwNCAATA1NeXVQJfDYPUtPcNqsl54hCIH7rDH1a/QJ0anJhF13RfSZl9+EmV\n"
                              "TDciJf2HWWXc+7itnvj5POHRohD08I9Ko1MwUTAdBgNVHQ4EFgQUDVwDsXha3lp9\n"
                              "yzCe0eWw4Z4Hl7MwHwYDVR0jBBgwFoAUDVwDsXha3lp9yzCe0eWw4Z4Hl7MwDwYD\n"
                              "VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiEAi7NgbUQ3ES3a7Ca/Imh/\n"
                              "gd/PpD5pvyZ2QMypuK0imXMCIEIcq9chKnkP/RJpSZcTmmhOEZPLI+2v0X7j/rm3\n"
                              "M5EB\n"
                              "-----END CERTIFICATE-----\n"));
    }
    static constexpr const char* kFingerprint =
        "7A:35:AB:1D:4E:43:9E:B9:F1:79:F7:35:D2:98:4E:AB:91:4F:0D:0A:FF:59:03:F1:25:D0:A0:15:BA:"
        "28:11:FC";

    explicit DavCannedServer(bool tls = false)
    {
        if (tls) {
            auto* secure = new QSslServer;
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(Certificate());
            config.setPrivateKey(
                QSslKey(QByteArrayLiteral(
                            "-----BEGIN PRIVATE KEY-----\n"
                            "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgd/4KOaa3JSsbVEqW\n"
                            "Tg0hg/xyLV/eGLuudULSYScWMmShRANCAATA1NeXVQJfDYPUtPcNqsl54hCIH7rD\n"
                            "H1a/QJ0anJhF13RfSZl9+EmVTDciJf2HWWXc+7itnvj5POHRohD08I9K\n"
                            "-----END PRIVATE KEY-----\n"),
                        QSsl::Ec));
            secure->setSslConfiguration(config);
            m_server.reset(secure);
        } else {
            m_server.reset(new QTcpServer);
        }
        m_scheme = tls ? "https" : "http";
        m_server->listen(QHostAddress::LocalHost);
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(),
                         [this] {
                             while (QTcpSocket* socket = m_server->nextPendingConnection())
                                 serve(socket);
                         });
    }

    QString url() const
    {
        return QStringLiteral("%1://127.0.0.1:%2/")
            .arg(QLatin1String(m_scheme))
            .arg(m_server->serverPort());
    }
    static QString CalendarUrl(const QString& base, const char* name)
    {
        return base + QStringLiteral("calendars/alice/") + QLatin1String(name) + u'/';
    }

    bool refuseAll = false;
    int answered = 0; // requests answered so far

private:
    void serve(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& pending = m_pending[socket];
            pending += socket->readAll();
            const qsizetype headEnd = pending.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            qsizetype length = 0;
            for (const QByteArray& line : pending.left(headEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (pending.size() < headEnd + 4 + length)
                return;
            const QByteArray path = pending.left(pending.indexOf('\n')).split(' ').value(1);
            pending.clear();
            ++answered;
            socket->write(answer(path));
            socket->disconnectFromHost();
        });
    }

    QByteArray answer(const QByteArray& path) const
    {
        if (refuseAll)
            return "HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        QByteArray inner;
        if (path == "/") {
            inner = Response("/", "<d:current-user-principal><d:href>/principals/alice/</d:href>"
                                  "</d:current-user-principal>");
        } else if (path == "/principals/alice/") {
            inner = Response(path, "<c:calendar-home-set><d:href>/calendars/alice/</d:href>"
                                   "</c:calendar-home-set>");
        } else if (path == "/calendars/alice/") {
            inner = Response(path, "<d:resourcetype><d:collection/></d:resourcetype>") +
                    Calendar("work", "仕事", "VEVENT") + Calendar("family", "家族", "VEVENT") +
                    Calendar("tasks", "やること", "VTODO");
        } else {
            return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        const QByteArray body = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
                                "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">" +
                                inner + "</d:multistatus>";
        return "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml; charset=utf-8\r\n"
               "Connection: close\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

    static QByteArray Response(const QByteArray& href, const QByteArray& props)
    {
        return "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop>" + props +
               "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
    }
    static QByteArray Calendar(const char* name, const char* displayName, const char* component)
    {
        return Response("/calendars/alice/" + QByteArray(name) + "/",
                        "<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>"
                        "<d:displayname>" +
                            QByteArray(displayName) +
                            "</d:displayname><c:supported-calendar-component-set><c:comp name=\"" +
                            QByteArray(component) + "\"/></c:supported-calendar-component-set>");
    }

    std::unique_ptr<QTcpServer> m_server;
    const char* m_scheme = "http";
    QHash<QTcpSocket*, QByteArray> m_pending;
};

} // namespace morvane::test
