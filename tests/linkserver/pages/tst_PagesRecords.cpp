// The clipboard and drag records of the article pages: the bytes of each
// format, copy then paste through the clipboard, and streams from outside
// that are damaged or too long.
#include "vtest.h"

#include "CPagesRecords.h"

#include "VArchive.h"
#include "VClipboard.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VRegisteredNames.h"

#include <QtTest>

namespace {

using Art = CQrzElemInfo::CQrzArtInfo;
using Cap = CQrzElemInfo::CQrzCapInfo;
using Man = CQrzElemInfo::CQrzManInfo;
using Sic = CQrzElemInfo::CQrzSicInfo;

// The values are picked to exercise the encoding: an id above 255 to show the byte order, a line
// break inside a text, and characters outside ASCII. The measurement fields are left as
// constructed, as this record does not carry them.
Art recArticolo()
{
    Art a;
    a.bancaDati = 1;
    a.idArchivio = 12;
    a.idArticolo = 345;
    a.prezzoTable = 2;
    a.tipologiaName = QStringLiteral("Prezzi 2023");
    a.codice = QStringLiteral("A.01");
    a.descrizione = QStringLiteral("Opere\r\nScavo");
    a.unita = QStringLiteral("m³");
    a.prezzo = 8.5;
    a.prezzoFormat = QStringLiteral("€ #.##0,00");
    return a;
}

// Builds on the price list record and fills the measurement fields. Width and formula are left
// empty on purpose: an empty text must still take its length byte, or each field after it would be
// read from the wrong place.
Art recRiga()
{
    Art a = recArticolo();
    a.partiUguali = QStringLiteral("2");
    a.lunghezza = QStringLiteral("\"L\"");
    a.larghezza.clear();
    a.altezza = QStringLiteral("0,3");
    a.formula.clear();
    a.qtaFormat = QStringLiteral("#.##0,00");
    a.quantita = 1.5;
    a.spare = 7;
    return a;
}

// Every field of an article record as it was written.
QString recFields(const Art &a, bool riga)
{
    // Joins the fields into one text, so that a failed comparison shows the whole record.
    // QString::number keeps six significant digits of a double, enough for 8.5 and 1.5 but not for
    // telling apart values that differ further down.
    QStringList f{QString::number(a.bancaDati), QString::number(a.idArchivio), QString::number(a.idArticolo),
                  QString::number(a.prezzoTable), a.tipologiaName, a.codice, a.descrizione, a.unita,
                  QString::number(a.prezzo), a.prezzoFormat};
    // These fields are stored in grid rows and not in price list records, so they are compared
    // only when asked for.
    if (riga)
        f << a.partiUguali << a.lunghezza << a.larghezza << a.altezza << a.formula << a.qtaFormat
          << QString::number(a.quantita) << QString::number(a.spare);
    return f.join(QLatin1Char('|'));
}

QByteArray recBytes(const std::function<void(VArchive &)> &write)
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    write(ar);
    // Whatever the archive still buffers has to reach the array before it is handed back; the
    // archive's own destructor runs only after the return value has been set.
    ar.Flush();
    return bytes;
}

} // namespace

class tst_PagesRecords : public QObject {
    Q_OBJECT
private slots:
    void bytes_data();
    void bytes();
    void longText();
    void copyPaste();
    void truncated_data();
    void truncated();
    void tooManyRecords();
    void lengthBeyondData();
};

