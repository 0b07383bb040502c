// OK of the assign-data dialog on the demo model with the job database on
// the server, and the server gone at each moment a user meets it: before
// the load, after it, after a record was asked for (its price-list texts
// read, or failing) and after every text was read. What the dialog could
// not read never leaves the file poorer: OK writes nothing and says why,
// once, the work stays, and once the server is back the same OK writes the
// file byte for byte as it is written with the server up all along.
#include "vtest.h"

#include "../DemoBanks.h"
#include "AssignFixture.h"
#include "StoppableServer.h"

#include "CAssignDataModel.h"

#include "VdbConnectionString.h"
#include "VPromptScript.h"

#include <QtTest>

using namespace assign;

namespace {

enum Moment { BeforeLoad, AfterLoad, AfterARecord, AfterEveryText };

QString exchangeCopy(const DemoBanks &banks, const QString &name)
{
    const QString path = banks.path(name);
    QFile::remove(path);
    QFile::copy(DemoData::ElementiFile(banks.path(QString())), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// The second element of the demo holds an article of the job's own price
// list: asking for its record reads the job.
void askForARecord(CAssignDataModel &model)
{
    model.FillElemTree();
    const QString key = std::as_const(model).GetContent().elementi.at(1).elemKey;
    for (int node = 0; node < model.GetTree().GetNodeCount(); ++node) {
        const CQrzElemInfo *elem = model.GetTree().GetKind(node) == 6 ? model.GetTree().GetElem(node) : nullptr;
        if (!elem || elem->elemKey != key)
            continue;
        model.SetSelectedNode(node);
        CQrzElemInfo record;
        int kind = 0, index = -1, cat = 0;
        QVERIFY(model.GetSelectedElemInfo(record, kind, index, cat));
        return;
    }
    QFAIL("the second element is not in the tree");
}

} // namespace

class tst_AssignDataServerGone : public QObject {
    Q_OBJECT
private slots:
    void okKeepsEveryAssignment_data()
    {
        QTest::addColumn<int>("moment");
        QTest::newRow("gone before the load") << int(BeforeLoad);
        QTest::newRow("gone after the load") << int(AfterLoad);
        QTest::newRow("gone after a record was read") << int(AfterARecord);
        QTest::newRow("gone after every text was read") << int(AfterEveryText);
    }
    void okKeepsEveryAssignment()
    {
        QFETCH(int, moment);
        DemoBanks banks(DemoBanks::JobOn(true));
        VPromptScript prompt;
        // The control: written with the server up.
        const QString controlPath = exchangeCopy(banks, QStringLiteral("controllo.txt"));
        {
            CAssignDataModel control(banks.app.get(), controlPath);
            QVERIFY(control.LoadElemInfos());
            QString why;
            QVERIFY2(control.WriteResult(&why), qPrintable(why));
        }
        const QByteArray expected = readAll(controlPath);
        QVERIFY(expected.contains("Elenco prezzi del lavoro"));
        QVERIFY(prompt.Texts().isEmpty());

        const QString path = exchangeCopy(banks, QStringLiteral("elementi-copia.txt"));
        const QByteArray exchange = readAll(path);
        fixture::StoppableServer server(VdbConnectionString(banks.app->GetOwnDatabase().GetName()).GetInitialCatalog());
        CAssignDataModel model(banks.app.get(), path);
        if (moment == BeforeLoad)
            QVERIFY(server.Stop());
        QVERIFY(model.LoadElemInfos());
        QCOMPARE(std::as_const(model).GetContent().elementi.size(), 12);
        if (moment == AfterARecord) {
            QVERIFY(server.Stop());
            askForARecord(model);
            QVERIFY(!QTest::currentTestFailed());
        } else if (moment == AfterEveryText) {
            model.GetContent();
            QVERIFY(server.Stop());
        } else if (moment == AfterLoad) {
            QVERIFY(server.Stop());
        }
        const qsizetype before = prompt.Texts().size();

        // OK: nothing written, and why, in the words of the program; the
        // model says nothing else meanwhile.
        QString why;
        QVERIFY(!model.WriteResult(&why));
        QVERIFY2(why.contains(QStringLiteral("non si può leggere ora")), qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral("server locale")) || why.contains(QStringLiteral("localhost"))
                     || why.contains(QStringLiteral("\"")),
                 qPrintable(why));
        QVERIFY2(!why.contains(QStringLiteral("SELECT")), qPrintable(why));
        QCOMPARE(prompt.Texts().mid(before), QStringList());
        QCOMPARE(readAll(path), exchange);
        // Again while it is gone: the same answer.
        QVERIFY(!model.WriteResult(&why));
        QCOMPARE(readAll(path), exchange);

        // The server back: the same OK writes what the control holds.
        QVERIFY(server.Start());
        QVERIFY2(model.WriteResult(&why), qPrintable(why));
        QCOMPARE(readAll(path), expected);
        QCOMPARE(prompt.Texts().mid(before), QStringList());
    }
};
VTEST_SERVER_CLASS(tst_AssignDataServerGone)
#include "tst_AssignDataServerGone.moc"
