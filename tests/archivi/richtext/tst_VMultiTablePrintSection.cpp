/*
 * Checks how a print section numbers its rows and gives them heads and feet, how a column's
 * properties are stored and loaded, how keys are put in braces, and how a print name finds the
 * archive kind that handles it. Each slot builds its own objects. The dispatch slot depends on its
 * order: calls made before the kinds are constructed must find nothing, and the later ones must
 * reach them. OptionKind keeps what it receives so that the slot can compare it afterwards.
 */
#include "vtest.h"

#include "PrintFixture.h"
#include "VArchiviPrint.h"
#include "VArchiviPrintColumnRtf.h"
#include "VMultiTablePrintSection.h"
#include "VStaticPrint.h"

#include "VArchive.h"
#include "VPHeadFootDataRtf.h"

#include <QtTest>

namespace {

// A kind that records what the print dispatch hands it.
class OptionKind : public FakeArchiviType {
public:
    OptionKind(int type, const QString &print) : FakeArchiviType(type, print) {}
    void PrintOption(VArchivi *archive, const QString &text, VPrintOption *) override
    {
        // The archive pointer is kept as it came, null included, because the dispatch passes null
        // to a kind the archive does not belong to.
        m_calls.append({archive, text});
    }
    void PrintAdd(VPrinter &) override { ++m_added; }
    QList<std::pair<VArchivi *, QString>> m_calls;
    int m_added = 0;
};

} // namespace

// The pieces the modules combine with the print process, and the dispatch
// of print names to archive kinds.
class tst_VMultiTablePrintSection : public QObject {
    Q_OBJECT
private slots:
    void rowsAreNumberedFrom20000()
    {
        VMultiTablePrintSection section;
        auto *a = new VPRow;
        auto *b = new VPRow;
        section.RowAdd(a, QStringLiteral("a"));
        section.RowAdd(b, QStringLiteral("b"));
        QCOMPARE(a->GetNumber(), 20000L);
        QCOMPARE(b->GetNumber(), 20001L);
        // Numbers follow the order of the RowAdd calls, so 20001 must lead back to the second row.
        QCOMPARE(section.FindRow(20001), b);
    }

    void footsComeInTheirOrder()
    {
        VMultiTablePrintSection section;
        VPHeadFootDataRtf head, foot, pageFoot;
        auto *row = new VPRow;
        section.RowAdd(row, QStringLiteral("r"));
        section.AddHead(row);
        section.AddFoot(row);
        QVERIFY(row->HeadFoot().IsEmpty()); // nothing set, nothing added
        section.m_pHead = &head;
        section.m_pFoot = &foot;
        section.m_pPageFoot = &pageFoot;
        // The same calls now find their pointers set. AddHead gives entry 0, and the single
        // AddFoot gives entries 1 and 2, the foot before the page foot.
        section.AddHead(row);
        section.AddFoot(row);
        const QList<VPHeadFootList::Entry> &e = row->HeadFoot().GetEntries();
        QCOMPARE(e.size(), 3);
        QVERIFY(e[0].head && e[0].line && e[0].data == &head);
        QVERIFY(!e[1].head && e[1].line && !e[1].fillPage && e[1].data == &foot);
        // Both feet have head false and line true; fillPage alone tells the page foot from the
        // ordinary one.
        QVERIFY(!e[2].head && e[2].line && e[2].fillPage && e[2].data == &pageFoot);

        ErrorProcess p;
        VEditorDocument d = plainDocument(QStringLiteral("testata"));
        p.SetHead(&d);
        // Old text is put in first, so the check below proves that SetHeadFootData empties a part
        // the process does not supply, rather than leaving it as it was.
        pageFoot.SetData(QStringLiteral("vecchio"));
        section.SetHeadFootData(row, &p);
        QCOMPARE(plainText(head.GetData()), QStringLiteral("testata"));
        QVERIFY(!pageFoot.HasData()); // the process has none
    }

