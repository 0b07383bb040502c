/*
 * Passes each command or state query that reaches this hidden window on to the filter model, with
 * the node it was built for.
 */
#include "VFilterViewMenuWnd.h"
#include "VFilterViewModel.h"

VFilterViewMenuWnd::VFilterViewMenuWnd(VFilterViewModel *model, VFilterNode node, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_node(node)
{
    hide();
}

bool VFilterViewMenuWnd::OnCmdMsg(int id, VCmdUI *update)
{
    return m_model->MenuCmdMsg(m_node, id, update);
}
