/*
 * Builds the filter window over the dialog's pages and registers it with the dialog's site,
 * through which the pages then reach its panes. A change of the shown pane collapses or opens the
 * dialog's filter area. Destruction goes the other way: unregister first, then delete.
 */
#include "CAssignDataFiltersWnd.h"
#include "AssignDataTesti_p.h"
#include "CAssignDataDlg.h"
#include "CAssignDataDlgSite.h"
#include "CFiltersWnd.h"

CAssignDataFiltersWnd::CAssignDataFiltersWnd(CAssignDataDlg &dialog)
    : m_dialog(dialog)
    , m_window(new CFiltersWnd)
{
    m_window->setObjectName(QStringLiteral("moduleFilters"));
    m_window->setAutoFillBackground(true);
    m_window->setBackgroundRole(QPalette::Base);
    m_window->setMargin(12);
    m_window->Create(AssignDataTesti::Testo(AssignDataTesti::NessunFiltroPagina), &dialog.GetPages());
    // From here on the site's filter calls reach these panes instead of being dropped.
    dialog.GetPagesSite().SetFiltersWnd(m_window);
    // The pane takes room only while it has filters to show.
    QObject::connect(&m_window->GetPanes(), &CFilterPanes::shownPaneChanged, m_window,
                     [&dialog](int pane) { dialog.CollapseFilters(pane < 0); });
}

CAssignDataFiltersWnd::~CAssignDataFiltersWnd()
{
    // The site stops asking the panes before they go.
    m_dialog.GetPagesSite().SetFiltersWnd(nullptr);
    delete m_window.data();
}

QWidget *CAssignDataFiltersWnd::GetWindow()
{
    return m_window;
}

bool CAssignDataFiltersWnd::HasFilterView() const
{
    // A negative pane number means that none shows, the same test that collapses the filter area.
    return m_window && m_window->GetPanes().GetShownPane() >= 0;
}

void CAssignDataFiltersWnd::ShowFilterView(int type)
{
    if (m_window)
        m_window->ShowFilterView(type);
}
