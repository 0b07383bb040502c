#pragma once
#include "VCategorieStandardDbColumn.h"
#include "VCategorieStandardFilter.h"
#include "VFilterSinkChange.h"
#include "VFilterTreeData.h"
#include "VGridDbList.h"
#include "VGridDbTextColumn.h"
#include "VdbListRecordset.h"
#include "VdbTextColumn.h"

#include <QWidget>
#include <memory>

class VArchivi;
class VFilterView;
class VGridView;

// Rows of an archive's own data that each name a standard category of the
// first subdivision, as the views of the module libraries keep them: the
// grid shows the category column, the filter pane's category tree of the
// archive keeps the rows whose category is ticked. The rows live in a
// temporary table of the archive's database connection, so nothing is
// written into the job.
class DemoRigheCategorie : public QWidget, private VFilterSinkChange {
public:
    struct Riga {
        QString text;
    };
    class Table : public VdbListRecordset<Riga> {
    public:
        explicit Table(VdbDatabase *db);
        void OnItemGetData(Item_t *item) override { item->text = m_text.GetValue(); }
        VdbLongColumn m_id, m_order, m_categoria;
        VdbTextColumn m_text{80};
    };
    class Grid : public VGridDbList<Riga> {
    public:
        Grid(Table &table, VFilterTreeData &criteria);
        int IsItemVisibleRow(VdbBookmark bm) override;
        enum { ColDescrizione = 1, ColCategoria = 2 };
        VGridDbTextColumn m_text;
        VCategorieStandardDbColumn m_categoria;

    private:
        Table &m_table;
        VFilterTreeData &m_criteria;
    };

    explicit DemoRigheCategorie(VArchivi *archive, QWidget *parent = nullptr);
    ~DemoRigheCategorie() override;

    Grid &GetGrid() { return *m_grid; }
    VGridView *GetGridView() const { return m_view; }
    VFilterView *GetPane() const { return m_pane; }
    VCategorieStandardFilter &GetFilter() { return m_filter; }

private:
    void OnFilterSinkChange() override;

    std::unique_ptr<Table> m_table;
    VFilterTreeData m_criteria;
    std::unique_ptr<Grid> m_grid;
    VCategorieStandardFilter m_filter;
    VFilterView *m_pane = nullptr;
    VGridView *m_view = nullptr;
};
