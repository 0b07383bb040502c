/*
 * Describes the database tables of the safety plans as static arrays of fields and indexes, and
 * assembles them into one schema definition on first request. The arrays end with a marker entry
 * instead of a count, so each needs its closing macro. Table and column names are repeated as text
 * in the recordset classes, and the text sizes there match these, so a change here must be made
 * there as well.
 */
#include "VSicurezzaArchiveDef.h"

#include "VModuleArchiveDef_p.h"

namespace {

using namespace vmodule_p;

// Risk types: code, name and rich description.
const VdbFieldDef fSicurezzaRischiTipi[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"Codice", adVarWChar, 50, N},
    {"Nome", adVarWChar, 250, N},
    {"Text", adLongVarBinary, 0, N},
    VMODULE_END_FIELDS};
// Starts with the archive id, so a code is looked up within one plan.
const VdbIndexDef iSicurezzaRischiTipi[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "Codice", 0, 0, 0, 0, {{"IdArchivio", 0}, {"Codice", 0}}},
    VMODULE_END_INDEXES};

// Phases; Type is the phase type (17 a group phase), Marker the row's marker.
const VdbFieldDef fSicurezzaFasi[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdParent", adInteger, 0, N, "SicurezzaFasi", "Id", 1, 0},
    {"InsOrder", adInteger, 0, N},
    {"Type", adUnsignedTinyInt, 0, N},
    {"Codice", adVarWChar, 50, N},
    {"ViewText", adVarWChar, 250, N},
    {"Text", adLongVarBinary, 0, N},
    {"Periodicita", adVarWChar, 80, N},
    {"Marker", adUnsignedTinyInt, 0, N},
    {"IdTipoRischio", adInteger, 0, N, "SicurezzaRischiTipi", "Id", 1, 0},
    {"CodeInternal", adGUID, 0, N},
    {"CodeOrigin", adGUID, 0, N},
    VMODULE_END_FIELDS};
// OpenIndex follows the tree: the plan, then the parent, then the order among siblings. The second
// index finds a phase by its internal code alone, whatever its plan.
const VdbIndexDef iSicurezzaFasi[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexPlain, "CodeInternal", 0, 0, 0, 0, {{"CodeInternal", 0}}},
    VMODULE_END_INDEXES};

// Zones form a tree of their own, as IdParent refers back to this table.
const VdbFieldDef fSicurezzaZone[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdParent", adInteger, 0, N, "SicurezzaZone", "Id", 1, 0},
    {"InsOrder", adInteger, 0, N},
    {"Codice", adVarWChar, 50, N},
    {"Descrizione", adLongVarBinary, 0, N},
    {"DescrizioneView", adVarWChar, 250, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iSicurezzaZone[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    VMODULE_END_INDEXES};

// One row for each pairing of a phase with a zone, so a phase can have several zones and a zone
// several phases.
const VdbFieldDef fSicurezzaFasiZone[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdFase", adInteger, 0, N, "SicurezzaFasi", "Id", 1, 1},
    {"IdZona", adInteger, 0, N, "SicurezzaZone", "Id", 1, 1},
    VMODULE_END_FIELDS};
// Starts with the phase, so the zones of one phase are found together.
const VdbIndexDef iSicurezzaFasiZone[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdFase", 0, 1, 0, 0, {{"IdFase", 0}, {"IdZona", 0}}},
    VMODULE_END_INDEXES};

const VdbFieldDef fSicurezzaFasiRevitRif[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdFase", adInteger, 0, N, "SicurezzaFasi", "Id", 1, 1},
    {"Riferimento", adLongVarWChar, 0, N},
    VMODULE_END_FIELDS};
// Matches the way references are opened: by plan, then by phase.
const VdbIndexDef iSicurezzaFasiRevitRif[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdFase", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdFase", 0}}},
    VMODULE_END_INDEXES};

// Keyed by the archive id itself, so a plan has at most one row. Data holds the bytes that
// VSicurezza::SaveRevitData stores.
const VdbFieldDef fSicurezzaRevitData[] = {
    {"IdArchivio", adInteger, 0, AK, "Dedezov", "Id", 1, 1},
    {"Data", adLongVarBinary, 0, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iSicurezzaRevitData[] = {VMODULE_PK("IdArchivio"), VMODULE_END_INDEXES};

} // namespace

// Every call returns the same definition, so callers must not delete it. The version 2 step copies
// the old ids as well, so a risk type keeps its number, and leaves Nome unfilled, as it is not
// among the copied columns.
VdbArchiveDef *VSicurezzaGetArchiveDef()
{
    static VdbArchiveDef *def = [] {
        // The schema version, 2, equals the number of the last upgrade step below; a new step
        // needs a higher constant.
        auto *d = new VdbArchiveDef("Sicurezza", kVSicurezzaSchemaVersion);
        d->Link();
        // Tables come after those they refer to: risk types before phases, and both phases and
        // zones before the table that pairs them.
        d->AddTable("SicurezzaRischiTipi", fSicurezzaRischiTipi, iSicurezzaRischiTipi);
        d->AddTable("SicurezzaFasi", fSicurezzaFasi, iSicurezzaFasi);
        d->AddTable("SicurezzaZone", fSicurezzaZone, iSicurezzaZone);
        d->AddTable("SicurezzaFasiZone", fSicurezzaFasiZone, iSicurezzaFasiZone);
        d->AddTable("SicurezzaFasiRevitRif", fSicurezzaFasiRevitRif, iSicurezzaFasiRevitRif);
        d->AddTable("SicurezzaRevitData", fSicurezzaRevitData, iSicurezzaRevitData);
        // Version 2: the risk types moved from TipiRischi (left in place).
        d->AddExecute(2, "INSERT INTO [SicurezzaRischiTipi] ([Id],[IdArchivio],[Codice],[Text]) "
                         "SELECT [Id],[IdArchivio],[Codice],[Text] FROM [TipiRischi]");
        return d;
    }();
    return def;
}
