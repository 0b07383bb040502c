// The pages of the tree families: the specification, maintenance and
// safety archives of the demo bank as trees, their filters, details and
// drag records; the assigned-items pages with their drops and commands.
#include "vtest.h"
#include "PagesFixture.h"

#include "CCapitolatiBDPage.h"
#include "CCapitolatiSelsPage.h"
#include "CManutenzioneBDPage.h"
#include "CManutenzioneSelsPage.h"
#include "CPagesRecords.h"
#include "CSicurezzaBDPage.h"
#include "CSicurezzaSelsPage.h"
#include "CSicurezzaTipologiaFilterTreeData.h"

#include "VArchive.h"
#include "VClipboard.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VDataTransfer.h"
#include "VDataTransferHeadless.h"
#include "VFilterTextData.h"
#include "VPromptScript.h"

#include <QItemSelectionModel>
#include <QMimeData>
#include <QtTest>

#include <functional>

namespace {

using pages::dragged;
using pages::findItem;
using pages::Fixture;

// The items of a page's tree, depth first, indented by level.
QStringList tree(CPageTreeModel &model, int parent = 0, int level = 0)
{
    // Walks one sibling chain and recurses into each item's children, so a parent is listed just
    // before its subtree. Item 0 stands for the invisible root on the way in and for "no more
    // items" on the way out, which is why it ends the loop. An article one level down comes out
    // with two leading spaces, as "  1.2 Laterizi"; an item three levels down gets six.
    QStringList out;
    for (int item = model.GetChildItem(parent); item; item = model.GetNextSiblingItem(item)) {
        out << QString(level * 2, QLatin1Char(' ')) + model.GetItemText(item);
        out << tree(model, item, level + 1);
    }
    return out;
}

// Makes a text filter active: the text alone is not enough, the applied flag has to be set as
// well. The returned QVariant is empty and the callers ignore it.
QVariant criteria(VFilterTextData &data, const QString &text)
{
    data.SetText(text);
    data.SetApplied(1);
    return {};
}

} // namespace

// Each test builds its own Fixture, so elements, filters and recorded details never carry over
// from one test to the next. A slot ending in _data supplies the rows for the slot of the same
// name without that ending, and Qt Test pairs them by name, so both must be renamed together.
class tst_TreePages : public QObject {
    Q_OBJECT
private slots:
    void capitolatiTree();
    void capitolatiReopen();
    void capitolatiFilter_data();
    void capitolatiFilter();
    void capitolatiDetails();
    void detailsReadAsPrinted();
    void capitolatiDragRecord();
    void dropOnAssigned_data();
    void dropOnAssigned();
    void dropRefused();
    void dragWithTheRealTransfer();
    void deleteEntries();
    void assignedControls();
    void applyToType();
    void addChosenToType();
    void manutenzioneTree();
    void manutenzioneFilter_data();
    void manutenzioneFilter();
    void manutenzioneDetailsAndDrop();
    void sicurezzaTree();
    void sicurezzaFilter_data();
    void sicurezzaFilter();
    void sicurezzaDetailsAndDrop();
};

void tst_TreePages::capitolatiTree()
{
    Fixture f;
    CCapitolatiBDPage page(&f.site);
    QCOMPARE(page.OpenArchivio(1, f.banks.demo().IdCapitolati(1)), 1);
    // The list must hold exactly one entry: opening an archive fills the filter view once, and a
    // second fill would show up here as another 4.
    QCOMPARE(f.site.filterViewsFilled, QList<int>{4});
    CPageTreeModel &model = *page.GetModel();
    QCOMPARE(tree(model).mid(0, 4), (QStringList{"Art. 1 Qualità e provenienza dei materiali",
                                                 "  1.1 Acqua, calci, cementi e agglomerati", "  1.2 Laterizi",
                                                 "Art. 2 Modalità di esecuzione delle opere"}));
    // The count covers all levels: three chapters, with two, four and two articles under them,
    // give 3 + 8 = 11. Later tests use the same 11 as the sign of an unfiltered tree.
    QCOMPARE(model.GetCount(), 11);
    QCOMPARE(model.GetItemImage(findItem(model, QStringLiteral("Art. 1 Qualità e provenienza dei materiali"))), 0);
    QCOMPARE(model.GetItemImage(findItem(model, QStringLiteral("1.2 Laterizi"))), 2);
    // Going to an item by its internal code.
    QCOMPARE(page.SelectItem(f.banks.demo().CodiciCapitolati(1).at(2)), 1);
    // The codes are indexed from zero in tree order: 0 is the first chapter, 1 is article 1.1 and
    // 2 is article 1.2, hence the expected caret.
    QCOMPARE(model.GetItemText(model.GetCaretItem()), QStringLiteral("1.2 Laterizi"));
    // A well-formed code that no item has gives 0, where a code that was found gave 1.
    QCOMPARE(page.SelectItem(QStringLiteral("{00000000-0000-0000-0000-000000000001}")), 0);
    // A price list is no specification archive: nothing is shown.
    QCOMPARE(page.OpenArchivio(1, f.banks.demo().IdElenco(1)), 1);
    // Opening returned 1 here too, so the return value does not tell whether an archive is shown.
    // Callers have to look at the model or at GetArchivio, which is null in this case.
    QCOMPARE(model.GetCount(), 0);
    QVERIFY(!page.GetArchivio());
}

