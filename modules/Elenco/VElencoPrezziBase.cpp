/*
 * Binds the rows of ElencoPrezzi for the price recordsets built on it, which choose their own
 * filter and order.
 */
#include "VElencoPrezziBase.h"

#include "VNumber.h"

VElencoPrezziBase::VElencoPrezziBase(VdbDatabase *database)
    : VdbRecordset(database)
{
    AddColumn(m_Id, "Id");
    AddColumn(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdArticolo, "IdArticolo");
    AddColumn(m_IdTipologia, "IdTipologia");
    AddColumn(m_Prezzo, "Prezzo");
    AddColumn(m_Formato, "Formato");
    SetIdName(QStringLiteral("Id"));
    SetArchiveName(QStringLiteral("IdArchivio"));
    SetOpenTable(QStringLiteral("ElencoPrezzi"));
}

QString VElencoPrezziBase::GetPrezzoText() const
{
    // A null price gives an empty text, while a stored 0 is still formatted with the row's
    // Formato.
    if (m_Prezzo.IsNull())
        return {};
    return VNumber(m_Prezzo.GetValue(), m_Formato.GetValue());
}
