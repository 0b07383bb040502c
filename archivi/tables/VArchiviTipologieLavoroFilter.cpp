#include "VArchiviTipologieLavoroFilter.h"
#include "VArchiviTipologieLavoroTable.h"

#include "VException.h"
#include "VRegisteredNames.h"

VArchiviTipologieLavoroFilter::VArchiviTipologieLavoroFilter()
{
    SetClipFormat(quint16(VRegisterClipboardFormat(QStringLiteral("VarnelCorpTipologiaLavoro"))));
}

VArchiviTipologieLavoroFilter::~VArchiviTipologieLavoroFilter() = default;

int VArchiviTipologieLavoroFilter::OpenRecordset()
{
    if (!m_pDatabase)
        return 0;
    try {
        auto table = std::make_unique<VArchiviTipologieLavoroTable>(m_pDatabase);
        table->Open(0L, nullptr);
        m_pRecordset = std::move(table);
    } catch (const VException &e) {
        e.ReportError();
        m_pRecordset.reset();
        return 0;
    }
    return m_pRecordset ? 1 : 0;
}

void VArchiviTipologieLavoroFilter::CloseRecordset()
{
    m_pRecordset.reset();
}
