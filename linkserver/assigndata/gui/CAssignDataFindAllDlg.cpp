/*
 * Opens the find-all dialog on the application's data banks and routes a chosen hit to the owner,
 * which shows it in the database page of the hit's family.
 */
#include "CAssignDataFindAllDlg.h"
#include "CAssignDataDlg.h"
#include "CAssignDataPlugins.h"

#include "CFindAllDlg.h"
#include "CFindBank.h"

CAssignDataFindAllDlg::CAssignDataFindAllDlg(CAssignDataDlg &owner)
{
    CAssignDataDlg *ownerPtr = &owner;
    // Without an application the dialog is still made, with an empty list of banks.
    const QList<CFindBank> banks = owner.GetApp() ? CFindBank::FromApplication(*owner.GetApp()) : QList<CFindBank>();
    m_dialog = new CFindAllDlg(banks, &owner);
    m_dialog->setObjectName(QStringLiteral("findAllDialog"));
    // The owner is the connection's context object, so Qt drops the connection when the owner is
    // destroyed and the captured pointer is not used after that.
    QObject::connect(m_dialog, &CFindAllDlg::Chosen, ownerPtr, [ownerPtr](CFindFamily family, const CFindRecord &record) {
        switch (family) {
        case CFindFamily::Arts: ownerPtr->ShowArtInBD(record.ToArtInfo()); break;
        case CFindFamily::Caps: ownerPtr->ShowCapInBD(record.ToCapInfo()); break;
        case CFindFamily::Sics: ownerPtr->ShowSicInBD(record.ToSicInfo()); break;
        case CFindFamily::Mans: ownerPtr->ShowManInBD(record.ToManInfo()); break;
        }
    });
}

CAssignDataFindAllDlg::~CAssignDataFindAllDlg()
{
    CloseFind();
}

QWidget *CAssignDataFindAllDlg::GetWindow()
{
    return m_dialog.data();
}

void CAssignDataFindAllDlg::CloseFind()
{
    // The pointer is null once the find-all dialog has deleted itself, so the destructor may call
    // this after the user has closed it.
    if (m_dialog)
        m_dialog->CloseFind();
}

void CAssignDataFindAllDlg::Install()
{
    CAssignDataPlugins::Instance().findAll = [](CAssignDataDlg &dialog) -> std::unique_ptr<CAssignDataFindAll> {
        return std::make_unique<CAssignDataFindAllDlg>(dialog);
    };
}
