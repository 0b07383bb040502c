/*
 * Demonstrates a filter pane working on a price list held in memory. The constructor builds the
 * rows, adds six filters to the pane and fills their trees. Filter commands come back through
 * OnCmdMsg, which calls Reload to rebuild the visible list from m_data. ApplySample sets a fixed
 * combination of criteria from code and reloads in the same way. The rows themselves are not
 * altered by filtering; only the tree widget's lines are thrown away and made again.
 */
#include "FilterDemoOwner.h"
#include "VCmdUI.h"
#include "VFilterView.h"
#include "VNumber.h"
#include <QHeaderView>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

FilterDemoOwner::FilterDemoOwner(QWidget *parent)
    : QWidget(parent)
    , m_pane(new VFilterView)
    , m_rows(new QTreeWidget)
{
    setObjectName(QStringLiteral("filterDemoOwner"));
    setWindowTitle(QStringLiteral("Elenco prezzi - filtri"));
    // The category and unit numbers must agree with the ids given to the filter nodes below. The
    // row with 121 and final 2, for example, belongs to "Mattoni pieni" and is priced per "m²".
    m_data = {
        {QStringLiteral("01.A01.001"), QStringLiteral("Scavo di sbancamento in terreno sciolto"), 11, 8.40, {2021, 3, 10}, true, 3},
        {QStringLiteral("01.A02.010"), QStringLiteral("Muro in mattoni pieni a due teste"), 121, 96.50, {2021, 6, 2}, true, 2},
        {QStringLiteral("01.A02.020"), QStringLiteral("Muro di tamponamento in blocchi forati"), 122, 48.20, {2022, 1, 18}, true, 2},
        {QStringLiteral("01.A02.030"), QStringLiteral("Tramezzo in blocchi di calcestruzzo"), 122, 39.90, {2022, 9, 5}, false, 2},
        {QStringLiteral("02.B01.005"), QStringLiteral("Punto luce a interruttore"), 21, 52.00, {2020, 11, 30}, true, 5},
        {QStringLiteral("02.B02.015"), QStringLiteral("Tubazione in multistrato per impianto idrico"), 22, 14.75, {2023, 2, 14}, false, 1},
        {QStringLiteral("03.C01.001"), QStringLiteral("Intonaco civile per interni"), 3, 21.30, {2021, 6, 21}, true, 2},
        {QStringLiteral("03.C02.040"), QStringLiteral("Muro faccia a vista, stilatura dei giunti"), 3, 18.60, {2023, 5, 8}, true, 2},
        {QStringLiteral("01.A03.002"), QStringLiteral("Ferro tondo per cemento armato"), 12, 1.45, {2022, 4, 12}, true, 4},
    };
    m_rows->setObjectName(QStringLiteral("rows"));
    m_rows->setRootIsDecorated(false);
    m_rows->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Prezzo"),
                             QStringLiteral("Data")});
    // The description takes the spare width; with the last section's stretch left on, the date
    // column would compete for it.
    m_rows->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_rows->header()->setStretchLastSection(false);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_pane);
    splitter->addWidget(m_rows);
    splitter->setSizes({320, 580});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    m_pane->SetSite(this);
    m_text.SetUseCase(1);
    m_unit.SetRadioButton(true);
    m_pane->Add(1, &m_text, QStringLiteral("Descrizione"));
    m_pane->Add(2, &m_category, QStringLiteral("Categoria"));
    m_pane->Add(3, &m_price, QStringLiteral("Prezzo"));
    m_pane->Add(4, &m_date, QStringLiteral("Data del prezzo"));
    m_pane->Add(5, &m_vat, QStringLiteral("Soggetto a IVA"));
    m_pane->Add(6, &m_unit, QStringLiteral("Unità di misura"));
    VFilterViewModel *model = m_pane->GetModel();
    // InsertItem returns the new node, which serves as parent for the next level. Its fourth
    // argument is the id that the rows carry, so changing one means changing both.
    const VFilterNode categories = m_category.GetRootItem();
    const VFilterNode edili = m_category.InsertItem(QStringLiteral("Opere edili"), categories, 0, 1, -1);
    m_category.InsertItem(QStringLiteral("Scavi"), edili, 0, 11, -1);
    const VFilterNode murature = m_category.InsertItem(QStringLiteral("Murature"), edili, 0, 12, -1);
    m_category.InsertItem(QStringLiteral("Mattoni pieni"), murature, 0, 121, -1);
    m_category.InsertItem(QStringLiteral("Blocchi"), murature, 0, 122, -1);
    const VFilterNode impianti = m_category.InsertItem(QStringLiteral("Impianti"), categories, 0, 2, -1);
    m_category.InsertItem(QStringLiteral("Elettrici"), impianti, 0, 21, -1);
    m_category.InsertItem(QStringLiteral("Idraulici"), impianti, 0, 22, -1);
    m_category.InsertItem(QStringLiteral("Finiture"), categories, 0, 3, -1);
    const QStringList units{QStringLiteral("m"), QStringLiteral("m²"), QStringLiteral("m³"), QStringLiteral("kg"),
                            QStringLiteral("cad")};
    // Ids start at 1: "kg", at index 3, gets 4, the unit of the "Ferro tondo" row. LoadData
    // follows once all units are in.
    for (int i = 0; i < units.size(); ++i)
        m_unit.InsertItem(units[i], m_unit.GetRootItem(), 0, i + 1, -1);
    m_unit.LoadData();
    // These years span the sample dates, from 30 November 2020 to 8 May 2023.
    m_date.SetYears(2020, 2023);
    model->Expand(categories, true, true);
    model->Expand(m_text.GetRootItem(), true);
    model->Expand(m_price.GetRootItem(), true);
    model->Expand(m_date.GetRootItem(), true);
    model->Expand(m_unit.GetRootItem(), true);
    // The first fill is done directly, without a command from the pane.
    Reload();
}

