/*
 * Puts clipboard and drag data through a round trip: a VDataSource serializes values into its
 * archive and closes each record under a format, and a VDataObject attached to the clipboard or to
 * a mime object opens the record again. The transfer service is replaced for the whole class and
 * the clipboard is emptied before each test, so that no test sees what another one copied. The
 * format registered at the start is shared by the tests. Mime objects filled by hand play the part
 * of data from other programs.
 */
#include "vtest.h"

#include "VArchive.h"
#include "VClipboard.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VDataTransfer.h"
#include "VDataTransferHeadless.h"
#include "VRegisteredNames.h"

#include <QMimeData>
#include <QtTest>

// Clipboard and drag records through the in-memory service: what a copy
// writes, a paste reads back; records from outside are read with their
// lengths checked.
class tst_VDataTransfer : public QObject {
    Q_OBJECT
    VDataTransferHeadless m_service;
    // The service found at the start. It is put back at the end, since m_service is a member and
    // goes away with this object.
    VDataTransfer *m_previous = nullptr;
    unsigned m_format = 0;

private slots:
    void initTestCase()
    {
        m_previous = VDataTransfer::Install(&m_service);
        m_format = VRegisterClipboardFormat(QStringLiteral("VarnelCorpArchivi"));
    }
    void cleanupTestCase() { VDataTransfer::Install(m_previous); }
    // Qt Test calls this before each test function and again before each data row.
    void init() { VClipboard::Empty(); }

