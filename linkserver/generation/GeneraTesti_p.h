/*
 * Gives the generations their displayed texts by name instead of by number. Code passes an Id to
 * Testo, which loads the string from the LumoServerN resource. Some strings carry placeholders
 * that the caller fills, as CopiaFasi does with the archive's number and the total through two arg
 * calls. No state is kept between calls.
 */
#pragma once
// Texts of the generations, by id of the program's string table.
#include "VResourceLanguage.h"

#include <QString>

namespace GeneraTesti {

// Each value is written out because it is the key into the string table: changing a number changes
// the text shown, and the order of the names has no effect. The enum is unscoped, so an Id passes
// as the int that Testo takes.
enum Id {
    Errore = 2700,
    AttenzioneCorrispondenza = 2701,
    FileGenerato = 2702,
    RisultatiGenerazione = 2703,
    RigheCreate = 2704,
    RigheAggiornate = 2705,
    ArticoliCopiati = 2706,
    RigheEliminate = 2707,
    RigheInErrore = 2708,
    RigheVincolate = 2709,
    ApriInQuarzel = 2710,
    AssegnazioniNonRaggiunte = 2711,
    ArticoliMancanti = 2712,
    ElementiSenzaChiave = 2713,
    ArchivioSolaLettura = 2714,
    ArchivioAperto = 2715,
    ElementiNonRaggiunti = 2716,
    RisultatoNonScritto = 2717,
    InterrottaErrore = 2718,
    ConnessioneCadutaDi = 6170,
    LavoroNonAperto = 2724,
    RiprovaLavoro = 2725,
    GrigliaNessunDato = 2730,
    GrigliaParametri = 2739,
    GrigliaCategorie = 2740,
    GrigliaZona = 2741,
    GrigliaNome = 2742,
    GrigliaTipo = 2743,
    GrigliaEsempio = 2744,
    GrigliaEsempioBase = 2750,
    SicurezzaLivelloBase = 2759,
    SicurezzaAltro = 2765,
    SicurezzaNodi = 2766,
    SicurezzaApertura = 2767,
    SicurezzaCopia = 2768,
    SicurezzaChiusura = 2769,
    SicurezzaCaricamento = 2770,
    SicurezzaStrutturaFissa = 2771,
    SicurezzaEsempioBase = 2771,
    FasiNonRaggiunte = 2777,
    FasiMantenute = 2778,
    QuickSetIncompleto = 2779,
    FasePreparazione = 2880,
    FaseValori = 2881,
    FaseRighe = 2882,
    FaseObsolete = 2883,
    FaseLettura = 2884,
    FaseRicalcolo = 2885,
    FaseCapitolati = 2886,
    FaseManutenzione = 2887,
    FaseSalvataggio = 2888,
    TitoloCmpCnt = 2890,
    TitoloSicurezza = 2891,
    TitoloCap = 2892,
    TitoloMan = 2893,
    Archivio = 2894,
    NessunArchivio = 2895,
    ScegliArchivio = 2896,
    CopiaArticoli = 2897,
    SegnalaModifiche = 2898,
    Elementi = 2899,
    FiltroBase = 2900,
    LivelliRaggruppamento = 2903,
    Su = 2904,
    Giu = 2905,
    Anteprima = 2906,
    CreaZone = 2907,
    VociLista = 2908,
    CompletataLista = 2909,
    CompletataSicurezza = 2910,
    ElementiModello = 2913,
    Interrotta = 2914,
};

// Inline because the header may be included by several sources. The language object lives for just
// this call.
inline QString Testo(int id)
{
    return VResourceLanguage(QStringLiteral("LumoServerN")).LoadString(id);
}

} // namespace GeneraTesti
