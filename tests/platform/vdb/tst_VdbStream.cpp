/*
 * Checks the stream that carries a table's rows from one database to another, by writing rows out,
 * reading them into a second database and comparing both. Most cases add rows to a source table,
 * let Export fill a byte array through a storing VArchive, then give those bytes to Import on a
 * target table through a loading one. Import takes each row either through the table's own row
 * form or through an upgrade reader, whose Load fills columns of its own and whose Save copies
 * them into the table. Results are compared as SQL dumps, as rows in memory and as the old-to-new
 * ids in VdbTableMaps.
 */
#include "vtest.h"
#include "VdbTestUtil.h"

#include "VdbArchiveDef.h"
#include "VdbBoolColumn.h"
#include "VdbByteColumn.h"
#include "VdbDatabase.h"
#include "VdbDateColumn.h"
#include "VdbDoubleColumn.h"
#include "VdbException.h"
#include "VdbGUIDColumn.h"
#include "VdbListRecordset.h"
#include "VdbListRecordsetUpgrade.h"
#include "VdbLongBinaryColumn.h"
#include "VdbRecordsetBase.h"
#include "VdbTableMaps.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"
#include "VdbTreeRecordsetUpgrade.h"
#include "VArchive.h"
#include "VProgressHeadless.h"
#include "VPromptScript.h"

#include <QtEndian>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The entry with a null name ends the list. VoceTable binds its columns by these names, and the 60
// of Codice is the same size its text column is given, so a change here has to be made there too.
const VdbFieldDef kVoceFields[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"IdParent", adInteger},
    {"IdArchivio", adInteger},
    {"InsOrder", adInteger},
    {"Codice", adVarWChar, 60},
    {"Testo", adLongVarBinary},
    {"Valore", adDouble},
    {"Attivo", adBoolean},
    {"Tipo", adUnsignedTinyInt},
    {"Numero", adInteger},
    {"Data", adDate},
    {"Chiave", adGUID},
    {nullptr},
};
const VdbIndexDef kVoceIndexes[] = {
    {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}},
    {vdbIndexPlain, "OpenOrder", 0, 0, 0, 0, {{"IdParent"}, {"InsOrder"}}},
    {0, nullptr},
};
// There is no parent and no archive column here, so this table serves the list cases. The 20 of
// Codice agrees with the text columns of AliquotaTable and AliquotaUpgrade.
const VdbFieldDef kAliquotaFields[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"InsOrder", adInteger},
    {"Codice", adVarWChar, 20},
    {"Descrizione", adLongVarBinary},
    {"Percento", adDouble},
    {nullptr},
};
const VdbIndexDef kStreamKeyOnly[] = {
    {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}},
    {0, nullptr},
};

// Holds the definition by value, so one object can serve every database the tests make; newFile
// passes its address to CheckSchema.
struct StreamSchema {
    VdbArchiveDef def{"Flussi", 1};
    StreamSchema()
    {
        def.AddTable("Voce", kVoceFields, kVoceIndexes);
        def.AddTable("Aliquota", kAliquotaFields, kStreamKeyOnly);
    }
};

// The data columns of a Voce row, in binding order: the table binds them and
// the tree reader keeps its own copy of one row.
struct VoceValues {
    VdbTextColumn code{60};
    VdbLongBinaryColumn text;
    VdbDoubleColumn value;
    VdbBoolColumn active;
    VdbByteColumn kind;
    VdbLongColumn number;
    VdbDateColumn date;
    VdbGUIDColumn key;

    // The order of this list is the order in which VoceUpgrade::Load takes fields from the stream,
    // so it must stay equal to the order of the AddColumn calls in VoceTable. With two entries
    // swapped, a column would read the bytes of another one.
    void forEach(const std::function<void(VdbColumn &)> &f)
    {
        for (VdbColumn *c : std::initializer_list<VdbColumn *>{&code, &text, &value, &active, &kind, &number, &date, &key})
            f(*c);
    }
};

// The row in memory keeps just the code, which is what IdOf and the key matching compare. The
// other values are checked in the database by a dump.
struct VoceItem {
    QString code;
};

// A tree with every column kind; rows go through the layer's own row form.
class VoceTable : public VdbTreeRecordset<VoceItem> {
public:
    explicit VoceTable(VdbDatabase *db)
        : VdbTreeRecordset<VoceItem>(db)
    {
        // The four columns with a role of their own (id, parent, archive, order) are bound apart
        // from the data columns, and VoceUpgrade::Load finds none of them among the fields it
        // reads.
        AddColumnId(m_id, "Id");
        AddColumnIdParent(m_parent, "IdParent");
        AddColumnIdArchive(m_archive, "IdArchivio");
        AddColumnOrder(m_order, "InsOrder");
        AddColumn(v.code, "Codice");
        AddColumn(v.text, "Testo");
        AddColumn(v.value, "Valore");
        AddColumn(v.active, "Attivo");
        AddColumn(v.kind, "Tipo");
        AddColumn(v.number, "Numero");
        AddColumn(v.date, "Data");
        AddColumn(v.key, "Chiave");
        SetOpenTable(QStringLiteral("Voce"));
    }
    void OnItemGetData(Item_t *item) override { item->code = v.code.GetValue(); }

