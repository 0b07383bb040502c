/*
 * Runs the messaging requests against a test library that logs what it receives, and against no
 * library at all. PrepareFolder copies that library into a temporary folder, CModuleLibraries
 * loads it from there, CLumoMessaging sends the requests, and the log is compared line by line.
 * Whether a library is loaded is state of the whole process, asked through the static Loaded.
 * Tests that load one therefore end with UnloadAll, so that the next test starts with none.
 */
#include "vtest.h"

#include "CLumoMessaging.h"
#include "CModuleLibraries.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// LUMO_BINARY_DIR has to be set by whoever runs the test. Left unset, the result is just "/bin",
// where PrepareFolder cannot expect to find the library.
QString BinDir()
{
    return qEnvironmentVariable("LUMO_BINARY_DIR") + QStringLiteral("/bin");
}

// A private program folder holding the test build of the messaging library
// under the name the program loads.
bool PrepareFolder(const QTemporaryDir &dir)
{
    // The target name comes from LibraryFile, the same function that gives the refusal test its
    // path, so the copy carries the name Load looks for. QFile::copy never overwrites, so each
    // call needs a fresh folder.
    const QString strTarget = CModuleLibraries::LibraryFile(dir.path(), CModuleLibraries::MessagingName());
    return QFile::copy(BinDir() + QStringLiteral("/libLumoMessagingLog.so"), strTarget);
}

