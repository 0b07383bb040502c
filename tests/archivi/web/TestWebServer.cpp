/*
 * Two servers on the loopback address, driven by signals in the thread's event loop: an https
 * server that answers from a table of routes, and an HTTP proxy that checks a login and then
 * relays raw bytes to the far end. Both collect a request until its blank line, since it may
 * arrive in pieces, and keep the state of a connection in shared pointers held by the socket's own
 * handlers, so it goes when the socket does. Start comes before Url or Port, because listening is
 * what picks the port. What was asked is recorded before the answer goes out, so refused requests
 * show up too.
 */
#include "TestWebServer.h"

#include <QFile>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
constexpr qint64 kBlock = 64 * 1024;

// A file that can't be opened gives an empty array and no error here; the certificate or key made
// from it is then null.
QByteArray dataFile(const char *name)
{
    QFile file(qEnvironmentVariable("LUMO_SOURCE_DIR") + QStringLiteral("/tests/archivi/web/data/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray reason(int status)
{
    return status == 200 ? "OK" : status == 404 ? "Not Found" : "Status";
}
} // namespace

TestWebServer::TestWebServer()
    : m_server(new QSslServer(this))
{
    // Built on the default configuration, so only the certificate and the key differ from it.
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(Certificate());
    conf.setPrivateKey(QSslKey(dataFile("server.key"), QSsl::Rsa));
    m_server->setSslConfiguration(conf);
    // This signal comes when a socket is ready in the queue, which for a QSslServer is after the
    // TLS handshake; newConnection would come too early. The loop empties the queue, as several
    // sockets may be waiting.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

TestWebServer::~TestWebServer() = default;

QSslCertificate TestWebServer::Certificate()
{
    return QSslCertificate(dataFile("server.crt"));
}

bool TestWebServer::Start()
{
    // No port is given, so the system picks a free one and parallel test runs don't collide.
    return m_server->listen(QHostAddress::LocalHost);
}

QString TestWebServer::Url(const QString &path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
}

void TestWebServer::serve(QTcpSocket *socket)
{
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // "GET /f/sic.dsi HTTP/1.1" splits into three parts, and part 1 is the target. A line with
        // no space leaves the target empty.
        const QList<QByteArray> first = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        const QString target = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
        requests.append(target);
        const Route route = routes.value(target, routes.value(QUrl(target).path(), Route{404, "missing"}));
        // The length announced is that of the whole body even when cutHalfway sends less: for 9
        // bytes the header says 9 and 4 go out, which is how a client can tell that the reply was
        // cut.
        const qint64 length = route.generated > 0 ? route.generated : route.body.size();
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason(route.status) + "\r\n"
                         + (route.announced ? "Content-Length: " + QByteArray::number(length) + "\r\n" : QByteArray())
                         + "Connection: close\r\n\r\n";
        // The special modes are tried in this order, trickle, generated, cut, and the first that
        // applies wins.
        if (route.trickleMs > 0) {
            socket->write(reply);
            trickle(socket, route.body, route.trickleMs);
            return;
        }
        if (route.generated > 0) {
            socket->write(reply);
            generate(socket, route.generated);
            return;
        }
        if (route.cutHalfway) {
            socket->write(reply + route.body.left(route.body.size() / 2));
            // abort throws away what is still in the write buffer, so the half body has to be
            // pushed out first.
            socket->flush();
            socket->abort();
            return;
        }
        socket->write(reply + route.body);
        // Unlike abort, this closes only after the pending bytes have gone. The close also marks
        // the end of a body sent without a length.
        socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void TestWebServer::trickle(QTcpSocket *socket, const QByteArray &body, int ms)
{
    // A child of the socket, so a client that leaves halfway ends the trickle too.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, body, sent, timer] {
        // The close takes a tick of its own: 3 bytes at 400 ms go at 400, 800 and 1200, and the
        // connection closes at 1600.
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(ms);
}

void TestWebServer::generate(QTcpSocket *socket, qint64 size)
{
    // Never more than a few blocks wait in the socket, so the server holds
    // little whatever the size.
    auto left = std::make_shared<qint64>(size);
    auto *tls = qobject_cast<QSslSocket *>(socket);
    // Over TLS the bytes wait in two places, plain and already encrypted; counting only the first
    // would let the encrypted buffer grow unseen.
    auto waiting = [socket, tls] { return socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0); };
    auto more = [socket, left, waiting] {
        while (*left > 0 && waiting() < 4 * kBlock) {
            // The last block may be short: 100000 bytes go as 65536 and 34464.
            const qint64 n = std::min(kBlock, *left);
            socket->write(QByteArray(n, 'g'));
            *left -= n;
        }
        // Closes only when nothing is left to make and both buffers are empty.
        if (*left == 0 && waiting() == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    if (tls)
        connect(tls, &QSslSocket::encryptedBytesWritten, socket, more);
    // The first blocks are written by hand, as no bytesWritten signal comes before something has
    // been written.
    more();
}

TestProxy::TestProxy(QString user, QString password)
    : m_server(new QTcpServer(this))
    , m_expected("Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64())
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = m_server->nextPendingConnection())
            handle(client);
    });
}

bool TestProxy::Start()
{
    return m_server->listen(QHostAddress::LocalHost);
}

quint16 TestProxy::Port() const
{
    return m_server->serverPort();
}

// A connection has two phases. Until a login is accepted the bytes are read as a request head;
// from then on they pass to the far server unread, so the TLS inside the tunnel stays between
// client and server.
void TestProxy::handle(QTcpSocket *client)
{
    auto buffer = std::make_shared<QByteArray>();
    auto tunnel = std::make_shared<QTcpSocket *>(nullptr);
    connect(client, &QTcpSocket::readyRead, client, [this, client, buffer, tunnel] {
        if (*tunnel) {
            (*tunnel)->write(client->readAll());
            return;
        }
        buffer->append(client->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer->left(end);
        // Bytes that came after the head belong to the tunnel: they stay in the buffer and are
        // sent once the far side is connected.
        buffer->remove(0, end + 4);
        ++connects;
        QByteArray authorization;
        // Splitting at the line feed leaves a carriage return, which trimmed() removes. Only the
        // name is compared in lower case; the value keeps its case, which base64 needs.
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("proxy-authorization:"))
                authorization = line.mid(line.indexOf(':') + 1).trimmed();
        }
        authorizations.append(authorization);
        if (authorization != m_expected) {
            ++refused;
            // The refusal closes the connection, so a second try comes on a new one: a wrong login
            // followed by the right one gives connects 2 and refused 1.
            client->write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"test\"\r\n"
                          "Content-Length: 0\r\nProxy-Connection: close\r\nConnection: close\r\n\r\n");
            client->disconnectFromHost();
            return;
        }
        if (tunnelStatus != 200) {
            client->write("HTTP/1.1 " + QByteArray::number(tunnelStatus)
                          + " Bad Gateway\r\nContent-Length: 0\r\nProxy-Connection: close\r\nConnection: close\r\n\r\n");
            client->disconnectFromHost();
            return;
        }
        const QList<QByteArray> target = head.left(head.indexOf("\r\n")).split(' ').value(1).split(':');
        auto *server = new QTcpSocket(client);
        *tunnel = server;
        connect(server, &QTcpSocket::connected, client, [client, server, buffer] {
            // The client hears 200 only when the far connection stands, since it starts its
            // handshake at once.
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            if (!buffer->isEmpty())
                server->write(*buffer);
        });
        connect(server, &QTcpSocket::readyRead, client, [client, server] { client->write(server->readAll()); });
        connect(server, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        server->connectToHost(QString::fromLatin1(target.value(0)), quint16(target.value(1).toUInt()));
    });
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
}
