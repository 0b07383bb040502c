/*
 * Checks that settings written through VRegistry and VConfigRegistry reach INI files and come
 * back, and that a refused write leaves the old file whole. The config root and profile name are
 * static state: init sets them before each test function and cleanupTestCase clears them at the
 * end. One temporary directory serves the whole class, so files left by one test are still there
 * for the next.
 */
#include "vtest.h"
#include "VConfigRegistry.h"
#include "VRegistry.h"
#include "VTestFileSizeLimit.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class tst_VRegistry : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        VRegistry::SetConfigRoot(m_dir.path());
        VRegistry::SetProfileName(QStringLiteral("Prova"));
    }
    void cleanupTestCase()
    {
        VRegistry::SetConfigRoot(QString());
        VRegistry::SetProfileName(QString());
    }

    void valuesPersistInTheProfileFile()
    {
        {
            // With no name given the registry takes the profile set in init, so this writes
            // Prova.ini. The block ends the writer's life before the file is looked for.
            VRegistry reg;
            QVERIFY(reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("HelpShow"), 1));
            // The value holds a semicolon, which can open a comment in an INI file, and a letter
            // outside ASCII; both must survive.
            QVERIFY(reg.WriteProfileString(QStringLiteral("Program"), QStringLiteral("Models"), QStringLiteral("C:/Modelli; è")));
        }
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Prova.ini"))));
        VRegistry again(QStringLiteral("Prova"));
        QCOMPARE(again.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("HelpShow"), 0), 1);
        QCOMPARE(again.GetProfileString(QStringLiteral("Program"), QStringLiteral("Models")), QStringLiteral("C:/Modelli; è"));
        QVERIFY(again.CanModify());
    }

    void missingOrForeignValuesGiveTheDefault()
    {
        VRegistry reg;
        QCOMPARE(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Nothing"), 7), 7);
        reg.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Word"), QStringLiteral("abc"));
        // The key exists but "abc" is no number, so the caller's 3 comes back, not 0.
        QCOMPARE(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Word"), 3), 3);
        QCOMPARE(reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Nothing"), QStringLiteral("d")), QStringLiteral("d"));
    }

    void configProfileIsItsOwnFile()
    {
        VConfigRegistry config;
        config.WriteProfileInt(QStringLiteral("Program"), QStringLiteral("SplitterDestroy"), 1);
        VRegistry user;
        QCOMPARE(user.GetProfileInt(QStringLiteral("Program"), QStringLiteral("SplitterDestroy"), 0), 0);
        QCOMPARE(config.GetFileName(), m_dir.filePath(VConfigRegistry::ConfigProfileName() + QStringLiteral(".ini")));
    }

    void readOnlyProfileCannotBeModified()
    {
        const QString path = m_dir.filePath(QStringLiteral("Chiuso.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Program]\nA=1\n");
        f.close();
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        VRegistry reg(QStringLiteral("Chiuso"));
        QCOMPARE(reg.GetProfileInt(QStringLiteral("Program"), QStringLiteral("A"), 0), 1);
        // Root can write despite the mode set above. The read check comes first, so it counts even
        // when the rest is skipped.
        if (QFileInfo(path).isWritable())
            QSKIP("running with rights that ignore file permissions");
        QVERIFY(!reg.CanModify());
        QVERIFY(!reg.WriteProfileInt(QStringLiteral("Program"), QStringLiteral("A"), 2));
    }

    // A settings write the disk does not take leaves the file as it was and
    // nothing beside it: whether the write stopped on the way (many entries)
    // or put a cut file in place at its end (one long entry).
    void failedWriteKeepsTheFileAlone_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("length");
        QTest::newRow("stopped on the way") << 600 << 10;
        QTest::newRow("cut at the end") << 1 << 3000;
    }
    void failedWriteKeepsTheFileAlone()
    {
        QFETCH(int, entries);
        QFETCH(int, length);
        const QString path = m_dir.filePath(QStringLiteral("Prova.ini"));
        // A Prova.ini from an earlier test would change the old size, and with it the limit below.
        QFile::remove(path);
        {
            // QSettings writes its pending values when destroyed, so the block must close before
            // the file is read.
            QSettings many(path, QSettings::IniFormat);
            for (int i = 0; i < entries; ++i)
                many.setValue(QStringLiteral("Sezione/Voce%1").arg(i), QString(40, QLatin1Char('v')));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray old = file.readAll();
        file.close();
        // 600 entries of 40 characters pass 24000 bytes, so the limit is 2048. One entry makes a
        // file of under 100 bytes; that size becomes the limit, and a 3000-character value cannot
        // fit.
        const VTestChildResult child = VTestWithFileSizeLimit(std::min<qint64>(old.size(), 2048), [length] {
            VRegistry reg;
            return reg.WriteProfileString(QStringLiteral("Sezione"), QStringLiteral("Nuova"), QString(length, QLatin1Char('n')))
                ? QByteArray("written") : QByteArray("refused");
        });
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.said, QByteArray("refused"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        // Hidden files are listed too, so a leftover temporary file would show. The filter passes
        // over other tests' profiles.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("Prova*")}, QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Prova.ini")});
    }
};
VTEST_CLASS(tst_VRegistry)
#include "tst_VRegistry.moc"
