/*
 * Turns a numeric id into the dialog's wording: callers pass an enum value to the lookup function,
 * which asks the LumoServerN string resources for it. No text is kept here, so every call looks it
 * up again. Some texts are templates the caller completes with arg(), as
 * CAssignDataArchivi::BankText does with a bank's number.
 */
#pragma once
// Texts of the assign-data dialog, by id of the program's string table.
#include "VResourceLanguage.h"

#include <QString>

namespace AssignDataTesti {

// The values are the lookup keys themselves, so changing one changes which string is asked for;
// 2403 is not used here. Being a plain enum, they pass to an int parameter without a cast.
enum Id {
    Errore = 2400,
    CaptionId = 2401,
    CaptionIdNome = 2402,
    StrutturaElementi = 2404,
    Nessuno = 2405,
    Fasi = 2406,
    Livelli = 2407,
    FasiLivelli = 2408,
    LivelliFasi = 2409,
    FiltriElementi = 2410,
    Filtri = 2411,
    NessunFiltro = 2412,
    Sezioni = 2413,
    ElementiRevit = 2414,
    Dedezov = 2415,
    DettagliElemento = 2416,
    DettagliArchivio = 2417,
    FaseCostruzione = 2418,
    FaseDemolizione = 2419,
    Livello = 2420,
    Categoria = 2421,
    Famiglia = 2422,
    Tipo = 2423,
    Elemento = 2424,
    ParametriValori = 2425,
    Assegnazioni = 2426,
    ConArticoli = 2427,
    ConCapitolati = 2428,
    ConSicurezza = 2429,
    ConManutenzione = 2430,
    Database = 2431,
    Archivio = 2432,
    Note = 2433,
    CaricamentoArchivi = 2434,
    BancaVarnel = 2435,
    BancaUtente = 2436,
    BancaNumero = 2437,
    TrovaElementi = 2438,
    TrovaDedezov = 2439,
    TrovaFiltri = 2440,
    TrovaFiltriElementi = 2441,
    NessunTrovato = 2442,
    Ok = 2443,
    Annulla = 2444,
    Titolo = 2445,
    LetturaElementi = 2446,
    RisultatoNonScritto = 2447,
    FileRifiutato = 2448,
    TrovaTitolo = 2449,
    TrovaPrecedente = 2450,
    TrovaSuccessivo = 2451,
    PaginaArticoli = 2452,
    PaginaCapitolati = 2453,
    PaginaSicurezza = 2454,
    PaginaManutenzione = 2455,
    Dettagli = 2456,
};

inline QString Testo(int id)
{
    return VResourceLanguage(QStringLiteral("LumoServerN")).LoadString(id);
}

} // namespace AssignDataTesti