void tst_TreePages::capitolatiReopen()
{
    Fixture f;
    CCapitolatiBDPage page(&f.site);
    const long id = f.banks.demo().IdCapitolati(1);
    page.OpenArchivio(1, id);
    // Kept to compare identity later: reopening the same archive of the same bank must keep this
    // very object, not build an equal one.
    VArchivi *first = page.GetArchivio();
    page.GetModel()->SelectItem(findItem(*page.GetModel(), QStringLiteral("1.2 Laterizi")));
    // Overwrites what the first opening recorded, so that the 4 checked below can only come from
    // the second one.
    f.site.filterViewShown = -1;
    QCOMPARE(page.OpenArchivio(1, id), 1);
    QCOMPARE(page.GetArchivio(), first);
    QCOMPARE(f.site.filterViewShown, 4);
    // The tree was not rebuilt: the caret stays.
    QCOMPARE(page.GetModel()->GetItemText(page.GetModel()->GetCaretItem()), QStringLiteral("1.2 Laterizi"));
    // Another bank: opened anew (bank 2 has no archive of that id here).
    page.OpenArchivio(2, id);
    QCOMPARE(page.GetBancaDati(), quint8(2));
    // The pointer alone would not be a reliable check, as a newly allocated archive may land at
    // the address of the old one. A count other than 11 is therefore accepted as proof too that
    // the old tree is gone.
    QVERIFY(page.GetArchivio() != first || page.GetModel()->GetCount() != 11);
}

void tst_TreePages::capitolatiFilter_data()
{
    // The item column says which filter of the family gets the text; the shown column is the
    // complete expected tree in the indented form that tree() produces.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("code") << int(CAssignDataSite::FilterCodice) << "2.3"
                          << QStringList{"Art. 2 Modalità di esecuzione delle opere", "  2.3 Pavimentazioni"};
    // The word is in no item's title, so the hit comes from the article's own text. The chapter
    // above has to stay, since the article would have no place in the tree without it.
    QTest::newRow("content, deep match with its chapter")
        << int(CAssignDataSite::FilterContenuto) << "pignatte"
        << QStringList{"Art. 2 Modalità di esecuzione delle opere", "  2.2 Solai in latero-cemento"};
    // The reverse direction: the chapter is the match, and both its articles are expected with it
    // although the search did not ask for them.
    QTest::newRow("a matching chapter shows its articles")
        << int(CAssignDataSite::FilterContenuto) << "norme CEI"
        << QStringList{"Art. 3 Impianti", "  3.1 Impianto elettrico", "  3.2 Impianto idrico-sanitario"};
    QTest::newRow("nothing matches: an empty tree") << int(CAssignDataSite::FilterCodice) << "9.9" << QStringList{};
}

void tst_TreePages::capitolatiFilter()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    Fixture f;
    VFilterTextData data;
    criteria(data, text);
    // The filter has to be registered before the archive is opened, because opening fills the tree
    // with the filters in force at that moment. The site is given the address of the data, so the
    // object must live as long as the page may read it.
    f.site.SetFilter(CAssignDataSite::FamilyCapitolati, item, &data);
    CCapitolatiBDPage page(&f.site);
    page.OpenArchivio(1, f.banks.demo().IdCapitolati(1));
    QCOMPARE(tree(*page.GetModel()), shown);
    // The filter off, the pane's change rebuilds the whole tree.
    data.SetApplied(0);
    // The applied flag was cleared on the same object that was registered earlier, without a new
    // SetFilter call. The rebuild reads it again and brings back all 11 items; the text is still
    // set but no longer counts.
    page.FillTree();
    QCOMPARE(page.GetModel()->GetCount(), 11);
}

void tst_TreePages::capitolatiDetails()
{
    Fixture f;
    CCapitolatiBDPage page(&f.site);
    page.OpenArchivio(1, f.banks.demo().IdCapitolati(1));
    // Selecting an item is what sends the details to the site; no separate call asks for them.
    page.GetModel()->SelectItem(findItem(*page.GetModel(), QStringLiteral("1.2 Laterizi")));
    QCOMPARE(f.site.detailsTitle, QStringLiteral("Dettagli Articolo:"));
    // The whole body is compared, so labels, their order and each line break are pinned. Reading
    // with value(0) gives an empty string when no body came, which makes the comparison fail
    // instead of reading past the end of the list.
    QCOMPARE(f.site.detailsBodies.value(0),
             QStringLiteral("<Bold>Codice:</Bold><LineBreak/><Italic>1.2</Italic><LineBreak/><Bold>Tipo:</Bold><LineBreak/>"
                            "<Italic>Murature</Italic><LineBreak/><Bold>Descrizione:</Bold><LineBreak/><Italic>I laterizi di "
                            "qualsiasi tipo dovranno corrispondere alle norme UNI vigenti e presentare struttura omogenea e "
                            "priva di fessure.</Italic>"));
}

