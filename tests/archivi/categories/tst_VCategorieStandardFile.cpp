/*
 * Sends the categories of one archive, with their attributes, amounts and values, through a stream
 * in memory or a direct copy, and compares the databases before and after as plain text. init
 * fills the source database and creates an empty target; exportArchive and importInto wrap the two
 * directions. The results are read with direct SQL, not through the table classes under test.
 * Other cases feed in streams with a changed head, a missing end or the version 100 layout, and
 * the last one goes through the file dialog.
 */
#include "vtest.h"

#include "JobDatabase.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardTable.h"
#include "VArchiviDatabases.h"
#include "VArchiviImportExport.h"
#include "VArchiviResource.h"
#include "VArchiviCopyMap.h"

#include "VdbDatabase.h"
#include "VArchive.h"
#include "VPromptScript.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

namespace {

// Each row becomes one string with its fields joined by a bar. A NULL turns into an empty field,
// which is how "C1.1|PESO|40|" shows a value without text.
QStringList fileQuery(VdbDatabase *db, const QString &sql)
{
    QStringList out;
    QSqlQuery q = db->Query(sql);
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << q.value(i).toString();
        out << fields.join('|');
    }
    return out;
}

// Categories of an archive with their amounts, every attribute, and the
// archive's values, as a reader sees them (by codes, not ids).
QStringList fileCategories(VdbDatabase *db, long archive)
{
    // The archive is tested in the join and not in a WHERE, so a category the archive does not use
    // stays in the list with an empty amount. That keeps "no amount" apart from a stored 0.
    return fileQuery(db, QStringLiteral("SELECT c.Suddivisione, c.Codice, c.ViewText, p.Importo FROM CategorieStandard c "
                                    "LEFT JOIN CategorieStandardPertinenti p ON p.IdCategoriaStandard=c.Id AND p.IdArchivio=%1 "
                                    "ORDER BY c.Suddivisione, c.Codice").arg(archive));
}

// Attributes are not tied to an archive, so this lists those of the whole database.
QStringList fileAttributes(VdbDatabase *db)
{
    return fileQuery(db, "SELECT Suddivisione, Codice, TipoDato, UMisura, FormulaCalcolo, VisCatStd FROM CategorieStandardAttributi "
                     "ORDER BY Suddivisione, Codice");
}

QStringList fileValues(VdbDatabase *db, long archive)
{
    // With left joins, a value whose category or attribute id leads nowhere would still be listed,
    // with an empty code, and so make the comparison fail.
    return fileQuery(db, QStringLiteral("SELECT c.Codice, a.Codice, v.ValoreIntero, v.ValoreTesto FROM CategorieStandardAttributiValore v "
                                    "LEFT JOIN CategorieStandard c ON c.Id=v.IdCategoriaStandard "
                                    "LEFT JOIN CategorieStandardAttributi a ON a.Id=v.IdCategorieStandardAttributo "
                                    "WHERE v.IdArchivio=%1 ORDER BY c.Codice, a.Codice").arg(archive));
}

int fileCount(VdbDatabase *db, const QString &table)
{
    long n = 0;
    db->Lookup(n, "COUNT(*)", "[" + table + "]");
    return int(n);
}

// Categories as files of version 100 hold them: id, code, text.
class fileOldCategorie : public VCategorieStandardTable {
public:
    using VCategorieStandardTable::VCategorieStandardTable;
    // GetText comes before m_Text is written. The order of the three fields is the file layout, so
    // it has to match what the import reads for version 100.
    void OnExport(VArchive &ar, void *) override
    {
        GetText();
        ar << m_Id << m_Codice << m_Text;
    }
};

} // namespace

// The stream of the categories one archive uses: written from one job
// database, read into another (or copied), all or nothing.
class tst_VCategorieStandardFile : public QObject {
    Q_OBJECT
private:
    TestFolder m_dir;
    std::unique_ptr<JobDatabase> m_job;
    VdbDatabase *m_source = nullptr;
    VdbDatabase *m_target = nullptr;

