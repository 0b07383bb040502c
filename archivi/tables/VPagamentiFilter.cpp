#include "VPagamentiFilter.h"
#include "VPagamenti.h"

#include "VCmdUI.h"
#include "VFilterItemHost.h"
#include "VMenuResource.h"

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
    SinkSetServer(&VPagamenti::s_Sink);
    SetRecordsetColumns(QLatin1String(s_lpszColumnCode), QLatin1String(s_lpszColumnText), QLatin1String(s_lpszColumnRtf));
    SetDefaultNullItem();
}

VPagamentiFilter::~VPagamentiFilter() = default;

void VPagamentiFilter::OnCreate()
{
    VFilterDBTree::OnCreate();
    if (GetView())
        GetView()->SetItemCommand(GetRootItem(), CommandShow);
}

bool VPagamentiFilter::OnItemCommandLoadMenu(VMenuResource &menu, unsigned command)
{
    if (command != CommandShow)
        return VFilterDBTree::OnItemCommandLoadMenu(menu, command);
    menu = VMenuResource(int(CommandShow),
                         {VMenuItem::MakePopup(QStringLiteral("Pagamenti"), QStringLiteral("Payment terms"),
                                               {VMenuItem::MakeCommand(int(CommandShow), QStringLiteral("Pagamenti..."),
                                                                       QStringLiteral("Payment terms..."))})});
    return true;
}

int VPagamentiFilter::OnItemCommand(VFilterNode node, unsigned command)
{
    if (command != CommandShow)
        return VFilterDBTree::OnItemCommand(node, command);
    if (!IsReadOnly())
        Show();
    return 1;
}

int VPagamentiFilter::OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update)
{
    if (command != CommandShow)
        return VFilterDBTree::OnItemCommandUpdate(node, command, update);
    if (update)
        update->Enable(!IsReadOnly());
    return 1;
}

int VPagamentiFilter::Show()
{
    if (!GetDatabase())
        return 0;
    VPagamenti owner(GetDatabase());
    if (pagfEditor())
        pagfEditor()(owner);
    VPagamenti::s_Sink.SinkAdvise(qintptr(0), this);
    Load();
    return 1;
}

void VPagamentiFilter::SetEditor(Editor e)
{
    pagfEditor() = std::move(e);
}