// The details show a text as it reads, not its markup: a law keeps its
// name without the keys around it, in every item of the demo archive.
void tst_TreePages::detailsReadAsPrinted()
{
    Fixture f;
    CCapitolatiBDPage page(&f.site);
    page.OpenArchivio(1, f.banks.demo().IdCapitolati(1));
    CPageTreeModel &model = *page.GetModel();
    QString all;
    // The lambda calls itself through the captured variable, so it needs a named std::function
    // type; with auto it could not refer to itself in its own initializer.
    std::function<void(int)> visit = [&](int parent) {
        for (int item = model.GetChildItem(parent); item; item = model.GetNextSiblingItem(item)) {
            // Emptied before each selection, so that the joined text belongs to this item alone
            // and a failure message prints the right one.
            f.site.detailsBodies.clear();
            model.SelectItem(item);
            const QString body = f.site.detailsBodies.join(QString());
            QVERIFY2(!body.contains(QLatin1Char('{')), qPrintable(body));
            all += body;
            visit(item);
        }
    };
    visit(0);
    // The brace check would also pass if the details were empty or the law references were dropped
    // as a whole. These two checks make sure the names themselves are still there.
    QVERIFY(all.contains(QStringLiteral("Riferimento: D.M. 17/01/2018.")));
    QVERIFY(all.contains(QStringLiteral("Riferimento: D.M. 37/2008.")));
}

void tst_TreePages::capitolatiDragRecord()
{
    Fixture f;
    CCapitolatiBDPage page(&f.site);
    const long id = f.banks.demo().IdCapitolati(1);
    page.OpenArchivio(1, id);
    auto data = dragged(page, QStringLiteral("Art. 1 Qualità e provenienza dei materiali"));
    QVERIFY(data);
    const QList<CQrzElemInfo::CQrzCapInfo> caps = CPagesRecords::ReadCaps(*data->OpenData(CPagesRecords::FormatCapitolati()));
    QCOMPARE(caps.size(), 1);
    QCOMPARE(int(caps.at(0).bancaDati), 1);
    // QCOMPARE wants the same type on both sides, so the long id is narrowed to the 32-bit type of
    // the record.
    QCOMPARE(caps.at(0).idArchivio, qint32(id));
    QCOMPARE(caps.at(0).codeInternal, f.banks.demo().CodiciCapitolati(1).at(0));
    QCOMPARE(caps.at(0).itemText, QStringLiteral("Art. 1 Qualità e provenienza dei materiali"));
    // The chapter has articles below it, and the record has to carry that fact, since the
    // receiving side gets the record and not the tree.
    QCOMPARE(caps.at(0).hasChildren, 1);
    // A record id of no item: the end marker alone.
    VDataSource none;
    // An unknown item is no failure: the call still returns 1 and still puts the format on the
    // data source, with no entries in it.
    QCOMPARE(page.FillDragData(none, 999999), 1);
    // The MIME object is created for the caller, and the unique_ptr frees it.
    std::unique_ptr<QMimeData> mime(none.CreateMimeData());
    // An empty list is exactly four zero bytes, so a reader meets the end marker at once and takes
    // no entries.
    QCOMPARE(mime->data(VClipboard::MimeType(CPagesRecords::FormatCapitolati())), QByteArray(4, '\0'));
}

void tst_TreePages::dropOnAssigned_data()
{
    // An effect of 1 is a copy and 2 is a move. The highlighted position counts from zero in the
    // assigned list, so 1 means the second of the two items already there.
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("highlighted"); // position of the drop-highlighted item, -1 none
    QTest::addColumn<QStringList>("list");
    const QString a = QStringLiteral("1.1 Acqua, calci, cementi e agglomerati");
    const QString b = QStringLiteral("2.1 Murature");
    const QString dropped = QStringLiteral("1.2 Laterizi");
    QTest::newRow("copy without highlight appends") << 1 << -1 << QStringList{a, b, dropped};
    QTest::newRow("copy on an item inserts before it") << 1 << 0 << QStringList{dropped, a, b};
    // Position 1 is the second item, so it is taken out and the dropped one stands in its place:
    // the list keeps its length of two, whereas a copy makes it three.
    QTest::newRow("move replaces the item") << 2 << 1 << QStringList{a, dropped};
    QTest::newRow("move without highlight: nothing") << 2 << -1 << QStringList{a, b};
}

