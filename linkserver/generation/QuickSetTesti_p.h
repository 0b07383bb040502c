#pragma once
// Texts of the quick-set dialog, by id of the program's string table.
#include "VResourceLanguage.h"

#include <QString>

namespace QuickSetTesti {

enum Id {
    ColonnaNome = 2900,
    ColonnaExp = 2901, // to 2904: articles, specifications, safety, maintenance
    ColonnaImp = 2905, // to 2908
    TitoloEsporta = 2910,
    TitoloImporta = 2911,
    BottoneSalva = 2912,
    BottoneImporta = 2913,
    BottoneAnnulla = 2914,
    PaneTipi = 2915,
    Dettagli = 2916,
    NessunDettaglio = 2917,
    LabelCategoria = 2918,
    LabelFamiglia = 2919,
    LabelTipo = 2920,
    DatiAssociati = 2921,
    DatoArticoli = 2922, // to 2925
    FileEstraneo = 2930,
    FileDanneggiato = 2931,
};

inline QString Testo(int id)
{
    return VResourceLanguage(QStringLiteral("LumoServerN")).LoadString(id);
}

} // namespace QuickSetTesti
