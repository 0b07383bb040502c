#include "VPagamentiFilter.h"
#include "VPagamenti.h"
#include "VPagamentiTable.h"

#include "VdbDatabase.h"
#include "VException.h"

namespace {

VPagamentiFilter::Editor &pagfEditor()
{
    static VPagamentiFilter::Editor e;
    return e;
}

} // namespace

const char *const VPagamentiFilter::s_lpszColumnCode = "Nome";
const char *const VPagamentiFilter::s_lpszColumnText = "DescrizioneView";
const char *const VPagamentiFilter::s_lpszColumnRtf = "Descrizione";

VPagamentiFilter::VPagamentiFilter()
{
    SetImageInfo(1, 0);
}

VPagamentiFilter::~VPagamentiFilter() = default;

void VPagamentiFilter::SetFilterData(VFilterTreeData *data, VdbDatabase *database, int editable)
{
    VFilterTree::SetFilterData(data);
    m_pDatabase = database;
    m_bEditable = editable;
}

int VPagamentiFilter::OpenRecordset()
{
    if (m_pDatabase && !m_pRecordset) {
        try {
            auto table = std::make_unique<VPagamentiTable>(m_pDatabase);
            table->Open();
            m_pRecordset = std::move(table);
        } catch (const VException &e) {
            e.ReportError();
        }
    }
    return m_pRecordset != nullptr;
}

void VPagamentiFilter::CloseRecordset()
{
    m_pRecordset.reset();
}

int VPagamentiFilter::IsReadOnly() const
{
    return !m_pDatabase || m_pDatabase->IsReadOnly() || !m_bEditable;
}

bool VPagamentiFilter::IsCommandEnabled(int command) const
{
    return command == CommandShow && !IsReadOnly();
}

int VPagamentiFilter::OnItemCommand(int command)
{
    return command == CommandShow ? Show() : 0;
}

int VPagamentiFilter::Show()
{
    if (!m_pDatabase)
        return 0;
    VPagamenti owner(m_pDatabase);
    if (pagfEditor())
        pagfEditor()(owner);
    VPagamenti::s_Sink.SinkAdvise(qintptr(0));
    return 1;
}

void VPagamentiFilter::SetEditor(Editor e)
{
    pagfEditor() = std::move(e);
}
