#pragma once
#include "VdbItemRecordset.h"

// Rows that form a tree through a parent column, each with an item T.
template <typename T>
class VdbTreeRecordset : public VdbItemRecordset<T> {
public:
    using Item_t = typename VdbItemRecordset<T>::Item_t;
    explicit VdbTreeRecordset(VdbDatabase *database = nullptr) : VdbItemRecordset<T>(database) {}

    void AddColumnIdParent(VdbLongColumn &column, const char *name, const char *table = nullptr)
    {
        m_pColumnIdParent = &column;
        this->AddColumn(column, name, table);
        this->SetIdParentName(QString::fromUtf8(name));
    }

protected:
    VdbLongColumn *m_pColumnIdParent = nullptr;
};
