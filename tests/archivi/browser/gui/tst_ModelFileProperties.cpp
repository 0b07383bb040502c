/*
 * Checks what the model page does when a file's properties are asked for, with and without a file
 * manager on the bus. Each data row starts its own session bus, so the desktop's real one is not
 * involved. The fake manager and the page's client use separate named connections to it, and the
 * outcome is read from the manager's list or from the recorded prompts.
 */
#include "vtest.h"
#include "ArchiviFixture.h"
#include "BrowserDriver.h"
#include "BusSession.h"

#include "CNew.h"
#include "CNewPage.h"
#include "VArchiviBrowserResource.h"
#include "VDesktopFileProperties.h"

#include "VPromptScript.h"

#include <QDBusConnection>
#include <QDir>
#include <QListView>
#include <QUrl>

#include <memory>

using namespace browserdriver;

namespace {

// A file manager on the test's own bus: notes the files whose properties
// it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // Grows with each call, so a request sent twice would show up as two entries and fail the
    // comparison.
    QStringList m_shown;
public slots:
    void ShowItemProperties(const QStringList &uris, const QString &) { m_shown += uris; }
};

} // namespace

// "Proprietà" on a model file of the new-archive sheet's model page asks
// the desktop's file manager for its properties window over D-Bus; on a
// bus without a file manager a message says that none is offered.
class tst_ModelFileProperties : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row, even one that failed halfway. Connection names are global to the
    // process, and connectToBus returns an existing connection of the same name, so the next row
    // would otherwise get one to a bus that has ended.
    void cleanup()
    {
        VDesktopFileProperties::SetConnectionName(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("modelsClient"));
        QDBusConnection::disconnectFromBus(QStringLiteral("modelsManager"));
    }

    void properties_data()
    {
        QTest::addColumn<bool>("withManager");
        QTest::newRow("file manager on the bus") << true;
        QTest::newRow("no file manager") << false;
    }
    void properties()
    {
        QFETCH(bool, withManager);
        auto bus = std::make_unique<busfixture::BusSession>(QProcessEnvironment::systemEnvironment());
        QVERIFY(bus->IsUp());
        // Kept now because the bus object is gone when the end of its process is checked.
        const qint64 daemon = bus->DaemonPid();
        QVERIFY(busfixture::ProcessRunning(daemon));
        const QString address = bus->Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        FakeFileManager manager;
        if (withManager) {
            QDBusConnection served = QDBusConnection::connectToBus(address, QStringLiteral("modelsManager"));
            QVERIFY(served.isConnected());
            // The object is exported before the service name is claimed, so whoever sees the name
            // can already reach the slot.
            QVERIFY(served.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager, QDBusConnection::ExportAllSlots));
            QVERIFY(served.registerService(QString::fromLatin1(VDesktopFileProperties::service)));
        }
        QVERIFY(QDBusConnection::connectToBus(address, QStringLiteral("modelsClient")).isConnected());
        VDesktopFileProperties::SetConnectionName(QStringLiteral("modelsClient"));

        FakeArchiviKind capitolati{4, QStringLiteral("cap")};
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("Modelli"));
        QVERIFY(QDir().mkpath(root));
        const QString model = fakeModelFile(dir, QStringLiteral("Modelli/Opere edili.cap"));
        CNew::SetCurrentArchiveType(4);
        CNew logic;
        logic.m_aTypesB = {4};
        // The page gets the address of root, which therefore has to outlive it.
        CNewPage page(logic, &root);
        page.SetViewStyle(1, false);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        VPromptScript prompt;
        QListView *list = page.List();
        QVERIFY(clickRow(list, QStringLiteral("Opere edili")));
        contextMenu(list, list->visualRect(rowNamed(list, QStringLiteral("Opere edili"))).center(), QStringLiteral("Proprietà"));
        if (withManager) {
            // The call reaches the manager only when this process handles events, hence the
            // polling. The expected address is fully encoded: the space in "Opere edili" becomes
            // %20.
            QTRY_COMPARE(manager.m_shown, QStringList{QUrl::fromLocalFile(model).toString(QUrl::FullyEncoded)});
            QVERIFY(prompt.Texts().isEmpty());
        } else {
            QCOMPARE(prompt.Texts(), QStringList{VArchiviBrowserString(15551).arg(QStringLiteral("Opere edili"))});
        }
        // The test's bus ends with the test: no daemon is left behind.
        bus.reset();
        // The daemon may take a moment to exit, so its process is polled rather than checked once.
        QTRY_VERIFY(!busfixture::ProcessRunning(daemon));
    }
};

VTEST_CLASS(tst_ModelFileProperties)
#include "tst_ModelFileProperties.moc"
