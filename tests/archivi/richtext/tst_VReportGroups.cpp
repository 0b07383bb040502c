/*
 * Runs a report grouped by VAT rate, payment term and date over the data of ReportFixture and
 * checks the printed lines, page breaks, page heads, options and stored keys. The groups take
 * their choices from option objects and their texts from print data, so each slot changes these
 * before it calls run. Keys written to an archive carry more than an id, which lets them find
 * their record again when ids have changed. Records must be read in the order they were written,
 * since the archive moves forward with each call.
 */
#include "vtest.h"

#include "ReportFixture.h"

#include "VPHeadFootDataRtf.h"
#include "VdbTableMaps.h"

#include <QtTest>

// Reports grouped by the reference data: their heads in order, page heads,
// options and the keys of report layouts.
class tst_VReportGroups : public QObject {
    Q_OBJECT
private slots:
    void groupHeadsInOrder()
    {
        ReportFixture r;
        // Heads go from rate to term to date, each followed by its rows. A head is printed again
        // when one above it changes, as "Sessanta giorni" is under the second rate, but not
        // between documents 5 and 2, which share their term. Rows without a value come under a
        // head that says so.
        const QStringList expected{
            "IVA 22 - Aliquota ordinaria", "Trenta giorni", "01/02/2024 00:00", "Documento 5", "01/03/2024 00:00",
            "Documento 2", "Sessanta giorni", "05/03/2024 10:00", "Documento 3",
            "IVA 10 - Aliquota ridotta", "Sessanta giorni", "05/03/2024 00:00", "Documento 1",
            "IVA senza valore", "Trenta giorni", "Senza data", "Documento 4"};
        QCOMPARE(r.run(), expected);
    }

    void summaryPrintsNoRows()
    {
        ReportFixture r;
        const QStringList lines = r.run(true);
        QVERIFY(!lines.join(u'|').contains(QStringLiteral("Documento")));
        // The summary drops the document rows but keeps the group heads, starting with the same
        // one.
        QCOMPARE(lines.first(), QStringLiteral("IVA 22 - Aliquota ordinaria"));
    }

    void newPagePerRateWhenChosen_data()
    {
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("pages");
        QTest::newRow("allowed, not chosen") << true << false << 1;
        QTest::newRow("chosen, not allowed") << false << true << 1;
        // The data holds three rate groups, one without a value, so a page for each gives 3.
        // Either option alone leaves a single page.
        QTest::newRow("allowed and chosen") << true << true << 3;
    }
    void newPagePerRateWhenChosen()
    {
        QFETCH(bool, allow);
        QFETCH(bool, chosen);
        QFETCH(int, pages);
        ReportFixture r;
        r.ivaOption.m_bAllowNewPage = allow;
        r.ivaOption.m_bNewPage = chosen;
        QCOMPARE(r.iva.IsPrintNewPage(nullptr, 1), allow && chosen);
        r.run();
        QCOMPARE(int(r.out.GetPages().size()), pages);
    }

    void rateInThePageHead()
    {
        ReportFixture r;
        VPHeadFootDataRtf head(&r.print);
        // Both rows carry the same head object, so the page head holds the rate whichever of them
        // is on the page.
        r.docRow.HeadFoot().HeadAdd(&head);
        r.lineRow.HeadFoot().HeadAdd(&head);
        r.ivaPrint.head = &head;
        r.ivaOption.m_bAllowInHead = r.ivaOption.m_bInHead = 1;
        // Each rate also starts a new page here, so a page head has one rate to show.
        r.ivaOption.m_bAllowNewPage = r.ivaOption.m_bNewPage = 1;
        r.run();
        QStringList heads;
        // The first line of a page is its head. It shows the rate's description without the "IVA
        // 22 - " that the group head in the body has.
        for (const VPPage &p : r.out.GetPages())
            heads << p.Text().section(u'\n', 0, 0);
        QCOMPARE(heads, (QStringList{"Aliquota ordinaria", "Aliquota ridotta", "IVA senza valore"}));
    }

    void typeTwoWithoutFixedTextPrintsNothing()
    {
        ReportFixture r;
        QVERIFY(r.printer.BeginPrint(&r.out));
        // Print reports success even though no text is set; the check on the line shows that
        // nothing was filled in.
        QVERIFY(r.iva.Print(nullptr, VdbRecordsetReport::PrintTitle));
        QVERIFY(!r.line->HasData());
        r.print.FixedAdd({9, QByteArray("Riepilogo IVA"), {}});
        // The fixed text is found by its id, so this number must be the one given to FixedAdd
        // above.
        r.ivaPrint.ids[VReportPrintData::Type2Line] = 9;
        QVERIFY(r.iva.Print(nullptr, VdbRecordsetReport::PrintTitle));
        r.printer.EndPrint();
        QCOMPARE(r.out.GetPages().first().Text(), QStringLiteral("Riepilogo IVA"));
    }

    void withoutPrintDataNothingPrints()
    {
        ReportFixture r;
        // Print and PrintHead answer false without print data, so a caller can go on without a
        // special case.
        r.iva.SetPrintData(nullptr);
        r.pagamenti.Data(nullptr);
        QVERIFY(!r.iva.Print(nullptr, 1));
        QVERIFY(!r.pagamenti.Print(nullptr, 1));
        QVERIFY(!r.iva.PrintHead(nullptr, 1));
    }

