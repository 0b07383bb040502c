#pragma once
#include "VCategorieDM14313Filter.h"
#include "VFilterSinkChange.h"
#include "VFilterTreeData.h"
#include "VGridDbCategorieDM14313Column.h"
#include "VGridDbList.h"
#include "VGridDbTextColumn.h"
#include "VdbDatabase.h"
#include "VdbListRecordset.h"
#include "VdbTextColumn.h"

#include <QTemporaryDir>
#include <QWidget>

class VFilterView;
class VGridView;

// A list of works of a job, each with its DM 143/2013 work, in a file of
// its own: the grid shows the work column and the filter pane's tree of the
// classification keeps the rows whose work is ticked.
class DemoOpereDM14313 : public QWidget, private VFilterSinkChange {
public:
    struct Opera {
        QString name;
    };
    class Table : public VdbListRecordset<Opera> {
    public:
        explicit Table(VdbDatabase *db);
        void OnItemGetData(Item_t *item) override { item->name = m_name.GetValue(); }
        long Put(const QString &name, long node);
        VdbLongColumn m_id, m_order, m_opera;
        VdbTextColumn m_name{80};
    };
    class Grid : public VGridDbList<Opera> {
    public:
        explicit Grid(Table &table, VFilterTreeData &criteria);
        int IsItemVisibleRow(VdbBookmark bm) override;
        enum { ColNome = 1, ColOpera = 2 };
        VGridDbTextColumn m_name;
        VGridDbCategorieDM14313Column m_opera;

    private:
        Table &m_table;
        VFilterTreeData &m_criteria;
    };

    explicit DemoOpereDM14313(QWidget *parent = nullptr);
    ~DemoOpereDM14313() override;

    VdbDatabase &GetDatabase() { return m_db; }
    Grid &GetGrid() { return *m_grid; }
    VGridView *GetGridView() const { return m_view; }
    VFilterView *GetPane() const { return m_pane; }
    VCategorieDM14313Filter &GetFilter() { return m_filter; }
    VFilterTreeData &GetCriteria() { return m_criteria; }

private:
    void OnFilterSinkChange() override;

    QTemporaryDir m_dir;
    VdbDatabase m_db;
    std::unique_ptr<Table> m_table;
    VFilterTreeData m_criteria;
    std::unique_ptr<Grid> m_grid;
    VCategorieDM14313Filter m_filter;
    VFilterView *m_pane = nullptr;
    VGridView *m_view = nullptr;
};
