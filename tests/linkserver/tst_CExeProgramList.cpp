/*
 * Checks how a program path gets its number in the ExeProgramList section of an ini file and how
 * that number turns into a profile name. A data-driven test seeds the section, calls FindOrAdd and
 * looks at the list again through another QSettings. A second test starts the application twice on
 * a configuration folder of its own and expects the same profile both times. The name runs one
 * behind the number: number 1 gives Quarzel0.
 */
#include "vtest.h"

#include "CExeProgramList.h"
#include "CLumoServerApp.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Two spellings of one installation, both handed to FindOrAdd. An entry holding either one is a
// match, but a new entry is stored in the kLong spelling.
const QString kLong = QStringLiteral("/opt/Varnel Corp/Quarzel/Quarzel");
const QString kShort = QStringLiteral("/opt/quarzel/Quarzel");
} // namespace

class tst_CExeProgramList : public QObject {
    Q_OBJECT
private slots:
    void findOrAdd_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<int>("number");
        // True where no entry matches, so that FindOrAdd has to add exactly one key.
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("profile");

        QTest::newRow("empty list") << QVariantMap() << 1 << true << "Quarzel0";
        // The lowest free number is taken, not the one after the highest: with 1 and 3 in use the
        // new entry is 2, and its profile is Quarzel1.
        QTest::newRow("gap between 1 and 3")
            << QVariantMap{{"1", "/other/Quarzel"}, {"3", "/third/Quarzel"}} << 2 << true << "Quarzel1";
        QTest::newRow("same path in other letter case")
            << QVariantMap{{"1", "/other/Quarzel"}, {"2", kLong.toUpper()}} << 2 << false << "Quarzel1";
        QTest::newRow("short form") << QVariantMap{{"2", kShort}} << 2 << false << "Quarzel1";
        // All three entries hold the wanted path and still number 1 is added, so a key takes part
        // only if it is a number from 1 up.
        QTest::newRow("names 0, -4 and abc neither match nor count")
            << QVariantMap{{"0", kLong}, {"-4", kLong}, {"abc", kLong}} << 1 << true << "Quarzel0";
        // Data that is not a text is not matched, yet its number stays taken.
        QTest::newRow("value that is not text")
            << QVariantMap{{"1", QStringList{kLong, kLong}}} << 2 << true << "Quarzel1";
        // A value that cannot be read in full is skipped, not the scan's end:
        // the entries after it still match and its number is never reused.
        QTest::newRow("unreadable value before the match")
            << QVariantMap{{"1", QString(300, QLatin1Char('x'))}, {"2", "/other/Quarzel"}, {"3", kLong}} << 3
            << false << "Quarzel2";
        QTest::newRow("unreadable value keeps its number")
            << QVariantMap{{"1", QString(300, QLatin1Char('x'))}} << 2 << true << "Quarzel1";
        // Both entries match and the lower number wins. Compared as text, "10" would come before
        // "2" and the answer would be 10.
        QTest::newRow("numbers above 9 sort as numbers")
            << QVariantMap{{"10", kLong}, {"2", kLong}} << 2 << false << "Quarzel1";
    }

    void findOrAdd()
    {
        QFETCH(QVariantMap, values);
        QFETCH(int, number);
        QFETCH(bool, written);
        QFETCH(QString, profile);

        QTemporaryDir dir;
        const QString strFile = dir.filePath(QStringLiteral("Varnel Corp.ini"));
        {
            // The inner scope matters: the destructor of seed writes its pending keys out before
            // FindOrAdd works on the file.
            QSettings seed(strFile, QSettings::IniFormat);
            seed.beginGroup(QStringLiteral("ExeProgramList"));
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                seed.setValue(it.key(), it.value());
        }
        QSettings maker(strFile, QSettings::IniFormat);
        const int nNumber = CExeProgramList::FindOrAdd(maker, kLong, kShort);
        QCOMPARE(nNumber, number);
        QCOMPARE(CExeProgramList::ProfileName(QStringLiteral("Quarzel"), nNumber), profile);

        // QSettings objects on the same file within one process share their data, so this one sees
        // an added key although maker is still alive.
        QSettings after(strFile, QSettings::IniFormat);
        after.beginGroup(QStringLiteral("ExeProgramList"));
        // The count catches a key that was added or dropped by mistake, and the loop below proves
        // that the seeded values, unreadable ones included, stay unchanged. In the gap row 2 keys
        // become 3.
        QCOMPARE(after.childKeys().size(), values.size() + (written ? 1 : 0));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QCOMPARE(after.value(it.key()), it.value());
        if (written)
            QCOMPARE(after.value(QString::number(number)).toString(), kLong);
    }

    // The application names its profile from the list in the user's
    // configuration folder; a second start of the same installation finds
    // its own entry.
    void applicationNamesItsProfile()
    {
        QTemporaryDir dir;
        // Must come before any QSettings of the test is made, because setPath has no effect on
        // objects that already exist.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        const QString strProgram = dir.filePath(QStringLiteral("bin/LumoServerN"));
        {
            // Number 1 goes to a different path, so the application must land on number 2, hence
            // Quarzel1 below.
            QSettings maker(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"));
            maker.setValue(QStringLiteral("ExeProgramList/1"), QStringLiteral("/elsewhere/Quarzel"));
        }
        // The first pass adds entry 2 and the second must find it again. If it were not matched,
        // the second pass would add number 3 and the profile would be Quarzel2.
        for (int nRun = 0; nRun < 2; ++nRun) {
            CLumoServerApp app(strProgram);
            app.InitApplication();
            QCOMPARE(app.GetAppName(), QStringLiteral("Quarzel"));
            QCOMPARE(app.GetProfileName(), QStringLiteral("Quarzel1"));
        }
        QSettings maker(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"));
        maker.beginGroup(QStringLiteral("ExeProgramList"));
        QCOMPARE(maker.childKeys(), QStringList({"1", "2"}));
        // The stored path keeps the program's folder but ends in the application name Quarzel, not
        // in the file name LumoServerN that was passed in.
        QCOMPARE(maker.value(QStringLiteral("2")).toString(), dir.filePath(QStringLiteral("bin/Quarzel")));
    }
};
VTEST_CLASS(tst_CExeProgramList)
#include "tst_CExeProgramList.moc"