    void dialogOnlyWhenSomethingToChoose()
    {
        ReportFixture r;
        int made = 0;
        // The dialog maker is shared by the whole class. This one counts its calls and returns no
        // dialog.
        VReferenceReportGroup::SetDialog([&](VReportOption &, const QString &, QObject *) {
            ++made;
            return static_cast<QObject *>(nullptr);
        });
        r.ivaOption.m_bAllowInHead = 1;
        r.iva.GetDialog(nullptr);
        QCOMPARE(made, 0); // only in-head allowed
        r.ivaOption.m_bAllowBreve = 1;
        r.iva.GetDialog(nullptr);
        QCOMPARE(made, 1);
        // The maker holds a reference to the local counter, so it must be taken out before the
        // slot ends.
        VReferenceReportGroup::SetDialog({});
    }

    void vatKeysOfReportLayouts()
    {
        ReportFixture r;
        QList<VdbRecordsetReportGroup::KeyBase *> keys{new VReportIdKey(QStringLiteral("Iva"), 2)};
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            r.iva.KeyIESerialize(keys, ar, nullptr);
            static_cast<VReportIdKey *>(keys[0])->m_lId = 77; // a rate that is gone
            r.iva.KeyIESerialize(keys, ar, nullptr);
            ar.Flush();
        }
        // That is 8 bytes for the first record and 5 for the second, 13 in all: a rate that no
        // longer exists is stored with id 0 and no code.
        QCOMPARE(bytes.size(), 1 + 4 + 3 + 1 + 4); // version, id, code "22"; version, id 0
        VdbTableMaps maps;
        maps.Set(QStringLiteral("Iva"), 2, 3); // the map wins over the code
        VArchive ar(&bytes, VArchive::load);
        r.iva.KeyIESerialize(keys, ar, &maps);
        QCOMPARE(static_cast<VReportIdKey *>(keys[0])->m_lId, 3L);
        // The second record follows directly in the same archive. Its 0 must replace the 3 just
        // read into the key.
        r.iva.KeyIESerialize(keys, ar, &maps);
        QCOMPARE(static_cast<VReportIdKey *>(keys[0])->m_lId, 0L);
        qDeleteAll(keys);
    }

    void paymentKeysFindTheirTermByName()
    {
        ReportFixture r;
        // The payment group uses the key at position 1, the second level, so position 0 may stay
        // null.
        QList<VdbRecordsetReportGroup::KeyBase *> keys{nullptr, new VReportIdKey(QStringLiteral("Pagamenti"), 1)};
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            r.pagamenti.KeyIESerialize(keys, ar, nullptr, nullptr, nullptr);
            ar.Flush();
        }
        // The term keeps its name but moves from id 1 to 8, so the stored id alone would no longer
        // find it.
        r.f.db.Execute(QStringLiteral("UPDATE Pagamenti SET Id=8 WHERE Id=1"));
        r.pagamenti.DataClose(); // the group opens its own table on the database
        VArchive ar(&bytes, VArchive::load);
        r.pagamenti.KeyIESerialize(keys, ar, nullptr, nullptr, &r.f.db);
        QCOMPARE(static_cast<VReportIdKey *>(keys[1])->m_lId, 8L);
        qDeleteAll(keys);
    }

    void datesMakeNodesByWholeValue()
    {
        using Key = VdbRecordsetOleDateTimeReportGroup::Key;
        Key invalid1, invalid2, null1, null2, morning, evening;
        invalid1.m_date.status = invalid2.m_date.status = VArchive::OleDate::Invalid;
        morning.m_date = {VArchive::OleDate::Valid, QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
        evening.m_date = {VArchive::OleDate::Valid, QDateTime(QDate(2024, 3, 5), QTime(18, 0))};
        QVERIFY(!invalid1.IsEqual(invalid2));
        QVERIFY(null1.IsEqual(null2));
        QVERIFY(!morning.IsEqual(evening));
        // Clone hands over a new key that the caller must delete, hence the unique_ptr.
        QVERIFY(morning.IsEqual(*std::unique_ptr<VdbRecordsetReportGroup::KeyBase>(morning.Clone())));

        ReportFixture r;
        VdbRecordsetReportNode *a = r.date.GetNode(&morning, nullptr);
        VdbRecordsetReportNode *b = r.date.GetNode(&evening, nullptr);
        QVERIFY(a != b);
        // Although two invalid dates do not compare equal, GetNode puts them together with null
        // dates under id 0. Otherwise each bad date would make a node of its own.
        QCOMPARE(r.date.GetNode(&invalid1, nullptr), r.date.GetNode(&null1, nullptr)); // the node without value
        QCOMPARE(r.date.GetNode(&invalid1, nullptr)->id, 0L);
        // The id is copied before Clear, so the node b need not be read afterwards.
        const long before = b->id;
        r.report.Clear();
        Key later;
        later.m_date = {VArchive::OleDate::Valid, QDateTime(QDate(2025, 1, 1), QTime(0, 0))};
        QVERIFY(r.date.GetNode(&later, nullptr)->id > before); // ids keep growing
        r.dateOption.m_bAllowInHead = 1;
        QVERIFY(!r.date.GetDialog(nullptr)); // in-head alone offers no dialog
    }

    void optionsAreStored()
    {
        VReportOption o;
        o.m_bNewPage = 1;
        o.m_bBreve = 1;
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            o.Serialize(ar);
            ar.Flush();
        }
        // Four bytes 64 00 00 00 come first, then one byte for each flag; the 0 in the middle is
        // m_bInHead, which was not set.
        QCOMPARE(bytes, QByteArray("\x64\0\0\0\x01\x00\x01", 7));
        VReportOption back;
        VArchive ar(&bytes, VArchive::load);
        back.Serialize(ar);
        QVERIFY(back.m_bNewPage && !back.m_bInHead && back.m_bBreve);
    }
};

VTEST_CLASS(tst_VReportGroups)
#include "tst_VReportGroups.moc"
