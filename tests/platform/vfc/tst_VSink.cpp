/*
 * Checks the notices a VSinkServer sends to its VSinkClient objects, and the links between them.
 * Either side may be destroyed first, even in the middle of a notice, and the other must be left
 * without a dangling pointer. Recorder stands in for a client: it keeps the hints it gets and can
 * run a reaction that changes the set of clients while the server is still going round.
 */
#include "vtest.h"
#include "VSinkClient.h"
#include "VSinkServer.h"
#include <QtTest>
#include <functional>

namespace {
struct Recorder : VSinkClient {
    QList<VSinkHint> hints;
    std::function<void()> react;
    void OnSinkUpdate(VSinkServer *, const VSinkHint &hint) override
    {
        // The hint is stored before the reaction runs, because the reaction may destroy the server
        // that is calling.
        hints.append(hint);
        if (react)
            react();
    }
};
} // namespace

class tst_VSink : public QObject {
    Q_OBJECT
private slots:
    void eventsReachEveryClientButTheSender()
    {
        VSinkServer server;
        Recorder a, b;
        server.SinkAddClient(&a);
        server.SinkAddClient(&b);
        server.SinkAddClient(&b); // joining twice is joining once
        int recordset = 0;
        // The last argument names the sender, which is passed over: a gets only the general notice
        // (1 hint), b gets both (2).
        server.SinkAdviseItemEdit(42, &recordset, &a);
        server.SinkAdvise(0);
        QCOMPARE(a.hints.size(), 1);
        QCOMPARE(b.hints.size(), 2);
        QCOMPARE(b.hints[0].Event, int(VSinkServer::ItemEdit));
        QCOMPARE(b.hints[0].Id, qint64(42));
        QCOMPARE(b.hints[0].Data, static_cast<const void *>(&recordset));
        QVERIFY(!b.hints[1].IsItemEvent());
        QCOMPARE(b.hints[1].Code, qintptr(0));
    }

    void clientOutlivesItsServer()
    {
        Recorder client;
        {
            VSinkServer server;
            client.SinkSetServer(&server);
            QCOMPARE(client.SinkGetServer(), &server);
        }
        // The dead server unlinked itself: nothing dangles.
        QCOMPARE(client.SinkGetServer(), nullptr);
        VSinkServer other;
        client.SinkSetServer(&other);
        other.SinkAdviseItemAdd(7);
        QCOMPARE(client.hints.size(), 1);
    }

    void serverOutlivesItsClient()
    {
        VSinkServer server;
        {
            Recorder gone;
            server.SinkAddClient(&gone);
        }
        QCOMPARE(server.SinkClientCount(), 0);
        // Had the dead client stayed in the list, this notice would call into a destroyed object.
        server.SinkAdviseItemRemove(1);
    }

    // A client's reaction may destroy another client, or the server itself,
    // while the notice goes round.
    void changesDuringANotice()
    {
        auto server = std::make_unique<VSinkServer>();
        Recorder first, third;
        auto second = std::make_unique<Recorder>();
        server->SinkAddClient(&first);
        server->SinkAddClient(second.get());
        server->SinkAddClient(&third);
        // The second client dies while the first is being told; the round must skip it and still
        // reach the third.
        first.react = [&] { second.reset(); };
        server->SinkAdviseItemAdd(1);
        QCOMPARE(third.hints.size(), 1);

        // The third client now destroys the server itself. The fourth joined after it, so its turn
        // never comes, and the first, already told, is unlinked too.
        third.react = [&] { server.reset(); };
        Recorder fourth;
        server->SinkAddClient(&fourth);
        server->SinkAdviseItemAdd(2);
        QCOMPARE(fourth.hints.size(), 0);
        QCOMPARE(first.SinkGetServer(), nullptr);
    }

    void setServerLeavesThePreviousOne()
    {
        VSinkServer a, b;
        Recorder client;
        client.SinkSetServer(&a);
        // A client has one server at a time: joining b leaves a, and a null server leaves b.
        client.SinkSetServer(&b);
        QVERIFY(!a.SinkHasClient(&client));
        QVERIFY(b.SinkHasClient(&client));
        client.SinkSetServer(nullptr);
        QCOMPARE(b.SinkClientCount(), 0);
    }
};
VTEST_CLASS(tst_VSink)
#include "tst_VSink.moc"
