/*
 * Checks how four reference tables (VAT rates, payments, standard chapters, event categories)
 * travel between databases, by file and by direct copy. The rf helpers hide the differences
 * between the classes behind a family name that is also the table name, so one test body serves
 * several tables. A usual test fills m_source, exports it to bytes, changes the bytes if damage is
 * wanted, imports them into m_target and compares rows or counts. A VPromptScript is set up before
 * each import whose messages matter, and its texts are compared with the string resource. The rule
 * behind the tests is that an import adds the whole file or nothing.
 */
#include "vtest.h"

#include "JobDatabase.h"
#include "VArchiviDatabases.h"
#include "VArchiviResource.h"
#include "VArchiviCopyMap.h"
#include "VArchiviEventiCategoria.h"
#include "VCapitoliStandardTable.h"
#include "VIVA.h"
#include "VPagamenti.h"

#include "VdbByteColumn.h"
#include "VdbDatabase.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VArchive.h"
#include "VPromptScript.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

QString rfText(int id)
{
    return VArchiviResource().LoadString(id);
}

// The reference tables that travel in files, each filled, written, read
// and listed the same way.
void rfFill(const QString &family, VdbDatabase *db)
{
    if (family == "Iva") {
        // InsOrder differs from Id on purpose of the order tests: the rate 10 has Id 2 but comes
        // first. Only that rate has a description, so null texts make the trip too.
        db->Execute("INSERT INTO Iva (Id, InsOrder, Codice, Aliquota, Descrizione, DescrizioneView) VALUES "
                    "(1, 2, '22', 22, NULL, NULL), (2, 1, '10', 10, ?, 'Ridotta'), (3, 3, '4', 4, NULL, NULL)",
                    {QByteArray("{\\rtf1\\ansi Ridotta}")});
    } else if (family == "Pagamenti") {
        db->Execute("INSERT INTO Pagamenti (Id, InsOrder, Nome) VALUES (5, 2, '30 gg'), (6, 1, 'Rimessa diretta')");
    } else if (family == "CapitoliStandard") {
        VCapitoliStandardTable t(db);
        // Open(1) creates the nine main chapters, and the three rows below bring the table to
        // twelve.
        t.Open(1);
        const long top = t.GetMainType(2);
        // B is added before A, so the list order differs from the order of the codes and a sort by
        // code would show.
        for (const char *code : {"B", "A"}) {
            t.AddNewLast(top);
            t.m_Codice = QString::fromLatin1(code);
            t.m_Text.SetValue(QByteArray("{\\rtf1\\ansi Capitolo ") + code + "}");
            t.m_ViewText = QStringLiteral("Capitolo ") + code;
            t.Update();
        }
        // B.1 goes one level deeper and has no text, which covers both nesting and an empty
        // chapter.
        t.AddNewLast(t.GetId(t.FindCodice("B")));
        t.m_Codice = QStringLiteral("B.1");
        t.Update();
    } else if (family == "EventiCategoria") {
        db->Execute("INSERT INTO EventiCategoria (Id, InsOrder, Nome) VALUES (1, 2, 'Sopralluogo'), (2, 1, 'Consegna'), "
                    "(3, 3, 'Collaudo')");
    }
}