void tst_PagesRecords::bytes_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    // Texts: one length byte, then Windows-1252 ("³" is 0xB3, "€" 0x80).
    const QByteArray art = QByteArray::fromHex("01000000" "01" "0c000000" "59010000" "02000000")
                           + "\x0bPrezzi 2023" + "\x04" "A.01" + "\x0cOpere\r\nScavo" + QByteArray("\x02m\xb3")
                           + QByteArray::fromHex("0000000000002140") + QByteArray("\x0a\x80 #.##0,00");
    // Each record opens with a 32-bit 1 and the stream closes with a 32-bit 0. Then come one byte
    // for the bank and little-endian 32-bit numbers: article 345 is 0x159, written 59 01 00 00.
    // The price 8.5 is an eight-byte double, 0x4021000000000000 with its low byte first.
    QTest::newRow("LumoArticoli") << recBytes([](VArchive &ar) {
        CPagesRecords::WriteArticolo(ar, recArticolo());
        CPagesRecords::WriteEnd(ar);
    }) << art + QByteArray::fromHex("00000000");

    // The order differs from the price list record: measurements and quantity come before the
    // code, and the price list's name is last. The literals "\x04" and "A.01" are separate because
    // a hex escape would take the A as a further digit. The empty texts need an explicit length of
    // 1, as a zero byte would otherwise end the string.
    const QByteArray row = QByteArray::fromHex("01000000" "01" "0c000000" "59010000" "02000000") + "\x01" "2"
                           + "\x03\"L\"" + QByteArray("\x00", 1) + "\x03" "0,3" + QByteArray("\x00", 1)
                           + "\x08#.##0,00" + QByteArray::fromHex("000000000000f83f") + QByteArray("\x0a\x80 #.##0,00")
                           + QByteArray::fromHex("0000000000002140") + QByteArray::fromHex("07000000") + "\x04" "A.01"
                           + "\x0cOpere\r\nScavo" + QByteArray("\x02m\xb3") + "\x0bPrezzi 2023";
    // Two rows show that the leading 1 is repeated for each record while the end marker comes
    // once.
    QTest::newRow("VarnelCorpLumoServerGrid, two rows") << recBytes([](VArchive &ar) {
        CPagesRecords::WriteRiga(ar, recRiga());
        CPagesRecords::WriteRiga(ar, recRiga());
        CPagesRecords::WriteEnd(ar);
    }) << row + row + QByteArray::fromHex("00000000");

    Cap cap;
    cap.bancaDati = 2;
    cap.idArchivio = 7;
    cap.codeInternal = QStringLiteral("{A}");
    cap.itemText = QStringLiteral("1.2 Laterizi");
    cap.hasChildren = 1;
    cap.codStampaDesc = QStringLiteral("Lat");
    // The children flag takes four bytes although it holds 0 or 1, and the print code follows it.
    // Writing it as a single byte would shift that text for any reader.
    QTest::newRow("LumoServerCapitolatiArticoli") << recBytes([&](VArchive &ar) {
        CPagesRecords::WriteCap(ar, cap);
        CPagesRecords::WriteEnd(ar);
    }) << QByteArray::fromHex("01000000" "02" "07000000") + "\x03{A}" + "\x0c" "1.2 Laterizi"
              + QByteArray::fromHex("01000000") + "\x03Lat" + QByteArray::fromHex("00000000");

    Man man;
    // Archive 300 is 0x12c and so becomes 2c 01 00 00, which would expose a swapped byte order or
    // an id cut to one byte.
    man.bancaDati = 1;
    man.idArchivio = 300;
    man.codeInternal = QStringLiteral("{B}");
    man.itemText = QStringLiteral("UT Infissi");
    man.image = 9;
    QTest::newRow("LumoServerManutenzioneArticoli") << recBytes([&](VArchive &ar) {
        CPagesRecords::WriteMan(ar, man);
        CPagesRecords::WriteEnd(ar);
    }) << QByteArray::fromHex("01000000" "01" "2c010000") + "\x03{B}" + "\x0aUT Infissi" + QByteArray::fromHex("09000000")
              + QByteArray::fromHex("00000000");

    // Bank 0 is a legal value here: the leading 1 says that a record follows, not the bank. Type
    // and marker take one byte each, while the children flag between them takes four.
    Sic sic;
    sic.bancaDati = 0;
    sic.idArchivio = 5;
    sic.codeInternal = QStringLiteral("{C}");
    sic.tipo = 3;
    sic.itemText = QStringLiteral("Scavo");
    sic.hasChildren = 0;
    sic.marker = 1;
    QTest::newRow("LumoServerSicurezzaArticoli") << recBytes([&](VArchive &ar) {
        CPagesRecords::WriteSic(ar, sic);
        CPagesRecords::WriteEnd(ar);
    }) << QByteArray::fromHex("01000000" "00" "05000000") + "\x03{C}" + "\x03" + "\x05Scavo"
              + QByteArray::fromHex("00000000") + "\x01" + QByteArray::fromHex("00000000");

    // An empty list is still four bytes long, which lets a reader tell it from a stream that has
    // lost its contents.
    QTest::newRow("no record: the end marker alone") << recBytes([](VArchive &ar) { CPagesRecords::WriteEnd(ar); })
                                                     << QByteArray::fromHex("00000000");
}

