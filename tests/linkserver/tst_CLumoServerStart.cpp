/*
 * Starts and stops the application inside the test process and checks the database file and the
 * text language that result. Before every test or data row, init points the configuration and data
 * folders into a new temporary folder, which must happen before the application object is built.
 * The tests then call InitApplication, InitInstance and ExitInstance in that order. Language and
 * environment belong to the whole process, so the cleanup functions put them back.
 */
#include "vtest.h"

#include "CLumoServerApp.h"

#include "VResourceLanguage.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Start-up and shut-down of the program in a data and configuration folder of
// its own: the own database and the language of the texts.
class tst_CLumoServerStart : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pHome;
    // XDG_DATA_HOME as it was before the first test; cleanupTestCase restores it.
    QByteArray m_savedDataHome;

    void UseFreshHome()
    {
        // Replacing the pointer deletes the previous QTemporaryDir and with it the files of the
        // test before, so no database carries over from one data row to the next.
        m_pHome = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_pHome->filePath(QStringLiteral("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_pHome->filePath(QStringLiteral("data"))));
    }

    // Returns an empty list when the data folder was never created, which is what a start without
    // a database leaves behind. Otherwise it lists the files lying directly in the application's
    // data folder, so a stray file next to the database shows up as well.
    QStringList DatabaseFiles() const
    {
        QStringList files;
        QDir data(m_pHome->filePath(QStringLiteral("data")));
        if (!data.exists())
            return files;
        const QString strAppData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        for (const QFileInfo &info : QDir(strAppData).entryInfoList(QDir::Files))
            files << info.absoluteFilePath();
        return files;
    }

private slots:
    // QtTest runs this before the first init, so the value is saved before UseFreshHome overwrites
    // it.
    void initTestCase() { m_savedDataHome = qgetenv("XDG_DATA_HOME"); }
    void init() { UseFreshHome(); }
    // A start can switch the texts to English, and without this step the next test would inherit
    // that.
    void cleanup() { VResourceLanguage::SetLanguage(VResourceLanguage::Italian); }
    void cleanupTestCase()
    {
        // qgetenv returns an empty array for a variable that is not set, so an empty value is
        // restored by removing the variable.
        if (m_savedDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedDataHome);
    }

    // The first start creates the own database in the user's data folder and
    // opens it; shut-down closes it; the next start opens the same file.
    void ownDatabaseCreatedThenReopened()
    {
        QString strFile;
        {
            CLumoServerApp app(m_pHome->filePath(QStringLiteral("bin/LumoServerN")));
            app.InitApplication();
            QVERIFY(app.InitInstance({QStringLiteral("-Automation")}));
            QVERIFY(app.IsDatabaseReady());
            QVERIFY(app.GetOwnDatabase().IsOpen());
            strFile = app.GetOwnDatabase().GetFilePath();
            QVERIFY(strFile.startsWith(m_pHome->filePath(QStringLiteral("data"))));
            QVERIFY(QFileInfo::exists(strFile));
            QCOMPARE(app.GetOwnDatabase().GetSchemaVersion(QStringLiteral("Dedezov")), 38);
            // The marker tells a reopened database from one created anew under the same path: only
            // the former still has it on the second start.
            app.GetOwnDatabase().SetProperty(QStringLiteral("Marker"), QStringLiteral("first start"));
            app.ExitInstance();
            QVERIFY(!app.IsDatabaseReady());
            QVERIFY(!app.GetOwnDatabase().IsOpen());
        }
        // The first application object is gone by now, and exactly one file may remain in the data
        // folder.
        QCOMPARE(DatabaseFiles(), QStringList{strFile});
        CLumoServerApp again(m_pHome->filePath(QStringLiteral("bin/LumoServerN")));
        again.InitApplication();
        // The second start uses a different switch from the first, and both must lead to the same
        // database file.
        again.InitInstance({QStringLiteral("-Embedding")});
        QVERIFY(again.IsDatabaseReady());
        QCOMPARE(again.GetOwnDatabase().GetFilePath(), strFile);
        QCOMPARE(again.GetOwnDatabase().GetProperty(QStringLiteral("Marker")), QStringLiteral("first start"));
        again.ExitInstance();
    }

    void registerStartOpensNoDatabase_data()
    {
        QTest::addColumn<QString>("strSwitch");
        // The two rows also cover both ways of writing a switch, with a dash and with a slash.
        QTest::newRow("register") << QStringLiteral("-RegServer");
        QTest::newRow("unregister") << QStringLiteral("/Unregister");
    }

    void registerStartOpensNoDatabase()
    {
        QFETCH(QString, strSwitch);
        CLumoServerApp app(m_pHome->filePath(QStringLiteral("bin/LumoServerN")));
        app.InitApplication();
        app.InitInstance({strSwitch});
        QVERIFY(!app.IsDatabaseReady());
        QVERIFY(!app.GetOwnDatabase().IsOpen());
        app.ExitInstance();
        QVERIFY(DatabaseFiles().isEmpty());
    }

    void language_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("language");
        // The test begins in English for this row, so the start has to set Italian actively even
        // when the profile has no Language key.
        QTest::newRow("no setting") << QVariant() << int(VResourceLanguage::Italian);
        QTest::newRow("IT") << QVariant(QStringLiteral("IT")) << int(VResourceLanguage::Italian);
        QTest::newRow("EN") << QVariant(QStringLiteral("EN")) << int(VResourceLanguage::English);
        QTest::newRow("English") << QVariant(QStringLiteral("English")) << int(VResourceLanguage::English);
    }

    // The setting "Language" chooses the language of every text at start.
    void language()
    {
        QFETCH(QVariant, setting);
        QFETCH(int, language);
        // Start from the other language so the test sees the switch.
        VResourceLanguage::SetLanguage(language == VResourceLanguage::Italian ? VResourceLanguage::English
                                                                              : VResourceLanguage::Italian);
        CLumoServerApp app(m_pHome->filePath(QStringLiteral("bin/LumoServerN")));
        app.InitApplication();
        if (setting.isValid())
            app.OpenProfile()->setValue(QStringLiteral("Settings/Language"), setting);
        // A registration start is enough here: it applies the language but opens no database, as
        // registerStartOpensNoDatabase shows.
        app.InitInstance({QStringLiteral("-RegServer")});
        QCOMPARE(int(VResourceLanguage::GetLanguage()), language);
        app.ExitInstance();
    }
};

VTEST_CLASS(tst_CLumoServerStart)
#include "tst_CLumoServerStart.moc"