    // A row with every value set, or with every data column but the code null.
    long Add(long parent, const QString &code, bool nulls = false)
    {
        // Starts a row as the last child of `parent`, where 0 means the top level. The values set
        // below belong to that row until Update stores it.
        AddNewLast(parent);
        v.code.SetValue(code);
        if (!nulls) {
            // The binary value begins with a zero byte and a 0xFF, so code that took it for a
            // zero-ended string or for plain text would lose part of it. The other values also sit
            // near edges: a negative fraction, 200 (above a signed byte), a negative integer and a
            // leap day.
            v.text.SetValue(code.toUtf8() + QByteArrayLiteral("\x00\xff{\\rtf1}"));
            v.value.SetValue(-1234.5678);
            v.active.SetValue(true);
            v.kind.SetValue(200);
            v.number.SetValue(-42);
            v.date.SetValue(QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)));
            v.key.SetValue(QUuid(QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}")));
        }
        // Update gives back the id of the stored row, which the tests pass on as the parent of
        // later rows.
        return Update();
    }
    long IdOf(const QString &code) const
    {
        // Walks the rows in tree order at every depth, so a grandchild such as G1 is found as
        // well. The first row with the code wins, and 0 means that there is none.
        for (VdbBookmark bm = VdbRecordset::GetFirst(); !bm.IsNull(); bm = GetNextInOrder(bm))
            if (Get(bm)->code == code)
                return GetId(bm);
        return 0;
    }

    VdbLongColumn m_id, m_parent, m_archive, m_order;
    VoceValues v;
};

// Reads Voce rows into columns of its own; the key is the code.
class VoceUpgrade : public VdbTreeRecordsetUpgrade<VoceItem> {
public:
    void Load(unsigned, VArchive &ar, VdbTableMaps *) override
    {
        // m_row is used again for every row of the stream, so a null that is read must clear what
        // the row before left in its column.
        m_row.forEach([&](VdbColumn &c) { ar >> c; });
    }
    void Save(unsigned, VArchive &, VdbTableMaps *) override
    {
        // The import has already made the table's row current, new or matched, so Save copies the
        // data columns and calls Update without AddNew. Id, parent and order are left as the
        // import set them. The cast requires that this reader is used with a VoceTable.
        auto *t = static_cast<VoceTable *>(GetTable());
        t->v.code = m_row.code;
        t->v.text = m_row.text;
        t->v.value = m_row.value;
        t->v.active = m_row.active;
        t->v.kind = m_row.kind;
        t->v.number = m_row.number;
        t->v.date = m_row.date;
        t->v.key = m_row.key;
        t->Update();
    }
    // GetCode gives the key of the row just loaded and GetSearchCode the key of a row in the
    // target. Matching compares the two, so both must be built from the same field.
    QString GetCode() override { return m_row.code.GetValue(); }
    QString GetSearchCode(Item_t *item) override { return item->code; }

    VoceValues m_row;
};

struct AliquotaItem {
    QString code;
};

// A list whose row writer changed over versions: 100 wrote Id, Codice and
// Percento; 101 added Descrizione before Percento; 102 appends a flag.
class AliquotaTable : public VdbListRecordset<AliquotaItem> {
public:
    // writeVersion governs OnExport alone; what OnImport expects depends on the version handed to
    // Import. With the default of 101 a table reads back its own stream.
    explicit AliquotaTable(VdbDatabase *db, unsigned writeVersion = 101)
        : VdbListRecordset<AliquotaItem>(db), m_writeVersion(writeVersion)
    {
        AddColumnId(m_id, "Id");
        AddColumnOrder(m_order, "InsOrder");
        AddColumn(m_code, "Codice");
        AddColumn(m_descr, "Descrizione");
        AddColumn(m_percent, "Percento");
        SetOpenTable(QStringLiteral("Aliquota"));
    }
    void OnItemGetData(Item_t *item) override { item->code = m_code.GetValue(); }
    void OnExport(VArchive &ar, Item_t *, void *) override
    {
        // The id is written inside the row's section although the row's header carries it too, so
        // every reader has to take it off before the code. A row of version 102 is thus id, code,
        // description, percentage and a four-byte 1.
        ar << m_id << m_code;
        if (m_writeVersion >= 101)
            ar << m_descr;
        ar << m_percent;
        if (m_writeVersion >= 102)
            ar << qint32(1);
    }
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *) override
    {
        // The id from the stream goes into a local column and is dropped. Read into m_id, it would
        // replace the id of the target's own row.
        VdbLongColumn fileId;
        ar >> fileId >> m_code;
        // A version 100 row goes straight from the code to the percentage; reading a description
        // there would take the bytes of the percentage for it.
        if (version >= 101)
            ar >> m_descr;
        ar >> m_percent;
        // This code makes the reader fail on purpose in the middle of an import, after earlier
        // rows have been taken in.
        if (m_code.GetValue() == QLatin1String("RIFIUTA"))
            VdbThrowException(QStringLiteral("riga rifiutata"));
        Update();
    }
    long Add(const QString &code, double percent, const QByteArray &descr = {})
    {
        AddNewLast(0);
        m_code.SetValue(code);
        m_percent.SetValue(percent);
        // An empty description is not set at all, so the column stays as AddNewLast left it.
        if (!descr.isEmpty())
            m_descr.SetValue(descr);
        return Update();
    }

    VdbLongColumn m_id, m_order;
    VdbTextColumn m_code{20};
    VdbLongBinaryColumn m_descr;
    VdbDoubleColumn m_percent;
    unsigned m_writeVersion;
};

