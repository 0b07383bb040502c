/*
 * Keeps the description, title and layout name of a frame and stores or restores the arrangement
 * of its panes. The kind of the first entry decides whether the frame is nested or a help frame,
 * and so which entry ends its list. LoadLayout has to run before SaveLayout stores anything,
 * because the saved flag starts out set.
 */
#include "VDockingPaneFrameBaseModel.h"
#include "VAbstractDockingPane.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneFrameMessageTarget.h"
#include "VDockingPaneFrameModel.h"
#include "VDockingPaneFrameName.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VDockingPanePanes.h"

VDockingPaneFrameBaseModel::VDockingPaneFrameBaseModel() = default;
VDockingPaneFrameBaseModel::~VDockingPaneFrameBaseModel() = default;

void VDockingPaneFrameBaseModel::SetDescription(const VDockingPaneFrameInfo &info, VDockingPaneFrameModel *mainPaneFrame)
{
    m_info = info;
    m_mainPaneFrame = mainPaneFrame;
}

int VDockingPaneFrameBaseModel::GetResource() const
{
    return m_info.pPaneInfo ? m_info.pPaneInfo->nCommandID : 0;
}

int VDockingPaneFrameBaseModel::IsSubFrame() const
{
    return m_info.pPaneInfo && m_info.pPaneInfo->nType == VDockingPaneFramePaneInfo::FrameBegin ? 1 : 0;
}

int VDockingPaneFrameBaseModel::EndLoopType() const
{
    if (!m_info.pPaneInfo)
        return 0;
    if (m_info.pPaneInfo->nType == VDockingPaneFramePaneInfo::FrameBegin)
        return EndNestedFrame;
    if (m_info.pPaneInfo->nType == VDockingPaneFramePaneInfo::HelpBegin)
        return EndHelpFrame;
    return 0;
}

// A null entry or the End entry closes a list of either kind. An end type of 0 means there is no
// closing entry of its own, so it must not be matched against an entry of type 0.
int VDockingPaneFrameBaseModel::IsEndLoop(const VDockingPaneFramePaneInfo *entry) const
{
    if (!entry || entry->nType == VDockingPaneFramePaneInfo::End)
        return 1;
    const int end = EndLoopType();
    return end != 0 && entry->nType == end ? 1 : 0;
}

void VDockingPaneFrameBaseModel::SetTitle(const QString &text)
{
    VDockingPaneFrameName::SplitTitle(text, &m_title, &m_layoutName);
}

void VDockingPaneFrameBaseModel::LoadTitle()
{
    VDockingPaneFrameName name;
    if (m_info.pPaneInfo)
        name.Load(&m_info, m_info.pPaneInfo);
    SetTitle(name.IsLoaded() ? name.GetMenu().GetTopLevelString(0) : QString());
}

// With the archive name A and the frame name F the result is "A-F"; a frame N nested in F, having
// no manager, gets "F-N".
QString VDockingPaneFrameBaseModel::GetPaneLayoutName() const
{
    QString name = m_layoutName;
    if (m_mainPaneFrame && m_mainPaneFrame != this)
        name = m_mainPaneFrame->GetLayoutName() + u'-' + name;
    if (VDockingPaneFrameManager *manager = GetFrameManager(); manager && !manager->GetLayoutName().isEmpty())
        name = manager->GetLayoutName() + u'-' + name;
    return name;
}

// The arrangement is stored before the panes are closed, or it would record them as closed. Only a
// save with hide sets the flag, so plain saves can be repeated.
void VDockingPaneFrameBaseModel::SaveLayout(int hide, int version)
{
    if (m_layoutSaved)
        return;
    if (m_panes) {
        m_panes->SaveLayout(GetPaneLayoutName(), version);
        if (hide) {
            for (VAbstractDockingPane *pane : m_panes->GetPanes())
                m_panes->ClosePane(pane);
        }
    }
    if (hide) {
        HideCommandBars();
        m_layoutSaved = true;
    }
}

void VDockingPaneFrameBaseModel::LoadLayout(int version)
{
    if (m_panes)
        m_panes->LoadLayout(GetPaneLayoutName(), version);
    m_layoutSaved = false;
    RecalcLayout();
}

long VDockingPaneFrameBaseModel::SendMainViewMessage(unsigned message, long wParam, void *lParam)
{
    QObject *view = GetActiveView();
    return view ? VDockingPaneFrameMessageTarget::Send(view, message, wParam, lParam) : 0;
}
