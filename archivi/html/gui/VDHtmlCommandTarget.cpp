/*
 * Forwards page commands to the window's command routing; an update that finds no handler returns
 * false and leaves enabled unchanged.
 */
#include "VDHtmlCommandTarget.h"

#include "VCmdRouter.h"
#include "VCmdUI.h"

bool VDHtmlCommandTarget::OnUpdateCommand(int id, bool &enabled)
{
    if (!m_window)
        return false;
    VCmdUI ui(id);
    if (!VCmdRouter::Update(m_window, ui))
        return false;
    enabled = ui.IsEnabled();
    return true;
}

void VDHtmlCommandTarget::OnCommand(int id)
{
    if (m_window)
        VCmdRouter::Execute(m_window, id);
}