// The rows in list order, as the user sees them.
QStringList rfRows(const QString &family, VdbDatabase *db)
{
    QStringList out;
    if (family == "CapitoliStandard") {
        VCapitoliStandardTable t(db);
        t.Open(0);
        // GetNextInOrder also goes down into the chapters below each row. The dots in front stand
        // for the level, so a chapter that lands at another depth reads differently even if its
        // fields match.
        for (VdbBookmark bm = t.GetFirst(); !bm.IsNull(); bm = t.GetNextInOrder(bm)) {
            t.MoveBookmark(bm);
            out << QString(t.GetLevel(bm), '.') + QStringLiteral("%1:%2:%3").arg(t.m_Tipo.GetValue()).arg(t.m_Codice.GetValue(), t.m_ViewText.GetValue());
        }
        return out;
    }
    // Families without a rate or a view text select NULL in that place, which turns into an empty
    // string, so one format serves them all: "22|22|" or "Consegna||". Ids are left out because
    // the target may number its rows differently.
    const QString sql = family == "Iva" ? "SELECT Codice, Aliquota, DescrizioneView FROM Iva ORDER BY InsOrder"
        : family == "Pagamenti"       ? "SELECT Nome, NULL, DescrizioneView FROM Pagamenti ORDER BY InsOrder"
                                      : "SELECT Nome, NULL, NULL FROM EventiCategoria ORDER BY InsOrder";
    QSqlQuery q = db->Query(sql);
    while (q.next())
        out << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
}

// The archive lives only inside this function, so bytes may be read once the call has returned.
// For the chapters the null QString means no selection, that is, all rows.
int rfExportTo(const QString &family, VdbDatabase *db, QByteArray &bytes)
{
    VArchive ar(&bytes, VArchive::store);
    if (family == "Iva")
        return VIVA(db).Export(ar, nullptr);
    if (family == "Pagamenti")
        return VPagamenti(db).Export(ar, nullptr);
    if (family == "CapitoliStandard")
        return VCapitoliStandardTable::Export(db, ar, QString(), 0, nullptr);
    return VArchiviEventiCategoria(db).Export(ar, nullptr);
}

// The bytes are taken by value because the archive needs an array it may write to, and the
// caller's file stays as it was.
int rfImportFrom(const QString &family, VdbDatabase *db, QByteArray bytes)
{
    VArchive ar(&bytes, VArchive::load);
    if (family == "Iva")
        return VIVA(db).Import(ar, nullptr);
    if (family == "Pagamenti")
        return VPagamenti(db).Import(ar, nullptr);
    if (family == "CapitoliStandard")
        return VCapitoliStandardTable::Import(db, ar, nullptr, nullptr);
    return VArchiviEventiCategoria(db).Import(ar, nullptr);
}

// Families can be passed as the table name, since the two are the same. The name goes into the SQL
// text, so it must come from the tests themselves.
int rfCountRows(VdbDatabase *db, const QString &table)
{
    long n = 0;
    db->Lookup(n, "COUNT(*)", "[" + table + "]");
    return int(n);
}

// The head of a file: identification string and version, then the rest.
QByteArray rfRewriteHead(const QByteArray &file, const QString &sign, qint32 version)
{
    QByteArray in = file;
    VArchive reader(&in, VArchive::load);
    // The old string and version are read only to find where they end: the new string may be
    // shorter or longer, so the head cannot be overwritten in place.
    reader.ReadString();
    qint32 old;
    reader >> old;
    const QByteArray rest = in.mid(reader.Position());
    QByteArray out;
    {
        // The block ends the writer before its bytes are joined with the untouched rows.
        VArchive writer(&out, VArchive::store);
        writer << sign << version;
    }
    return out + rest;
}

QString rfSignOf(const QString &family)
{
    if (family == "Iva")
        return QString::fromLatin1(VIVA::s_lpszFileSign);
    if (family == "Pagamenti")
        return QString::fromLatin1(VPagamenti::s_lpszFileSign);
    if (family == "CapitoliStandard")
        return QString::fromLatin1(VCapitoliStandardTable::s_lpszFileSign);
    return QString::fromLatin1(VArchiviEventiCategoria::s_lpszFileSign);
}

// Goes through the import by path, unlike rfImportFrom, which hands over an open archive. The
// tests on early ends, changed bytes and merged chapters use this way in.
int rfImportFile(const QString &family, VdbDatabase *db, const QString &path)
{
    if (family == "Iva")
        return VIVA(db).ImportFile(path);
    if (family == "Pagamenti")
        return VPagamenti(db).ImportFile(path);
    if (family == "CapitoliStandard")
        return VCapitoliStandardTable::ImportFile(db, path);
    return VArchiviEventiCategoria(db).ImportFile(path);
}