void tst_TreePages::dropOnAssigned()
{
    QFETCH(int, effect);
    QFETCH(int, highlighted);
    QFETCH(QStringList, list);
    Fixture f;
    CCapitolatiBDPage bd(&f.site);
    bd.OpenArchivio(1, f.banks.demo().IdCapitolati(1));
    // The element holds two items; one more is dropped.
    for (const QString &t : {QStringLiteral("1.1 Acqua, calci, cementi e agglomerati"), QStringLiteral("2.1 Murature")}) {
        // The starting entries are made by dragging from the archive page, so they hold the same
        // real codes and texts that a user's drop would have given them.
        auto d = dragged(bd, t);
        f.site.elementi[0].capInfos << CPagesRecords::ReadCaps(*d->OpenData(CPagesRecords::FormatCapitolati()));
    }
    // The element must be chosen before UpdateSelection, which fills the list from whatever the
    // site has selected.
    f.site.SelectElement(0);
    CCapitolatiSelsPage sels(&f.site);
    sels.UpdateSelection();
    QCOMPARE(sels.GetModel()->GetCount(), 2);
    if (highlighted >= 0) {
        int item = sels.GetModel()->GetChildItem(0);
        for (int i = 0; i < highlighted; ++i)
            item = sels.GetModel()->GetNextSiblingItem(item);
        // Dragging over an item leaves it highlighted, and the drop takes its target from that
        // highlight; OnDrop itself is given no item.
        sels.OnDragOver(item);
    }
    auto data = dragged(bd, QStringLiteral("1.2 Laterizi"));
    // The result is 0 in all four cases, also when nothing is taken, so only the lists checked
    // below show what happened.
    QCOMPARE(sels.OnDrop(*data, effect), 0);
    QStringList got;
    for (const auto &c : f.site.elementi[0].capInfos)
        got << c.itemText;
    QCOMPARE(got, list);
    // The list shows the record: item n carries position n.
    QCOMPARE(tree(*sels.GetModel()), list);
    // The highlight must be gone after the drop, also when nothing was taken. A leftover one would
    // steer the next drop to an old position.
    QCOMPARE(sels.GetModel()->GetDropHiliteItem(), 0);
    // What OK writes for the element names the dropped item by its code.
    if (list.contains(QStringLiteral("1.2 Laterizi")))
        QVERIFY(f.site.elementi[0].GetCapInfosString().contains(QStringLiteral("1|") + f.banks.demo().CodiciCapitolati(1).at(2)));
}

void tst_TreePages::dropRefused()
{
    Fixture f;
    CCapitolatiBDPage bd(&f.site);
    bd.OpenArchivio(1, f.banks.demo().IdCapitolati(1));
    CCapitolatiSelsPage sels(&f.site);
    // A group node takes nothing, and the user is told why.
    VPromptScript prompt;
    f.site.SelectGroup(3);
    sels.UpdateSelection();
    sels.OnDrop(*dragged(bd, QStringLiteral("1.2 Laterizi")), VClipboard::DROPEFFECT_COPY);
    // No element may have changed, not just the ones that could belong to the chosen group.
    for (const CQrzElemInfo &e : f.site.elementi)
        QVERIFY(e.capInfos.isEmpty());
    QCOMPARE(prompt.Texts().size(), 1);
    QVERIFY(prompt.Texts().at(0).contains(QStringLiteral("a un elemento o a un tipo")));
    // A damaged record: its message, nothing taken.
    f.site.SelectElement(0);
    QMimeData mime;
    mime.setData(VClipboard::MimeType(CPagesRecords::FormatCapitolati()), QByteArray::fromHex("01000000" "01" "05000000" "ff"));
    VDataObject data;
    data.Attach(&mime);
    sels.OnDrop(data, VClipboard::DROPEFFECT_COPY);
    // The script keeps all the texts it has seen, so 2 means one further message for this drop.
    QCOMPARE(prompt.Texts().size(), 2);
    QVERIFY(f.site.elementi[0].capInfos.isEmpty());
    // Another family's record is no specification.
    CManutenzioneBDPage man(&f.site);
    man.OpenArchivio(1, f.banks.demo().IdManutenzione());
    // The record comes under the other family's own clipboard format. Only the unchanged list is
    // checked here, not whether a message is shown.
    sels.OnDrop(*dragged(man, QStringLiteral("01 Strutture portanti")), VClipboard::DROPEFFECT_COPY);
    QVERIFY(f.site.elementi[0].capInfos.isEmpty());
}

void tst_TreePages::dragWithTheRealTransfer()
{
    // The drag goes through the data-transfer service; the drop handler
    // plays the target page with the bytes it receives.
    Fixture f;
    CCapitolatiBDPage bd(&f.site);
    bd.OpenArchivio(1, f.banks.demo().IdCapitolati(1));
    f.site.SelectElement(0);
    CCapitolatiSelsPage sels(&f.site);
    sels.UpdateSelection();
    VDataTransferHeadless transfer;
    // Install hands back the service that was active before. It is put back below before the local
    // one goes out of scope, since the process-wide pointer would otherwise be left on a destroyed
    // object.
    VDataTransfer *previous = VDataTransfer::Install(&transfer);
    int offered = 0;
    transfer.SetDropHandler([&](const QMimeData &mime, int effects) {
        offered = effects;
        VDataObject data;
        data.Attach(&mime);
        // The drop uses the page's own default effect, not the one the source offers. This matters
        // for the second drag, which offers a move: a move with no highlighted item takes nothing,
        // yet two entries are expected at the end.
        sels.OnDrop(data, CTreeSelsPage::DragEnterEffect(false));
        return VClipboard::DROPEFFECT_NONE;
    });
    // The last argument chooses what the source offers: false gives a copy, true gives a move.
    bd.BeginDrag(findItem(*bd.GetModel(), QStringLiteral("2.4 Serramenti")), false);
    QCOMPARE(offered, int(VClipboard::DROPEFFECT_COPY));
    bd.BeginDrag(findItem(*bd.GetModel(), QStringLiteral("2.1 Murature")), true);
    QCOMPARE(offered, int(VClipboard::DROPEFFECT_MOVE));
    VDataTransfer::Install(previous);
    QCOMPARE(f.site.elementi[0].capInfos.size(), 2);
    QCOMPARE(f.site.elementi[0].capInfos.at(1).itemText, QStringLiteral("2.1 Murature"));
}