// The filters are members and would be gone by the time QWidget deletes the splitter with its
// children. Deleting the pane here also takes it out of the splitter, so it is not deleted twice.
FilterDemoOwner::~FilterDemoOwner()
{
    // The pane goes first: it holds the items.
    delete m_pane;
}

// With update set, the call only asks for the command's state and must not reload; a null update
// carries the command out. Other ids return false as not handled here.
bool FilterDemoOwner::OnCmdMsg(int id, VCmdUI *update)
{
    if (id != VFilterViewModel::CmdFilterUpdate && id != VFilterViewModel::CmdFiltersShown)
        return false;
    if (update)
        update->Enable(true);
    else
        Reload();
    return true;
}

// Price 10 to 100 and unit "m²" alone would keep five rows. The text and category narrow them:
// "Tramezzo in blocchi" lacks the word, and "Muro faccia a vista" has category 3, outside
// "Murature".
void FilterDemoOwner::ApplySample()
{
    VFilterViewModel *model = m_pane->GetModel();
    m_text.CommitText(QStringLiteral("muro"));
    m_text.LoadData();
    // FindItem takes the path of visible captions, so these texts must follow those passed to Add
    // and InsertItem.
    const VFilterNode murature = model->FindItem({QStringLiteral("Categoria"), QStringLiteral("Opere edili"),
                                                  QStringLiteral("Murature")});
    // The check is set in the model first, then the category filter is told of it.
    model->SetCheck(murature, 1);
    m_category.OnButtonChanged(murature);
    // Range mode is switched on before the two bounds are committed, and LoadData comes last.
    m_price.GetFilterData()->m_bRange = 1;
    m_price.CommitFrom(1, QStringLiteral("10"));
    m_price.CommitTo(1, QStringLiteral("100"));
    m_price.LoadData();
    const VFilterNode square = model->FindItem({QStringLiteral("Unità di misura"), QStringLiteral("m²")});
    m_unit.OnButtonPress(square);
    Reload();
}

void FilterDemoOwner::Reload()
{
    // Counts every rebuild, the constructor's included.
    ++m_reloads;
    m_rows->clear();
    for (const Row &row : std::as_const(m_data)) {
        // The verdict starts at 1 for each row and passes through all six filters in the same
        // variable; a row is shown only if it is still nonzero at the end.
        int match = 1;
        m_text.Select(match, row.description);
        m_category.Select(match, row.category);
        m_price.Select(match, row.price, 0);
        // The row holds a plain date, so it is compared as midnight of that day.
        m_date.Select(match, QDateTime(row.date, QTime(0, 0)));
        m_vat.Select(match, row.vat ? 1 : 0);
        m_unit.Select(match, row.unit);
        if (!match)
            continue;
        auto *line = new QTreeWidgetItem(m_rows, {row.code, row.description, VNumber(row.price, QStringLiteral("#.##0,00")),
                                                  row.date.toString(QStringLiteral("dd/MM/yyyy"))});
        line->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Widths are fitted after the lines are in; column 1 is left out because it stretches.
    for (int c = 0; c < m_rows->columnCount(); ++c)
        if (c != 1)
            m_rows->resizeColumnToContents(c);
}
