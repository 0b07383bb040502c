/*
 * Fills an archive database with a folder, two archives inside it and one beside it, then runs
 * VArchiviTrovaList over it with different patterns and type filters. The names found are compared
 * first; when both the folder and an archive inside it were found, the test goes on to the hit's
 * path and to picking.
 */
#include "vtest.h"
#include "ArchiviFixture.h"

#include "VArchiviTrovaList.h"

#include "VPromptScript.h"

// The find-archive search: patterns, the type filter and picking.
class tst_VArchiviTrovaList : public QObject {
    Q_OBJECT
private slots:
    void search_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << "*" << 255 << QStringList{"Lavori", "Elenco d'Aosta.prc", "Capitolato.cap", "Elenco 2.prc"};
        // The pattern is held against the name without its extension: "?" takes the "2" of "Elenco
        // 2", and ".prc" appears only in the hit.
        QTest::newRow("one character") << "Elenco ?" << 255 << QStringList{"Elenco 2.prc"};
        QTest::newRow("quote in the name") << "Elenco d'*" << 255 << QStringList{"Elenco d'Aosta.prc"};
        QTest::newRow("type lists folders too") << "*" << 4 << QStringList{"Lavori", "Capitolato.cap"};
        QTest::newRow("empty matches empty names only") << "" << 255 << QStringList{};
        // The quotes must stay part of the text searched for; as SQL this condition would be true
        // for every row.
        QTest::newRow("no statement change") << "x' OR '1'='1" << 255 << QStringList{};
    }
    void search()
    {
        QFETCH(QString, pattern);
        QFETCH(int, type);
        QFETCH(QStringList, expected);
        FakeArchiviKind prezzi(0, QStringLiteral("prc"));
        FakeArchiviKind capitolati(4, QStringLiteral("cap"));
        ArchiviDb f({QStringLiteral("prc"), QStringLiteral("cap")});
        const long lavori = f.add(QStringLiteral("Lavori"), 250);
        f.add(QStringLiteral("Elenco d'Aosta"), 0, lavori);
        f.add(QStringLiteral("Capitolato"), 4, lavori);
        f.add(QStringLiteral("Elenco 2"), 0);
        VArchiviTrovaList find(&f.db);
        find.Search(pattern, type);
        QStringList names;
        for (const auto &hit : find.Hits())
            names << hit.name;
        // In the database's order: compared as sets.
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
        const int folder = int(names.indexOf(QStringLiteral("Lavori")));
        const int inside = int(names.indexOf(QStringLiteral("Elenco d'Aosta.prc")));
        // Of the data rows only "all" finds both names, so picking is tested once.
        if (folder >= 0 && inside >= 0) {
            // The names were sorted apart from Hits(), so an index into names is no index into the
            // hits; this looks the position up again.
            auto at = [&](const QString &name) {
                for (int i = 0; i < find.Hits().size(); ++i)
                    if (find.Hits().at(i).name == name)
                        return i;
                return -1;
            };
            QCOMPARE(find.Hits().at(at(QStringLiteral("Elenco d'Aosta.prc"))).path, QStringLiteral("Lavori\\"));
            VPromptScript prompt;
            QVERIFY(!find.Pick(at(QStringLiteral("Lavori")))); // a folder is not picked
            QCOMPARE(prompt.Texts().size(), 1);
            QVERIFY(find.Pick(at(QStringLiteral("Elenco d'Aosta.prc"))));
            QCOMPARE(find.m_strPath, QStringLiteral("Lavori\\"));
            // Picking splits the hit: the path keeps its trailing backslash, the name loses the
            // extension.
            QCOMPARE(find.m_strName, QStringLiteral("Elenco d'Aosta"));
        }
    }
};

VTEST_CLASS(tst_VArchiviTrovaList)
#include "tst_VArchiviTrovaList.moc"