    void mimeTypesOfFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mime");
        QTest::newRow("registered") << "VarnelCorpRecycledArchivi" << "application/x-varnelcorp-VarnelCorpRecycledArchivi";
        QTest::newRow("rich text") << "Rich Text Format" << "text/rtf";
    }
    void mimeTypesOfFormats()
    {
        QFETCH(QString, name);
        QFETCH(QString, mime);
        const unsigned format = VRegisterClipboardFormat(name);
        // The mapping has to hold in both directions, and the way back ignores case: the mime type
        // in capitals gives the same number.
        QCOMPARE(VClipboard::MimeType(format), mime);
        QCOMPARE(VClipboard::Format(mime), format);
        QCOMPARE(VClipboard::Format(mime.toUpper()), format);
    }

    void standardAndUnknownFormats()
    {
        QCOMPARE(VClipboard::MimeType(VClipboard::CF_TEXT), QStringLiteral("text/plain"));
        // Both text formats share one mime type, so the mapping from formats to types is not one
        // to one.
        QCOMPARE(VClipboard::MimeType(VClipboard::CF_UNICODETEXT), QStringLiteral("text/plain"));
        QCOMPARE(VClipboard::MimeType(0xFFFE), QString());
        // A name offered from outside is looked up, never registered.
        QCOMPARE(VClipboard::Format(QStringLiteral("application/x-varnelcorp-NobodyKnowsMe")), 0u);
        // Asked after the lookup above, so that a name registered by it as a side effect would be
        // noticed.
        QCOMPARE(VRegisteredNames::Find(QStringLiteral("NobodyKnowsMe")), 0u);
        QCOMPARE(VClipboard::Format(QStringLiteral("image/png")), 0u);
    }

    void copyThenPasteReadsTheRecordBack()
    {
        {
            // The source ends with this block, so what is read below comes from the clipboard and
            // not from a live source. The 1 chooses the clipboard;
            // severalRecordsOfDifferentFormats passes 0 for a drag.
            VDataSource source(1, QStringLiteral("Cartella: Lavori"));
            source.GetArchive() << qint32(2) << QStringLiteral("Scuola è media") << qint32(0);
            QCOMPARE(source.CloseData(m_format), 1);
        }
        QVERIFY(VClipboard::IsFormatAvailable(m_format));
        QVERIFY(VClipboard::IsFormatAvailable(VClipboard::CF_TEXT));
        QCOMPARE(VClipboard::GetText(), QStringLiteral("Cartella: Lavori"));

        VDataObject data;
        QVERIFY(data.AttachClipboard());
        // The copy stays valid when the clipboard changes afterwards.
        VClipboard::SetText(QStringLiteral("altro"));
        VArchive *ar = data.OpenData(m_format);
        QVERIFY(ar);
        // end starts at -1 so that the 0 read into it proves the third value arrived.
        qint32 id = 0, end = -1;
        QString name;
        *ar >> id >> name >> end;
        QCOMPARE(id, 2);
        QCOMPARE(name, QStringLiteral("Scuola è media"));
        QCOMPARE(end, 0);
    }

    void severalRecordsOfDifferentFormats()
    {
        const unsigned other = VRegisterClipboardFormat(QStringLiteral("LumoServerCapitolatiArticoli"));
        VDataSource source(0);
        source.GetArchive() << qint32(1);
        QCOMPARE(source.CloseData(m_format), 1);
        // After CloseData the archive starts a new record: the 2 opens the second record and is
        // not appended to the 1.
        source.GetArchive() << qint32(2);
        QCOMPARE(source.CloseData(other), 1);
        QCOMPARE(source.CloseData(0xFFFE), 0);
        // Drag mode leaves the clipboard alone.
        QVERIFY(!VClipboard::IsFormatAvailable(m_format));

        // The caller owns the mime object. Declared before data, it is also destroyed after it.
        std::unique_ptr<QMimeData> mime(source.CreateMimeData());
        VDataObject data;
        data.Attach(mime.get());
        qint32 a = 0, b = 0;
        *data.OpenData(m_format) >> a;
        *data.OpenData(other) >> b;
        QCOMPARE(a, 1);
        QCOMPARE(b, 2);
        QVERIFY(!data.OpenData(VRegisterClipboardFormat(QStringLiteral("VarnelCorpMai"))));
    }

    void aShortRecordFromOutsideThrowsInsteadOfReadingPastIt()
    {
        // The literal below is in two pieces because a hex escape would run on through a, b and c.
        // Its 4 bytes are the length 0xC8, which is 200, and three letters.
        QMimeData outside;
        // A string that claims 200 bytes and brings 3.
        outside.setData(VClipboard::MimeType(m_format), QByteArray("\xC8" "abc", 4));
        VDataObject data;
        data.Attach(&outside);
        VArchive *ar = data.OpenData(m_format);
        // Opening succeeds even so: the length is checked when the string is read, and the
        // exception comes from there.
        QVERIFY(ar);
        QString text;
        QVERIFY_THROWS_EXCEPTION(VArchiveException, *ar >> text);
    }

    void foreignFormatsAreNotCopied()
    {
        QMimeData outside;
        outside.setData(QStringLiteral("image/png"), QByteArray(1000, 'x'));
        outside.setText(QStringLiteral("testo"));
        VDataObject data;
        data.Attach(&outside);
        QVERIFY(data.IsDataAvailable(VClipboard::CF_TEXT));
        QCOMPARE(data.GetText(), QStringLiteral("testo"));
        QVERIFY(!data.IsDataAvailable(m_format));
        // init emptied the clipboard and this test does not write to it, so there is nothing to
        // attach.
        VDataObject empty;
        QVERIFY(!empty.AttachClipboard());
    }

    void dragAnswersTheEffectTheTargetTook_data()
    {
        // The effects are bits, 1 for copy and 2 for move, so 3 offers both. An effect taken
        // without being offered counts as none: 2 out of 1 gives 0.
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("result");
        QTest::newRow("copy offered and taken") << 1 << 1 << 1;
        QTest::newRow("move asked, only copy offered") << 1 << 2 << 0;
        QTest::newRow("copy or move, move taken") << 3 << 2 << 2;
    }
    void dragAnswersTheEffectTheTargetTook()
    {
        QFETCH(int, offered);
        QFETCH(int, taken);
        QFETCH(int, result);
        qint32 seen = 0;
        m_service.SetDropHandler([&](const QMimeData &mime, int) {
            VDataObject data;
            data.Attach(&mime);
            *data.OpenData(m_format) >> seen;
            return taken;
        });
        VDataSource source;
        source.GetArchive() << qint32(42);
        source.CloseData(m_format);
        QCOMPARE(source.DoDragDrop(offered), result);
        QCOMPARE(seen, 42);
        // The handler refers to locals of this call and must be gone before they are. Without a
        // handler nobody takes the drop, and the answer is 0.
        m_service.SetDropHandler(nullptr);
        QCOMPARE(source.DoDragDrop(offered), 0);
        VDataSource nothing;
        QCOMPARE(nothing.DoDragDrop(offered), 0);
    }
};

VTEST_CLASS(tst_VDataTransfer)
#include "tst_VDataTransfer.moc"
