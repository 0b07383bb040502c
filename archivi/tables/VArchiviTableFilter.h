#pragma once
#include "VFilterTree.h"

#include "VException.h"
#include "VRegisteredNames.h"

#include <memory>

class VdbDatabase;

// A filter item over the rows of one table of a database: a tree of its
// entries whose criteria keep the chosen ids; entries are dragged in the
// clipboard format named at construction.
template <typename Table>
class VArchiviTableFilter : public VFilterTree {
public:
    explicit VArchiviTableFilter(const char *clipboardFormat)
    {
        SetClipFormat(quint16(VRegisterClipboardFormat(QString::fromLatin1(clipboardFormat))));
    }

    void SetDatabase(VdbDatabase *database) { m_pDatabase = database; }
    VdbDatabase *GetDatabase() const { return m_pDatabase; }
    // Opens the table as the item's recordset; 0 (the failure reported)
    // when it cannot.
    int OpenRecordset()
    {
        if (!m_pDatabase)
            return 0;
        try {
            auto table = std::make_unique<Table>(m_pDatabase);
            table->Open(0L, nullptr);
            m_pRecordset = std::move(table);
        } catch (const VException &e) {
            e.ReportError();
            m_pRecordset.reset();
            return 0;
        }
        return m_pRecordset ? 1 : 0;
    }
    void CloseRecordset() { m_pRecordset.reset(); }
    Table *GetRecordset() const { return m_pRecordset.get(); }

private:
    VdbDatabase *m_pDatabase = nullptr;
    std::unique_ptr<Table> m_pRecordset;
};