void tst_TreePages::deleteEntries()
{
    Fixture f;
    for (int i = 0; i < 3; ++i) {
        CQrzElemInfo::CQrzCapInfo c;
        c.bancaDati = 1;
        c.codeInternal = QStringLiteral("{%1}").arg(i);
        c.itemText = QStringLiteral("Voce %1").arg(i);
        f.site.elementi[0].capInfos << c;
    }
    f.site.SelectElement(0);
    CCapitolatiSelsPage sels(&f.site);
    sels.UpdateSelection();
    CPageTreeModel &model = *sels.GetModel();
    VPromptScript prompt;
    // Answers are queued before the command that asks, because the question is put and answered
    // inside the call.
    prompt.Answer(VPrompt::IDOK);
    sels.OnContextMenu(model.GetChildItem(0), CTreeSelsPage::CmdElimina);
    QCOMPARE(prompt.Texts(), QStringList{"Eliminare l'elemento \"Voce 0\"?"});
    // The mask leaves only the button set, so an icon or default-button flag in the same value
    // does not disturb the comparison.
    QCOMPARE(prompt.Types().at(0) & VPrompt::MB_TYPEMASK, unsigned(VPrompt::MB_OKCANCEL));
    QCOMPARE(f.site.elementi[0].capInfos.size(), 2);
    // The items are fetched again after the deletion rather than reused, and their data must be
    // renumbered from zero: "Voce 1" moves from position 1 to 0 and "Voce 2" from 2 to 1. With
    // stale positions, the details or the next deletion would hit the wrong entry.
    const int first = model.GetChildItem(0);
    const int second = model.GetNextSiblingItem(first);
    QCOMPARE(model.GetItemData(first), 0);
    QCOMPARE(model.GetItemData(second), 1);
    // The details of the last item are those of the former third entry.
    model.SelectItem(second);
    QVERIFY(f.site.detailsBodies.value(0).contains(QStringLiteral("Voce 2")));
    QCOMPARE(f.site.detailsTitle, QStringLiteral("Dettagli Capitolato:"));
    // Cancel keeps everything; "delete all" empties the list.
    prompt.Answer(VPrompt::IDCANCEL);
    sels.OnContextMenu(first, CTreeSelsPage::CmdEliminaTutti);
    QCOMPARE(f.site.elementi[0].capInfos.size(), 2);
    prompt.Answer(VPrompt::IDOK);
    sels.OnContextMenu(first, CTreeSelsPage::CmdEliminaTutti);
    QVERIFY(f.site.elementi[0].capInfos.isEmpty());
    // The record and the shown list are checked separately, as the command has to empty both.
    QCOMPARE(model.GetCount(), 0);
}

void tst_TreePages::assignedControls()
{
    Fixture f;
    // Starts with the type's entries not in use, so that ticking the box is a real change and
    // raises the question.
    f.site.elementi[0].inheritMan = 0;
    CManutenzioneSelsPage sels(&f.site);
    f.site.SelectGroup(2);
    sels.UpdateSelection();
    // With a group selected there is no single element to act on, so all four controls must be
    // off.
    for (int id : {CTreeSelsPage::IdShowInBD, CTreeSelsPage::IdUsaTipo, CTreeSelsPage::IdApplica, CTreeSelsPage::IdAggiungi})
        QVERIFY(!sels.IsEnabled(id));
    f.site.SelectElement(0);
    sels.UpdateSelection();
    QVERIFY(sels.IsEnabled(CTreeSelsPage::IdUsaTipo));
    QVERIFY(sels.IsEnabled(CTreeSelsPage::IdApplica));
    QCOMPARE(sels.GetCheck(CTreeSelsPage::IdUsaTipo), 0);
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDNO);
    // The argument is the new state of the box. After a No, both the box and the element's flag
    // must be back at 0, otherwise the page would show something the element does not hold.
    sels.OnUsaTipo(1);
    QCOMPARE(prompt.Texts(), QStringList{"All'Elemento saranno riferiti anche gli elementi di manutenzione associati al "
                                         "Tipo.\r\nContinuare?"});
    QCOMPARE(sels.GetCheck(CTreeSelsPage::IdUsaTipo), 0);
    QCOMPARE(f.site.elementi[0].inheritMan, 0);
    prompt.Answer(VPrompt::IDYES);
    sels.OnUsaTipo(1);
    QCOMPARE(f.site.elementi[0].inheritMan, 1);
    f.site.SelectTipo(QStringLiteral("T1"));
    sels.UpdateSelection();
    // A type has no further type to draw entries from or pass them to, so both controls go off
    // again.
    QVERIFY(!sels.IsEnabled(CTreeSelsPage::IdUsaTipo));
    QVERIFY(!sels.IsEnabled(CTreeSelsPage::IdApplica));
}

