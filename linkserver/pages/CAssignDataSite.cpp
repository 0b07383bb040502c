#include "CAssignDataSite.h"
#include "PagesTesti_p.h"

#include "VdbDatabase.h"

CAssignDataSite::~CAssignDataSite() = default;

QString CAssignDataSite::GetBancaDatiName(quint8 bancaDati)
{
    using namespace PagesTesti;
    switch (bancaDati) {
    case 0: {
        VdbDatabase *database = GetBancaDatiDatabase(0);
        return database ? database->GetShowText() : QString();
    }
    case 1: return Testo(BancaVarnel);
    case 2: return Testo(BancaUtente);
    default: return Testo(BancaNumero).arg(bancaDati);
    }
}