class AliquotaUpgrade : public VdbListRecordsetUpgrade<AliquotaItem> {
public:
    void Load(unsigned version, VArchive &ar, VdbTableMaps *) override
    {
        ar >> m_id >> m_code;
        // The columns outlive the row, and Save copies m_descr whatever the version. For version
        // 100 it is therefore set to null here, as the stream has nothing to put in it.
        if (version >= 101)
            ar >> m_descr;
        else
            m_descr.SetNull();
        ar >> m_percent;
        if (m_code.GetValue() == QLatin1String("RIFIUTA"))
            VdbThrowException(QStringLiteral("riga rifiutata"));
    }
    void Save(unsigned, VArchive &, VdbTableMaps *) override
    {
        // Load has read the row's fields by now, so leaving the row out does not disturb the place
        // in the stream where the next one begins.
        if (m_code.GetValue() == QLatin1String("SALTA"))
            return; // left out: no Update
        auto *t = static_cast<AliquotaTable *>(GetTable());
        t->m_code = m_code;
        t->m_descr = m_descr;
        t->m_percent = m_percent;
        t->Update();
    }
    QString GetCode() override { return m_code.GetValue(); }
    QString GetSearchCode(Item_t *item) override { return item->code; }

    VdbLongColumn m_id;
    VdbTextColumn m_code{20};
    VdbLongBinaryColumn m_descr;
    VdbDoubleColumn m_percent;
};

// Cancels as soon as the work has moved on.
class CancellingProgress : public VProgressHeadless {
public:
    void SetPos(qint64 pos) override
    {
        // The base class records the position first. A position of 0 does not cancel, so the
        // import gets under way and is stopped at its first step forward.
        VProgressHeadless::SetPos(pos);
        if (pos > 0)
            Cancel();
    }
};

// Rows of a query read through another connection, one text per row.
QStringList dump(VdbDatabase &db, const QString &sql)
{
    VdbRecordsetBase q(&db);
    q.Open(sql);
    QStringList rows;
    for (; !q.IsEOF(); q.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < q.GetFieldCount(); ++i) {
            const QVariant v = q.GetFieldValue(i);
            // Nulls become the word NULL and byte arrays become hex, so zero bytes show in a
            // failed comparison: {\rtf1} reads 7b5c727466317d. Other values use their plain text,
            // so 22.0 reads 22 and 21.5 stays 21.5.
            fields << (v.isNull() ? QStringLiteral("NULL")
                       : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                              : v.toString());
        }
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// The same through a connection of its own.
QStringList dump(const QString &path, const QString &sql)
{
    // The new connection shares nothing with the importer's, so the dump shows what was committed
    // and not what the importing table holds in memory.
    VdbDatabase db;
    db.Open(path);
    return dump(db, sql);
}

// Voce rows with their parent's code in place of ids.
const QString kVoceDump = QStringLiteral(
    "SELECT v.Codice, p.Codice, v.InsOrder, v.Testo, v.Valore, v.Attivo, v.Tipo, v.Numero, v.Data, v.Chiave "
    "FROM Voce v LEFT JOIN Voce p ON p.Id=v.IdParent ORDER BY v.Codice");
// Ids and order are part of this dump, so a row that was deleted and added again, or moved, shows
// as a difference even when its values are equal.
const QString kAliquotaDump = QStringLiteral("SELECT Id, InsOrder, Codice, Descrizione, Percento FROM Aliquota ORDER BY Id");

QByteArray exportRows(VdbRecordset &rs, long archiveId = 0, int onlySelected = 0)
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    // A failed export is only reported as a warning; the test goes on with the bytes written so
    // far and its later checks have to catch it.
    if (!rs.Export(ar, archiveId, nullptr, nullptr, onlySelected))
        qWarning("export failed");
    return bytes;
}

QByteArray le32(qint32 v)
{
    // Fixes the byte order whatever the machine, so that expected streams can be put together by
    // hand: 5 gives 05 00 00 00 and -2 gives fe ff ff ff.
    const qint32 x = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char *>(&x), 4);
}

QByteArray leDouble(double v)
{
    const double x = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char *>(&x), 8);
}

