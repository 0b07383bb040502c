// The article pages of the assign-data dialog, each family's frame on its
// demo archive, with an element that has items of every family assigned.
#include "Gallery.h"

#include "CArticoliBDPageView.h"
#include "CArticoliPageView.h"
#include "CArticoliSelsPageView.h"
#include "CAssignDataPages.h"
#include "CAssignDataSiteMemory.h"
#include "CCapitolatiPageView.h"
#include "CFiltersWnd.h"
#include "CManutenzionePageView.h"
#include "CPagesRecords.h"
#include "CSelectedArtsGridView.h"
#include "CSicurezzaPageView.h"
#include "CTreeBDPageView.h"
#include "CTreeSelsPageView.h"

#include "VArchive.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VdbDatabase.h"
#include "VFilterView.h"
#include "VGridView.h"

#include "DemoData.h"

#include <QMimeData>
#include <QSqlQuery>
#include <QHBoxLayout>

namespace {

// A window around one family's frame that owns what the frame shows: the
// demo databases, a site in memory and the pages. The frame goes first.
class PagesWindow : public QWidget {
public:
    // Builds in dependency order: the databases are opened, the site gets a function that hands
    // them out by bank number, and the pages are made over the site. One element and its type are
    // then put in, and the element is made current. The window functions below rely on that
    // element being elementi[0].
    explicit PagesWindow(GalleryContext &context)
    {
        const QString folder = context.DemoFolder();
        m_job.Open(DemoData::JobFile(folder));
        m_bank1.Open(DemoData::BankFile(folder, 1));
        m_bank2.Open(DemoData::BankFile(folder, 2));
        // The function captures this and returns addresses of members, so it holds only while the
        // window lives. Banks 0, 1 and 2 map to the job and the two demo banks; another number
        // gives null.
        m_site = std::make_unique<CAssignDataSiteMemory>([this](quint8 bank) -> VdbDatabase * {
            switch (bank) {
            case 0: return &m_job;
            case 1: return &m_bank1;
            case 2: return &m_bank2;
            default: return nullptr;
            }
        });
        // The pages get a bare pointer and do not own the site, so the site has to outlive them.
        m_pages = std::make_unique<CAssignDataPages>(m_site.get());
        m_site->elementi = {elemento()};
        // The type is a copy of the element re-keyed by the element's own typeKey: elemKey goes
        // from "ID-30112" to "T-812". That is the key it is filed under, so a lookup by the
        // element's typeKey finds it.
        CQrzElemInfo tipo = elemento();
        tipo.elemKey = tipo.typeKey;
        tipo.name = QStringLiteral("Muro in laterizio 30 cm");
        m_site->tipi.insert(tipo.elemKey, tipo);
        // The argument is an index into elementi, so the list has to be filled first.
        m_site->SelectElement(0);
        // AddFilters and SetFrame call layout() without testing it, so the layout has to exist
        // from here on. Being horizontal, it places widgets from left to right in the order they
        // are added.
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Qt would delete the child widgets only in the base class destructor, after the members here
    // are gone. The frame and the filter window show data of those members, so they are deleted by
    // hand first. Deleting a child takes it off its parent's list, so it is not deleted twice.
    ~PagesWindow() override
    {
        delete m_frame;
        // The filter panes go before the pages whose tables they show.
        m_site->SetFilterPanes(nullptr);
        // The site was handed the address of this window's panes, so it is told to forget them
        // before they go. In a window without filters the pointer is null and the delete does
        // nothing.
        delete m_filters;
    }
    // The dialog's filter window at the left, before any archive opens.
    CFiltersWnd *AddFilters()
    {
        // Has to be called before SetFrame for the filters to stand left of the frame.
        m_filters = new CFiltersWnd;
        m_filters->setFixedWidth(300);
        m_filters->Create(QStringLiteral("Nessun filtro disponibile"), m_pages.get());
        // The panes belong to the filter window; the site only borrows them until the destructor
        // clears the pointer.
        m_site->SetFilterPanes(&m_filters->GetPanes());
        layout()->addWidget(m_filters);
        return m_filters;
    }

    CAssignDataPages &Pages() { return *m_pages; }
    CAssignDataSiteMemory &Site() { return *m_site; }
    quint32 Id(VdbDatabase &db, const QString &sql)
    {
        // Gives the first column of the first row. A query that fails or finds nothing gives 0,
        // since next() is false in both cases. With several matches and no ORDER BY, the database
        // decides which row comes first.
        QSqlQuery q(db.Connection());
        q.exec(sql);
        return q.next() ? q.value(0).toUInt() : 0;
    }
    VdbDatabase &Bank1() { return m_bank1; }
    void SetFrame(QWidget *frame)
    {
        // Remembered so that the destructor can delete the frame before the pages. There is room
        // for one frame, so this is called once per window.
        m_frame = frame;
        layout()->addWidget(frame);
    }
    // The records a database page drags for its items, as they are read.
    template<typename Info>
    QList<Info> Dragged(CTreeBDPage &page, const QStringList &texts, QList<Info> (*read)(VArchive &))
    {
        // Sends each item through the real drag route: the page fills a data source, that becomes
        // MIME data, and the reader takes the records from its archive. Results follow the order
        // of texts, but a text that is not found or cannot be dragged is left out, so there may be
        // fewer records than texts.
        QList<Info> out;
        CPageTreeModel &model = *page.GetModel();
        for (const QString &text : texts) {
            // Depth-first search over all levels, where the first item with exactly this text
            // wins. It is a std::function because a plain lambda cannot call itself by name. 0 has
            // two meanings: as an argument it is the root, as a result it means not found.
            std::function<int(int)> find = [&](int parent) {
                for (int item = model.GetChildItem(parent); item; item = model.GetNextSiblingItem(item)) {
                    if (model.GetItemText(item) == text)
                        return item;
                    // A nonzero result from a deeper level is passed straight up, which ends the
                    // search at the levels above too.
                    if (const int below = find(item))
                        return below;
                }
                return 0;
            };
            const int item = find(0);
            VDataSource source;
            // The test for 0 comes first, so the model is never asked for the data of a missing
            // item.
            if (!item || !page.FillDragData(source, long(model.GetItemData(item))))
                continue;
            // Declared before the data object that attaches to it, so it is destroyed after that
            // object.
            std::unique_ptr<QMimeData> mime(source.CreateMimeData());
            VDataObject data;
            data.Attach(mime.get());
            // Without data in the page's own format there is no archive, and the text adds nothing
            // to the result.
            if (VArchive *ar = data.OpenData(page.GetFormat()))
                out << read(*ar);
        }
        return out;
    }

private:
    static CQrzElemInfo elemento()
    {
        // The measures agree with each other: 12.8 long by 3.0 high gives the area 38.4, and times
        // 0.3 thick gives the volume 11.52. Change them together. The parameter names are also
        // used in the formulas of articoliWindow.
        CQrzElemInfo e;
        e.elemKey = QStringLiteral("ID-30112");
        e.elemNumber = QStringLiteral("30112");
        e.name = QStringLiteral("Muro esterno piano terra");
        e.family = QStringLiteral("Muro di base");
        e.typeKey = QStringLiteral("T-812");
        e.revitCats = {{-2000011, QStringLiteral("Muri")}};
        // The first entry spells out the pair type, and the bare brace lists after it are
        // converted to that type.
        for (const auto &[name, value] : {std::pair{"Area", 38.4}, {"Lunghezza", 12.8}, {"Altezza", 3.0}, {"Spessore", 0.3}, {"Volume", 11.52}}) {
            CQrzElemInfo::CQrzParamInfo p;
            p.name = QString::fromUtf8(name);
            p.value = value;
            e.params << p;
        }
        return e;
    }

    // Members are destroyed from the last to the first: the pages, then the site, then the
    // databases. Keep this order, since each of them uses the ones declared before it.
    VdbDatabase m_job;
    VdbDatabase m_bank1;
    VdbDatabase m_bank2;
    std::unique_ptr<CAssignDataSiteMemory> m_site;
    std::unique_ptr<CAssignDataPages> m_pages;
    QWidget *m_frame = nullptr;
    CFiltersWnd *m_filters = nullptr;
};

// The archive is expanded to collect the articles, then folded back to the state that is shown.
// The frame is built once the pages have their data.
QWidget *articoliWindow(GalleryContext &context)
{
    auto *window = new PagesWindow(context);
    CAssignDataPages &pages = window->Pages();
    const quint32 elenco = window->Id(window->Bank1(), QStringLiteral("SELECT Id FROM Dedezov WHERE Type=0"));
    // The bank number 1 and the Id belong together: the Id was read from m_bank1, which the site
    // returns for 1.
    pages.GetArticoliBD().OpenArchivio(1, elenco);
    CArticoliGrid &grid = pages.GetArticoliBD().GetGrid();
    grid.RowExpandAll(0);
    // Three articles of the list assigned to the element, with their texts.
    QList<CQrzElemInfo::CQrzArtInfo> arts;
    // Rows count from 1, so the last one is RowGetCount() itself. The articles end up in grid
    // order, whatever the order of the codes in the test.
    for (int row = 1; row <= grid.RowGetCount(); ++row) {
        const QString code = grid.CellGetText(row, grid.ColFind(CArticoliGrid::ColCodice));
        CQrzElemInfo::CQrzArtInfo art;
        // The record is read only for the three wanted codes, and an article whose record cannot
        // be read is left out.
        if ((code == QLatin1String("A.03.001") || code == QLatin1String("A.04.002") || code == QLatin1String("C.03.001"))
            && grid.GetArticoloRecord(grid.RowGetItem(row), art)) {
            // Keeps what follows the last line break: "A\r\nB\r\nC" becomes "C". A text without a
            // break stays whole.
            art.descrizione = art.descrizione.toString().section(QStringLiteral("\r\n"), -1);
            art.qtaFormat = QStringLiteral("#.##0,00");
            // The inner quotes are part of the value and mark a parameter of the element, here
            // Lunghezza, 12.8.
            art.lunghezza = QStringLiteral("\"Lunghezza\"");
            art.altezza = QStringLiteral("\"Altezza\"");
            if (code == QLatin1String("A.04.002")) {
                art.partiUguali = QStringLiteral("2");
            } else if (code == QLatin1String("C.03.001")) {
                // This article is measured by a formula instead of length and height, so both are
                // emptied. The comma is the decimal mark, as in qtaFormat: with Area at 38.4 the
                // formula comes to 34.2.
                art.lunghezza.clear();
                art.altezza.clear();
                art.formula = QStringLiteral("\"Area\"-4,2");
            }
            arts << art;
        }
    }
    window->Site().elementi[0].artInfos = arts;
    grid.RowCollapseAll(0);
    // Rows are addressed by number, and opening row 1 may shift those below it. Row 3 and the
    // focus on row 4 are therefore counted after the call before them, so these lines cannot be
    // swapped freely.
    grid.RowExpand(1, 0);
    grid.RowExpand(3, 0);
    grid.MoveFocus(4, 1);
    auto *frame = new CArticoliPageView(&pages.GetArticoliBD(), &pages.GetArticoliSels());
    window->SetFrame(frame);
    // Comes after artInfos is set, so that the selection page picks up the three articles; only
    // then is there a row to focus.
    pages.GetArticoliSels().UpdateSelection();
    pages.GetArticoliSels().GetGrid().MoveFocus(1, 3);
    return window;
}

QWidget *capitolatiWindow(GalleryContext &context)
{
    auto *window = new PagesWindow(context);
    CAssignDataPages &pages = window->Pages();
    CCapitolatiBDPage &bd = pages.GetCapitolatiBD();
    bd.OpenArchivio(1, window->Id(window->Bank1(), QStringLiteral("SELECT Id FROM Dedezov WHERE Type=4 AND BancaDati=1")));
    // Needs the archive opened above, as the items are looked up in the page's tree model.
    window->Site().elementi[0].capInfos = window->Dragged<CQrzElemInfo::CQrzCapInfo>(
        bd, {QStringLiteral("1.2 Laterizi"), QStringLiteral("2.1 Murature")}, &CPagesRecords::ReadCaps);
    auto *frame = new CCapitolatiPageView(&bd, &pages.GetCapitolatiSels());
    window->SetFrame(frame);
    if (CTreeBDPageView *view = frame->GetBDView())
        view->GetTree()->expandAll();
    // Index 1 is the second record, "2.1 Murature" when both texts were found. With fewer records
    // value() gives an empty one instead of failing.
    bd.SelectItem(window->Site().elementi[0].capInfos.value(1).codeInternal);
    pages.GetCapitolatiSels().UpdateSelection();
    // The first assigned item is the current one, as after a click on it.
    CPageTreeModel &assigned = *pages.GetCapitolatiSels().GetModel();
    assigned.SelectItem(assigned.GetChildItem(0));
    return window;
}

QWidget *manutenzioneWindow(GalleryContext &context)
{
    auto *window = new PagesWindow(context);
    CAssignDataPages &pages = window->Pages();
    CManutenzioneBDPage &bd = pages.GetManutenzioneBD();
    bd.OpenArchivio(1, window->Id(window->Bank1(), QStringLiteral("SELECT Id FROM Dedezov WHERE Type=7 AND BancaDati=1")));
    // The texts may sit at different depths, as Dragged looks through every level of the tree.
    window->Site().elementi[0].manInfos = window->Dragged<CQrzElemInfo::CQrzManInfo>(
        bd, {QStringLiteral("02.01 Pareti esterne"), QStringLiteral("02.01.01 Intonaci esterni"), QStringLiteral("03.01 Estintori portatili")},
        &CPagesRecords::ReadMans);
    auto *frame = new CManutenzionePageView(&bd, &pages.GetManutenzioneSels());
    window->SetFrame(frame);
    if (CTreeBDPageView *view = frame->GetBDView())
        view->GetTree()->expandAll();
    // Selects the first dragged record in the archive, "02.01 Pareti esterne" if it was found.
    bd.SelectItem(window->Site().elementi[0].manInfos.value(0).codeInternal);
    pages.GetManutenzioneSels().UpdateSelection();
    // The first assigned item is the current one, as after a click on it.
    CPageTreeModel &assigned = *pages.GetManutenzioneSels().GetModel();
    assigned.SelectItem(assigned.GetChildItem(0));
    return window;
}

QWidget *sicurezzaWindow(GalleryContext &context)
{
    auto *window = new PagesWindow(context);
    CAssignDataPages &pages = window->Pages();
    CSicurezzaBDPage &bd = pages.GetSicurezzaBD();
    bd.OpenArchivio(1, window->Id(window->Bank1(), QStringLiteral("SELECT Id FROM Dedezov WHERE Type=5 AND BancaDati=1")));
    window->Site().elementi[0].sicInfos = window->Dragged<CQrzElemInfo::CQrzSicInfo>(
        bd, {QStringLiteral("F03 Scavi di fondazione"), QStringLiteral("R03 Seppellimento e sprofondamento"),
             QStringLiteral("M02 Armatura delle pareti dello scavo")},
        &CPagesRecords::ReadSics);
    auto *frame = new CSicurezzaPageView(&bd, &pages.GetSicurezzaSels());
    window->SetFrame(frame);
    if (CTreeBDPageView *view = frame->GetBDView())
        view->GetTree()->expandAll();
    // Selects the second of the three records, which is the R03 item when all were found.
    bd.SelectItem(window->Site().elementi[0].sicInfos.value(1).codeInternal);
    pages.GetSicurezzaSels().UpdateSelection();
    // The first assigned item is the current one, as after a click on it.
    CPageTreeModel &assigned = *pages.GetSicurezzaSels().GetModel();
    assigned.SelectItem(assigned.GetChildItem(0));
    return window;
}

// The price list with its filter pane: an aggregation ticked, the list
// filtered by it.
QWidget *filtriPrezzarioWindow(GalleryContext &context)
{
    auto *window = new PagesWindow(context);
    CFiltersWnd *filters = window->AddFilters();
    CAssignDataPages &pages = window->Pages();
    pages.GetArticoliBD().OpenArchivio(1, window->Id(window->Bank1(), QStringLiteral("SELECT Id FROM Dedezov WHERE Type=0")));
    CAggregazioniFilter &aggregazioni = filters->GetPanes().GetElencoAggregazioni();
    if (VFilterView *view = filters->GetView(CFilterPanes::PaneElenco)) {
        VFilterViewModel *pane = view->GetModel();
        // Id gives 0 when the bank has no aggregation of this name. The node is tested before the
        // click for that reason.
        const VFilterNode impianti = aggregazioni.GetRecordNode(
            qint32(window->Id(window->Bank1(), QStringLiteral("SELECT Id FROM ElencoAggregazioni WHERE Nome='Impianti'"))));
        if (impianti)
            pane->ClickButton(impianti);
        // The chapter trees closed, so that the aggregations show.
        CFilterPanes &panes = filters->GetPanes();
        pane->Expand(panes.GetElencoCapitoli().GetRootItem(), false);
        pane->Expand(panes.GetElencoCapitoliStandard().GetRootItem(), false);
        pane->Expand(aggregazioni.GetRootItem(), true);
        pane->SelectItem(impianti);
    }
    CArticoliGrid &grid = pages.GetArticoliBD().GetGrid();
    // Expanded after the filter is set, so it is the filtered list that is opened.
    grid.RowExpandAll(0);
    window->SetFrame(new CArticoliPageView(&pages.GetArticoliBD(), &pages.GetArticoliSels()));
    return window;
}

// The safety pane with a phase type chosen.
QWidget *filtriSicurezzaWindow(GalleryContext &context)
{
    auto *window = new PagesWindow(context);
    CFiltersWnd *filters = window->AddFilters();
    CAssignDataPages &pages = window->Pages();
    CSicurezzaBDPage &bd = pages.GetSicurezzaBD();
    bd.OpenArchivio(1, window->Id(window->Bank1(), QStringLiteral("SELECT Id FROM Dedezov WHERE Type=5 AND BancaDati=1")));
    if (VFilterView *view = filters->GetView(CFilterPanes::PaneSicurezza)) {
        VFilterViewModel *pane = view->GetModel();
        CSicurezzaTipologiaFilterTree &tipo = filters->GetPanes().GetSicurezzaTipo();
        pane->SetComboBoxSelect(tipo.GetRootItem(), 6);
        // The choice is set through the view's model, so the tree's change handler is called here
        // by hand to act on it.
        tipo.OnEditChanged(tipo.GetRootItem());
    }
    auto *frame = new CSicurezzaPageView(&bd, &pages.GetSicurezzaSels());
    window->SetFrame(frame);
    if (CTreeBDPageView *view = frame->GetBDView())
        view->GetTree()->expandAll();
    return window;
}

// The registrars are built during static initialization, before main; the window function they
// carry runs later, when it is given a context. Names such as articoli and sicurezza are used in
// another gallery source as well, and the unnamed namespace keeps them apart.
GalleryRegistrar filtriPrezzario({QStringLiteral("lumo-filtri-prezzario"), QSize(1280, 620),
                                  {"filtri143", "grid6022"}, filtriPrezzarioWindow});
GalleryRegistrar filtriSicurezza({QStringLiteral("lumo-filtri-sicurezza"), QSize(1060, 560),
                                  {"filtri145", "tree6042"}, filtriSicurezzaWindow});
GalleryRegistrar articoli({QStringLiteral("lumo-pagina-prezzario"), QSize(1280, 620),
                           {"combo6021", "grid6022", "grid6040", "ctl6034", "ctl6035", "ctl6064", "ctl6070", "ctl6078"},
                           articoliWindow});
GalleryRegistrar capitolati({QStringLiteral("lumo-pagina-capitolato"), QSize(760, 560),
                             {"tree6041", "ctl6034", "ctl6035", "ctl6064", "ctl6078"}, capitolatiWindow});
GalleryRegistrar manutenzione({QStringLiteral("lumo-pagina-manutenzione"), QSize(760, 560),
                               {"tree6043", "ctl6034", "ctl6035", "ctl6064", "ctl6078"}, manutenzioneWindow});
GalleryRegistrar sicurezza({QStringLiteral("lumo-pagina-sicurezza"), QSize(760, 560),
                            {"tree6042", "ctl6034", "ctl6035", "ctl6064", "ctl6078"}, sicurezzaWindow});

} // namespace