bool rfWriteFile(const QString &path, const QByteArray &bytes)
{
    // A file that cannot be opened or a short write gives false. The file closes when f goes out
    // of scope, so its content is written before an import opens the path.
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Where each row of the file's row stream begins (its int32 marker).
QList<qsizetype> rfRowStarts(const QByteArray &file)
{
    QByteArray in = file;
    VArchive ar(&in, VArchive::load);
    ar.ReadString();
    qint32 version = 0;
    ar >> version;
    QList<qsizetype> starts;
    for (;;) {
        // The position is taken before the marker is read, so a test can overwrite the marker
        // itself.
        const qsizetype at = qsizetype(ar.Position());
        qint32 marker = 0;
        ar >> marker;
        // A marker of 1 announces a row and any other value ends the walk.
        if (marker != 1)
            return starts;
        starts << at;
        qint32 id = 0, parent = 0;
        ar >> id >> parent;
        // The columns differ from family to family, but they are wrapped in a session that can be
        // skipped as a whole, so this walk fits all four files.
        ar.SkipSession();
    }
}

// One row of a standard-chapters file as the test writes it.
struct CapRow {
    // Ids count only inside the file: parent names the id of another row, and 0 puts the chapter
    // at the top.
    qint32 id;
    qint32 parent;
    int type;
    QString code;
    // The default lets most test rows be written with four values; a fifth replaces the rich text.
    QByteArray text = QByteArray("{\\rtf1\\ansi Capitolo}");
};

// A standard-chapters file of the current version holding rows.
QByteArray rfChaptersFile(const QList<CapRow> &rows)
{
    QByteArray out;
    VArchive ar(&out, VArchive::store);
    ar << QString::fromLatin1(VCapitoliStandardTable::s_lpszFileSign) << VCapitoliStandardTable::s_nFileVersion;
    for (const CapRow &r : rows) {
        // Real column objects write the Id, type and text, so their bytes have the form the import
        // reads.
        VdbLongColumn id;
        VdbByteColumn type;
        VdbLongBinaryColumn text;
        id.SetValue(r.id);
        type.SetValue((unsigned char)r.type);
        text.SetValue(r.text);
        // Marker, id and parent stand outside the session, where rfRowStarts also expects them.
        ar << qint32(1) << r.id << r.parent;
        ar.BeginSession();
        // The code as the stream writes a text column (a value, not null),
        // written by hand: the column itself takes no NUL.
        ar << id << type << quint8(0) << r.code << text;
        ar.EndSession();
    }
    // The closing marker tells the import that the rows are complete.
    ar << qint32(0);
    return out;
}

} // namespace

// Qt Test keeps the values of a data table as meta types, so the list needs this declaration
// before it can be a column or be fetched. It has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<CapRow>)

// The export files of the reference tables: written from one job database,
// read into another, all or nothing.
class tst_VReferenceFiles : public QObject {
    Q_OBJECT
private:
    // The folder is shared by all the tests of the class, which is why init removes the target
    // file left by the one before.
    TestFolder m_dir;
    std::unique_ptr<JobDatabase> m_job;
    // Points into the database that m_job holds, so it is valid only until cleanup resets m_job.
    VdbDatabase *m_source = nullptr;
    VdbDatabase *m_target = nullptr;

    static void families()
    {
        // Both columns get the same name. Tests that need only one of them fetch only that one.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("table");
        for (const char *f : {"Iva", "Pagamenti", "CapitoliStandard", "EventiCategoria"})
            QTest::newRow(f) << QString::fromLatin1(f) << QString::fromLatin1(f);
    }

private slots:
    void init()
    {
        // Runs before each data row, so no row sees what another imported. If the check at the end
        // fails, Qt Test does not run the test function.
        m_job = std::make_unique<JobDatabase>(m_dir.FilePath("Origine.db"));
        m_source = m_job->Get();
        QFile::remove(m_dir.FilePath("Destinazione.db"));
        m_target = VArchiviCreateDatabase(m_dir.FilePath("Destinazione.db"));
        QVERIFY(m_target && m_target->IsOpen());
    }
    void cleanup()
    {
        // The pointers are cleared first so that neither outlives the job database released next.
        m_source = m_target = nullptr;
        m_job.reset();
    }

