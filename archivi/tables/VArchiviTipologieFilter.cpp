#include "VArchiviTipologieFilter.h"
#include "VArchiviTipologieTable.h"

#include "VException.h"
#include "VRegisteredNames.h"

VArchiviTipologieFilter::VArchiviTipologieFilter()
{
    SetClipFormat(quint16(VRegisterClipboardFormat(QStringLiteral("VarnelCorpTipologiaLavoro"))));
}

VArchiviTipologieFilter::~VArchiviTipologieFilter() = default;

int VArchiviTipologieFilter::OpenRecordset()
{
    if (!m_pDatabase)
        return 0;
    try {
        auto table = std::make_unique<VArchiviTipologieTable>(m_pDatabase);
        table->Open(0L, nullptr);
        m_pRecordset = std::move(table);
    } catch (const VException &e) {
        e.ReportError();
        m_pRecordset.reset();
        return 0;
    }
    return m_pRecordset ? 1 : 0;
}

void VArchiviTipologieFilter::CloseRecordset()
{
    m_pRecordset.reset();
}
