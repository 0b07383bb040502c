/*
 * Builds the shared behaviour of a site on the selection and database lookups that the derived
 * site supplies.
 */
#include "CAssignDataSite.h"
#include "PagesTesti_p.h"

#include "VPrompt.h"
#include "VdbDatabase.h"

CAssignDataSite::~CAssignDataSite() = default;

QString CAssignDataSite::GetBancaDatiName(quint8 bancaDati)
{
    using namespace PagesTesti;
    // Bank 0 takes its name from its database, so the name is empty while there is none; bank 3
    // puts 3 into the numbered text.
    switch (bancaDati) {
    case 0: {
        VdbDatabase *database = GetBancaDatiDatabase(0);
        return database ? database->GetUserText() : QString();
    }
    case 1: return Testo(BancaVarnel);
    case 2: return Testo(BancaUtente);
    default: return Testo(BancaNumero).arg(bancaDati);
    }
}

bool CAssignDataSite::GetAssignTarget(CQrzElemInfo &record, int &kind) const
{
    // Zeroed first, so a failed selection leaves no stale kind; with a group selected the result
    // is false though kind may hold 1 to 4.
    kind = 0;
    return GetSelectedElemInfo(record, kind) && (kind == KindElemento || kind == KindTipo);
}

QString CAssignDataSite::AssignedHint() const
{
    CQrzElemInfo record;
    int kind = 0;
    return PagesTesti::Testo(GetAssignTarget(record, kind) ? PagesTesti::NessunaVoceAssegnata : PagesTesti::ScegliElemento);
}

void CAssignDataSite::SayNoAssignTarget()
{
    VPrompt::Current().MessageBox(PagesTesti::Testo(PagesTesti::DropSenzaElemento), VPrompt::MB_OK | VPrompt::MB_ICONINFORMATION);
}
