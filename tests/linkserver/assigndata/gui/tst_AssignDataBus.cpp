#include "vtest.h"

#include "BusSession.h"
#include "DialogFixture.h"

#include "CApplication.h"
#include "CAssignDataServer.h"
#include "CServerLifetime.h"
#include "CServerOperations.h"

#include <QDBusConnection>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace assign;
using namespace busfixture;
using namespace dialogfixture;

// The add-in's request from outside: gdbus calls AssignDataToElems on a
// private session bus, this process serves it as the program does and
// shows the dialog offscreen; the test works in the dialog and presses OK.
class tst_AssignDataBus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
            QSKIP("dbus-run-session or gdbus is not installed");
    }

    void roadOfOneRequest()
    {
        DemoBanks banks;
        const QString path = exchangeCopy(banks);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        BusSession bus(env);
        QVERIFY(bus.IsUp());
        QDBusConnection server = QDBusConnection::connectToBus(
            bus.Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("assign-server"));
        QVERIFY(server.isConnected());
        CServerOperations operations;
        CAssignDataServer::Install(operations);
        {
            CApplication application(*banks.app, operations);
            QString error;
            QVERIFY2(application.Publish(server, &error), qPrintable(error));

            QCOMPARE(CallServedHere(bus, QStringLiteral("AssignDataToElems"), path), QStringLiteral("(1,)"));
            QPointer<CAssignDataDlg> dialog = qobject_cast<CAssignDataDlg *>(CApplication::GetAssignDataDialog());
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            // The file is read once the method has answered.
            QTRY_COMPARE_WITH_TIMEOUT(dialog->GetModel().GetContent().elementi.size(), 12, kWaitMs);
            QCOMPARE(CallServedHere(bus, QStringLiteral("AssignDataToElems"), path), QStringLiteral("(3,)"));

            // The first element, picked in the tree, gets an article of the
            // regional price list.
            CTreeCtrlElementi *tree = dialog->GetShortcutPane()->GetElementTree();
            const QModelIndex element = findItem(tree->model(), QStringLiteral("ID: 200000"));
            QVERIFY(element.isValid());
            clickItem(tree, element);
            CQrzElemInfo record;
            int kind = 0;
            int index = -1;
            int cat = 0;
            QVERIFY(dialog->GetSelectedElemInfo(record, kind, index, cat));
            QCOMPARE(kind, 6);
            QCOMPARE(record.elemKey, QStringLiteral("Elemento-1"));
            CQrzElemInfo::CQrzArtInfo row = art(1, qint32(banks.demo().Articoli(1).at(5)), QStringLiteral("A.99"),
                                                QStringLiteral("\"Lunghezza\""));
            row.idArchivio = qint32(banks.demo().IdElenco(1));
            row.partiUguali = QStringLiteral("2");
            record.artInfos.append(row);
            dialog->SetSelectedElemInfo(record);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog, kWaitMs);
            QVERIFY(!CApplication::GetAssignDataDialog());

            const QList<QByteArray> out = lines(readAll(path));
            QCOMPARE(out.size(), 12 * 13 + 1);
            QCOMPARE(out[0], QByteArray("1"));
            QCOMPARE(out[1], QByteArray("Tipo-1"));
            QCOMPARE(out[7], QByteArray("Elemento-1"));
            QCOMPARE(out[8], QByteArray("[1!A!1!\xA7" "1|") + QByteArray::number(banks.demo().Articoli(1).at(5))
                                 + QByteArray("|0|2|\"Lunghezza\"| | | |* #.##0,00"));
            QCOMPARE(out[9], QByteArray("A.99"));
            QCOMPARE(out[10], QByteArray("Prezzario regionale opere edili 2024"));

            // Closed, the dialog opens again on the add-in's next file; cancel
            // deletes it.
            const QString next = exchangeCopy(banks, QStringLiteral("elementi-nuovo.txt"));
            QCOMPARE(CallServedHere(bus, QStringLiteral("AssignDataToElems"), next), QStringLiteral("(1,)"));
            dialog = qobject_cast<CAssignDataDlg *>(CApplication::GetAssignDataDialog());
            QVERIFY(dialog);
            QTRY_COMPARE_WITH_TIMEOUT(dialog->GetModel().GetContent().elementi.size(), 12, kWaitMs);
            QTest::keyClick(dialog, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog, kWaitMs);
            QVERIFY(!QFile::exists(next));
        }
        server = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("assign-server"));
        QVERIFY(bus.End());
    }

    // Once the dialog is gone, however it closed, the program ends after its
    // idle time, as after every other call: the dialog, a widget, says it is
    // destroyed while a guard on it still holds it, and the end was not
    // thought of again until the next call came.
    void endsAfterTheDialog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << QStringLiteral("okButton");
        QTest::newRow("Annulla") << QStringLiteral("cancelButton");
        QTest::newRow("Esc") << QStringLiteral("Esc");
        QTest::newRow("the window's close") << QStringLiteral("close");
    }
    void endsAfterTheDialog()
    {
        QFETCH(QString, how);
        DemoBanks banks;
        const QString path = exchangeCopy(banks);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        BusSession bus(env);
        QVERIFY(bus.IsUp());
        QDBusConnection server = QDBusConnection::connectToBus(
            bus.Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("assign-ends"));
        // Let go of also when a check fails, so that the next row connects anew.
        const auto disconnect = qScopeGuard([&server] {
            server = QDBusConnection(QString());
            QDBusConnection::disconnectFromBus(QStringLiteral("assign-ends"));
        });
        QVERIFY(server.isConnected());
        CServerOperations operations;
        CAssignDataServer::Install(operations);
        {
            CApplication application(*banks.app, operations);
            QString error;
            QVERIFY2(application.Publish(server, &error), qPrintable(error));
            // A row that fails leaves no dialog to the next.
            const auto closeDialog = qScopeGuard([] { delete CApplication::GetAssignDataDialog(); });
            const int idleMs = 200;
            CServerLifetime lifetime(server, application, idleMs);
            QSignalSpy ended(&lifetime, &CServerLifetime::Ended);

            QCOMPARE(CallServedHere(bus, QStringLiteral("AssignDataToElems"), path), QStringLiteral("(1,)"));
            QPointer<CAssignDataDlg> dialog = qobject_cast<CAssignDataDlg *>(CApplication::GetAssignDataDialog());
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QTRY_COMPARE_WITH_TIMEOUT(dialog->GetModel().GetContent().elementi.size(), 12, kWaitMs);
            // The caller has gone; the open dialog holds the program.
            QTRY_COMPARE_WITH_TIMEOUT(lifetime.CallerCount(), 0, kWaitMs);
            QVERIFY(!lifetime.IsIdleTimerRunning());
            QVERIFY(!ended.wait(2 * idleMs));

            if (how == QLatin1String("Esc"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else if (how == QLatin1String("close"))
                dialog->close();
            else
                QTest::mouseClick(dialog->findChild<QPushButton *>(how), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog, kWaitMs);
            QVERIFY(!CApplication::GetAssignDataDialog());
            QVERIFY(lifetime.IsIdleTimerRunning());
            QVERIFY(ended.wait(kWaitMs));
            QCOMPARE(ended.first().first().toString(),
                     QStringLiteral("no caller and no open dialog for a while (the normal end)"));
        }
    }
};
VTEST_CLASS(tst_AssignDataBus)
#include "tst_AssignDataBus.moc"