void tst_PagesRecords::bytes()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex, so that a failure shows the differing bytes instead of unprintable
    // text.
    QCOMPARE(written.toHex(' '), expected.toHex(' '));
}

void tst_PagesRecords::longText()
{
    // From 255 characters on, the length goes after the byte 0xFF.
    Art a = recArticolo();
    a.descrizione = QString(300, QLatin1Char('x'));
    QByteArray bytes = recBytes([&](VArchive &ar) {
        CPagesRecords::WriteArticolo(ar, a);
        CPagesRecords::WriteEnd(ar);
    });
    // The length 300 is 0x012c, so the prefix is ff followed by 2c 01. A single byte cannot hold
    // it, and 255 is not available as a plain length because it announces the longer form.
    QVERIFY(bytes.contains(QByteArray::fromHex("ff2c01") + QByteArray(300, 'x')));
    VArchive ar(&bytes, VArchive::load);
    const QList<Art> read = CPagesRecords::ReadArticoli(ar);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.at(0).descrizione, a.descrizione);
}

void tst_PagesRecords::copyPaste()
{
    // Written to the clipboard by one window, read by another: the same records.
    const unsigned format = CPagesRecords::FormatGrid();
    // Windows gives registered clipboard formats numbers from 0xC000 up, so a lower value would
    // mean that the name was not registered.
    QVERIFY(format >= 0xC000);
    QCOMPARE(VRegisteredNames::Name(format), QStringLiteral("VarnelCorpLumoServerGrid"));
    {
        // The source lives only inside this block, so the reading below depends on what CloseData
        // put on the clipboard and not on a source that still exists.
        VDataSource source(1);
        CPagesRecords::WriteRiga(source.GetArchive(), recRiga());
        Art second = recRiga();
        // The second row differs in code and quantity, so a reader that returned the first row
        // twice would be caught. The negative quantity also checks the sign, and -3.25 is exact in
        // binary.
        second.codice = QStringLiteral("B.02");
        second.quantita = -3.25;
        CPagesRecords::WriteRiga(source.GetArchive(), second);
        CPagesRecords::WriteEnd(source.GetArchive());
        QVERIFY(source.CloseData(format));
    }
    VDataObject data;
    QVERIFY(data.AttachClipboard());
    QVERIFY(data.IsDataAvailable(format));
    VArchive *ar = data.OpenData(format);
    // The archive is dereferenced just below, so a null pointer has to stop the test here.
    QVERIFY(ar);
    const QList<Art> read = CPagesRecords::ReadRighe(*ar);
    QCOMPARE(read.size(), 2);
    QCOMPARE(recFields(read.at(0), true), recFields(recRiga(), true));
    QCOMPARE(read.at(1).codice, QStringLiteral("B.02"));
    QCOMPARE(read.at(1).quantita, -3.25);

    // The price-list rows: what the grid of articles reads of them.
    {
        VDataSource source(1);
        CPagesRecords::WriteArticolo(source.GetArchive(), recArticolo());
        CPagesRecords::WriteEnd(source.GetArchive());
        QVERIFY(source.CloseData(CPagesRecords::FormatArticoli()));
    }
    // The clipboard has new contents since the first attach, so the data object is attached again
    // before the other format is opened.
    QVERIFY(data.AttachClipboard());
    const QList<Art> arts = CPagesRecords::ReadArticoli(*data.OpenData(CPagesRecords::FormatArticoli()));
    QCOMPARE(arts.size(), 1);
    QCOMPARE(recFields(arts.at(0), false), recFields(recArticolo(), false));
}

void tst_PagesRecords::truncated_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("LumoArticoli") << 0;
    QTest::newRow("grid rows") << 1;
    QTest::newRow("specifications") << 2;
    QTest::newRow("maintenance") << 3;
    QTest::newRow("safety") << 4;
}

