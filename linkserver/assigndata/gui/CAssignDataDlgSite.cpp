/*
 * Carries the article pages' requests to the dialog, its model, its page set and its application,
 * and holds no element data of its own. Jumps into a data bank go in two steps: the archive is
 * made the dialog's current one, then the family's page is asked for the item. Filter calls reach
 * the panes while a filter window is set and are dropped otherwise. Progress runs through a member
 * that wraps the dialog's bar.
 */
#include "CAssignDataDlgSite.h"
#include "CAssignDataDlg.h"
#include "CAssignDataPages.h"
#include "CFiltersWnd.h"

#include "CLumoServerApp.h"

// The bar is fetched here, once, so the dialog must have made it before it makes this site. The
// dialog is held by reference and has to outlive the site.
CAssignDataDlgSite::CAssignDataDlgSite(CAssignDataDlg &dialog)
    : m_dialog(dialog)
    , m_progress(dialog.GetProgress())
{
}

CAssignDataDlgSite::~CAssignDataDlgSite() = default;

bool CAssignDataDlgSite::GetSelectedElemInfo(CQrzElemInfo &record, int &kind) const
{
    // The dialog also reports two indices; the pages' interface has no place for them, so they are
    // dropped here.
    int elemIndex = 0;
    int catIndex = 0;
    return m_dialog.GetSelectedElemInfo(record, kind, elemIndex, catIndex);
}

void CAssignDataDlgSite::SetSelectedElemInfo(const CQrzElemInfo &record)
{
    m_dialog.SetSelectedElemInfo(record);
}

QList<CQrzElemInfo> &CAssignDataDlgSite::GetElementi()
{
    // This is the model's own list, not a copy: what a page changes through the reference is
    // changed in the model.
    return m_dialog.GetModel().GetContent().elementi;
}

CAssignDataSite::TypeMap &CAssignDataDlgSite::GetTipi()
{
    return m_dialog.GetModel().GetTipi();
}

bool CAssignDataDlgSite::IsElemVisible(int index) const
{
    return m_dialog.GetModel().IsElemVisible(index);
}

void CAssignDataDlgSite::InvalidateElemTree()
{
    m_dialog.InvalidateElemTree();
}

QString CAssignDataDlgSite::GetFaseName(const QString &id) const
{
    // The model is read as const, so the lookup cannot alter the content. The first entry with the
    // id wins, and an unknown id gives an empty name.
    for (const auto &fase : std::as_const(m_dialog.GetModel()).GetContent().fasi.infos)
        if (fase.id == id)
            return fase.name;
    return {};
}

QString CAssignDataDlgSite::GetLivelloName(const QString &id) const
{
    for (const auto &livello : std::as_const(m_dialog.GetModel()).GetContent().livelli.infos)
        if (livello.id == id)
            return livello.name;
    return {};
}

void CAssignDataDlgSite::ShowMarkupDetails(const QString &title, const QString &body)
{
    m_dialog.ShowMarkupDetails(title, &body);
}

void CAssignDataDlgSite::ShowMarkupDetails(const QString &title, const QStringList &bodies)
{
    m_dialog.ShowMarkupDetails(title, bodies);
}

bool CAssignDataDlgSite::SelectArchivio(quint8 bancaDati, qint32 idArchivio)
{
    // An archive the dialog does not list stays out of its pages.
    if (!m_dialog.GetModel().GetArchivi()->Find(bancaDati, idArchivio).isValid())
        return false;
    CAssignDataDlg::TArchInfo info;
    info.bancaDati = bancaDati;
    info.idArchivio = idArchivio;
    m_dialog.SelectArchivio(info);
    return true;
}

bool CAssignDataDlgSite::ShowArtInBD(const CQrzElemInfo::CQrzArtInfo &art)
{
    // The order counts: the page is asked after its archive has become the current one. When the
    // dialog does not list the archive, the && stops there and the page is left alone.
    return SelectArchivio(art.bancaDati, art.idArchivio) && m_dialog.GetPages().ShowArtInBD(art);
}

bool CAssignDataDlgSite::ShowCapInBD(const CQrzElemInfo::CQrzCapInfo &cap)
{
    return SelectArchivio(cap.bancaDati, cap.idArchivio) && m_dialog.GetPages().ShowCapInBD(cap);
}

bool CAssignDataDlgSite::ShowSicInBD(const CQrzElemInfo::CQrzSicInfo &sic)
{
    return SelectArchivio(sic.bancaDati, sic.idArchivio) && m_dialog.GetPages().ShowSicInBD(sic);
}

bool CAssignDataDlgSite::ShowManInBD(const CQrzElemInfo::CQrzManInfo &man)
{
    return SelectArchivio(man.bancaDati, man.idArchivio) && m_dialog.GetPages().ShowManInBD(man);
}

VdbDatabase *CAssignDataDlgSite::GetBancaDatiDatabase(quint8 bancaDati)
{
    CLumoServerApp *app = m_dialog.GetApp();
    // Without an application there are no data banks to ask, so the result is null.
    return app ? app->GetBancaDatiDatabase(bancaDati) : nullptr;
}

CQrzArtAssignedParamsMap *CAssignDataDlgSite::GetAssignedParams()
{
    return &m_dialog.GetModel().GetAssignedParams();
}

void CAssignDataDlgSite::FillFilterView(int family)
{
    if (m_filters)
        m_filters->GetPanes().FillFilterView(family);
}

void CAssignDataDlgSite::ShowFilterView(int archiveType)
{
    if (m_filters)
        m_filters->GetPanes().ShowFilterView(archiveType);
}

void CAssignDataDlgSite::ReleaseFilterView(int family)
{
    if (m_filters)
        m_filters->GetPanes().ReleaseFilterView(family);
}

const VFilterItemData *CAssignDataDlgSite::GetAppliedFilter(int family, int item) const
{
    // Null is also the answer while no filter window is set.
    return m_filters ? m_filters->GetPanes().GetAppliedFilter(family, item) : nullptr;
}

void CAssignDataDlgSite::ShowProgress(bool show)
{
    // Asking to show does nothing here, since a fill sets range and position through GetProgress;
    // the end of a fill empties the bar.
    if (!show)
        m_progress.Reset();
}