std::unique_ptr<VdbColumn> makeColumn(const QString &kind)
{
    if (kind == QLatin1String("long"))
        return std::make_unique<VdbLongColumn>();
    if (kind == QLatin1String("byte"))
        return std::make_unique<VdbByteColumn>();
    if (kind == QLatin1String("bool"))
        return std::make_unique<VdbBoolColumn>();
    if (kind == QLatin1String("double"))
        return std::make_unique<VdbDoubleColumn>();
    if (kind == QLatin1String("text"))
        return std::make_unique<VdbTextColumn>();
    if (kind == QLatin1String("binary"))
        return std::make_unique<VdbLongBinaryColumn>();
    if (kind == QLatin1String("date"))
        return std::make_unique<VdbDateColumn>();
    // Any name not met above ends here, "guid" as well as a misspelt kind, so a new kind needs its
    // own branch before this line.
    return std::make_unique<VdbGUIDColumn>();
}

} // namespace

class tst_VdbStream : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    StreamSchema m_schema;
    // Counts up over all the cases of the class, so each database gets a name of its own
    // (stream-1.db, stream-2.db) in the shared directory.
    int m_files = 0;
    QString m_refusedFrom, m_refusedTo; // the databases of refusedStreamChangesNothing

    QString newFile()
    {
        const QString path = VTestEngine::NewDatabase(m_dir, QStringLiteral("stream-%1.db").arg(++m_files));
        VdbDatabase db;
        db.Create(path);
        // Puts the tables into the new database. A failure ends the whole run, since every case
        // depends on them. The connection closes on return, and the tests open the path again
        // themselves.
        if (db.CheckSchema(&m_schema.def) != 0)
            qFatal("schema");
        return path;
    }