void tst_PagesRecords::truncated()
{
    // Every cut of a stream, even inside a length prefix, is refused whole.
    QFETCH(int, which);
    // The last three kinds are written from default records, which keeps them short, so most of
    // their cuts fall in the fixed fields, the length bytes and the end marker.
    const QByteArray full = recBytes([&](VArchive &ar) {
        switch (which) {
        case 0: CPagesRecords::WriteArticolo(ar, recArticolo()); break;
        case 1: CPagesRecords::WriteRiga(ar, recRiga()); break;
        case 2: CPagesRecords::WriteCap(ar, Cap()); break;
        case 3: CPagesRecords::WriteMan(ar, Man()); break;
        default: CPagesRecords::WriteSic(ar, Sic()); break;
        }
        CPagesRecords::WriteEnd(ar);
    });
    // The full length is left out because that stream is valid. A cut at 0 leaves nothing, and
    // even that is refused, since an empty list needs its four zero bytes. The last cuts damage
    // only the end marker: the record before it is complete, yet it is not returned.
    for (int cut = 0; cut < full.size(); ++cut) {
        QByteArray bytes = full.left(cut);
        VArchive ar(&bytes, VArchive::load);
        bool refused = false;
        try {
            switch (which) {
            case 0: CPagesRecords::ReadArticoli(ar); break;
            case 1: CPagesRecords::ReadRighe(ar); break;
            case 2: CPagesRecords::ReadCaps(ar); break;
            case 3: CPagesRecords::ReadMans(ar); break;
            default: CPagesRecords::ReadSics(ar); break;
            }
        } catch (const VArchiveException &) {
            // Only the archive's own exception counts as a refusal; any other would leave the test
            // function and fail it.
            refused = true;
        }
        QVERIFY2(refused, qPrintable(QStringLiteral("cut at %1 of %2").arg(cut).arg(full.size())));
    }
}

void tst_PagesRecords::tooManyRecords()
{
    // Short records, one more than a reader takes: refused, with a message.
    QByteArray bytes;
    {
        VArchive ar(&bytes, VArchive::store);
        // The condition is <=, so this writes kMaxRecords + 1 records; the second loop below uses
        // < and stops exactly at the limit. Together they pin the limit from both sides.
        for (int i = 0; i <= CPagesRecords::kMaxRecords; ++i)
            CPagesRecords::WriteMan(ar, Man());
        CPagesRecords::WriteEnd(ar);
    }
    VArchive ar(&bytes, VArchive::load);
    try {
        CPagesRecords::ReadMans(ar);
        // QFAIL returns from the function, so the check at the limit itself does not run if the
        // oversized stream was accepted.
        QFAIL("accepted");
    } catch (const VArchiveException &e) {
        QVERIFY(e.message().contains(QString::number(CPagesRecords::kMaxRecords)));
    }
    // The most a reader takes passes.
    QByteArray ok;
    {
        VArchive w(&ok, VArchive::store);
        for (int i = 0; i < CPagesRecords::kMaxRecords; ++i)
            CPagesRecords::WriteMan(w, Man());
        CPagesRecords::WriteEnd(w);
    }
    VArchive r(&ok, VArchive::load);
    QCOMPARE(CPagesRecords::ReadMans(r).size(), CPagesRecords::kMaxRecords);
}

void tst_PagesRecords::lengthBeyondData()
{
    // A text that announces 4 GB in a record of a few bytes: refused
    // before anything of that size is made.
    QByteArray bytes = QByteArray::fromHex("01000000" "01" "05000000" "ffffff" "ffffffff" "41");
    // The bytes read as a record marker, bank 1 and archive 5, followed by a text length in its
    // longest form: ff, then ffff, then the 32-bit ffffffff, or 4294967295. One single character
    // follows it.
    VArchive ar(&bytes, VArchive::load);
    // The reader has to hold the announced length against what is left in the stream; allocating
    // first would ask for some 4 GB.
    QVERIFY_THROWS_EXCEPTION(VArchiveException, CPagesRecords::ReadCaps(ar));
}

VTEST_CLASS(tst_PagesRecords)
#include "tst_PagesRecords.moc"
