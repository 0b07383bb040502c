/*
 * Shows a small list of works beside a classification filter. The constructor creates a database
 * file in a temporary folder, fills it through Table, puts Grid over that table and connects the
 * filter pane. Filter and grid share m_criteria: a change in the filter arrives in
 * OnFilterSinkChange, which has the grid update its row filter, and the grid tests rows in
 * IsItemVisibleRow.
 */
#include "DemoOpereDM14313.h"

#include "VCategorieDM14313.h"
#include "DemoFilterSplit.h"
#include "VFilterView.h"
#include "VFilterViewModel.h"
#include "VGridView.h"


// The column and table names must match the CREATE TABLE text in the constructor.
DemoOpereDM14313::Table::Table(VdbDatabase *db) : VdbListRecordset<Opera>(db)
{
    AddColumnId(m_id, "Id");
    AddColumnOrder(m_order, "InsOrder");
    AddColumn(m_name, "Nome");
    AddColumn(m_opera, "Opera");
    SetOpenTable(QStringLiteral("OpereDM"));
}

long DemoOpereDM14313::Table::Put(const QString &name, long node)
{
    AddNewLast(0);
    m_name.SetValue(name);
    // A node of 0 leaves the column unset, so "Magazzino comunale" is stored with a NULL work.
    if (node)
        m_opera.SetValue(node);
    return Update();
}

DemoOpereDM14313::Grid::Grid(Table &table, VFilterTreeData &criteria)
    : m_name(table.m_name), m_opera(table.m_opera), m_table(table), m_criteria(criteria)
{
    ColDbAdd(ColNome, &m_name, QStringLiteral("Opera"), 200, 0);
    ColDbAdd(ColOpera, &m_opera, QStringLiteral("Categoria DM 143/2013"), 360,
             VGridColumn::flagAutoSize | VGridColumn::flagStretch);
}

// The base class can hide a row first. Without applied criteria, or with a null bookmark, the row
// stays visible. Otherwise the table is moved to the row, because Select reads the current value
// of m_opera, and it stays there afterwards.
int DemoOpereDM14313::Grid::IsItemVisibleRow(VdbBookmark bm)
{
    if (!VGridDbList<Opera>::IsItemVisibleRow(bm))
        return 0;
    if (!m_criteria.IsApplied() || bm.IsNull())
        return 1;
    m_table.MoveBookmark(bm);
    int match = 1;
    m_criteria.Select(match, m_table.m_opera);
    return match;
}

DemoOpereDM14313::DemoOpereDM14313(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("opereDM"));
    // m_dir is declared before m_db, so the folder outlives the database during destruction.
    m_db.Create(m_dir.filePath(QStringLiteral("opere.db")));
    m_db.Execute(QStringLiteral("CREATE TABLE [OpereDM] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [InsOrder] INTEGER, "
                                "[Nome] TEXT NOT NULL DEFAULT '', [Opera] INTEGER)"));
    m_table = std::make_unique<Table>(&m_db);
    m_table->Open(0);
    const auto node = [](const char *code) {
        return long(VCategorieDM14313::GetIdFromOpera(VCategorieDM14313::GetTipoOperaByCode(QLatin1String(code))));
    };
    m_table->Put(QStringLiteral("Scuola media di via Roma"), node("E.09"));
    m_table->Put(QStringLiteral("Palestra comunale"), node("E.12"));
    m_table->Put(QStringLiteral("Ponte sul torrente"), node("S.04"));
    m_table->Put(QStringLiteral("Impianto fotovoltaico"), node("IB.11"));
    m_table->Put(QStringLiteral("Impianto elettrico del municipio"), node("IA.03"));
    m_table->Put(QStringLiteral("Strada provinciale 12"), node("V.02"));
    m_table->Put(QStringLiteral("Magazzino comunale"), 0);

    // The grid keeps references to the table and criteria, both declared before it and so
    // destroyed after it.
    m_grid = std::make_unique<Grid>(*m_table, m_criteria);
    m_grid->SetRecordset(m_table.get(), VGridCore::attrEdit | VGridCore::attrAdd | VGridCore::attrRemove);

    m_filter.SetFilterData(&m_criteria);
    m_filter.SetFilterSinkChange(this);
    m_pane = new VFilterView;
    m_pane->setObjectName(QStringLiteral("filterView"));
    m_pane->Add(1, &m_filter, QStringLiteral("Categorie DM 143/2013"));
    m_pane->GetModel()->Expand(m_filter.GetRootItem(), true);

    m_view = new VGridView(m_grid.get());
    m_view->setObjectName(QStringLiteral("grid"));
    DemoFilterSplit(this, m_pane, m_view, 380);
}

// Members are destroyed before the QWidget base deletes its remaining children, hence the explicit
// deletes.
DemoOpereDM14313::~DemoOpereDM14313()
{
    // The widgets go before the grid and filter they show.
    delete m_view;
    delete m_pane;
}

void DemoOpereDM14313::OnFilterSinkChange()
{
    m_grid->RowFilterUpdate();
}