// A log that cannot be opened gives an empty list, which fails the comparison in the caller.
// Skipping empty parts drops the piece after the last line break, while tabs inside a line stay
// and keep empty arguments visible.
QStringList ReadLog(const QString &strFile)
{
    QFile file(strFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class tst_CLumoMessaging : public QObject {
    Q_OBJECT
private slots:
    // Needs no library, since the id list is kept in the object. A repeated id is dropped, the
    // order of adding is kept and a bar follows every id, the last one too: 7, 7, 9 gives "7|9|".
    void idListText()
    {
        CLumoMessaging messaging(1);
        QCOMPARE(messaging.GetIdsText(), QString());
        messaging.AddId(7);
        messaging.AddId(7);
        messaging.AddId(9);
        QCOMPARE(messaging.GetIdsText(), QStringLiteral("7|9|"));
    }

    // Every request reaches the library with its arguments and the flag.
    void requestsReachTheLibrary()
    {
        QTemporaryDir dir;
        QVERIFY(PrepareFolder(dir));
        const QString strLog = dir.filePath(QStringLiteral("requests.log"));
        // The environment variable is how the test library learns its log file, so it is set
        // before the library is loaded.
        qputenv("LUMO_MESSAGING_LOG", QFile::encodeName(strLog));
        CModuleLibraries modules;
        QCOMPARE(modules.Load(dir.path(), {CModuleLibraries::MessagingName()}), 1);
        {
            // The 1 given here comes back as the last field of the select, isolate and reset lines
            // in the log.
            CLumoMessaging messaging(1);
            QCOMPARE(messaging.Bind(), 1);
            // Sent with no id added yet: the request still goes out, with an empty list, and shows
            // as two tabs in a row in the log.
            QCOMPARE(messaging.SelectElements(), 1);
            messaging.AddId(7);
            messaging.AddId(7);
            messaging.AddId(9);
            QCOMPARE(messaging.SelectElements(), 1);
            QCOMPARE(messaging.SelectElement(12), 1);
            QCOMPARE(messaging.IsolateElement(13), 1);
            QCOMPARE(messaging.IsolateCategoryByElementId(14), 1);
            QCOMPARE(messaging.ResetHideIsolate(), 1);
            QCOMPARE(messaging.SetLumoServerNPath(QStringLiteral("/opt/Lumo/LumoServerN")), 1);
        }
        {
            // Bind is not called on this object, and OpenArchivio must still reach the library and
            // return 1. Its log line carries only the two texts, without the 0 given here.
            CLumoMessaging messaging(0);
            QCOMPARE(messaging.OpenArchivio(QStringLiteral("Banca dati"), QStringLiteral("1532")), 1);
        }
        modules.UnloadAll();
        qunsetenv("LUMO_MESSAGING_LOG");
        // The whole log is compared, so order and number of lines count as well: Bind and AddId
        // must leave no line of their own.
        QCOMPARE(ReadLog(strLog), QStringList({
                                      "SelectElements\t\t1",
                                      "SelectElements\t7|9|\t1",
                                      "SelectElement\t12\t1",
                                      "IsolateElement\t13\t1",
                                      "IsolateCategoryByElementId\t14\t1",
                                      "ResetHideIsolate\t1",
                                      "SetLumoServerNPath\t/opt/Lumo/LumoServerN",
                                      "OpenArchivio\tBanca dati\t1532",
                                  }));
    }

    // Without the library every request is a silent no-op.
    void withoutLibraryNothingHappens()
    {
        // Precondition of this test: a library left loaded by an earlier one would make the
        // requests below return 1.
        QVERIFY(!CModuleLibraries::Loaded(CModuleLibraries::MessagingName()));
        CLumoMessaging messaging(1);
        QCOMPARE(messaging.Bind(), 0);
        messaging.AddId(3);
        QCOMPARE(messaging.SelectElements(), 0);
        QCOMPARE(messaging.SelectElement(3), 0);
        QCOMPARE(messaging.IsolateElement(3), 0);
        QCOMPARE(messaging.IsolateCategoryByElementId(3), 0);
        QCOMPARE(messaging.ResetHideIsolate(), 0);
        QCOMPARE(messaging.SetLumoServerNPath(QStringLiteral("/x")), 0);
        QCOMPARE(messaging.OpenArchivio(QStringLiteral("a"), QStringLiteral("1")), 0);
    }

    // A library file or folder that others can change is never loaded.
    void unsafeLibraryRefused_data()
    {
        QTest::addColumn<bool>("folderOpen");
        QTest::addColumn<bool>("fileOpen");
        QTest::addColumn<int>("loaded");
        QTest::newRow("private folder and file") << false << false << 1;
        QTest::newRow("folder writable by others") << true << false << 0;
        QTest::newRow("file writable by others") << false << true << 0;
    }

    void unsafeLibraryRefused()
    {
        QFETCH(bool, folderOpen);
        QFETCH(bool, fileOpen);
        QFETCH(int, loaded);
        QTemporaryDir dir;
        QVERIFY(PrepareFolder(dir));
        const QString strFile = CModuleLibraries::LibraryFile(dir.path(), CModuleLibraries::MessagingName());
        // Both modes start from owner-only rights, so each refused row differs from the accepted
        // one by a single write bit for others, either on the folder or on the file.
        QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QVERIFY(QFile::setPermissions(strFile, owner | (fileOpen ? QFile::WriteOther : QFile::Permissions())));
        QVERIFY(QFile::setPermissions(dir.path(), owner | (folderOpen ? QFile::WriteOther : QFile::Permissions())));
        CModuleLibraries modules;
        // Load returns how many libraries it loaded. "Missing" has no file and adds nothing, so
        // the accepted row gives 1 and not 2, and the missing name does not spoil the other.
        QCOMPARE(modules.Load(dir.path(), {CModuleLibraries::MessagingName(), QStringLiteral("Missing")}), loaded);
        QCOMPARE(bool(CModuleLibraries::Loaded(CModuleLibraries::MessagingName())), loaded == 1);
        modules.UnloadAll();
        QVERIFY(!CModuleLibraries::Loaded(CModuleLibraries::MessagingName()));
        QVERIFY(QFile::setPermissions(dir.path(), owner));
    }

    void relativePathRefused()
    {
        // No such file is prepared; the reason must mention "absolute", which shows that the path
        // is refused for its form.
        QString strWhy;
        QVERIFY(!CModuleLibraries::IsSafeToLoad(QStringLiteral("libLumoMessaging.so"), &strWhy));
        QVERIFY(strWhy.contains(QStringLiteral("absolute")));
    }
};
VTEST_CLASS(tst_CLumoMessaging)
#include "tst_CLumoMessaging.moc"
