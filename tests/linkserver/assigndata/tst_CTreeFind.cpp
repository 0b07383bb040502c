#include "vtest.h"

#include "AssignFixture.h"
#include "CAssignDataModel.h"
#include "CTreeFind.h"

#include <QtTest>

using namespace assign;

// Finding a text among the labels of a tree.
class tst_CTreeFind : public QObject {
    Q_OBJECT

    // Families as top-level labels: "<family> (1)", each with a nameless
    // type node and an element "ID: n".
    static void fill(CAssignDataModel &model, const QStringList &families)
    {
        int n = 0;
        for (const QString &f : families)
            model.GetContent().elementi.append(elem(QString::number(++n), {}, f, {}, {}));
        model.FillElemTree();
    }

private slots:
    void match_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("found");
        const QString wall = QStringLiteral("Esterno - Muro 30 cm");
        QTest::newRow("words in any order and case") << wall << QStringLiteral("muro esterno") << true;
        QTest::newRow("a phrase in quotes") << wall << QStringLiteral("\"muro esterno\"") << false;
        QTest::newRow("a phrase that occurs") << wall << QStringLiteral("\"- muro\"") << true;
        QTest::newRow("blanks around") << wall << QStringLiteral("   30   ") << true;
        QTest::newRow("one word missing") << wall << QStringLiteral("muro interno") << false;
        QTest::newRow("blanks only") << wall << QStringLiteral("   ") << true;
        QTest::newRow("a lone quote") << wall << QStringLiteral("\"") << true;
        QTest::newRow("a quote in a word") << wall << QStringLiteral("30\"") << false;
    }
    void match()
    {
        QFETCH(QString, label);
        QFETCH(QString, search);
        QFETCH(bool, found);
        QCOMPARE(CTreeFind::Match(label.toUpper(), search.toUpper()), found);
    }

    void findsForwardAndBackward()
    {
        CAssignDataModel model(nullptr, QString());
        fill(model, {QStringLiteral("Esterno - Muro 30 cm"), QStringLiteral("Porta"), QStringLiteral("Muro interno")});
        const QAbstractItemModel *items = model.GetElemModel();
        // Top-level items sort by family: Esterno, Muro interno, Porta.
        const QModelIndex esterno = items->index(0, 0);
        const QModelIndex interno = items->index(1, 0);
        const QModelIndex porta = items->index(2, 0);
        CTreeFind find(items, 131);
        find.BuildIndex();
        QCOMPARE(find.GetCount(), 9);
        QCOMPARE(find.FindNext(QStringLiteral("muro"), esterno), interno);
        // From the last match, next wraps to the first from the top.
        QCOMPARE(find.FindNext(QStringLiteral("muro"), interno), esterno);
        QCOMPARE(find.FindPrevious(QStringLiteral("muro"), esterno), interno);
        // A single match already selected is found again both ways.
        QCOMPARE(find.FindNext(QStringLiteral("porta"), porta), porta);
        QCOMPARE(find.FindPrevious(QStringLiteral("porta"), porta), porta);
        // Without a selection the search starts from the first item.
        QCOMPARE(find.FindNext(QStringLiteral("porta"), QModelIndex()), porta);
        QCOMPARE(find.FindPrevious(QStringLiteral("ID: 1"), QModelIndex()), items->index(0, 0, items->index(0, 0, esterno)));
        // Items under collapsed nodes count too.
        QCOMPARE(items->data(find.FindNext(QStringLiteral("id: 3"), esterno)).toString(), QStringLiteral("ID: 3"));
        QVERIFY(!find.FindNext(QStringLiteral("finestra"), esterno).isValid());
    }

    // The last text is kept per tree, also when it found nothing; an empty
    // text changes nothing.
    void remembersTheLastTextPerTree()
    {
        CAssignDataModel model(nullptr, QString());
        fill(model, {QStringLiteral("Porta")});
        CTreeFind elements(model.GetElemModel(), 9131);
        elements.BuildIndex();
        CTreeFind archives(model.GetElemModel(), 9133);
        QCOMPARE(elements.GetLastText(), QString());
        QVERIFY(!elements.FindNext(QStringLiteral("Finestra"), QModelIndex()).isValid());
        QVERIFY(!elements.FindNext(QString(), QModelIndex()).isValid());
        QCOMPARE(CTreeFind(model.GetElemModel(), 9131).GetLastText(), QStringLiteral("Finestra"));
        QVERIFY(archives.FindPrevious(QStringLiteral("x"), QModelIndex()) == QModelIndex());
        QCOMPARE(CTreeFind::LastText(9133), QStringLiteral("x"));
        QCOMPARE(CTreeFind::LastText(9131), QStringLiteral("Finestra"));
    }
};
VTEST_CLASS(tst_CTreeFind)
#include "tst_CTreeFind.moc"