void tst_TreePages::applyToType()
{
    Fixture f;
    CQrzElemInfo::CQrzSicInfo s;
    s.bancaDati = 1;
    s.codeInternal = QStringLiteral("{S}");
    s.itemText = QStringLiteral("F01 Recinzione");
    f.site.elementi[0].sicInfos = {s};
    f.site.elementi[0].inheritSic = 0;
    // The target starts with two entries and the source has one. Ending with one proves that the
    // list is replaced; appending would give three.
    f.site.elementi[2].sicInfos = {s, s};
    // Hides the element at index 1, which stands for one that the user has filtered out.
    f.site.SetElemVisible([](int i) { return i != 1; });
    CSicurezzaSelsPage sels(&f.site);
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDYES);
    f.site.SelectElement(0);
    sels.OnApplica();
    QCOMPARE(prompt.Texts().size(), 1);
    // E3 (same type, shown) takes the list; E2 (hidden), E4 (other type) do not.
    QCOMPARE(f.site.elementi[2].sicInfos.size(), 1);
    // The flag for using the type's entries must end up equal to the source's, as well as the
    // list.
    QCOMPARE(f.site.elementi[2].inheritSic, 0);
    QVERIFY(f.site.elementi[1].sicInfos.isEmpty());
    QVERIFY(f.site.elementi[3].sicInfos.isEmpty());
    // One command asks for one redraw, however many elements it looked at.
    QCOMPARE(f.site.invalidated, 1);
    // Without type key, or on a type: no question, nothing.
    f.site.SelectElement(4);
    sels.OnApplica();
    f.site.SelectTipo(QStringLiteral("T1"));
    sels.OnApplica();
    // Still the single question from the first call: both later calls returned before asking
    // anything.
    QCOMPARE(prompt.Texts().size(), 1);
}

void tst_TreePages::addChosenToType()
{
    Fixture f;
    auto man = [](const QString &code) {
        CQrzElemInfo::CQrzManInfo m;
        m.bancaDati = 1;
        m.codeInternal = code;
        m.itemText = code;
        return m;
    };
    // Only the middle entry will be selected, so the first and the last show that unselected rows
    // stay behind.
    f.site.elementi[0].manInfos = {man(QStringLiteral("{A}")), man(QStringLiteral("{B}")), man(QStringLiteral("{C}"))};
    // The target holds B twice in a row: both go, one copy comes at the end.
    f.site.elementi[2].manInfos = {man(QStringLiteral("{B}")), man(QStringLiteral("{B}")), man(QStringLiteral("{D}"))};
    f.site.SelectElement(0);
    CManutenzioneSelsPage sels(&f.site);
    sels.UpdateSelection();
    CPageTreeModel &model = *sels.GetModel();
    const int b = model.GetNextSiblingItem(model.GetChildItem(0));
    // Goes through the selection model because the command works on the selected rows, and it is
    // this selection that the enabled state checked next depends on.
    model.GetSelectionModel()->select(model.IndexOf(b), QItemSelectionModel::Select);
    QVERIFY(sels.IsEnabled(CTreeSelsPage::IdAggiungi));
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDYES);
    sels.OnAggiungi();
    QCOMPARE(prompt.Texts(), QStringList{"Il comando aggiunge le righe/voci selezionate nel riquadro, agli Elementi filtrati "
                                         "appartenenti allo stesso Tipo"});
    QStringList codes;
    for (const auto &m : f.site.elementi[2].manInfos)
        codes << m.codeInternal;
    // Traced: {B}, {B}, {D} loses both copies of {B}, leaving {D}, and the chosen {B} is then
    // added at the end. The result has no duplicates, but the order changes.
    QCOMPARE(codes, (QStringList{"{D}", "{B}"}));
    // No element is hidden in this test, so the one at index 1, which applyToType leaves out,
    // receives the row as well.
    QCOMPARE(f.site.elementi[1].manInfos.size(), 1);
}

void tst_TreePages::manutenzioneTree()
{
    Fixture f;
    CManutenzioneBDPage page(&f.site);
    page.OpenArchivio(1, f.banks.demo().IdManutenzione());
    CPageTreeModel &model = *page.GetModel();
    QCOMPARE(model.GetCount(), 17);
    // This archive is deeper than the specification one: the detail items of a unit sit on the
    // fourth level, hence the six leading spaces.
    QCOMPARE(tree(model).mid(0, 4), (QStringList{"01 Strutture portanti", "  01.01 Strutture in elevazione in c.a.",
                                                 "    01.01.01 Pilastri", "      Scheda tecnica"}));
    // A unit of the equipment has the equipment's image.
    QCOMPARE(model.GetItemImage(findItem(model, QStringLiteral("03.01 Estintori portatili"))), 9);
    QCOMPARE(model.GetItemImage(findItem(model, QStringLiteral("01.01.01 Pilastri"))), 2);
    // The index counts from zero, so this is the sixteenth code of the archive.
    QCOMPARE(page.SelectItem(f.banks.demo().CodiciManutenzione().at(15)), 1);
    QCOMPARE(model.GetItemText(model.GetCaretItem()), QStringLiteral("03.01 Estintori portatili"));
}

