#pragma once
#include "VdbTreeRecordset.h"

#include <QHash>
#include <QUuid>

// A tree of one archive's rows that are also found by their internal code
// (a GUID column): the derived table indexes each row as it is loaded.
template <typename T>
class VModuleCodedTree : public VdbTreeRecordset<T> {
public:
    using VdbTreeRecordset<T>::VdbTreeRecordset;

    // Loads the rows of one archive; 0 when it could not be opened.
    int Open(long idArchivio, VProgress *progress = nullptr, int = 0)
    {
        m_byCode.clear();
        return VdbTreeRecordset<T>::Open(idArchivio, progress);
    }
    using VdbRecordset::Open;
    void Close() override
    {
        m_byCode.clear();
        VdbTreeRecordset<T>::Close();
    }

protected:
    // Called from OnItemGetData with the row's code and id.
    void IndexCode(const QUuid &code, long id)
    {
        if (!code.isNull())
            m_byCode.insert(code, id);
    }
    // The id of the row with that code; 0 when none.
    long FindIdByCode(const QUuid &code) const { return m_byCode.value(code, 0); }

private:
    QHash<QUuid, long> m_byCode;
};
