/*
 * Declares the nine tables of a measurement archive as static arrays of fields and indexes and
 * joins them into one schema object, built on the first request. Each table has a pair of arrays
 * closed by the end markers and is registered under its own name. Rows reach their archive through
 * IdArchivio, except in Misure, where IdComputo does this because IdArchivio names the article's
 * price list. Code that handles all tables alike, such as VMisureCreate::Delete, has to make that
 * exception. The order of registration matters too, since deletion walks the list backwards.
 */
#include "VMisureArchiveDef.h"

#include "VModuleArchiveDef_p.h"

namespace {

using namespace vmodule_p;

// The archive's id is itself the primary key, so an archive has at most one settings row.
const VdbFieldDef fMisureInfo[] = {
    {"IdArchivio", adInteger, 0, AK, "Dedezov", "Id", 1, 1},
    // Non-zero lifts the accounting lock of every measurement row.
    {"SbloccaVincoli", adInteger, 0, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iMisureInfo[] = {VMODULE_PK("IdArchivio"), VMODULE_END_INDEXES};

// One row for each job price list attached to an archive. IdElenco is the catalogue id of the
// price list, while IdArchivio is the measurement archive that uses it. VMisureCreate::Link reads
// these rows in Id order.
const VdbFieldDef fMisureElenchi[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdElenco", adInteger, 0, N, "Dedezov", "Id", 0, 0},
    VMODULE_END_FIELDS};
// The archive comes first in the index, so all price lists of one archive are found by its leading
// column, and a single attachment by both.
const VdbIndexDef iMisureElenchi[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdElenco", 0, 1, 0, 0, {{"IdArchivio", 0}, {"IdElenco", 0}}},
    VMODULE_END_INDEXES};

// Flags: bit 0 locks the row for accounting (registered in the books).
const VdbFieldDef fMisure[] = {
    {"Id", adInteger, 0, K},
    {"IdComputo", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"InsOrder", adInteger, 0, N},
    // The article, its price list and its price table: followed by a copy.
    {"IdArchivio", adInteger, 0, N, "Dedezov", "Id", 0, 0},
    {"IdArticolo", adInteger, 0, N, "Elenco", "Id", 0, 0},
    {"IdPrezzario", adInteger, 0, N, "ElencoTipologie", "Id", 0, 0},
    {"Tipo", adInteger, 0, N},
    {"Flags", adInteger, 0, N},
    {"Codice", adVarWChar, 50, N},
    {"UnitaMisura", adVarWChar, 25, N},
    {"FormatoQuantita", adVarWChar, 50, N},
    {"FormatoPrezzo", adVarWChar, 50, N},
    {"Prezzo", adDouble, 0, N},
    {"Quantita", adDouble, 0, N},
    {"Importo", adDouble, 0, N},
    // The standard category of each subdivision (column n of subdivision
    // n-1); the categories are the job database's, not the archive's.
#define CATEGORIA_STANDARD(n) {"IdCategoriaStandard" #n, adInteger, 0, N, "CategorieStandard", "Id", 0, 0}
#define CATEGORIE_STANDARD \
    CATEGORIA_STANDARD(1), CATEGORIA_STANDARD(2), CATEGORIA_STANDARD(3), CATEGORIA_STANDARD(4), CATEGORIA_STANDARD(5), \
    CATEGORIA_STANDARD(6), CATEGORIA_STANDARD(7), CATEGORIA_STANDARD(8), CATEGORIA_STANDARD(9), CATEGORIA_STANDARD(10), \
    CATEGORIA_STANDARD(11), CATEGORIA_STANDARD(12), CATEGORIA_STANDARD(13), CATEGORIA_STANDARD(14), CATEGORIA_STANDARD(15), \
    CATEGORIA_STANDARD(16), CATEGORIA_STANDARD(17), CATEGORIA_STANDARD(18), CATEGORIA_STANDARD(19), CATEGORIA_STANDARD(20)
    CATEGORIE_STANDARD,
    VMODULE_END_FIELDS};
// OpenIndex starts with IdComputo, the owner, and not with IdArchivio as in the other tables.
// Within an archive it gives the rows in InsOrder.
const VdbIndexDef iMisure[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdComputo", 0}, {"InsOrder", 0}}},
    VMODULE_END_INDEXES};

// Dimensions and formula are expression texts; Valore is their result,
// null while the module has not computed it.
const VdbFieldDef fMisureQuantita[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdMisura", adInteger, 0, N, "Misure", "Id", 1, 1},
    {"InsOrder", adInteger, 0, N},
    {"Descrizione", adLongVarBinary, 0, N},
    {"DescrizioneView", adVarWChar, 250, N},
    {"Disegno", adLongVarBinary, 0, N},
    {"DisegnoView", adVarWChar, 250, N},
    {"PartiUguali", adVarWChar, 250, N},
    {"Lunghezza", adVarWChar, 250, N},
    {"Larghezza", adVarWChar, 250, N},
    {"Altezza", adVarWChar, 250, N},
    {"Formula", adVarWChar, 250, N},
    {"Valore", adDouble, 0, N},
    {"IdZona", adInteger, 0, N, "MisureZone", "Id", 0, 0},
#define CATEGORIA(n) {"IdCategoria" #n, adInteger, 0, N, "MisureCategorie", "Id", 0, 0}
    CATEGORIA(1), CATEGORIA(2), CATEGORIA(3), CATEGORIA(4), CATEGORIA(5),
    CATEGORIA(6), CATEGORIA(7), CATEGORIA(8), CATEGORIA(9), CATEGORIA(10),
    CATEGORIA(11), CATEGORIA(12), CATEGORIA(13), CATEGORIA(14), CATEGORIA(15),
    CATEGORIA(16), CATEGORIA(17), CATEGORIA(18), CATEGORIA(19), CATEGORIA(20),
#undef CATEGORIA
    CATEGORIE_STANDARD,
#undef CATEGORIE_STANDARD
#undef CATEGORIA_STANDARD
    VMODULE_END_FIELDS};
// The quantity rows of one measurement lie next to each other here, in InsOrder. That suits the
// sums by IdMisura in VMisureCalcolate::CalcolaTotali; the search for rows without a value in
// CalcolaValori avoids this index on purpose and reads along the ids.
const VdbIndexDef iMisureQuantita[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdMisura", 0}, {"InsOrder", 0}}},
    VMODULE_END_INDEXES};

// A reference names its quantity row and also the measurement above it, so the references of a
// whole measurement can be found without joining MisureQuantita.
const VdbFieldDef fMisureRifQta[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdMisura", adInteger, 0, N, "Misure", "Id", 1, 1},
    {"IdQuantita", adInteger, 0, N, "MisureQuantita", "Id", 1, 1},
    {"Riferimento", adLongVarWChar, 0, N},
    VMODULE_END_FIELDS};
// Searching by the first two columns gives all references of a measurement; adding IdQuantita
// narrows them to one quantity row.
const VdbIndexDef iMisureRifQta[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdMisura", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdMisura", 0}, {"IdQuantita", 0}}},
    VMODULE_END_INDEXES};

