#pragma once
// Texts of the recalculation, by id of the program's string table.
#include "VResourceLanguage.h"

#include <QString>

namespace RicalcolaTesti {

enum Id {
    NonRiuscito = 2300,
    MotivoIgnoto = 2301,
    BancaIlleggibile = 2302,
};

inline QString Testo(int id)
{
    return VResourceLanguage(QStringLiteral("LumoServerN")).LoadString(id);
}

} // namespace RicalcolaTesti
