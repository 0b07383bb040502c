#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>

class QSslServer;
class QTcpServer;
class QTcpSocket;

// An https server of the test on the loopback address, with a throw-away
// certificate that only the test trusts. Each request answers the route of
// its path and query, else of its path; one without a route answers 404.
class TestWebServer : public QObject {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        bool cutHalfway = false; // announce the whole body, send half, close
        int trickleMs = 0;       // the body one byte at a time, this far apart
        qint64 generated = 0;    // a body of this many bytes, made as the line takes it
        bool announced = true;   // a Content-Length header (else the body ends at the close)
    };

    TestWebServer();
    ~TestWebServer() override;
    bool Start();
    QString Url(const QString &path = QString()) const;
    static QSslCertificate Certificate();

    QHash<QString, Route> routes; // by path, without the query
    QStringList requests;         // path and query of every request

private:
    void serve(QTcpSocket *socket);
    static void trickle(QTcpSocket *socket, const QByteArray &body, int ms);
    static void generate(QTcpSocket *socket, qint64 size);
    QSslServer *m_server;
};

// An HTTP proxy of the test on the loopback address: opens CONNECT tunnels
// for the one login it accepts (or answers it with tunnelStatus, as a proxy
// that cannot reach the server does) and answers 407 to anything else.
class TestProxy : public QObject {
public:
    TestProxy(QString user, QString password);
    bool Start();
    quint16 Port() const;
    int tunnelStatus = 200; // the answer to the accepted login: else this status, and no tunnel
    int connects = 0;     // CONNECT requests seen
    int refused = 0;      // answered 407
    QList<QByteArray> authorizations; // the Proxy-Authorization of each CONNECT ("" for none)

private:
    void handle(QTcpSocket *client);
    QTcpServer *m_server;
    QByteArray m_expected;
};