private slots:
    // The frozen byte form of one value of each column kind, and its way back.
    void columnForms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("bytes");
        const QDateTime when(QDate(2024, 2, 29), QTime(13, 14, 15));
        // The date is a count of days with the time as a fraction, after four zero bytes. 29
        // February 2024 is day 45351 counted from 30 December 1899, and 13:14:15 is 47655 of 86400
        // seconds, about 0.5516.
        const QByteArray oleWhen = le32(0) + leDouble(45351.0 + (13 * 3600 + 14 * 60 + 15) / 86400.0);
        // Each form starts with a flag byte: 00 says that a value follows, 01 says null and ends
        // the field. Here 00 is followed by the four bytes of 5, lowest first.
        QTest::newRow("long") << "long" << QVariant(qlonglong(5)) << QByteArray::fromHex("0005000000");
        QTest::newRow("long negative") << "long" << QVariant(qlonglong(-2)) << QByteArray::fromHex("00feffffff");
        QTest::newRow("long null") << "long" << QVariant() << QByteArray::fromHex("01");
        QTest::newRow("byte") << "byte" << QVariant(200) << QByteArray::fromHex("00c8");
        QTest::newRow("byte null") << "byte" << QVariant() << QByteArray::fromHex("01");
        // A boolean takes four bytes after the flag, unlike the byte column above, which takes one
        // (c8 is 200).
        QTest::newRow("bool true") << "bool" << QVariant(1) << QByteArray::fromHex("0001000000");
        QTest::newRow("bool false") << "bool" << QVariant(0) << QByteArray::fromHex("0000000000");
        QTest::newRow("bool null") << "bool" << QVariant() << QByteArray::fromHex("01");
        QTest::newRow("double") << "double" << QVariant(1.5) << QByteArray::fromHex("00000000000000f83f");
        QTest::newRow("double null") << "double" << QVariant() << QByteArray::fromHex("01");
        // After the flag comes the length, 08, then one byte per character in the Windows-1252
        // code page: é is e9 and € is 80. In UTF-8 the same text would take 11 bytes.
        QTest::newRow("text") << "text" << QVariant(QStringLiteral("Perché €")) << QByteArray::fromHex("00085065726368e92080");
        // Empty text is a flag and a length of 0, two bytes, which keeps it apart from null, the
        // single byte 01.
        QTest::newRow("text empty") << "text" << QVariant(QString(QLatin1String(""))) << QByteArray::fromHex("0000");
        QTest::newRow("text null") << "text" << QVariant() << QByteArray::fromHex("01");
        // The length of a binary value takes four bytes here, 05 00 00 00, and the zero byte at
        // the start of the value counts in it.
        QTest::newRow("binary") << "binary" << QVariant(QByteArrayLiteral("\x00\x01rtf")) << QByteArray::fromHex("00050000000001727466");
        QTest::newRow("binary null") << "binary" << QVariant() << QByteArray::fromHex("01");
        QTest::newRow("date") << "date" << QVariant(when) << QByteArray(1, '\0') + oleWhen;
        QTest::newRow("date null") << "date" << QVariant() << QByteArray::fromHex("01");
        // The first three groups are stored lowest byte first (00112233 becomes 33221100, 4455
        // becomes 5544), the last eight bytes as they are written.
        QTest::newRow("guid") << "guid" << QVariant(QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"))
                              << QByteArray::fromHex("0033221100554477668899aabbccddeeff");
        QTest::newRow("guid null") << "guid" << QVariant() << QByteArray::fromHex("01");
    }
    void columnForms()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, bytes);
        auto out = makeColumn(kind);
        if (value.isValid())
            out->SetVariant(value);
        else
            out->SetNull();
        QByteArray written;
        {
            VArchive ar(&written, VArchive::store);
            ar << *out;
        }
        QCOMPARE(written.toHex(), bytes.toHex());

        auto in = makeColumn(kind);
        in->SetVariant(QVariant(qlonglong(77))); // something to overwrite
        VArchive ar(&written, VArchive::load);
        ar >> *in;
        // In the null cases this shows that reading a null clears the 77 set before.
        QCOMPARE(in->IsNull(), out->IsNull());
        QCOMPARE(in->GetVariant(), out->GetVariant());
        // Reading must mark the column as changed: AliquotaTable::OnImport reads straight into
        // bound columns and calls Update with no SetValue in between.
        QVERIFY(in->IsChanged());
    }

    // Every kind, nulls and a hostile text go from one database to another;
    // the tree keeps its shape and order, ids are mapped, the archive is the
    // importer's, rows of another archive stay behind.
    void treeRoundTripBetweenDatabases()
    {
        const QString from = newFile(), to = newFile();
        VdbDatabase a;
        a.Open(from);
        VoceTable src(&a);
        src.Open(7);
        const long r1 = src.Add(0, QStringLiteral("R1"));
        src.Add(r1, QStringLiteral("C1 nulls"), true);
        const long c2 = src.Add(r1, vdbtest::hostile());
        src.Add(c2, QStringLiteral("G1"));
        src.Add(0, QStringLiteral("R2"));
        // Rows added from here on belong to archive 8, while those above took archive 7 from Open.
        src.SetArchiveDefault(8);
        src.Add(0, QStringLiteral("other archive"));
        // Opened again with 0, the table holds the rows of both archives, so it is the 7 given to
        // the export that leaves one row behind and not the way the table was opened.
        src.Open(0);
        QByteArray stream = exportRows(src, 7);

        VdbDatabase b;
        b.Open(to);
        VoceTable dst(&b);
        dst.Open(3);
        VdbTableMaps maps;
        VArchive ar(&stream, VArchive::load);
        QCOMPARE(dst.Import(100, ar, &maps, nullptr, 3), 1);
        // The import must stop exactly at the end of the stream, so that data written after it in
        // the same archive could still be read.
        QCOMPARE(ar.Position(), qint64(stream.size()));

        QStringList expected = dump(from, kVoceDump);
        expected.removeIf([](const QString &row) { return row.startsWith(QLatin1String("other archive")); });
        QCOMPARE(dump(to, kVoceDump), expected);
        QCOMPARE(dump(to, QStringLiteral("SELECT DISTINCT IdArchivio FROM Voce")), QStringList{QStringLiteral("3")});
        QCOMPARE(dst.GetCount(), 5);
        for (VdbBookmark bm = src.VdbRecordset::GetFirst(); !bm.IsNull(); bm = src.GetNextInOrder(bm)) {
            const QString code = src.Get(bm)->code;
            // The map is asked for VOCE while the table is named Voce, so its lookup must ignore
            // case. The row that stayed behind has no entry and gives 0.
            QCOMPARE(maps.Get(QStringLiteral("VOCE"), src.GetId(bm)), code == QLatin1String("other archive") ? 0L : dst.IdOf(code));
        }
        QCOMPARE(dst.Get(dst.IdOf(QStringLiteral("G1")))->GetParent()->code, vdbtest::hostile());
    }

    void selectedRowsTakeTheirAncestors()
    {
        const QString from = newFile(), to = newFile();
        VdbDatabase a;
        a.Open(from);
        VoceTable src(&a);
        src.Open(0);
        const long r1 = src.Add(0, QStringLiteral("R1"));
        src.Add(r1, QStringLiteral("C1"));
        const long c2 = src.Add(r1, QStringLiteral("C2"));
        const long g1 = src.Add(c2, QStringLiteral("G1"));
        src.Add(0, QStringLiteral("R2"));
        // Only G1 is selected. Its ancestors C2 and R1 come along so that it has a place in the
        // tree, while C1 and R2 stay out.
        src.SetSelected(src.GetBookmark(g1));
        QByteArray stream = exportRows(src, 0, 1);

        // Imported under a row of the target: the stream's top goes below it.
        VdbDatabase b;
        b.Open(to);
        VoceTable dst(&b);
        dst.Open(0);
        const long base = dst.Add(0, QStringLiteral("Base"));
        VArchive ar(&stream, VArchive::load);
        QCOMPARE(dst.Import(100, ar, nullptr, nullptr, 0, base), 1);
        // Sorted by id, the dump also shows the order of adding: a parent comes before its child,
        // as the child needs the parent's new id.
        QCOMPARE(dump(to, QStringLiteral("SELECT v.Codice, p.Codice FROM Voce v LEFT JOIN Voce p ON p.Id=v.IdParent ORDER BY v.Id")),
                 QStringList({QStringLiteral("Base|NULL"), QStringLiteral("R1|Base"), QStringLiteral("C2|R1"), QStringLiteral("G1|C2")}));
    }

    // An empty table gives the bare end of the stream; reading it adds nothing.
    void emptyTable()
    {
        const QString path = newFile();
        VdbDatabase db;
        db.Open(path);
        AliquotaTable rs(&db);
        rs.Open(0L);
        QByteArray stream = exportRows(rs);
        // These four zero bytes are the marker that ends a stream; with no rows nothing comes
        // before them.
        QCOMPARE(stream.toHex(), QByteArray("00000000"));
        VArchive ar(&stream, VArchive::load);
        QCOMPARE(rs.Import(100, ar), 1);
        QCOMPARE(rs.GetCount(), 0);
    }

    // A stream written by an older (or newer) row writer is read through the
    // reader of that version; a newer writer's extra field is passed over.
    void upgraderReadsOtherVersions_data()
    {
        QTest::addColumn<unsigned>("version");
        QTest::addColumn<QString>("descr");
        QTest::newRow("100 without description") << 100u << QStringLiteral("NULL");
        QTest::newRow("101") << 101u << QStringLiteral("7b5c727466317d");
        QTest::newRow("102 with a field unknown here") << 102u << QStringLiteral("7b5c727466317d");
    }
    void upgraderReadsOtherVersions()
    {
        QFETCH(unsigned, version);
        QFETCH(QString, descr);
        const QString from = newFile(), to = newFile();
        VdbDatabase a;
        a.Open(from);
        AliquotaTable src(&a, version);
        src.Open(0L);
        // The description is set for every version, but the version 100 writer leaves it out, so
        // the target is expected to hold NULL there.
        src.Add(QStringLiteral("IVA22"), 22, QByteArrayLiteral("{\\rtf1}"));
        src.Add(QStringLiteral("ES"), 0, QByteArrayLiteral("{\\rtf1}"));
        QByteArray stream = exportRows(src);

        VdbDatabase b;
        b.Open(to);
        AliquotaTable dst(&b);
        dst.Open(0L);
        AliquotaUpgrade upgrade;
        VArchive ar(&stream, VArchive::load);
        // A stream of version 102 is read as 101. The reader leaves the extra four bytes of each
        // row unread, and the import must go on from the end of the row's section, or ES, the
        // second row, would be read from the wrong place.
        QCOMPARE(dst.Import(qMin(version, 101u), ar, nullptr, nullptr, 0, 0, &upgrade, 1), 1);
        QCOMPARE(upgrade.GetCount(), 2);
        QCOMPARE(dump(to, QStringLiteral("SELECT Codice, Descrizione, Percento FROM Aliquota ORDER BY InsOrder")),
                 QStringList({QStringLiteral("IVA22|%1|22").arg(descr), QStringLiteral("ES|%1|0").arg(descr)}));
    }

    // With key matching an imported row whose code meets an existing one
    // (without regard to case, hostile characters included) updates it;
    // others are added; a code twice in the stream gives one row. Ids map to
    // the row each one ended in. Without matching every row is new.
    void keyMatchingOnImport_data()
    {
        QTest::addColumn<int>("search");
        QTest::newRow("matching") << 1;
        QTest::newRow("no matching") << 0;
    }
    void keyMatchingOnImport()
    {
        QFETCH(int, search);
        const QString hostileCode = QStringLiteral("O'Br;--%\"[x]");
        const QString from = newFile(), to = newFile();
        VdbDatabase a;
        a.Open(from);
        AliquotaTable src(&a);
        src.Open(0L);
        const long sIva = src.Add(QStringLiteral("iva22"), 21.5);
        const long sNew1 = src.Add(QStringLiteral("NEW"), 10);
        const long sHostile = src.Add(hostileCode.toLower(), 5);
        const long sNew2 = src.Add(QStringLiteral("NEW"), 11);
        QByteArray stream = exportRows(src);

        VdbDatabase b;
        b.Open(to);
        AliquotaTable dst(&b);
        dst.Open(0L);
        const long dIva = dst.Add(QStringLiteral("IVA22"), 22);
        dst.Add(QStringLiteral("ES"), 0);
        const long dHostile = dst.Add(hostileCode, 1);

        VdbTableMaps maps;
        // An entry for another table, to show that the import adds to the caller's maps and does
        // not clear them.
        maps.Set(QStringLiteral("Altro"), 1, 2);
        AliquotaUpgrade upgrade;
        VArchive ar(&stream, VArchive::load);
        QCOMPARE(dst.Import(101, ar, &maps, nullptr, 0, 0, &upgrade, search), 1);

        const QString table = QStringLiteral("Aliquota");
        QCOMPARE(maps.Get(QStringLiteral("Altro"), 1), 2L);
        if (search) {
            // Four rows remain: iva22 and the hostile code update the two they match, ES is
            // untouched, and both NEW rows end in one added row.
            QCOMPARE(dst.GetCount(), 4);
            QCOMPARE(maps.Get(table, sIva), dIva);
            QCOMPARE(maps.Get(table, sHostile), dHostile);
            QVERIFY(maps.Get(table, sNew1) > dHostile);
            // The second NEW finds the row that the first one added in this same import, which is
            // why the dump below shows its 11 and not 10.
            QCOMPARE(maps.Get(table, sNew2), maps.Get(table, sNew1));
            // A matched row keeps its id and its place but takes the stream's values, the spelling
            // of the code included: IVA22 becomes iva22.
            QCOMPARE(dump(to, QStringLiteral("SELECT Id, Codice, Percento FROM Aliquota ORDER BY InsOrder")),
                     QStringList({QStringLiteral("%1|iva22|21.5").arg(dIva), QStringLiteral("2|ES|0"),
                                  QStringLiteral("%1|%2|5").arg(dHostile).arg(hostileCode.toLower()),
                                  QStringLiteral("%1|NEW|11").arg(maps.Get(table, sNew1))}));
        } else {
            // Three rows were there and four are added, the two NEW rows separately, so the map
            // holds four entries.
            QCOMPARE(dst.GetCount(), 7);
            QVERIFY(maps.Get(table, sIva) > dHostile);
            QCOMPARE(maps.GetMap(table)->size(), 4);
            QCOMPARE(dump(to, QStringLiteral("SELECT Codice, Percento FROM Aliquota WHERE Percento=5")), QStringList{hostileCode.toLower() + "|5"});
        }
        QCOMPARE(dump(to, QStringLiteral("SELECT COUNT(*) FROM Aliquota")), QStringList{QString::number(dst.GetCount())});
    }

    // In a tree, a matched row takes the children of its stream row: a new
    // child goes under the existing parent, a matched child is updated there.
    void keyMatchingInATree()
    {
        const QString from = newFile(), to = newFile();
        VdbDatabase a;
        a.Open(from);
        VoceTable src(&a);
        src.Open(0L);
        const long s1 = src.Add(0, QStringLiteral("1"));
        src.Add(s1, QStringLiteral("1.1"));
        src.Add(s1, QStringLiteral("1.2"));
        QByteArray stream = exportRows(src);

        VdbDatabase b;
        b.Open(to);
        VoceTable dst(&b);
        dst.Open(0L);
        // The target's rows start with null data columns, so the equal dumps at the end prove that
        // matching filled in the values and did not merely find the rows.
        const long d1 = dst.Add(0, QStringLiteral("1"), true);
        const long d11 = dst.Add(d1, QStringLiteral("1.1"), true);
        VoceUpgrade upgrade;
        VArchive ar(&stream, VArchive::load);
        QCOMPARE(dst.Import(100, ar, nullptr, nullptr, 0, 0, &upgrade, 1), 1);
        QCOMPARE(dst.GetCount(), 3);
        QCOMPARE(dst.IdOf(QStringLiteral("1")), d1);
        QCOMPARE(dst.IdOf(QStringLiteral("1.1")), d11);
        QCOMPARE(dump(to, kVoceDump), dump(from, kVoceDump));
    }

    // A stream cut anywhere, damaged, or refused by its reader, and an import
    // the user stops: the import answers 0 and leaves the file, the rows in
    // memory and the maps as they were (one transaction).
    void refusedStreamChangesNothing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("withReader");
        for (bool reader : {false, true}) {
            const char *suffix = reader ? " (reader)" : " (row reader)";
            // Eight kinds of damage with two readers give sixteen cases, since the table's own row
            // form and the upgrade reader must both fail cleanly.
            for (const char *d : {"cut", "marker", "section too long", "row read too far", "null flag", "refused", "stopped", "wrong direction"})
                QTest::newRow(QByteArray(d).append(suffix).constData()) << QString::fromLatin1(d) << reader;
        }
    }
    void refusedStreamChangesNothing()
    {
        QFETCH(QString, damage);
        QFETCH(bool, withReader);
        // Two databases for every row, emptied for each: a server makes a
        // database slowly, and two new ones per row took most of the test's
        // time limit on a busy machine.
        if (m_refusedFrom.isEmpty()) {
            m_refusedFrom = newFile();
            m_refusedTo = newFile();
        }
        const QString from = m_refusedFrom, to = m_refusedTo;
        VdbDatabase a;
        a.Open(from);
        a.Execute(QStringLiteral("DELETE FROM [Aliquota]"));
        AliquotaTable src(&a);
        src.Open(0L);
        src.Add(QStringLiteral("IVA22"), 21.5, QByteArrayLiteral("{\\rtf1 uno}"));
        src.Add(QStringLiteral("NEW"), 10);
        // The refused row comes third, when IVA22 has already updated a row and NEW has been
        // added, so there is work to be undone.
        src.Add(damage == QLatin1String("refused") ? QStringLiteral("RIFIUTA") : QStringLiteral("ALTRA"), 3);
        src.Add(QStringLiteral("ULTIMA"), 4);
        const QByteArray good = exportRows(src);

        VdbDatabase b;
        b.Open(to);
        b.Execute(QStringLiteral("DELETE FROM [Aliquota]"));
        AliquotaTable dst(&b);
        dst.Open(0L);
        const long iva = dst.Add(QStringLiteral("IVA22"), 22);
        const long es = dst.Add(QStringLiteral("ES"), 0);
        // One reader for all the tries: it sees what was committed.
        VdbDatabase reader;
        reader.Open(to);
        const QStringList before = dump(reader, kAliquotaDump);
        VdbTableMaps maps;
        // One entry made beforehand: after a failed import the map must still hold this one and no
        // more.
        maps.Set(QStringLiteral("Aliquota"), 999, iva);

        // The first row: marker, id, parent, section size, then its fields.
        const int section = 12;
        QList<QByteArray> streams;
        if (damage == QLatin1String("cut")) {
            // Every length from 0 to one byte short of the whole is tried, so the cut falls inside
            // each field as well as between rows and before the end marker.
            for (int n = 0; n < good.size(); ++n)
                streams << good.left(n);
        } else if (damage == QLatin1String("marker")) {
            streams << le32(7) + good.mid(4);
        } else if (damage == QLatin1String("section too long")) {
            // Bytes 0 to 11 are the marker, the id and the parent, and bytes 12 to 15 the section
            // size. The size put in here goes far beyond the end of the stream.
            streams << good.left(section) + le32(0x7fffffff) + good.mid(section + 4);
        } else if (damage == QLatin1String("row read too far")) {
            // A row whose section holds only the id: the reader runs out of it.
            streams << good.left(section) + le32(5) + good.mid(section + 4, 5) + le32(0);
        } else if (damage == QLatin1String("null flag")) {
            // Byte 16 is the null flag of the row's first field. Only 0 and 1 occur in the column
            // forms, so 2 must be refused and not taken for either.
            streams << good.left(section + 4) + QByteArray(1, '\x02') + good.mid(section + 5);
        } else {
            streams << good;
        }

        for (const QByteArray &bytes : streams) {
            VPromptScript prompt;
            CancellingProgress stop;
            QByteArray copy = bytes;
            const bool wrongDirection = damage == QLatin1String("wrong direction");
            VArchive ar(&copy, wrongDirection ? VArchive::store : VArchive::load);
            AliquotaUpgrade upgrade;
            const int result = dst.Import(101, ar, &maps, damage == QLatin1String("stopped") ? &stop : nullptr, 0, 0,
                                          withReader ? &upgrade : nullptr, 1);
            QCOMPARE(result, 0);
            // A failure is told to the user once; a stop the user asked for brings no message.
            QCOMPARE(prompt.Texts().size(), damage == QLatin1String("stopped") ? 0 : 1);
            QCOMPARE(dump(reader, kAliquotaDump), before);
            // No transaction may stay open, or later writes on this connection would hang on a
            // commit that does not come.
            QCOMPARE(b.GetTransDepth(), 0);
            QCOMPARE(dst.GetCount(), 2);
            QVERIFY(dst.Get(iva) && dst.Get(es) && dst.Get(iva)->code == QLatin1String("IVA22"));
            QCOMPARE(maps.GetMap(QStringLiteral("Aliquota"))->size(), 1);
        }
        // The table still takes the good stream afterwards.
        QByteArray copy = good;
        VArchive ar(&copy, VArchive::load);
        // In the "refused" case the good stream holds the refused row itself, so it is left out.
        // The others are read by the table's own OnImport, without key matching.
        if (damage != QLatin1String("refused"))
            QCOMPARE(dst.Import(101, ar, &maps), 1);
    }

    // A reader that leaves a row out (no Update) skips it; the next rows go on.
    void readerSkipsARow()
    {
        const QString from = newFile(), to = newFile();
        VdbDatabase a;
        a.Open(from);
        AliquotaTable src(&a);
        src.Open(0L);
        src.Add(QStringLiteral("A"), 1);
        const long skipped = src.Add(QStringLiteral("SALTA"), 2);
        src.Add(QStringLiteral("B"), 3);
        QByteArray stream = exportRows(src);

        VdbDatabase b;
        b.Open(to);
        AliquotaTable dst(&b);
        dst.Open(0L);
        VdbTableMaps maps;
        AliquotaUpgrade upgrade;
        VArchive ar(&stream, VArchive::load);
        QCOMPARE(dst.Import(101, ar, &maps, nullptr, 0, 0, &upgrade, 0), 1);
        QCOMPARE(dump(to, QStringLiteral("SELECT Codice FROM Aliquota ORDER BY InsOrder")), QStringList({"A", "B"}));
        QVERIFY(!maps.IsSet(QStringLiteral("Aliquota"), skipped));
        // The count covers the rows that were stored, not the three that were read.
        QCOMPARE(upgrade.GetCount(), 2);
    }
};

VTEST_ENGINE_CLASS(tst_VdbStream)
#include "tst_VdbStream.moc"
