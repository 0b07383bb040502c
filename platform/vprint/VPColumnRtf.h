#pragma once
#include "vprint_export.h"
#include "VPColumn.h"
#include "VPDataRtf.h"
#include "VPIndexEntry.h"
#include <QList>

// A column whose content is a rich text. Index entries added with the
// content are recorded with the page on which the row starts.
class VPRINT_EXPORT VPColumnRtf : public VPColumn, public VPDataRtf {
public:
    VPColumnRtf(long id, const QString &name);

    QString GetType() const override;
    using VPColumn::GetPrint;
    VPPrint *GetDataPrint() const override { return VPColumn::GetPrint(); }
    bool HasData() const override { return VPDataRtf::HasData(); }
    void ResetData() override;
    QList<VPBand> Layout(VPTextLayout &layout, double width) override;

    void IndexAdd(const QString &index, const QString &code, const VEditorDocument &text, int level);
    void IndexAdd(const QString &index, const QString &code, const QString &text, int level);
    void IndexAdd(const QString &index, const QString &code, int level);
    // The entries added since the row last printed; the printer takes them.
    QList<VPIndexEntry> TakeIndex();

private:
    QList<VPIndexEntry> m_index;
};
