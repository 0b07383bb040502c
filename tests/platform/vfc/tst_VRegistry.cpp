#include "vtest.h"
#include "VConfigRegistry.h"
#include "VRegistry.h"
#include <QFile>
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
            VRegistry reg;
            QVERIFY(reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("HelpShow"), 1));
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
        if (QFileInfo(path).isWritable())
            QSKIP("running with rights that ignore file permissions");
        QVERIFY(!reg.CanModify());
        QVERIFY(!reg.WriteProfileInt(QStringLiteral("Program"), QStringLiteral("A"), 2));
    }
};
VTEST_CLASS(tst_VRegistry)
#include "tst_VRegistry.moc"
