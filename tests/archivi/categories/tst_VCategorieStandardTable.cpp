/*
 * Tests the category and attribute tables on a fresh connection to a job database with two
 * archives. Rows are added through the table classes, with catAdd and catAttribute returning the
 * new ids, and the effects are checked through the same classes or with direct SQL counts. Many
 * checks change one key at a time, be it archive, subdivision or code, to show that each one takes
 * part in the match. Lookups between databases use a second file, where ids mean nothing and the
 * code decides.
 */
#include "vtest.h"

#include "JobDatabase.h"
#include "VCategorieStandardAttributiParser.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardAttributiValueTable.h"
#include "VCategorieStandardTable.h"
#include "VArchiviDatabases.h"

#include "VdbDatabase.h"
#include "VByteBuffer.h"
#include "VExist.h"

#include <QtTest>
#include <memory>

namespace {

// Adds a category as the last child of parent, 0 being the top level, and returns its id. The
// table stays on the new row, which some tests rely on.
long catAdd(VCategorieStandardTable &t, long parent, const QString &code)
{
    t.AddNewLast(parent);
    t.m_Codice = code;
    return t.Update();
}

// Adds an attribute to subdivision n of the given database, which need not be the job's, and
// returns its id.
long catAttribute(VdbDatabase *db, unsigned char n, const QString &code, int type,
               const VCategorieStandardAttributiTable::DataExtra &extra = {})
{
    VCategorieStandardAttributiTable a(db);
    a.Open(n);
    a.AddNew();
    a.m_Codice = code;
    a.m_TipoDato = static_cast<unsigned char>(type);
    a.SetDataExtra(extra);
    return a.Update();
}

// Counts the rows that match; an empty condition counts the whole table.
int catCount(VdbDatabase *db, const QString &table, const QString &where = QString(), const VdbValues &values = {})
{
    long n = 0;
    db->Lookup(n, "COUNT(*)", "[" + table + "]", where, values);
    return int(n);
}

} // namespace

