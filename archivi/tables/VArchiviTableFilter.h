#pragma once
#include "VArchiviTableDBFilter.h"

// A tree filter over a coded tree table of the job database (types of
// archive, types of work): code, plain and rich description, a node for
// entries without a value; entries are dragged in the clipboard format
// named at construction.
template <typename Table>
class VArchiviTableFilter : public VArchiviTableDBFilter<Table> {
public:
    explicit VArchiviTableFilter(const char *clipboardFormat)
    {
        this->SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("DescrizioneView"), QStringLiteral("Descrizione"));
        this->SetDefaultNullItem();
        this->SetClipFormat(QString::fromLatin1(clipboardFormat));
    }

protected:
    void OpenTable(Table &table) override { table.Open(0L, nullptr); }
};
