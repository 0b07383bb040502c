/*
 * Sets up the payment terms as a filter entry and holds the one editor callback that all its
 * instances share; without an editor, Show still notifies the sink and reloads.
 */
#include "VPagamentiFilter.h"
#include "VPagamenti.h"


namespace {

VPagamentiFilter::Editor &pagfEditor()
{
    // Built on the first call, so SetEditor works even during the static initialisation of another
    // unit.
    static VPagamentiFilter::Editor e;
    return e;
}

} // namespace

const char *const VPagamentiFilter::s_lpszColumnCode = "Nome";
const char *const VPagamentiFilter::s_lpszColumnText = "DescrizioneView";
const char *const VPagamentiFilter::s_lpszColumnRtf = "Descrizione";

VPagamentiFilter::VPagamentiFilter()
    : VArchiviTableEditorFilter({CommandShow, CommandShow, "Pagamenti", "Payment terms", "Pagamenti...", "Payment terms..."})
{
    SetImageInfo(1, 0);
    SinkSetServer(&VPagamenti::s_Sink);
    SetRecordsetColumns(QLatin1String(s_lpszColumnCode), QLatin1String(s_lpszColumnText), QLatin1String(s_lpszColumnRtf));
    SetDefaultNullItem();
}

VPagamentiFilter::~VPagamentiFilter() = default;

int VPagamentiFilter::Show()
{
    if (!GetDatabase())
        return 0;
    VPagamenti owner(GetDatabase());
    if (pagfEditor())
        pagfEditor()(owner);
    // The editor has returned by now, so whoever reloads reads the edited terms.
    VPagamenti::s_Sink.SinkAdvise(qintptr(0), this);
    Load();
    return 1;
}

void VPagamentiFilter::SetEditor(Editor e)
{
    pagfEditor() = std::move(e);
}
