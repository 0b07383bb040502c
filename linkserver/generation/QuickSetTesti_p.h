#pragma once
// Texts of the quick-set dialog, by id of the program's string table.
#include "VResourceLanguage.h"

#include <QString>

namespace QuickSetTesti {

enum Id {
    ColonnaNome = 3900,
    ColonnaExp = 3901, // to 3904: articles, specifications, safety, maintenance
    ColonnaImp = 3905, // to 3908
    SuggerimentoExp = 3940, // to 3943: the columns' tips, in words
    SuggerimentoImp = 3944, // to 3947
    TitoloEsporta = 3910,
    TitoloImporta = 3911,
    BottoneSalva = 3912,
    BottoneImporta = 3913,
    BottoneAnnulla = 3914,
    PaneTipi = 3915,
    Dettagli = 3916,
    NessunDettaglio = 3917,
    LabelCategoria = 3918,
    LabelFamiglia = 3919,
    LabelTipo = 3920,
    DatiAssociati = 3921,
    DatoArticoli = 3922, // to 3925
    FileEstraneo = 3930,
    FileDanneggiato = 3931,
};

inline QString Testo(int id)
{
    return VResourceLanguage(QStringLiteral("LumoServerN")).LoadString(id);
}

} // namespace QuickSetTesti
