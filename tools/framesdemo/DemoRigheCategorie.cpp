/*
 * Shows sample rows beside a filter on the archive's standard categories. The constructor prepares
 * a temporary table on the archive's own connection, seeds it when empty, then builds the grid and
 * the filter pane over it. Both sides share m_criteria: the filter reports a change through
 * OnFilterSinkChange, and the grid reads the criteria again for its rows.
 */
#include "DemoRigheCategorie.h"

#include "VArchivi.h"
#include "DemoFilterSplit.h"
#include "VFilterView.h"
#include "VFilterViewModel.h"
#include "VGridView.h"
#include "VdbDatabase.h"


// These names must stay equal to those in the constructor's CREATE TEMP TABLE text.
DemoRigheCategorie::Table::Table(VdbDatabase *db) : VdbListRecordset<Riga>(db)
{
    AddColumnId(m_id, "Id");
    AddColumnOrder(m_order, "InsOrder");
    AddColumn(m_text, "Descrizione");
    AddColumn(m_categoria, "IdCategoriaStandard1");
    SetOpenTable(QStringLiteral("RigheCategorieDemo"));
}

DemoRigheCategorie::Grid::Grid(Table &table, VFilterTreeData &criteria)
    : m_text(table.m_text), m_categoria(table.m_categoria), m_table(table), m_criteria(criteria)
{
    ColDbAdd(ColDescrizione, &m_text, QStringLiteral("Descrizione"), 240, 0);
    ColDbAdd(ColCategoria, &m_categoria, QStringLiteral("Categoria"), 260, VGridColumn::flagAutoSize | VGridColumn::flagStretch);
}

// A row hidden by the base class stays hidden, whatever the criteria say. The table has to be
// moved to the row before Select, which takes the category from the table's current record.
int DemoRigheCategorie::Grid::IsItemVisibleRow(VdbBookmark bm)
{
    if (!VGridDbList<Riga>::IsItemVisibleRow(bm))
        return 0;
    if (!m_criteria.IsApplied() || bm.IsNull())
        return 1;
    m_table.MoveBookmark(bm);
    int match = 1;
    m_criteria.Select(match, m_table.m_categoria);
    return match;
}

DemoRigheCategorie::DemoRigheCategorie(VArchivi *archive, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("righeCategorie"));
    VdbDatabase *db = archive->GetDatabase();
    // A temporary table lives as long as its connection, so a second widget on the same archive
    // can find it already there; IF NOT EXISTS lets that pass.
    db->Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS [RigheCategorieDemo] ([Id] INTEGER PRIMARY KEY "
                               "AUTOINCREMENT, [InsOrder] INTEGER, [Descrizione] TEXT, [IdCategoriaStandard1] INTEGER)"));
    m_table = std::make_unique<Table>(db);
    m_table->Open(0);
    // Seeding only an empty table keeps a second widget on this connection from adding the five
    // rows again.
    if (!m_table->GetFirst()) {
        const auto category = [db](const char *code) {
            long id = 0;
            // The code is bound as a parameter. Subdivision 0 is also the one given to the filter
            // below, so rows and tree speak of the same categories.
            db->Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[CategorieStandard]"),
                       QStringLiteral("[Suddivisione]=0 AND [Codice]=?"), {QString::fromLatin1(code)});
            return id;
        };
        // Two rows share "02.01", one has the shorter code "01", and the last has none, so its
        // category column stays unset.
        const std::pair<const char *, const char *> rows[] = {{"Demolizione tramezzo al piano terra", "01.01"},
                                                              {"Tramezzo in forati da 8 cm", "02.01"},
                                                              {"Tramezzo in forati da 12 cm", "02.01"},
                                                              {"Sgombero del cantiere", "01"},
                                                              {"Assistenza muraria", nullptr}};
        for (const auto &[text, code] : rows) {
            m_table->AddNewLast(0);
            m_table->m_text.SetValue(QString::fromUtf8(text));
            if (code)
                m_table->m_categoria.SetValue(category(code));
            m_table->Update();
        }
    }
    m_grid = std::make_unique<Grid>(*m_table, m_criteria);
    m_grid->SetRecordset(m_table.get(), VGridCore::attrEdit | VGridCore::attrAdd | VGridCore::attrRemove);
    m_grid->m_categoria.LoadCategorie(archive);

    m_filter.SetFilterData(&m_criteria, archive, 0);
    m_filter.SetFilterSinkChange(this);
    m_pane = new VFilterView;
    m_pane->setObjectName(QStringLiteral("filterView"));
    m_pane->Add(1, &m_filter, QStringLiteral("Categorie standard"));
    // The categories are loaded before Expand, so that there are nodes to open.
    m_filter.Load();
    m_pane->GetModel()->Expand(m_filter.GetRootItem(), true, true);

    m_view = new VGridView(m_grid.get());
    m_view->setObjectName(QStringLiteral("grid"));
    DemoFilterSplit(this, m_pane, m_view, 300);
}

// Left to the QWidget base, child widgets would be deleted only after the members they use.
DemoRigheCategorie::~DemoRigheCategorie()
{
    // The widgets go before the grid and filter they show.
    delete m_view;
    delete m_pane;
}

void DemoRigheCategorie::OnFilterSinkChange()
{
    m_grid->RowFilterUpdate();
}
