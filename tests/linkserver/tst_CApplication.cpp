#include "vtest.h"

#include "CApplication.h"
#include "CLumoServerApp.h"
#include "CModalOperation.h"

#include "VException.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using M = CServerOperations;

// A modal dialog that closes when the test says so.
class CFakeModal : public CModalOperation {
public:
    explicit CFakeModal(std::optional<int> nAtOnce = std::nullopt)
        : m_nAtOnce(nAtOnce)
    {
    }
    void Start() override
    {
        if (m_nAtOnce)
            emit Finished(*m_nAtOnce);
    }
    void Close(int nResult) { emit Finished(nResult); }

private:
    std::optional<int> m_nAtOnce;
};

struct Fixture {
    CLumoServerApp app{QStringLiteral("/opt/Lumo/LumoServerN")};
    QPointer<QObject> pDialog;
    QPointer<CFakeModal> pModal;
    bool bDialogFails = false;

    CServerOperations Operations()
    {
        CServerOperations ops;
        ops.openAssignData = [this](CLumoServerApp &, const QString &) -> QObject * {
            if (bDialogFails)
                return nullptr;
            pDialog = new QObject;
            return pDialog;
        };
        for (auto &make : ops.modal)
            make = [this](CLumoServerApp &, const QString &) -> CModalOperation * {
                pModal = new CFakeModal;
                return pModal;
            };
        return ops;
    }
};

// An exchange file the methods accept: the user's own, writable, regular.
QString ExchangeFile()
{
    static QTemporaryFile file;
    static const bool bOpen = file.open();
    return bOpen ? file.fileName() : QString();
}

int Now(CApplication &application, M::EMethod eMethod, const QString &strPath = ExchangeFile())
{
    const std::optional<int> n = application.Call(eMethod, strPath, [](int) { QFAIL("no later answer expected"); });
    return n.value_or(-1);
}

} // namespace

class tst_CApplication : public QObject {
    Q_OBJECT
private slots:
    // A method whose operation the program did not install answers 0, and
    // the log says so in those words.
    void unsuppliedMethodsAnswerZero_data()
    {
        QTest::addColumn<int>("method");
        for (int n = 1; n <= M::MethodCount; ++n)
            if (n != M::ExportQS && n != M::ImportQS)
                QTest::newRow(M::MethodName(M::EMethod(n))) << n;
    }