    void intoAnEmptyDatabaseInListOrder_data()
    {
        families();
    }
    void intoAnEmptyDatabaseInListOrder()
    {
        QFETCH(QString, family);
        rfFill(family, m_source);
        QByteArray file;
        QCOMPARE(rfExportTo(family, m_source, file), 1);
        // Collects the messages an import shows. It must exist before the import starts, and an
        // empty list means that the import ran silently.
        VPromptScript prompt;
        QCOMPARE(rfImportFrom(family, m_target, file), 1);
        QCOMPARE(prompt.Texts(), QStringList());
        QCOMPARE(rfRows(family, m_target), rfRows(family, m_source));
        // Two empty lists would also compare equal, so the target has to hold rows.
        QVERIFY(!rfRows(family, m_target).isEmpty());
    }

    void headsThatDifferOnlyInCaseAreAccepted_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("message");
        // The message is 0 where the file is accepted and is not looked at then. Version 100 is
        // taken by all four families; an older one, 99, is refused for VAT just like a newer one.
        QTest::newRow("Iva upper case") << "Iva" << 100 << true << 0;
        QTest::newRow("Iva 101") << "Iva" << 101 << false << 15426;
        QTest::newRow("Iva 99") << "Iva" << 99 << false << 15426;
        QTest::newRow("Pagamenti 100") << "Pagamenti" << 100 << true << 0;
        QTest::newRow("Pagamenti 102") << "Pagamenti" << 102 << false << 15437;
        QTest::newRow("CapitoliStandard 100") << "CapitoliStandard" << 100 << true << 0;
        QTest::newRow("CapitoliStandard 102") << "CapitoliStandard" << 102 << false << 15302;
        QTest::newRow("EventiCategoria upper case") << "EventiCategoria" << 100 << true << 0;
        QTest::newRow("EventiCategoria 101") << "EventiCategoria" << 101 << false << 15074;
    }
    void headsThatDifferOnlyInCaseAreAccepted()
    {
        QFETCH(QString, family);
        QFETCH(int, version);
        QFETCH(bool, accepted);
        QFETCH(int, message);
        rfFill(family, m_source);
        QByteArray file;
        QCOMPARE(rfExportTo(family, m_source, file), 1);
        // The string is in upper case in the refused rows too, so it is the version alone that
        // decides between them.
        file = rfRewriteHead(file, rfSignOf(family).toUpper(), version);
        VPromptScript prompt;
        QCOMPARE(rfImportFrom(family, m_target, file), accepted ? 1 : 0);
        if (accepted) {
            QCOMPARE(prompt.Texts(), QStringList());
            QVERIFY(rfCountRows(m_target, family) > 0);
        } else {
            QCOMPARE(prompt.Texts(), QStringList{rfText(message)});
            QCOMPARE(rfCountRows(m_target, family), 0); // not even the main chapters
        }
    }

    void anotherFileIsRefused_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("message");
        // Each number differs from the one for a wrong version, so the user learns whether the
        // file is of another kind or of another version.
        QTest::newRow("Iva") << "Iva" << 15425;
        QTest::newRow("Pagamenti") << "Pagamenti" << 15436;
        QTest::newRow("CapitoliStandard") << "CapitoliStandard" << 15301;
        QTest::newRow("EventiCategoria") << "EventiCategoria" << 15073;
    }
    void anotherFileIsRefused()
    {
        QFETCH(QString, family);
        QFETCH(int, message);
        rfFill(family, m_source);
        QByteArray file;
        QCOMPARE(rfExportTo(family, m_source, file), 1);
        VPromptScript prompt;
        // Version 100 would be accepted, so the refusal can only be due to the identification
        // string.
        QCOMPARE(rfImportFrom(family, m_target, rfRewriteHead(file, "Quarzel Altro", 100)), 0);
        QCOMPARE(prompt.Texts(), QStringList{rfText(message)});
        QCOMPARE(rfCountRows(m_target, family), 0);
    }

    // A file cut short (its last row announces more bytes than are left)
    // adds nothing: the rows read before the damage go back too.
    void damagedFilesAddNothing_data()
    {
        families();
    }
    void damagedFilesAddNothing()
    {
        QFETCH(QString, family);
        rfFill(family, m_source);
        QByteArray file;
        QCOMPARE(rfExportTo(family, m_source, file), 1);
        VPromptScript prompt;
        // Six bytes take away the four of the closing marker and two more of the last row.
        QCOMPARE(rfImportFrom(family, m_target, file.left(file.size() - 6)), 0);
        // Only the number of messages is checked, as the wording is not what this test is about.
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(rfCountRows(m_target, family), 0);
    }

    // A file whose rows end early (a damaged byte turns a row's marker into
    // the end of the rows) is refused whole, not imported up to the damage.
    void rowsEndingEarlyAreRefused_data()
    {
        families();
    }
    void rowsEndingEarlyAreRefused()
    {
        QFETCH(QString, family);
        QFETCH(QString, table);
        rfFill(family, m_source);
        QByteArray file;
        QCOMPARE(rfExportTo(family, m_source, file), 1);
        const QList<qsizetype> rows = rfRowStarts(file);
        // The second row is damaged below, so the file needs at least two. Then at least one whole
        // row stands before the damage, and an import that kept it would change the count.
        QVERIFY(rows.size() >= 2);
        const int before = rfCountRows(m_target, table);
        const QString path = m_dir.FilePath("danneggiato.ref");
        for (qsizetype row : {rows.at(1), rows.last()}) {
            QByteArray damaged = file;
            // The marker is an int32 holding 1 with the low byte first, so clearing that byte
            // makes it 0, the mark for the end of the rows.
            damaged[row] = 0;
            QVERIFY(rfWriteFile(path, damaged));
            VPromptScript prompt;
            QCOMPARE(rfImportFile(family, m_target, path), 0);
            QCOMPARE(prompt.Texts(), QStringList{rfText(15999)});
            QCOMPARE(rfCountRows(m_target, table), before);
        }
        // The file as written imports whole.
        QVERIFY(rfWriteFile(path, file));
        VPromptScript prompt;
        QCOMPARE(rfImportFile(family, m_target, path), 1);
        QVERIFY(prompt.Texts().isEmpty());
        QVERIFY(rfCountRows(m_target, table) > before);
    }

    // Any one byte of a file changed: the import takes every row of the
    // file, or none and says why. Standard chapters: a damaged link or type
    // once placed a chapter at the top, where it took a main chapter's
    // place (some rows lost, or more than the file held).
    void everyChangedByteImportsAllOrNothing_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("reset");
        // The number of rows is what one import must add after the reset. For the chapters only
        // the three below the top count, since the reset leaves the nine main ones in place.
        QTest::newRow("EventiCategoria") << "EventiCategoria" << 6 << "DELETE FROM EventiCategoria";
        QTest::newRow("CapitoliStandard") << "CapitoliStandard" << 3
                                          << "DELETE FROM CapitoliStandard WHERE IdParent IS NOT NULL AND IdParent<>0";
    }
    void everyChangedByteImportsAllOrNothing()
    {
        QFETCH(QString, family);
        QFETCH(int, rows);
        QFETCH(QString, reset);
        // Few rows: every byte is tried twice, each an import of its own.
        if (family == "EventiCategoria")
            for (int i = 0; i < rows; ++i)
                m_source->Execute(QStringLiteral("INSERT INTO EventiCategoria (Id, InsOrder, Nome) VALUES (%1, %1, 'Categoria %1')").arg(i + 1));
        else
            rfFill(family, m_source); // the nine main chapters and three below them
        QByteArray file;
        QCOMPARE(rfExportTo(family, m_source, file), 1);
        const QString path = m_dir.FilePath("danneggiato.ref");
        QVERIFY(rfWriteFile(path, file));
        // The undamaged file goes in first. It gives the full count, 6 categories or 9 + 3 = 12
        // chapters, and leaves the main chapters in the target, so later imports are measured by
        // the rows below them.
        QCOMPARE(rfImportFile(family, m_target, path), 1);
        const int whole = rfCountRows(m_target, family);
        for (qsizetype at = 0; at < file.size(); ++at) {
            // Each byte is tried once as zero and once with some of its bits flipped: 1 becomes 0
            // and then 0x5B.
            for (char change : {char(0), char(0x5A)}) {
                QByteArray damaged = file;
                damaged[at] = change == 0 ? char(0) : char(damaged.at(at) ^ change);
                // A byte that is zero already is not changed by the first try, and that file would
                // just be the good one.
                if (damaged == file)
                    continue;
                QVERIFY(rfWriteFile(path, damaged));
                // The rows of the import before must go first, otherwise they would be found again
                // and the number added would say nothing.
                m_target->Execute(reset);
                const int before = rfCountRows(m_target, family);
                VPromptScript prompt;
                const int result = rfImportFile(family, m_target, path);
                const int after = rfCountRows(m_target, family);
                // Thousands of imports share one check, so a failure has to name the byte, its
                // value and what came of it.
                const QString where = QStringLiteral("byte %1 set to %2: answer %3, %4 rows added, %5")
                                          .arg(at).arg(int(uchar(damaged.at(at)))).arg(result).arg(after - before)
                                          .arg(prompt.Texts().join(u'|'));
                // An answer of 1 needs exactly the expected rows and no message. Any other answer
                // needs an unchanged count and exactly one message, so neither a partial import
                // nor a silent refusal passes.
                QVERIFY2(result == 1 ? after - before == rows && after == whole && prompt.Texts().isEmpty()
                                     : after == before && prompt.Texts().size() == 1,
                         qPrintable(where));
            }
        }
    }

    // Standard-chapter files the import meets: a NUL in a code is damage
    // (no database keeps it), told as such before anything is written;
    // chapters below the top that repeat a type and a code are one chapter
    // (merged into the first), and the user is told how many were merged.
    void chapterFiles_data()
    {
        QTest::addColumn<QList<CapRow>>("rows");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("added"); // the chapters below the top afterwards, in list order
        const QString nul = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
        // The values are id, parent, type and code. Row 3 is the damaged one and its number is in
        // the message; chapter A before it is sound but must not be added either.
        QTest::newRow("NUL in a code") << QList<CapRow>{{1, 0, 2, "2"}, {2, 1, 2, "A"}, {3, 1, 2, nul}} << 0
                                       << QStringList{rfText(15998).arg(3)} << QStringList();
        QTest::newRow("NUL in a top chapter's code")
            << QList<CapRow>{{1, 0, 2, nul}, {2, 1, 2, "A"}} << 0 << QStringList{rfText(15998).arg(1)} << QStringList();
        // Rows 2 and 3 are both type 2 with code A, so one merge is reported and A and B remain.
        QTest::newRow("a code repeated under one parent")
            << QList<CapRow>{{1, 0, 2, "2"}, {2, 1, 2, "A"}, {3, 1, 2, "A"}, {4, 1, 2, "B"}} << 1
            << QStringList{rfText(15997).arg(1)} << QStringList{"2:A", "2:B"};
        // Row 4 repeats A and row 5 repeats B, although both hang below B and differ in case. That
        // makes two merges, and the two chapters left carry the codes of the later rows.
        QTest::newRow("codes repeated under other parents, in other case")
            << QList<CapRow>{{1, 0, 2, "2"}, {2, 1, 2, "A"}, {3, 1, 2, "B"}, {4, 3, 2, "a"}, {5, 3, 2, "b"}} << 1
            << QStringList{rfText(15997).arg(2)} << QStringList{"2:a", "2:b"}; // the later rows' values
        // Type and code together identify a chapter, so A below type 2 and A below type 3 both
        // stay and no merge is reported.
        QTest::newRow("one code under two types")
            << QList<CapRow>{{1, 0, 2, "2"}, {2, 0, 3, "3"}, {3, 1, 2, "A"}, {4, 2, 3, "A"}} << 1 << QStringList()
            << QStringList{"2:A", "3:A"};
        // The text holds a NUL twice, as an RTF escape and as a raw byte. QByteArrayLiteral keeps
        // the full length, where a plain C string would end at the raw one. Unlike in a code, this
        // is accepted.
        QTest::newRow("a NUL in the rich text")
            << QList<CapRow>{{1, 0, 2, "2"}, {2, 1, 2, "A", QByteArrayLiteral("{\\rtf1\\ansi Capi\\'00tolo \0A}")}} << 1
            << QStringList() << QStringList{"2:A"};
    }
    void chapterFiles()
    {
        QFETCH(QList<CapRow>, rows);
        QFETCH(int, result);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, added);
        const QString path = m_dir.FilePath("capitoli.cst");
        QVERIFY(rfWriteFile(path, rfChaptersFile(rows)));
        VPromptScript prompt;
        QCOMPARE(rfImportFile("CapitoliStandard", m_target, path), result);
        QCOMPARE(prompt.Texts(), messages);
        QStringList below;
        QSqlQuery q = m_target->Query("SELECT Tipo, Codice, ViewText FROM CapitoliStandard WHERE IdParent IS NOT NULL AND IdParent<>0 "
                                      "ORDER BY Tipo, Codice");
        while (q.next()) {
            // The view text must not carry over a NUL from the rich text.
            QVERIFY(!q.value(2).toString().contains(QChar(0)));
            below << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toString());
        }
        QCOMPARE(below, added);
    }

    void copyWithinOneDatabaseAddsNothing_data()
    {
        QTest::addColumn<QString>("family");
        for (const char *f : {"Iva", "Pagamenti", "CapitoliStandard"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void copyWithinOneDatabaseAddsNothing()
    {
        QFETCH(QString, family);
        rfFill(family, m_source);
        const QStringList before = rfRows(family, m_source);
        // A second connection to the same file. The copy has to notice that both objects stand for
        // one database, although they are not the same object.
        VdbDatabase second;
        second.CopyProperty(*m_source);
        second.Open(m_source->GetName(), VdbDatabase::flagNoCheck);
        VArchiviCopyMap map;
        int result = 0;
        if (family == "Iva")
            result = VIVA::Copy(m_source, 0, &second, 0, QString(), &map, nullptr);
        else if (family == "Pagamenti")
            result = VPagamenti::Copy(m_source, 0, &second, 0, QString(), &map, nullptr);
        else
            result = VCapitoliStandardTable::Copy(m_source, &second, 0, QString(), &map, nullptr);
        QCOMPARE(result, 1);
        QCOMPARE(rfRows(family, m_source), before);
        const VdbTableMaps::Map *ids = map.GetMap(family);
        QVERIFY(ids);
        // The map must cover rows that were not written as well, each under its own Id, so that
        // whatever refers to them can still be translated. For the chapters that includes the main
        // ones.
        QCOMPARE(ids->size(), rfCountRows(m_source, family));
        for (auto it = ids->cbegin(); it != ids->cend(); ++it)
            QCOMPARE(it.value(), it.key());
    }

    void copyBetweenDatabasesMapsEveryRow()
    {
        rfFill("Iva", m_source);
        // The target knows the code 22 already, but under Id 40 and with the rate 21.
        m_target->Execute("INSERT INTO Iva (Id, InsOrder, Codice, Aliquota) VALUES (40, 1, '22', 21)");
        VArchiviCopyMap map;
        // The destination is the first argument. Source Id 1 has the code 22 and so maps to 40,
        // whose rate becomes 22. It keeps its first place, and 10 and 4 follow in their source
        // order.
        QCOMPARE(VIVA::Copy(m_target, 0, m_source, 0, QString(), &map, nullptr), 1);
        // The rate of the same code is updated, the others added.
        QCOMPARE(rfRows("Iva", m_target), (QStringList{"22|22|", "10|10|Ridotta", "4|4|"}));
        QCOMPARE(map.Get("Iva", 1), 40L);
        QCOMPARE(map.GetMap("Iva")->size(), 3);
    }

    // The selection names rows by SQL whose placeholder may be written in
    // any case; an empty selection exports none, a null one all.
    void selection_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("codes");
        // Archive 7 uses only VAT row 1, the code 22. Row 2 is used by archive 8 and must stay
        // out.
        QTest::newRow("placeholder") << "SELECT IdIva FROM Misure WHERE IdArchivio=%IdArchivio%" << QStringList{"22|22|"};
        // The results of both statements are joined: Id 3 from the first and Id 1 from the second.
        // The file still follows the list order, so 22 comes before 4.
        QTest::newRow("two statements") << "SELECT 3;SELECT IdIva FROM Misure WHERE IdArchivio=%idarchivio%;"
                                        << QStringList{"22|22|", "4|4|"};
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("null") << QString() << QStringList{"10|10|Ridotta", "22|22|", "4|4|"};
    }
    void selection()
    {
        QFETCH(QString, selection);
        QFETCH(QStringList, codes);
        rfFill("Iva", m_source);
        m_source->Execute("CREATE TABLE Misure (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, IdIva INTEGER)");
        m_source->Execute("INSERT INTO Misure (Id, IdArchivio, IdIva) VALUES (1, 7, 1), (2, 8, 2)");
        QByteArray file;
        {
            VArchive ar(&file, VArchive::store);
            // The 7 takes the place of the placeholder in the selection.
            QCOMPARE(VIVA(m_source).Export(ar, nullptr, selection, 7), 1);
        }
        QCOMPARE(rfImportFrom("Iva", m_target, file), 1);
        QCOMPARE(rfRows("Iva", m_target), codes);
    }

    void vatListForLookups()
    {
        rfFill("Iva", m_source);
        VIVA iva;
        iva.Load(m_source);
        QCOMPARE(iva.GetSize(), 3);
        // The list follows InsOrder, so index 0 is the rate 10 with Id 2.
        QCOMPARE(iva.Get(0).Codice, QStringLiteral("10"));
        // The list holds the plain text here, not the RTF source stored in the Descrizione column.
        QCOMPARE(iva.Get(0).Descrizione, QStringLiteral("Ridotta"));
        QCOMPARE(iva.FindByCode("22"), 1L);
        QCOMPARE(iva.FindByCode("99"), 0L);
        // Starts with values no row has, so the check after the failed lookup shows that found was
        // left alone.
        VIVA::IVA found(99, "x", "y", 1);
        QCOMPARE(iva.Lookup(0, found), 0);
        QCOMPARE(found.Codice, QStringLiteral("x"));
        // Lookup goes by Id, not by index: 3 is the rate 4, the last of the list.
        QCOMPARE(iva.Lookup(3, found), 1);
        QCOMPARE(found.Aliquota, 4.0);
        // An index equal to the size is already out of range and throws.
        QVERIFY_THROWS_EXCEPTION(VException, iva.Get(3));
    }
};

VTEST_CLASS(tst_VReferenceFiles)
#include "tst_VReferenceFiles.moc"
