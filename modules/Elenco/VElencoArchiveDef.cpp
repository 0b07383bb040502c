#include "VElencoArchiveDef.h"

#include "VModuleArchiveDef_p.h"

namespace {

using namespace vmodule_p;

// Articles and the chapter rows above them, one tree per archive.
const VdbFieldDef fElenco[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdParent", adInteger, 0, N, "Elenco", "Id", 1, 0},
    {"InsOrder", adInteger, 0, N},
    {"Numero", adInteger, 0, N},
    {"Codice", adVarWChar, 50, N},
    {"Sigla", adVarWChar, 50, N},
    {"Descrizione", adLongVarBinary, 0, N},
    {"DescrizioneView", adVarWChar, 250, N},
    {"UnitaMisura", adVarWChar, 25, N},
    {"IdCapitolo", adInteger, 0, N, "ElencoCapitoli", "Id", 0, 0},
    {"IdCapitoloStandard", adInteger, 0, N},
    {"CodeInternal", adGUID, 0, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iElenco[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdArchivio", 0, 0, 0, 0, {{"IdArchivio", 0}}},
    // The archive of an article read from the index alone: the rows carry
    // descriptions, and the article table of a large list spans thousands
    // of pages where this index spans hundreds (schema 4).
    {vdbIndexPlain, "ArticoloArchivio", 0, 0, 0, 0, {{"Id", 0}, {"IdArchivio", 0}}},
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexPlain, "IdCapitolo", 0, 0, 0, 0, {{"IdCapitolo", 0}}},
    VMODULE_END_INDEXES};

const VdbFieldDef fElencoCapitoli[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdParent", adInteger, 0, N, "ElencoCapitoli", "Id", 1, 0},
    {"InsOrder", adInteger, 0, N},
    {"Codice", adVarWChar, 50, N},
    {"Descrizione", adLongVarBinary, 0, N},
    {"DescrizioneView", adVarWChar, 250, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iElencoCapitoli[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    VMODULE_END_INDEXES};

// Price tables besides the archive's own (id 0, named in ElencoInfo).
const VdbFieldDef fElencoTipologie[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"InsOrder", adInteger, 0, N},
    {"Nome", adVarWChar, 80, N},
    {"Descrizione", adLongVarWChar, 0, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iElencoTipologie[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"InsOrder", 0}}},
    VMODULE_END_INDEXES};

// One price of an article in one price table (IdTipologia 0: the archive's own).
const VdbFieldDef fElencoPrezzi[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdArticolo", adInteger, 0, N, "Elenco", "Id", 1, 1},
    {"IdTipologia", adInteger, 0, N, "ElencoTipologie", "Id", 0, 0},
    {"Prezzo", adDouble, 0, N},
    {"Formato", adVarWChar, 50, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iElencoPrezzi[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "Tipologia", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdTipologia", 0}}},
    {vdbIndexPlain, "Articolo", 0, 1, 0, 0, {{"IdArticolo", 0}, {"IdTipologia", 0}}},
    // The prices of an article read from one place, without a look-up of
    // each row (schema 4).
    {vdbIndexPlain, "ArticoloPrezzo", 0, 0, 0, 0,
     {{"IdArticolo", 0}, {"IdTipologia", 0}, {"IdArchivio", 0}, {"Prezzo", 0}, {"Formato", 0}}},
    VMODULE_END_INDEXES};

// Settings of one price-list archive.
const VdbFieldDef fElencoInfo[] = {
    {"IdArchivio", adInteger, 0, AK, "Dedezov", "Id", 1, 1},
    {"NomePrezzi", adVarWChar, 80, N},
    {"IdTipologiaDefault", adInteger, 0, N, "ElencoTipologie", "Id", 0, 0},
    {"FormatoPrezzo", adVarWChar, 50, N},
    {"FormatoQuantita", adVarWChar, 50, N},
    // Options of copies into this price list (VElenco::kCopia...).
    {"OpzioniCopia", adInteger, 0, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iElencoInfo[] = {VMODULE_PK("IdArchivio"), VMODULE_END_INDEXES};

const VdbFieldDef fElencoAggregazioni[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdParent", adInteger, 0, N, "ElencoAggregazioni", "Id", 1, 0},
    {"InsOrder", adInteger, 0, N},
    {"Nome", adVarWChar, 80, N},
    // The code and the text an aggregation is listed with (version 3).
    {"Codice", adVarWChar, 50, N},
    {"Aggregazione", adVarWChar, 80, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iElencoAggregazioni[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    VMODULE_END_INDEXES};

const VdbFieldDef fElencoAggregazioniValori[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdArticolo", adInteger, 0, N, "Elenco", "Id", 1, 1},
    {"IdAggregazione", adInteger, 0, N, "ElencoAggregazioni", "Id", 1, 1},
    VMODULE_END_FIELDS};
const VdbIndexDef iElencoAggregazioniValori[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdArticolo", 0, 0, 0, 0, {{"IdArticolo", 0}}},
    {vdbIndexPlain, "IdAggregazione", 0, 1, 0, 0, {{"IdArchivio", 0}, {"IdAggregazione", 0}, {"IdArticolo", 0}}},
    VMODULE_END_INDEXES};

} // namespace

VdbArchiveDef *VElencoGetArchiveDef()
{
    static VdbArchiveDef *def = [] {
        auto *d = new VdbArchiveDef("Elenco", kVElencoSchemaVersion);
        d->Link();
        d->AddTable("Elenco", fElenco, iElenco);
        d->AddTable("ElencoCapitoli", fElencoCapitoli, iElencoCapitoli);
        d->AddTable("ElencoTipologie", fElencoTipologie, iElencoTipologie);
        d->AddTable("ElencoPrezzi", fElencoPrezzi, iElencoPrezzi);
        d->AddTable("ElencoInfo", fElencoInfo, iElencoInfo);
        d->AddTable("ElencoAggregazioni", fElencoAggregazioni, iElencoAggregazioni);
        d->AddTable("ElencoAggregazioniValori", fElencoAggregazioniValori, iElencoAggregazioniValori);
        // Aggregations stored before version 3 are listed by their name.
        d->AddExecute(3, "UPDATE [ElencoAggregazioni] SET [Aggregazione]=[Nome] WHERE [Aggregazione] IS NULL");
        return d;
    }();
    return def;
}
