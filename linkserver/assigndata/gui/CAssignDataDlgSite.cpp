#include "CAssignDataDlgSite.h"
#include "CAssignDataDlg.h"

#include "CLumoServerApp.h"

CAssignDataDlgSite::CAssignDataDlgSite(CAssignDataDlg &dialog)
    : m_dialog(dialog)
{
}

bool CAssignDataDlgSite::GetSelectedElemInfo(CQrzElemInfo &record, int &kind) const
{
    int elemIndex = -1;
    int catIndex = -1;
    return m_dialog.GetSelectedElemInfo(record, kind, elemIndex, catIndex);
}

void CAssignDataDlgSite::SetSelectedElemInfo(const CQrzElemInfo &record)
{
    m_dialog.SetSelectedElemInfo(record);
}

QList<CQrzElemInfo> &CAssignDataDlgSite::GetElementi()
{
    return m_dialog.GetModel().GetContent().elementi;
}

CAssignDataSite::TypeMap &CAssignDataDlgSite::GetTipi()
{
    return m_dialog.GetModel().GetContent().tipi;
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
    for (const auto &fase : m_dialog.GetModel().GetContent().fasi.infos) {
        if (fase.id == id)
            return fase.name;
    }
    return {};
}

QString CAssignDataDlgSite::GetLivelloName(const QString &id) const
{
    for (const auto &livello : m_dialog.GetModel().GetContent().livelli.infos) {
        if (livello.id == id)
            return livello.name;
    }
    return {};
}

void CAssignDataDlgSite::ShowMarkupDetails(const QString &title, const QString &body)
{
    m_dialog.ShowMarkupDetails(title, QStringList{body});
}

void CAssignDataDlgSite::ShowMarkupDetails(const QString &title, const QStringList &bodies)
{
    m_dialog.ShowMarkupDetails(title, bodies);
}

bool CAssignDataDlgSite::ShowArtInBD(const CQrzElemInfo::CQrzArtInfo &art)
{
    return m_dialog.ShowArtInBD(art);
}

bool CAssignDataDlgSite::ShowCapInBD(const CQrzElemInfo::CQrzCapInfo &cap)
{
    return m_dialog.ShowCapInBD(cap);
}

bool CAssignDataDlgSite::ShowSicInBD(const CQrzElemInfo::CQrzSicInfo &sic)
{
    return m_dialog.ShowSicInBD(sic);
}

bool CAssignDataDlgSite::ShowManInBD(const CQrzElemInfo::CQrzManInfo &man)
{
    return m_dialog.ShowManInBD(man);
}

VdbDatabase *CAssignDataDlgSite::GetBancaDatiDatabase(quint8 bancaDati)
{
    return m_dialog.GetApp() ? m_dialog.GetApp()->GetBancaDatiDatabase(bancaDati) : nullptr;
}

CQrzArtAssignedParamsMap *CAssignDataDlgSite::GetAssignedParams()
{
    return &m_dialog.GetModel().GetAssignedParams();
}

void CAssignDataDlgSite::FillFilterView(int)
{
}

void CAssignDataDlgSite::ShowFilterView(int)
{
}

const VFilterItemData *CAssignDataDlgSite::GetAppliedFilter(int, int) const
{
    return nullptr;
}

VProgress *CAssignDataDlgSite::GetProgress()
{
    return nullptr;
}