// Indice counts from 0, while Categoria in MisureCategorie counts from 1: the name with Indice 4
// belongs to the values with Categoria 5. Nome holds 80 characters, the length to which
// SetCategoriaName cuts a name; change both together.
const VdbFieldDef fMisureCategorieNomi[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"Indice", adInteger, 0, N},
    {"Nome", adVarWChar, 80, N},
    VMODULE_END_FIELDS};
// Archive and Indice are the pair by which SetCategoriaName looks for the row to replace.
const VdbIndexDef iMisureCategorieNomi[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "Indice", 0, 1, 0, 0, {{"IdArchivio", 0}, {"Indice", 0}}},
    VMODULE_END_INDEXES};

// The values of the 20 categories, one tree per category (Categoria 1-20).
const VdbFieldDef fMisureCategorie[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"Categoria", adInteger, 0, N},
    {"IdParent", adInteger, 0, N, "MisureCategorie", "Id", 1, 0},
    {"InsOrder", adInteger, 0, N},
    {"Codice", adVarWChar, 50, N},
    {"Descrizione", adLongVarBinary, 0, N},
    {"DescrizioneView", adVarWChar, 250, N},
    VMODULE_END_FIELDS};
// The columns follow the way a tree is read: archive, category, parent, then the order among the
// children of that parent.
const VdbIndexDef iMisureCategorie[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"Categoria", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    VMODULE_END_INDEXES};

// Zones have the code and descriptions of a category value but no IdParent: they form a flat list,
// ordered by InsOrder alone.
const VdbFieldDef fMisureZone[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"InsOrder", adInteger, 0, N},
    {"Codice", adVarWChar, 50, N},
    {"Descrizione", adLongVarBinary, 0, N},
    {"DescrizioneView", adVarWChar, 250, N},
    VMODULE_END_FIELDS};
// Gives the zones of an archive directly in their order.
const VdbIndexDef iMisureZone[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"InsOrder", 0}}},
    VMODULE_END_INDEXES};

// Keyed by the archive's id, so an archive holds at most one stored mapping, kept whole in a
// single binary column.
const VdbFieldDef fMisureRevitData[] = {
    {"IdArchivio", adInteger, 0, AK, "Dedezov", "Id", 1, 1},
    {"Data", adLongVarBinary, 0, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iMisureRevitData[] = {VMODULE_PK("IdArchivio"), VMODULE_END_INDEXES};

} // namespace

// The first call builds the schema and later calls return the same object. It is shared and lives
// until the program ends, so callers must not delete it.
VdbArchiveDef *VMisureGetArchiveDef()
{
    // The initialiser of a local static runs once, even when several threads make the first call
    // together.
    static VdbArchiveDef *def = [] {
        auto *d = new VdbArchiveDef("Misure", kVMisureSchemaVersion);
        d->Link();
        d->AddTable("MisureInfo", fMisureInfo, iMisureInfo);
        d->AddTable("MisureElenchi", fMisureElenchi, iMisureElenchi);
        // Misure comes before MisureQuantita, and that before MisureRifQta. Walked backwards for a
        // deletion, the list gives the references first, then the quantity rows, then the
        // measurements they belong to. A new table that depends on one of these belongs after it.
        d->AddTable("Misure", fMisure, iMisure);
        d->AddTable("MisureQuantita", fMisureQuantita, iMisureQuantita);
        d->AddTable("MisureRifQta", fMisureRifQta, iMisureRifQta);
        d->AddTable("MisureCategorieNomi", fMisureCategorieNomi, iMisureCategorieNomi);
        d->AddTable("MisureCategorie", fMisureCategorie, iMisureCategorie);
        d->AddTable("MisureZone", fMisureZone, iMisureZone);
        d->AddTable("MisureRevitData", fMisureRevitData, iMisureRevitData);
        return d;
    }();
    return def;
}
