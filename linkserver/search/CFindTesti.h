#pragma once
// Texts of the find-all dialog, by id of the program's string table.
#include "lumolink_export.h"
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace CFindTesti {

enum Id {
    FamigliaArticoli = 6100, // the families, in the order of the family choice
    FamigliaCapitolati = 6101,
    FamigliaSicurezza = 6102,
    FamigliaManutenzione = 6103,
    Trova = 6104,
    Stop = 6105,
    InterrompereRicerca = 6106,
    ColArchivio = 6107,
    ColNumero = 6108,
    ColCodice = 6109,
    ColDescrizione = 6110,
    ColPrezzo = 6111,
    ColTipologia = 6112,
    ColTrovati = 6113,
    ColArticolo = 6114,
    ColNome = 6115,
    ColPesoTesto = 6116,
    ColUnita = 6117,
    ColTitolo = 6118,
    Nessuno = 6119,
    DescrizioneScheda = 6120,
    UsoScheda = 6121,
    Tutti = 6122,
    ModoNumero = 6123, // price-list modes, in order
    ModoCodice = 6124,
    ModoTesto = 6125,
    SicNome = 6126, // where the safety search looks, in order
    SicTesto = 6127,
    ManCodice = 6128, // where the maintenance search looks, in order
    ManTitolo = 6129,
    ManDescrizione = 6130,
    OgniFaseUnaVolta = 6131,
    TitoloDialogo = 6132,
    Cerca = 6133,
    Chiudi = 6134,
    Testo = 6135,
    Dove = 6136,
    Tipo = 6137,
    CercaPer = 6138,
};

// The text of id in the program's language.
LUMOLINK_EXPORT QString Get(int id);
// The texts of ids, in order.
LUMOLINK_EXPORT QStringList GetList(std::initializer_list<int> ids);

} // namespace CFindTesti