    void columnAlignmentSurvivesItsVersions_data()
    {
        QTest::addColumn<unsigned>("version");
        QTest::addColumn<bool>("marker");
        QTest::newRow("103 with the marker") << 103u << true;
        QTest::newRow("102 without it") << 102u << false;
    }
    void columnAlignmentSurvivesItsVersions()
    {
        QFETCH(unsigned, version);
        QFETCH(bool, marker);
        VArchiviPrintColumnRtf column(1, QStringLiteral("c"));
        column.SetAlignment(2);
        column.SetSize(VPSize(1500));
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            column.SerializeProperty(ar, version);
            ar.Flush();
        }
        if (!marker) {
            // What the older program wrote: no byte before the alignment.
            bytes.remove(bytes.size() - 5, 1);
        }
        VArchiviPrintColumnRtf back(2, QStringLiteral("d"));
        VArchive ar(&bytes, VArchive::load);
        back.SerializeProperty(ar, version);
        // The column starts with another id and name, and the value 2 must come back whether or
        // not the marker was there. Reading one byte too many or too few would shift the
        // alignment.
        QCOMPARE(back.GetAlignment(), 2);
        QCOMPARE(back.GetSize(), VPSize(1500));
    }

    void keysInBraces()
    {
        QString text = QStringLiteral("a");
        VStaticPrint::keyAdd(text, VStaticPrint::keyPrezzo);
        QCOMPARE(text, QStringLiteral("a{Prezzo}"));
        QCOMPARE(VStaticPrint::keyAdd(QString(), VStaticPrint::keyQuantita, QString()), QStringLiteral("{Quantita}"));
        VEditorDocument d;
        VStaticPrint::keyAdd(d, VStaticPrint::keyImporto);
        // Keys added to a document go one after the other with nothing between them, each in its
        // own braces.
        VStaticPrint::keyAdd(d, VStaticPrint::keyValore);
        QCOMPARE(plainText(d), QStringLiteral("{Importo}{Valore}"));
        QCOMPARE(VStaticPrint::sizeImporto.Get(), 1420);
    }

    void printNamesReachTheirKinds()
    {
        QCOMPARE(VArchiviPrintExist(QStringLiteral("prova")), 0); // no kind registered
        VPrinter printer;
        VArchiviPrintAdd(printer);
        VArchiviPrintOption(nullptr, QStringLiteral("Prova.Opzioni"), nullptr);

        // Constructing a kind is enough for the dispatch to find it. The type number, 0 here and 4
        // below, is later compared with that of the archive.
        OptionKind prova(0, QStringLiteral("Prova"));
        OptionKind altro(4, QStringLiteral("Altro Tipo"));
        QCOMPARE(VArchiviPrintExist(QStringLiteral("PROVA")), 1);
        // Names match without regard to case or spaces: "altrotipo" finds "Altro Tipo".
        QCOMPARE(VArchiviPrintExist(QStringLiteral("altrotipo")), 1);
        FakeArchivio own(0);
        VArchiviPrintOption(&own, QStringLiteral("prova.Elenco"), nullptr);
        VArchiviPrintOption(&own, QStringLiteral("Altro Tipo.Elenco"), nullptr);
        QCOMPARE(prova.m_calls.size(), 1);
        QCOMPARE(prova.m_calls.first().first, &own);
        // The kind is found by the part before the dot, but it receives the whole text with its
        // case unchanged.
        QCOMPARE(prova.m_calls.first().second, QStringLiteral("prova.Elenco"));
        QCOMPARE(altro.m_calls.size(), 1);
        QCOMPARE(altro.m_calls.first().first, nullptr); // another kind's archive
        VArchiviPrintAdd(printer);
        // The VArchiviPrintAdd call at the top ran with no kinds, so the sum of 2 comes from the
        // one call after they were constructed.
        QCOMPARE(prova.m_added + altro.m_added, 2);
    }
};

VTEST_CLASS(tst_VMultiTablePrintSection)
#include "tst_VMultiTablePrintSection.moc"
