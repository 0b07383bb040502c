#pragma once
#include "VFilterDBTree.h"

#include "VException.h"

#include <memory>

// A database tree filter over one table class of its own: the table opens
// on the item's database for as long as the item needs its records
// (OpenTable says how), and closes after.
template <typename Table>
class VArchiviTableDBFilter : public VFilterDBTree {
public:
    ~VArchiviTableDBFilter() override { VArchiviTableDBFilter::CloseRecordset(); }

    int OpenRecordset() override
    {
        if (GetDatabase() && !GetRecordset()) {
            auto table = std::make_unique<Table>(GetDatabase());
            try {
                OpenTable(*table);
                m_table = std::move(table);
                SetRecordset(m_table.get());
            } catch (const VException &e) {
                e.ReportError();
            }
        }
        return GetRecordset() ? 1 : 0;
    }
    void CloseRecordset() override
    {
        if (!GetDatabase() || !m_table)
            return;
        if (m_table->IsOpen())
            m_table->Close();
        m_table.reset();
        SetRecordset(nullptr);
    }
    Table *GetTable() const { return m_table.get(); }

protected:
    virtual void OpenTable(Table &table) = 0;

private:
    std::unique_ptr<Table> m_table;
};