void tst_TreePages::manutenzioneFilter_data()
{
    // A list of filters, not a single one, so that a row can switch on several at once; all of
    // them get the same text.
    QTest::addColumn<QList<int>>("items");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    // Detail items pass by their descriptions, only while no code or
    // title is asked for.
    QTest::newRow("content in details")
        << QList<int>{CAssignDataSite::FilterContenuto} << "copriferro"
        << QStringList{"01 Strutture portanti", "  01.01 Strutture in elevazione in c.a.", "    01.01.01 Pilastri",
                       "      Anomalie", "      Interventi"};
    QTest::newRow("the technical sheet's use")
        << QList<int>{CAssignDataSite::FilterContenuto} << "destinazione"
        << QStringList{"01 Strutture portanti", "  01.01 Strutture in elevazione in c.a.", "    01.01.01 Pilastri",
                       "      Scheda tecnica"};
    // The matching unit comes with its parent but without detail items, as those are not
    // considered while a title is asked for.
    QTest::newRow("title") << QList<int>{CAssignDataSite::FilterTitolo} << "Estintori"
                           << QStringList{"03 Impianti di sicurezza", "  03.01 Estintori portatili"};
    // Several codes contain "01", but an item has to pass both filters. The detail items cannot
    // supply the content match once a code is asked for, so nothing is left.
    QTest::newRow("code and content: no detail item")
        << QList<int>{CAssignDataSite::FilterCodice, CAssignDataSite::FilterContenuto} << "01"
        << QStringList{};
}

void tst_TreePages::manutenzioneFilter()
{
    QFETCH(QList<int>, items);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    Fixture f;
    // The site is given plain pointers to the filter data. Holding each object through a
    // unique_ptr keeps its address fixed while the vector grows; stored by value, the objects
    // would move and the earlier pointers would dangle.
    std::vector<std::unique_ptr<VFilterTextData>> data;
    for (int item : items) {
        data.push_back(std::make_unique<VFilterTextData>());
        criteria(*data.back(), text);
        f.site.SetFilter(CAssignDataSite::FamilyManutenzione, item, data.back().get());
    }
    CManutenzioneBDPage page(&f.site);
    page.OpenArchivio(1, f.banks.demo().IdManutenzione());
    QCOMPARE(tree(*page.GetModel()), shown);
}

void tst_TreePages::manutenzioneDetailsAndDrop()
{
    Fixture f;
    CManutenzioneBDPage page(&f.site);
    const long id = f.banks.demo().IdManutenzione();
    page.OpenArchivio(1, id);
    page.GetModel()->SelectItem(findItem(*page.GetModel(), QStringLiteral("03.01 Estintori portatili")));
    QCOMPARE(f.site.detailsTitle, QStringLiteral("Dettagli:"));
    // Only the end of the body is compared, so what comes before the description may change
    // without breaking this test.
    QVERIFY(f.site.detailsBodies.value(0).endsWith(
        QStringLiteral("<LineBreak/><Bold>Descrizione:</Bold><LineBreak/><Italic>03.01 Estintori portatili</Italic>")));
    // Dropped on the type: the list shows the equipment's image.
    f.site.SelectTipo(QStringLiteral("T1"));
    CManutenzioneSelsPage sels(&f.site);
    sels.UpdateSelection();
    sels.OnDrop(*dragged(page, QStringLiteral("03.01 Estintori portatili")), VClipboard::DROPEFFECT_COPY);
    // Taken after the drop on purpose: value() returns a copy, so a list fetched earlier would not
    // show the new entry. Binding the reference to a member of that temporary keeps it alive to
    // the end of the function.
    const QList<CQrzElemInfo::CQrzManInfo> &list = f.site.tipi.value(QStringLiteral("T1")).manInfos;
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).image, 9);
    QCOMPARE(list.at(0).idArchivio, qint32(id));
    QCOMPARE(list.at(0).codeInternal, f.banks.demo().CodiciManutenzione().at(15));
    // The list has no tree to look the image up in, so it must come from the value stored in the
    // record.
    QCOMPARE(sels.GetModel()->GetItemImage(sels.GetModel()->GetChildItem(0)), 9);
    QVERIFY(f.site.tipi.value(QStringLiteral("T1")).GetManInfosString().contains(f.banks.demo().CodiciManutenzione().at(15)));
}

void tst_TreePages::sicurezzaTree()
{
    Fixture f;
    CSicurezzaBDPage page(&f.site);
    page.OpenArchivio(1, f.banks.demo().IdSicurezza());
    CPageTreeModel &model = *page.GetModel();
    QCOMPARE(model.GetCount(), 13);
    QCOMPARE(tree(model).mid(0, 3), (QStringList{"G01 Allestimento del cantiere", "  F01 Recinzione di cantiere e accessi",
                                                 "    R01 Urti, colpi, impatti e compressioni"}));
    // A phase (type 0, display order 1) with children; a marked risk leaf.
    QCOMPARE(model.GetItemImage(findItem(model, QStringLiteral("F01 Recinzione di cantiere e accessi"))), 6);
    // Worked out, this is 30 + 5 = 35. The drop test further down expects the same sum in the
    // assigned list, so a change to the image numbering touches both.
    QCOMPARE(model.GetItemImage(findItem(model, QStringLiteral("R02 Caduta dall'alto"))), 6 * 5 + 2 + 3);
}