    // A failed export gives an empty array, which a caller can tell from a real file with isEmpty.
    QByteArray exportArchive(long archive, const QString &selection = QString())
    {
        QByteArray bytes;
        VArchive ar(&bytes, VArchive::store);
        if (!VCategorieStandardTable::Export(m_source, ar, selection, archive, nullptr))
            return {};
        return bytes;
    }
    // The bytes are taken by value because the archive wants a pointer to an array it may change.
    // The caller's copy stays as it was and can be read in a second time.
    int importInto(VdbDatabase *db, QByteArray bytes, long archive)
    {
        VArchive ar(&bytes, VArchive::load);
        return VCategorieStandardTable::Import(db, ar, nullptr, archive, nullptr);
    }

private slots:
    void init()
    {
        m_job = std::make_unique<JobDatabase>(m_dir.FilePath("Origine.db"));
        m_source = m_job->Get();
        // The folder is a member and lives through all the tests, so the target of the previous
        // test has to be removed before a new one is created.
        QFile::remove(m_dir.FilePath("Destinazione.db"));
        m_target = VArchiviCreateDatabase(m_dir.FilePath("Destinazione.db"));
        // Both databases get archives 1 and 2, so that a test can read into an archive with
        // another id than the one exported.
        for (VdbDatabase *db : {m_source, m_target})
            db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (1, 'A', 1, 0, 0, 0), "
                        "(2, 'B', 1, 0, 0, 0)");
        // Subdivision 0: C1 > C1.1, C2; subdivision 3: D1. Archive 1 uses
        // C1.1 and D1; attributes in 0 and 3 with values of archive 1.
        VCategorieStandardTable t(m_source);
        t.Open();
        // The table is opened without a subdivision, so each row sets its own. The text is stored
        // twice: as RTF in m_Text and as plain text in m_ViewText, which is what the queries
        // compare.
        const auto add = [&](long parent, int n, const char *code) {
            t.AddNewLast(parent);
            t.m_Suddivisione = static_cast<unsigned char>(n);
            t.m_Codice = QString::fromLatin1(code);
            t.m_Text.SetValue(QByteArray("{\\rtf1\\ansi Voce ") + code + "}");
            t.m_ViewText = QStringLiteral("Voce ") + code;
            return t.Update();
        };
        const long c1 = add(0, 0, "C1");
        const long c11 = add(c1, 0, "C1.1");
        add(0, 0, "C2");
        const long d1 = add(0, 3, "D1");
        // Archive 1 gets an amount for C1.1 and D1. C1 and C2 stay without one, which the tests
        // below use to see what happens to categories the archive does not use.
        VCategorieStandardTable::AddPertinenza(m_source, 1, c11, 0, 12.5);
        VCategorieStandardTable::AddPertinenza(m_source, 1, d1, 3, 7);
        VCategorieStandardAttributiTable a(m_source);
        a.Open();
        const auto attr = [&](int n, const char *code, int type) {
            a.AddNew();
            a.m_Suddivisione = static_cast<unsigned char>(n);
            a.m_Codice = QString::fromLatin1(code);
            a.m_TipoDato = static_cast<unsigned char>(type);
            a.m_UMisura = QStringLiteral("kg");
            a.m_FormulaCalcolo = QStringLiteral("importo*valore");
            a.m_VisCatStd = 3;
            return a.Update();
        };
        const long peso = attr(0, "PESO", 1);
        const long nota = attr(3, "NOTA", 0);
        // One value of each kind: PESO holds the integer 40 and no text, NOTA holds a text and no
        // integer.
        m_source->Execute("INSERT INTO CategorieStandardAttributiValore (IdArchivio, IdCategoriaStandard, "
                          "IdCategorieStandardAttributo, ValoreIntero, ValoreTesto) VALUES (1,?,?,40,NULL), (1,?,?,NULL,'ok')",
                          {qlonglong(c11), qlonglong(peso), qlonglong(d1), qlonglong(nota)});
    }
    void cleanup()
    {
        m_source = m_target = nullptr;
        m_job.reset();
    }

    void intoAnotherDatabase()
    {
        const QByteArray file = exportArchive(1);
        QVERIFY(!file.isEmpty());
        // Exported from archive 1 and read into archive 2, so the amounts and values must follow
        // the new archive id. With no selection C2 comes along too, and the categories without an
        // amount arrive with 0.
        QCOMPARE(importInto(m_target, file, 2), 1);
        QCOMPARE(fileCategories(m_target, 2),
                 (QStringList{"0|C1|Voce C1|0", "0|C1.1|Voce C1.1|12.5", "0|C2|Voce C2|0", "3|D1|Voce D1|7"}));
        QCOMPARE(fileAttributes(m_target), (QStringList{"0|PESO|1|kg|importo*valore|3", "3|NOTA|0|kg|importo*valore|3"}));
        QCOMPARE(fileValues(m_target, 2), (QStringList{"C1.1|PESO|40|", "D1|NOTA||ok"}));
        // Read again: categories and attributes of the same subdivision and
        // code, and values of the same category and attribute, are updated.
        QCOMPARE(importInto(m_target, file, 2), 1);
        QCOMPARE(fileCount(m_target, "CategorieStandard"), 4);
        QCOMPARE(fileCount(m_target, "CategorieStandardAttributi"), 2);
        QCOMPARE(fileCount(m_target, "CategorieStandardAttributiValore"), 2);
    }

    void selectionExportsTheNamedAndTheArchivesOwn()
    {
        // The selection is a query that returns category ids. It names C2 alone; C1.1 and D1 are
        // added because archive 1 uses them.
        const QByteArray file = exportArchive(1, "SELECT Id FROM CategorieStandard WHERE Codice='C2'");
        QCOMPARE(importInto(m_target, file, 2), 1);
        // C1 comes as the ancestor of the archive's C1.1.
        QCOMPARE(fileCategories(m_target, 2),
                 (QStringList{"0|C1|Voce C1|0", "0|C1.1|Voce C1.1|12.5", "0|C2|Voce C2|0", "3|D1|Voce D1|7"}));
        QCOMPARE(importInto(m_source, exportArchive(1, ""), 2), 1);
    }

    void refusedFilesAddNothing_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("message");
        // The sign is wrong but the version is 104, so the message can come from the sign alone.
        // The next two rows keep the right sign and change the version.
        QTest::newRow("another file") << "Quarzel Altro" << 104 << 15341;
        QTest::newRow("version 99") << "Quarzel CategorieStandard" << 99 << 15342;
        QTest::newRow("version 105") << "Quarzel CategorieStandard" << 105 << 15342;
    }
    void refusedFilesAddNothing()
    {
        QFETCH(QString, sign);
        QFETCH(int, version);
        QFETCH(int, message);
        // The head of a real export is replaced. Reading the sign and the version moves the reader
        // to the first byte after them, and everything from there on is joined to the new head.
        QByteArray file = exportArchive(1);
        QByteArray in = file;
        VArchive reader(&in, VArchive::load);
        reader.ReadString();
        qint32 old;
        reader >> old;
        // The inner block ends the writer before head is used.
        QByteArray head;
        {
            VArchive writer(&head, VArchive::store);
            writer << sign << qint32(version);
        }
        VPromptScript prompt;
        QCOMPARE(importInto(m_target, head + file.mid(reader.Position()), 2), 0);
        QCOMPARE(prompt.Texts(), QStringList{VArchiviResource().LoadString(message)});
        QCOMPARE(fileCount(m_target, "CategorieStandard"), 0);
    }

    // A stream damaged in its last part (the values) leaves no category or
    // attribute behind either.
    void damagedStreamAddsNothing()
    {
        const QByteArray file = exportArchive(1);
        VPromptScript prompt;
        // Five bytes are missing at the end, so the categories and attributes have already been
        // read when the import fails. The counts of 0 show that they were taken back, amounts
        // included.
        QCOMPARE(importInto(m_target, file.left(file.size() - 5), 2), 0);
        QCOMPARE(fileCount(m_target, "CategorieStandard"), 0);
        QCOMPARE(fileCount(m_target, "CategorieStandardAttributi"), 0);
        QCOMPARE(fileCount(m_target, "CategorieStandardPertinenti"), 0);
    }

    // A version-100 file holds categories only, all of subdivision 0 and
    // without amount.
    void version100HoldsCategoriesOnly()
    {
        QByteArray file;
        {
            VArchive ar(&file, VArchive::store);
            // The head is written by hand: the sign, then the version as a 32-bit number.
            ar << QString("Quarzel CategorieStandard") << qint32(100);
            fileOldCategorie t(m_source);
            t.Open();
            t.ResetSelect();
            // D1 is chosen because it belongs to subdivision 3 in the source. The old layout has
            // no field for that, so it must arrive in subdivision 0.
            t.SetSelected(t.FindCodice("D1"));
            // The base class name is needed to reach the recordset's own export, which writes the
            // rows through the OnExport above.
            QCOMPARE(t.VdbRecordset::Export(ar, 0, nullptr, nullptr, 1), 1);
        }
        QCOMPARE(importInto(m_target, file, 2), 1);
        QCOMPARE(fileCategories(m_target, 2), QStringList{"0|D1|Voce D1|0"});
        QCOMPARE(fileCount(m_target, "CategorieStandardAttributi"), 0);
    }

    void copyWithinOneDatabaseAddsPertinenceAndValuesOnly()
    {
        VArchiviCopyMap map;
        // The target database and archive come first, then the source: this copies archive 1 to
        // archive 2.
        QCOMPARE(VCategorieStandardTable::Copy(m_source, 2, m_source, 1, QString(), map, nullptr), 1);
        QCOMPARE(fileCount(m_source, "CategorieStandard"), 4);
        QCOMPARE(fileCount(m_source, "CategorieStandardAttributi"), 2);
        // C1 and C2 have an empty amount here, not the 0 they get in another database: their rows
        // exist already and the copy adds nothing for them.
        QCOMPARE(fileCategories(m_source, 2),
                 (QStringList{"0|C1|Voce C1|", "0|C1.1|Voce C1.1|12.5", "0|C2|Voce C2|", "3|D1|Voce D1|7"}));
        QCOMPARE(fileValues(m_source, 2), (QStringList{"C1.1|PESO|40|", "D1|NOTA||ok"}));
        // The map has an entry for each of the four categories even though none of them was
        // created.
        QCOMPARE(map.GetMap("CategorieStandard")->size(), 4);
        QCOMPARE(map.GetMap("CategorieStandardAttributi")->size(), 2);
    }

    void copyBetweenDatabasesMapsTheCategories()
    {
        VArchiviCopyMap map;
        // Both archives have the id 1 but lie in different databases, so here the categories have
        // to be created in the target, and C1 and C2 get the amount 0.
        QCOMPARE(VCategorieStandardTable::Copy(m_target, 1, m_source, 1, QString(), map, nullptr), 1);
        QCOMPARE(fileCategories(m_target, 1),
                 (QStringList{"0|C1|Voce C1|0", "0|C1.1|Voce C1.1|12.5", "0|C2|Voce C2|0", "3|D1|Voce D1|7"}));
        QCOMPARE(map.GetMap("CategorieStandard")->size(), 4);
    }

    // The attribute file forms ask the library's file dialog (attribute
    // files first, the extension put on a bare name), then write every
    // attribute or read them; a cancelled dialog writes nothing.
    void attributeFileThroughTheDialog()
    {
        QStringList shown;
        QString ext;
        QString answer;
        // The function stands in for the dialog. It notes what the dialog would show, then cancels
        // while answer is empty or returns the path in it, so the test steers the next call by
        // setting answer.
        VArchiviImportExport::SetWindow([&](VArchiviImportExport &d) {
            shown = d.GetNameFilters();
            ext = d.GetDefaultExtension();
            if (answer.isEmpty())
                return int(VArchiviImportExport::IDCANCEL);
            d.SetPathName(answer);
            return int(VArchiviImportExport::IDOK);
        });
        // The function refers to local variables, so it must be taken out before they go. The
        // guard is declared after them and therefore runs first, also when a check fails and
        // returns early.
        auto restore = qScopeGuard([] { VArchiviImportExport::SetWindow({}); });
        const QString file = m_dir.FilePath("attributi.ast");
        QCOMPARE(VCategorieStandardAttributiTable::Export(m_source), 0);
        QVERIFY(!QFile::exists(file));
        QCOMPARE(shown, (QStringList{"Attributi delle categorie standard (*.ast)", "Tutti i file (*)"}));
        QCOMPARE(ext, QStringLiteral("ast"));
        answer = file;
        QCOMPARE(VCategorieStandardAttributiTable::Export(m_source), 1);
        QVERIFY(QFile::exists(file));
        QCOMPARE(VCategorieStandardAttributiTable::Import(m_target), 1);
        QCOMPARE(fileAttributes(m_target), (QStringList{"0|PESO|1|kg|importo*valore|3", "3|NOTA|0|kg|importo*valore|3"}));
        // Another kind of file is refused with the attributes' message.
        VPromptScript prompt;
        // A database file is offered as an attribute file. The import gives 0 with one message,
        // and the two attributes read before stay.
        answer = m_dir.FilePath("Origine.db");
        QCOMPARE(VCategorieStandardAttributiTable::Import(m_target), 0);
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(fileCount(m_target, "CategorieStandardAttributi"), 2);
    }
};

VTEST_CLASS(tst_VCategorieStandardFile)
#include "tst_VCategorieStandardFile.moc"
