/*
 * Tests the event category table on a new job database per case: its listing order, a round trip
 * through a byte archive, and what deleting a category does to the diary. Rows go in by direct SQL
 * and the names are read back through a separate table object, so a case checks what the database
 * holds and not the state of the object it has just used.
 */
#include "vtest.h"

#include "JobDatabaseCase.h"
#include "VArchiviEventiCategoriaTable.h"

#include "VdbDatabase.h"
#include "VArchive.h"
#include "VPromptScript.h"

#include <QtTest>
#include <memory>

class tst_VArchiviEventiCategoriaTable : public JobDatabaseCase {
    Q_OBJECT
private:
    long addCategory(const QString &name, int order)
    {
        m_db->Execute(QStringLiteral("INSERT INTO EventiCategoria (InsOrder, Nome) VALUES (?,?)"), {order, name});
        return long(m_db->GetLastInsertId());
    }
    QStringList names()
    {
        VArchiviEventiCategoriaTable table(m_db);
        table.Open();
        QStringList out;
        for (auto *i = table.GetFirst(); i; i = i->GetNext()) {
            // The table has to be moved to the item first, because m_Nome gives the value of the
            // table's current row.
            table.MoveItem(i);
            out << table.m_Nome.GetValue();
        }
        return out;
    }
    // The diary's categories, "-" for none.
    QStringList diary()
    {
        QStringList out;
        QSqlQuery q = m_db->Query(QStringLiteral("SELECT Categoria FROM LavoroAgenda ORDER BY Id"));
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
        return out;
    }

private slots:
    void listsByName()
    {
        // InsOrder would give Zeta, alfa, Beta and a case-sensitive sort Beta, Zeta, alfa, so the
        // expected list can come from neither.
        addCategory(QStringLiteral("Zeta"), 1);
        addCategory(QStringLiteral("alfa"), 2);
        addCategory(QStringLiteral("Beta"), 3);
        QCOMPARE(names(), (QStringList{"alfa", "Beta", "Zeta"}));
    }

    void exportAndImport()
    {
        addCategory(QStringLiteral("Sopralluogo"), 1);
        addCategory(QStringLiteral("Consegna"), 2);
        QByteArray bytes;
        {
            // The storing archive is destroyed at the end of this block, before a second archive
            // reads the same bytes.
            VArchiviEventiCategoriaTable source(m_db);
            source.Open();
            VArchive ar(&bytes, VArchive::store);
            QCOMPARE(source.Export(ar), 1);
        }
        // Emptying the table shows that the names found below come from the archive.
        m_db->Execute(QStringLiteral("DELETE FROM EventiCategoria"));
        VArchiviEventiCategoriaTable target(m_db);
        target.Open();
        VArchive ar(&bytes, VArchive::load);
        QCOMPARE(target.Import(100, ar), 1);
        QCOMPARE(names(), (QStringList{"Consegna", "Sopralluogo"}));
    }

    // The diary is the job module's table: present or not, or unusable.
    void deleteClearsTheDiary_data()
    {
        QTest::addColumn<QString>("diaryTable");
        QTest::addColumn<int>("messages");
        QTest::newRow("diary") << "CREATE TABLE LavoroAgenda (Id INTEGER PRIMARY KEY, Categoria INTEGER)" << 0;
        QTest::newRow("no diary") << "" << 0;
        QTest::newRow("diary without categories") << "CREATE TABLE LavoroAgenda (Id INTEGER PRIMARY KEY, Altro INTEGER)" << 1;
    }
    void deleteClearsTheDiary()
    {
        QFETCH(QString, diaryTable);
        QFETCH(int, messages);
        const long alfa = addCategory(QStringLiteral("alfa"), 1);
        const long beta = addCategory(QStringLiteral("Beta"), 2);
        const bool withCategories = diaryTable.contains(QLatin1String("Categoria"));
        if (!diaryTable.isEmpty())
            m_db->Execute(diaryTable);
        // The diary gets Beta, alfa, Beta and NULL (for 0). Deleting Beta must clear the first and
        // third rows and leave alfa's id in the second.
        if (withCategories)
            for (long c : {beta, alfa, beta, 0L})
                m_db->Execute(QStringLiteral("INSERT INTO LavoroAgenda (Categoria) VALUES (?)"),
                              {c ? QVariant(qlonglong(c)) : QVariant()});

        VPromptScript prompt;
        VArchiviEventiCategoriaTable table(m_db);
        table.Open();
        // Delete reports 1 in each data row, even where the diary has no Categoria column and one
        // message appears.
        QCOMPARE(table.Delete(beta), 1);
        QCOMPARE(prompt.Texts().size(), messages);
        QCOMPARE(names(), QStringList{"alfa"});
        if (withCategories)
            QCOMPARE(diary(), (QStringList{"-", QString::number(alfa), "-", "-"}));
    }
};

VTEST_CLASS(tst_VArchiviEventiCategoriaTable)
#include "tst_VArchiviEventiCategoriaTable.moc"