// Categories per subdivision, their pertinence to archives, and the typed
// attributes with their values and calculated formulas.
class tst_VCategorieStandardTable : public QObject {
    Q_OBJECT
private:
    TestFolder m_dir;
    std::unique_ptr<JobDatabase> m_job;
    VdbDatabase *m_db = nullptr;

private slots:
    void init()
    {
        m_job = std::make_unique<JobDatabase>(m_dir.FilePath("Lavori.db"));
        m_db = m_job->Get();
        // Two archives, so that a test can show that pertinence and values of one do not leak into
        // the other.
        m_db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (1, 'A', 1, 0, 0, 0), "
                      "(2, 'B', 1, 0, 0, 0)");
    }
    void cleanup()
    {
        // Cleared first, as the pointer belongs to the job database freed on the next line.
        m_db = nullptr;
        m_job.reset();
    }

    void recycleBinPerSubdivision_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("bin");
        // Subdivision 0 uses the name without a number and the later ones add n + 1, so 1 gives 2
        // and 19 gives 20. Subdivision 20 has no bin.
        QTest::newRow("0") << 0 << "RecycledCategorieStd";
        QTest::newRow("1") << 1 << "RecycledCategorieStd2";
        QTest::newRow("19") << 19 << "RecycledCategorieStd20";
        QTest::newRow("20") << 20 << "";
    }
    void recycleBinPerSubdivision()
    {
        QFETCH(int, n);
        QFETCH(QString, bin);
        VCategorieStandardTable t(m_db);
        t.Open(static_cast<unsigned char>(n));
        QCOMPARE(t.GetRecycledTable(), bin);
        const long id = catAdd(t, 0, "C");
        QCOMPARE(t.GetBufferedSuddivisione(t.GetBookmark(id)), n);
        if (!bin.isEmpty()) {
            QVERIFY(t.Move(id));
            // The deleted row must turn up in the bin of its own subdivision, and nowhere else is
            // looked at.
            QCOMPARE(t.Delete(), 1);
            QCOMPARE(catCount(m_db, bin), 1);
        }
    }

    void findCodeWithinASubdivision()
    {
        VCategorieStandardTable t2(m_db), t3(m_db);
        t2.Open(2);
        t3.Open(3);
        // Added before the one in subdivision 2, so a search that ignored the subdivision could
        // stop at this row.
        catAdd(t3, 0, "ab");
        const long mine = catAdd(t2, 0, "AB");
        VCategorieStandardTable all(m_db);
        // Opened without a subdivision, the table covers them all, and FindCodice takes the wanted
        // one as its second argument.
        all.Open();
        QCOMPARE(all.GetId(all.FindCodice("ab", 2)), mine);
        QVERIFY(all.FindCodice("ab", 4).IsNull());
        // Code, separator and an empty description.
        QCOMPARE(t2.ToString(), QStringLiteral("AB - "));
    }

    void pertinenceAndLookup()
    {
        VCategorieStandardTable t(m_db);
        t.Open(2);
        const long c = catAdd(t, 0, "C1");
        // The arguments after the database are archive, category and subdivision; the checks below
        // then change subdivision and archive in turn.
        QCOMPARE(VCategorieStandardTable::AddPertinenza(m_db, 1, c, 2, 10.5), 1);
        QVERIFY(VCategorieStandardTable::Exist(m_db, 1, c, 2));
        QVERIFY(!VCategorieStandardTable::Exist(m_db, 1, c, 3));
        QVERIFY(!VCategorieStandardTable::Exist(m_db, 2, c, 2));
        // Within one database the id stands, if pertinent.
        VCategorieStandardTable source(m_db);
        source.Open();
        QCOMPARE(t.Lookup(&source, c, 1, 2), c);
        // The category exists, but it is not pertinent to archive 2, so the result is 0 and not
        // its id.
        QCOMPARE(t.Lookup(&source, c, 2, 2), 0L);
        // Across databases the subdivision and code.
        QFile::remove(m_dir.FilePath("Altro.db"));
        VdbDatabase *other = VArchiviCreateDatabase(m_dir.FilePath("Altro.db"));
        VCategorieStandardTable there(other);
        there.Open(2);
        // The code differs in case from C1, and the lookup must still pair the two.
        const long d = catAdd(there, 0, "c1");
        QCOMPARE(VCategorieStandardTable::Lookup(other, d, m_db, 1, 2), c);
        QCOMPARE(VCategorieStandardTable::Lookup(other, d, m_db, 2, 2), 0L);
        VExist set;
        t.LoadPertinenza(1, set);
        // The member form counts only the subdivision the table was opened on, here 2.
        QCOMPARE(set.GetCount(), 1);
        VCategorieStandardTable::AddPertinenza(m_db, 1, catAdd(source, 0, "X"), 5, 0);
        // The static form takes no subdivision, so the pertinence added in 5 counts too and the
        // set holds two.
        VCategorieStandardTable::LoadPertinenza(m_db, 1, set);
        QCOMPARE(set.GetCount(), 2);
        QCOMPARE(VCategorieStandardTable::DeletePertinenza(m_db, 1, c, 2), 1);
        QVERIFY(!VCategorieStandardTable::Exist(m_db, 1, c, 2));
    }

    void deleteTakesPertinenceAndValuesAlong()
    {
        VCategorieStandardTable t(m_db);
        t.Open(0);
        const long gone = catAdd(t, 0, "G");
        const long kept = catAdd(t, 0, "K");
        const long a = catAttribute(m_db, 0, "A", VCategorieStandardAttributiTable::Testo);
        // Two archives times two categories make four pertinences and four values. Deleting one
        // category must take two of each, one per archive, and leave two.
        for (long archive : {1L, 2L})
            for (long c : {gone, kept}) {
                VCategorieStandardTable::AddPertinenza(m_db, archive, c, 0, 1);
                m_db->Execute("INSERT INTO CategorieStandardAttributiValore (IdArchivio, IdCategoriaStandard, "
                              "IdCategorieStandardAttributo, ValoreTesto) VALUES (?,?,?,'x')",
                              {qlonglong(archive), qlonglong(c), qlonglong(a)});
            }
        QVERIFY(t.Move(gone));
        QCOMPARE(t.Delete(), 1);
        QCOMPARE(catCount(m_db, "CategorieStandardPertinenti"), 2);
        QCOMPARE(catCount(m_db, "CategorieStandardAttributiValore", "IdCategoriaStandard=?", {qlonglong(gone)}), 0);
        QCOMPARE(catCount(m_db, "CategorieStandardAttributiValore"), 2);
        // Deleting the attribute takes its values in every archive.
        VCategorieStandardAttributiTable attributes(m_db);
        attributes.Open();
        // Delete works on the current row, so the table must first be moved to the attribute.
        QVERIFY(attributes.Move(a));
        QCOMPARE(attributes.Delete(), 1);
        QCOMPARE(catCount(m_db, "CategorieStandardAttributiValore"), 0);
    }

    void deleteRefusedWhileAMeasurementUsesIt()
    {
        QStringList columns;
        // One column for each subdivision, numbered from 1: subdivision 6 is held in
        // IdCategoriaStandard7.
        for (int n = 1; n <= 20; ++n)
            columns << QStringLiteral("IdCategoriaStandard%1 INTEGER").arg(n);
        m_db->Execute("CREATE TABLE MisureForfait (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, " + columns.join(", ") + ")");
        VCategorieStandardTable t(m_db);
        t.Open(6);
        const long c = catAdd(t, 0, "M");
        m_db->Execute("INSERT INTO MisureForfait (Id, IdArchivio, IdCategoriaStandard7) VALUES (5, 2, ?)", {qlonglong(c)});
        QVERIFY(t.Move(c));
        // The measurement belongs to archive 2 and the category has no pertinence at all; the
        // reference alone is enough to refuse.
        QVERIFY_THROWS_EXCEPTION(VdbDeleteCheckException, t.Delete());
        QVERIFY(!t.GetBookmark(c).IsNull());
    }

    void emptyDescriptionStoresNull()
    {
        VCategorieStandardTable t(m_db);
        t.Open(0);
        t.AddNew();
        t.m_Codice = QStringLiteral("E");
        t.m_Text.SetValue(QByteArray());
        t.m_ViewText = QStringLiteral("vecchio");
        // Derives the view text from m_Text, so the old "vecchio" is dropped. It must run before
        // Update or the stale text would be stored.
        t.SetText();
        const long id = t.Update();
        // Read as QVariant because a string would turn NULL into an empty text and hide the
        // difference.
        QVariant text, view;
        m_db->Lookup(text, "Text", "CategorieStandard", "Id=?", {qlonglong(id)});
        m_db->Lookup(view, "ViewText", "CategorieStandard", "Id=?", {qlonglong(id)});
        QVERIFY(text.isNull());
        QVERIFY(view.isNull());
    }

    void extraDataBlob()
    {
        VCategorieStandardAttributiTable::DataExtra extra;
        extra.format = "#.##0,00";
        VByteBuffer blob;
        VCategorieStandardAttributiTable::SaveDataExtra(blob, extra);
        // With no choices and a format of 8 characters the blob takes 4 + 1 + 8 + 4 = 17 bytes.
        QCOMPARE(blob.GetSize(), qsizetype(4 + 1 + extra.format.size() + 4));
        extra.items = {{7, "A", "Alto", 2.5}, {9, "B", "Basso", 0.5}};
        // The same buffer is used again: saving replaces its content, or the first, empty list
        // would be read back.
        VCategorieStandardAttributiTable::SaveDataExtra(blob, extra);
        VCategorieStandardAttributiTable::DataExtra read;
        VCategorieStandardAttributiTable::LoadDataExtra(blob, read);
        QCOMPARE(read.format, extra.format);
        QCOMPARE(read.items.size(), 2);
        QCOMPARE(read.items.at(1).text, QStringLiteral("Basso"));
        // An empty blob leaves the choices as they were.
        read.format = "x";
        VCategorieStandardAttributiTable::LoadDataExtra(VByteBuffer(), read);
        QCOMPARE(read.format, QString());
        QCOMPARE(read.items.size(), 2);
        // A blob cut short throws.
        VByteBuffer cut(blob.Bytes().left(blob.GetSize() - 3));
        QVERIFY_THROWS_EXCEPTION(VException, VCategorieStandardAttributiTable::LoadDataExtra(cut, read));
    }

    void valuesAsNumbersAndTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        // The stored integer is the id of a choice: 9 finds "Basso", whose number is 0.5, and the
        // text shown is its code B.
        QTest::newRow("list 9") << 4 << "ValoreIntero" << QVariant(9) << 0.5 << "B";
        // No choice has id 8, which gives 0 and an empty text without an error.
        QTest::newRow("list 8") << 4 << "ValoreIntero" << QVariant(8) << 0.0 << "";
        QTest::newRow("integer") << 1 << "ValoreIntero" << QVariant(42) << 42.0 << "42";
        QTest::newRow("decimal") << 2 << "ValoreDouble" << QVariant(1234.5) << 1234.5 << "1.234,50";
        // A date has no numeric value and reads as 0; its text follows the day, month, year format
        // set below.
        QTest::newRow("date") << 3 << "ValoreDate" << QVariant("2023-05-06 00:00:00") << 0.0 << "06/05/2023";
        QTest::newRow("text") << 0 << "ValoreTesto" << QVariant("rosso") << 0.0 << "rosso";
    }
    void valuesAsNumbersAndTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(double, number);
        QFETCH(QString, text);
        VCategorieStandardTable t(m_db);
        t.Open(0);
        const long c = catAdd(t, 0, "C");
        VCategorieStandardAttributiTable::DataExtra extra;
        extra.format = type == 3 ? "gg/MM/aaaa" : "#.##0,00";
        extra.items = {{7, "A", "Alto", 2.5}, {9, "B", "Basso", 0.5}};
        const long a = catAttribute(m_db, 0, "ATT", type, extra);
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // values are bound.
        m_db->Execute(QStringLiteral("INSERT INTO CategorieStandardAttributiValore (IdArchivio, IdCategoriaStandard, "
                                     "IdCategorieStandardAttributo, %1) VALUES (1,?,?,?)").arg(column),
                      {qlonglong(c), qlonglong(a), value});
        VCategorieStandardAttributiTable attributes(m_db);
        attributes.Open(0);
        QVERIFY(attributes.Move(a));
        // The conditional applies to the whole chain of comparisons: 1 for integer, decimal and
        // list, 0 for text and date.
        QCOMPARE(attributes.IsNumeric(), type == 1 || type == 2 || type == 4 ? 1 : 0);
        QCOMPARE(attributes.GetNumericValue(1, c), number);
        QCOMPARE(attributes.GetTextValue(1, c), text);
        QCOMPARE(attributes.GetTextValue(2, c), QString()); // no value in that archive
    }

    void calculatedFormula()
    {
        VCategorieStandardAttributiParser parser;
        parser.m_dImporto = 10;
        parser.m_dValore = 3;
        QCOMPARE(parser.Evaluate(VParserString("importo*valore")).GetValue(), 30.0);
        // The copy takes over both amounts, and changing its m_dValore leaves the first parser
        // alone. With 10 still in m_dImporto the result is 10 * 4 + 1 = 41, and the case of the
        // names does not matter.
        VCategorieStandardAttributiParser copy = parser;
        copy.m_dValore = 4;
        QCOMPARE(copy.Evaluate(VParserString("Importo * VALORE + 1")).GetValue(), 41.0);
        // An unknown name throws and is not taken as 0.
        QVERIFY_THROWS_EXCEPTION(VException, parser.Evaluate(VParserString("prezzo*2")));
    }

    void attributeLookupByCode()
    {
        const long a = catAttribute(m_db, 2, "Peso", 2);
        QVERIFY(VCategorieStandardAttributiTable::Exist(m_db, a, 2));
        QVERIFY(!VCategorieStandardAttributiTable::Exist(m_db, a, 3));
        QFile::remove(m_dir.FilePath("Altro.db"));
        VdbDatabase *other = VArchiviCreateDatabase(m_dir.FilePath("Altro.db"));
        const long b = catAttribute(other, 2, "PESO", 2);
        // The id from the other database is turned into subdivision and code, and PESO matches
        // Peso here. Asking for subdivision 1 gives 0, since the attribute is in 2.
        QCOMPARE(VCategorieStandardAttributiTable::Lookup(other, b, m_db, 2), a);
        QCOMPARE(VCategorieStandardAttributiTable::Lookup(other, b, m_db, 1), 0L);
    }
};

VTEST_CLASS(tst_VCategorieStandardTable)
#include "tst_VCategorieStandardTable.moc"