    void unsuppliedMethodsAnswerZero()
    {
        QFETCH(int, method);
        CLumoServerApp app(QStringLiteral("/opt/Lumo/LumoServerN"));
        CApplication application(app, {});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^%1: no [-a-z ]+ was installed in this program; answering 0$")
                                                                  .arg(QLatin1String(M::MethodName(M::EMethod(method))))));
        QCOMPARE(Now(application, M::EMethod(method)), 0);
        QCOMPARE(Now(application, M::EMethod(method), QString()), 0);
        QVERIFY(!application.IsBusy());
    }

    // The recalculation's own result passes through; an exception leaves 3.
    void recalculationResultAndFailure()
    {
        CLumoServerApp app(QStringLiteral("/opt/Lumo/LumoServerN"));
        CServerOperations ops;
        QTemporaryFile bad;
        QVERIFY(bad.open());
        ops.recalculate = [&bad](CLumoServerApp &, const QString &strPath) -> int {
            if (strPath == bad.fileName())
                V_THROW(VException, QStringLiteral("broken"));
            return 1;
        };
        CApplication application(app, ops);
        QCOMPARE(Now(application, M::RicalcolaElementi, ExchangeFile()), 1);
        QCOMPARE(Now(application, M::RicalcolaElementi, QString()), 0);
        QCOMPARE(Now(application, M::RicalcolaElementi, bad.fileName()), 3);
    }

    // The path is checked before anything opens it: an absolute path to a
    // regular file of the caller's that the caller may write. Anything else
    // answers 0 and no method runs its operation.
    void pathsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *pszKind : {"relative", "missing", "folder", "named pipe", "link", "read-only", "other user's"})
            QTest::newRow(pszKind) << QString::fromLatin1(pszKind);
    }
    void pathsRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString strFile = dir.filePath(QStringLiteral("elements.txt"));
        {
            QFile file(strFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1\r\n");
        }
        QString strPath = strFile;
        const QString strOldCurrent = QDir::currentPath();
        const auto restoreCurrent = qScopeGuard([&strOldCurrent] { QDir::setCurrent(strOldCurrent); });
        if (kind == QLatin1String("relative")) {
            QVERIFY(QDir::setCurrent(dir.path()));
            strPath = QStringLiteral("elements.txt");
        } else if (kind == QLatin1String("missing")) {
            strPath = dir.filePath(QStringLiteral("none.txt"));
        } else if (kind == QLatin1String("folder")) {
            strPath = dir.path();
        } else if (kind == QLatin1String("named pipe")) {
            strPath = dir.filePath(QStringLiteral("pipe"));
            QCOMPARE(::mkfifo(QFile::encodeName(strPath).constData(), 0600), 0);
        } else if (kind == QLatin1String("link")) {
            strPath = dir.filePath(QStringLiteral("link.txt"));
            QVERIFY(QFile::link(strFile, strPath));
        } else if (kind == QLatin1String("read-only")) {
            QVERIFY(QFile::setPermissions(strFile, QFile::ReadOwner | QFile::ReadGroup));
        } else if (kind == QLatin1String("other user's")) {
            if (::getuid() != 0)
                QSKIP("only the superuser gives a file away");
            QCOMPARE(::chown(QFile::encodeName(strFile).constData(), 4242, 4242), 0);
        }
        bool bRan = false;
        CServerOperations ops;
        ops.recalculate = [&](CLumoServerApp &, const QString &) {
            bRan = true;
            return 1;
        };
        ops.openAssignData = [&](CLumoServerApp &, const QString &) -> QObject * {
            bRan = true;
            return nullptr;
        };
        for (auto &make : ops.modal)
            make = [&](CLumoServerApp &, const QString &) -> CModalOperation * {
                bRan = true;
                return new CFakeModal(1);
            };
        CLumoServerApp app(QStringLiteral("/opt/Lumo/LumoServerN"));
        CApplication application(app, ops);
        for (int n = 1; n <= M::MethodCount; ++n)
            QCOMPARE(Now(application, M::EMethod(n), strPath), 0);
        QVERIFY(!bRan);
        QFile file(strFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("1\r\n"));
    }

    // One assign-data dialog at a time; closing it allows a new one; it keeps
    // the program busy; generation is refused under it.
    void assignDataDialogIsSingle()
    {
        Fixture f;
        CApplication application(f.app, f.Operations());
        QSignalSpy activity(&application, &CApplication::ActivityChanged);
        QCOMPARE(Now(application, M::AssignDataToElems), 1);
        QVERIFY(application.IsBusy());
        QCOMPARE(CApplication::GetAssignDataDialog(), f.pDialog.data());
        QCOMPARE(Now(application, M::AssignDataToElems), 3);
        for (M::EMethod eMethod : {M::GeneraCmpCnt, M::GeneraSic, M::GeneraCap, M::GeneraMan})
            QCOMPARE(Now(application, eMethod), 3);
        QVERIFY(!f.pModal);
        delete f.pDialog.data();
        QVERIFY(!application.IsBusy());
        QVERIFY(activity.count() >= 2);
        QCOMPARE(Now(application, M::AssignDataToElems), 1);
        delete f.pDialog.data();
    }

    // A dialog that cannot be created answers 0 and leaves the guard clear.
    void failedDialogClearsGuard()
    {
        Fixture f;
        CApplication application(f.app, f.Operations());
        f.bDialogFails = true;
        QCOMPARE(Now(application, M::AssignDataToElems), 0);
        QVERIFY(!CApplication::GetAssignDataDialog());
        QVERIFY(!application.IsBusy());
        f.bDialogFails = false;
        QCOMPARE(Now(application, M::AssignDataToElems), 1);
        delete f.pDialog.data();
    }

    // A modal method answers when its dialog closes; calls meanwhile get 3.
    void modalAnswersWhenDialogCloses_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("closeWith");
        QTest::newRow("GeneraCmpCnt") << int(M::GeneraCmpCnt) << 4;
        QTest::newRow("GeneraSic") << int(M::GeneraSic) << 1;
        QTest::newRow("GeneraCap") << int(M::GeneraCap) << 0;
        QTest::newRow("GeneraMan") << int(M::GeneraMan) << 1;
        QTest::newRow("ExportQS") << int(M::ExportQS) << 1;
        QTest::newRow("ImportQS") << int(M::ImportQS) << 1;
    }

    void modalAnswersWhenDialogCloses()
    {
        QFETCH(int, method);
        QFETCH(int, closeWith);
        Fixture f;
        CApplication application(f.app, f.Operations());
        QList<int> answers;
        const std::optional<int> nNow =
            application.Call(M::EMethod(method), ExchangeFile(), [&](int n) { answers.append(n); });
        QVERIFY(!nNow);
        QVERIFY(f.pModal);
        QVERIFY(application.IsBusy());
        for (int n = 1; n <= M::MethodCount; ++n)
            QCOMPARE(Now(application, M::EMethod(n)), 3);
        f.pModal->Close(closeWith);
        QCOMPARE(answers, QList<int>({closeWith}));
        QVERIFY(!application.IsBusy());
        QTRY_VERIFY(!f.pModal); // deleted once control returns to the loop
        QCOMPARE(Now(application, M::AssignDataToElems), 1);
        delete f.pDialog.data();
    }

    // A dialog that closes inside Start answers at once; one that cannot be
    // created answers 0 and leaves the next call free; one destroyed
    // without closing still answers (3, or 0 for the import).
    void modalEdgeCases()
    {
        CLumoServerApp app(QStringLiteral("/opt/Lumo/LumoServerN"));
        CServerOperations ops;
        ops.modal[M::GeneraCap - 1] = [](CLumoServerApp &, const QString &) { return new CFakeModal(1); };
        QPointer<CFakeModal> pModal;
        ops.modal[M::ImportQS - 1] = [&](CLumoServerApp &, const QString &) { return pModal = new CFakeModal; };
        ops.modal[M::GeneraSic - 1] = [&](CLumoServerApp &, const QString &) { return pModal = new CFakeModal; };
        ops.modal[M::GeneraMan - 1] = [](CLumoServerApp &, const QString &) -> CModalOperation * {
            throw VException(QStringLiteral("no dialog"));
        };
        CApplication application(app, ops);
        QCOMPARE(Now(application, M::GeneraCap), 1);
        QCOMPARE(Now(application, M::GeneraMan), 0);
        QVERIFY(!application.IsBusy());
        QCOMPARE(Now(application, M::GeneraCap), 1);

        for (auto [eMethod, nExpected] : {std::pair{M::ImportQS, 0}, std::pair{M::GeneraSic, 3}}) {
            QList<int> answers;
            QVERIFY(!application.Call(eMethod, ExchangeFile(), [&](int n) { answers.append(n); }));
            delete pModal.data();
            QCOMPARE(answers, QList<int>({nExpected}));
            QVERIFY(!application.IsBusy());
        }
    }
};
VTEST_CLASS(tst_CApplication)
#include "tst_CApplication.moc"
