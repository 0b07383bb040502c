#pragma once
#include "VCmdTarget.h"
#include "VFilterBool.h"
#include "VFilterDateRange.h"
#include "VFilterNumberRange.h"
#include "VFilterText.h"
#include "VFilterTree.h"
#include <QDate>
#include <QWidget>

class QTreeWidget;
class VFilterView;

// An owner of a filter pane with every kind of filter, over a small list of
// price-list articles: it reloads its rows whenever the pane tells it a
// filter changed, testing each row through the filters' criteria.
class FilterDemoOwner : public QWidget, public VCmdTarget {
public:
    explicit FilterDemoOwner(QWidget *parent = nullptr);
    ~FilterDemoOwner() override;

    bool OnCmdMsg(int id, VCmdUI *update) override;
    VFilterView *GetPane() const { return m_pane; }
    // Applies a few filters, as a user would have.
    void ApplySample();
    void Reload();
    int GetReloads() const { return m_reloads; }

    VFilterText m_text;
    VFilterTree m_category;
    VFilterNumberRange m_price;
    VFilterDateRange m_date;
    VFilterBool m_vat;
    VFilterTree m_unit;

private:
    struct Row {
        QString code;
        QString description;
        int category;
        double price;
        QDate date;
        bool vat;
        int unit;
    };
    VFilterView *m_pane;
    QTreeWidget *m_rows;
    QList<Row> m_data;
    int m_reloads = 0;
};