void tst_TreePages::sicurezzaFilter_data()
{
    // Type 4 is that of the risks, as the drop test confirms for R02. An empty code means that the
    // row sets no code filter at all.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("shown");
    // The groups and phases are not of the chosen type; they stay because a risk below them
    // passes. Each of the three risks brings its own phase.
    QTest::newRow("the risks and their phases")
        << 4 << QString()
        << QStringList{"G01 Allestimento del cantiere", "  F01 Recinzione di cantiere e accessi",
                       "    R01 Urti, colpi, impatti e compressioni", "  F02 Installazione della gru a torre",
                       "    R02 Caduta dall'alto", "G02 Strutture", "  F03 Scavi di fondazione",
                       "    R03 Seppellimento e sprofondamento"};
    // Both filters must hold. R01 and R03 fail on the code, and with them go F01, F03 and the
    // whole of G02, which have no other match below them.
    QTest::newRow("type and code") << 4 << "R02"
                                   << QStringList{"G01 Allestimento del cantiere", "  F02 Installazione della gru a torre",
                                                  "    R02 Caduta dall'alto"};
    // The "not assigned" choice: no phase passes.
    QTest::newRow("no type chosen") << -1 << QString() << QStringList{};
}

void tst_TreePages::sicurezzaFilter()
{
    QFETCH(int, tipo);
    QFETCH(QString, code);
    QFETCH(QStringList, shown);
    Fixture f;
    CSicurezzaTipologiaFilterTreeData type;
    type.m_nTipo = tipo;
    type.m_bApplied = 1;
    f.site.SetFilter(CAssignDataSite::FamilySicurezza, CAssignDataSite::FilterTipo, &type);
    VFilterTextData codice;
    // The code filter is registered only when the row has a text; otherwise the type filter works
    // alone. The object is declared outside the block because the page reads it later, when the
    // archive is opened.
    if (!code.isEmpty()) {
        criteria(codice, code);
        f.site.SetFilter(CAssignDataSite::FamilySicurezza, CAssignDataSite::FilterCodice, &codice);
    }
    CSicurezzaBDPage page(&f.site);
    page.OpenArchivio(1, f.banks.demo().IdSicurezza());
    QCOMPARE(tree(*page.GetModel()), shown);
}

void tst_TreePages::sicurezzaDetailsAndDrop()
{
    Fixture f;
    CSicurezzaBDPage page(&f.site);
    page.OpenArchivio(1, f.banks.demo().IdSicurezza());
    page.GetModel()->SelectItem(findItem(*page.GetModel(), QStringLiteral("R02 Caduta dall'alto")));
    QCOMPARE(f.site.detailsTitle, QStringLiteral("Dettagli Elemento sicurezza:"));
    // The apostrophe must appear as an entity, because the body is markup; the item text in the
    // tree and in the record keeps the plain character.
    QCOMPARE(f.site.detailsBodies.value(0),
             QStringLiteral("<Bold>Codice:</Bold><LineBreak/><Italic>R02</Italic><LineBreak/><Bold>Tipo:</Bold><LineBreak/>"
                            "<Italic>Rischio</Italic><LineBreak/><Bold>Descrizione:</Bold><LineBreak/><Italic>R02 Caduta "
                            "dall&apos;alto</Italic>"));
    f.site.SelectElement(3);
    CSicurezzaSelsPage sels(&f.site);
    sels.UpdateSelection();
    sels.OnDrop(*dragged(page, QStringLiteral("R02 Caduta dall'alto")), VClipboard::DROPEFFECT_COPY);
    // An empty list gives a default entry here, so a drop that failed shows up as wrong values
    // below and not as a read out of range.
    const CQrzElemInfo::CQrzSicInfo &s = f.site.elementi[3].sicInfos.value(0);
    // Type, marker and the missing children are the facts that the image depends on. They must
    // travel in the record for the list to show the same image as the tree.
    QCOMPARE(int(s.tipo), 4);
    QCOMPARE(int(s.marker), 1);
    QCOMPARE(s.hasChildren, 0);
    QCOMPARE(s.itemText, QStringLiteral("R02 Caduta dall'alto"));
    // The list shows the image the tree shows.
    QCOMPARE(sels.GetModel()->GetItemImage(sels.GetModel()->GetChildItem(0)), 6 * 5 + 2 + 3);
    // From here on the details come from the assigned list's page, which has its own title and
    // puts the data bank's name first. Only the beginning and the end of the body are compared.
    sels.GetModel()->SelectItem(sels.GetModel()->GetChildItem(0));
    QCOMPARE(f.site.detailsTitle, QStringLiteral("Dettagli Sicurezza:"));
    QVERIFY(f.site.detailsBodies.value(0).startsWith(QStringLiteral("<Bold>Banca dati Varnel Corp</Bold>")));
    QVERIFY(f.site.detailsBodies.value(0).endsWith(
        QStringLiteral("<LineBreak/><LineBreak/><Bold>Fase:</Bold><LineBreak/><Italic>R02 Caduta dall&apos;alto</Italic>")));
}

// The class with its Q_OBJECT macro is defined in this source file and not in a header, so its
// meta-object code has to be included at the end, after the full class definition.
VTEST_CLASS(tst_TreePages)
#include "tst_TreePages.moc"
