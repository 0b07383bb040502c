/*
 * Describes the tables of a specifications archive and builds their definition on first use. Each
 * field list goes to AddTable with its index list, and a table is added after the other tables its
 * links name. The links are plain text, so renaming a table or column means changing each string
 * that names it, those in the indexes and the SQL included. The update for version 2 reads
 * Ricodifica, a column that is not in the field list, so it needs a table that still has it.
 */
#include "VCapitolatiArchiveDef.h"

#include "VModuleArchiveDef_p.h"

namespace {

using namespace vmodule_p;

const VdbFieldDef fCapitolatiTipiElem[] = {
    {"IdTipoElem", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"InsOrder", adInteger, 0, N},
    {"Nome", adVarWChar, 80, N},
    {"Colore", adInteger, 0, N},
    // Recoding rules of the type (VCapitolatiArticoliTipiTable's stream form).
    {"InfoRicodifica", adLongVarBinary, 0, N},
    VMODULE_END_FIELDS};
// Archive first, then InsOrder: the types of one archive lie together in their order.
const VdbIndexDef iCapitolatiTipiElem[] = {
    VMODULE_PK("IdTipoElem"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"InsOrder", 0}}},
    VMODULE_END_INDEXES};

// Chapters and articles; the first text is the code, Text the content and
// Description the description, both rich texts.
const VdbFieldDef fCapitolatiArticoli[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdParent", adInteger, 0, N, "CapitolatiArticoli", "Id", 1, 0},
    {"InsOrder", adInteger, 0, N},
    {"IdTipoElem", adInteger, 0, N, "CapitolatiTipiElem", "IdTipoElem", 1, 0},
    {"Codice", adVarWChar, 50, N},
    {"Titolo", adVarWChar, 250, N},
    {"CodiceStampa", adVarWChar, 50, N},
    {"Text", adLongVarBinary, 0, N},
    {"Description", adLongVarBinary, 0, N},
    {"CodeInternal", adGUID, 0, N},
    {"CodeOrigin", adGUID, 0, N},
    VMODULE_END_FIELDS};
// OpenIndex keeps the children of one parent side by side: for archive 3 and parent 12, the rows
// with InsOrder 1, 2 and 3 follow each other. CodeInternal is indexed without the archive, so a
// search by code needs no archive id.
const VdbIndexDef iCapitolatiArticoli[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexPlain, "CodeInternal", 0, 0, 0, 0, {{"CodeInternal", 0}}},
    VMODULE_END_INDEXES};

// IdArticolo is not the key here, so one article can have several of these rows.
const VdbFieldDef fCapitolatiArtsRevitRif[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdArticolo", adInteger, 0, N, "CapitolatiArticoli", "Id", 1, 1},
    {"Riferimento", adLongVarWChar, 0, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iCapitolatiArtsRevitRif[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdArticolo", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdArticolo", 0}}},
    VMODULE_END_INDEXES};

// Each row links twice into CapitolatiArticoli, through IdHolder and IdArticolo. Codice and Titolo
// have the lengths they have there, 50 and 250, so an article's texts fit; change both tables
// together.
const VdbFieldDef fCapitolatiEditorRif[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdHolder", adInteger, 0, N, "CapitolatiArticoli", "Id", 1, 1},
    {"IdArticolo", adInteger, 0, N, "CapitolatiArticoli", "Id", 1, 1},
    // The reference's own code and the texts it shows.
    {"CodeRif", adGUID, 0, N},
    {"Codice", adVarWChar, 50, N},
    {"Titolo", adVarWChar, 250, N},
    VMODULE_END_FIELDS};
// Serves the search by IdHolder; no index here begins with or contains IdArticolo.
const VdbIndexDef iCapitolatiEditorRif[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdHolder", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdHolder", 0}}},
    VMODULE_END_INDEXES};

} // namespace

VdbArchiveDef *VCapitolatiGetArchiveDef()
{
    // The lambda runs once, even when threads make the first call together. Callers share the one
    // object and must not delete it.
    static VdbArchiveDef *def = [] {
        auto *d = new VdbArchiveDef("Capitolati", kVCapitolatiSchemaVersion);
        d->Link();
        d->AddTable("CapitolatiTipiElem", fCapitolatiTipiElem, iCapitolatiTipiElem);
        d->AddTable("CapitolatiArticoli", fCapitolatiArticoli, iCapitolatiArticoli);
        d->AddTable("CapitolatiArtsRevitRif", fCapitolatiArtsRevitRif, iCapitolatiArtsRevitRif);
        d->AddTable("CapitolatiEditorRif", fCapitolatiEditorRif, iCapitolatiEditorRif);
        // Version 2: the recoding rules moved to InfoRicodifica.
        d->AddExecute(2, "UPDATE [CapitolatiTipiElem] SET [InfoRicodifica]=[Ricodifica]");
        return d;
    }();
    return def;
}
