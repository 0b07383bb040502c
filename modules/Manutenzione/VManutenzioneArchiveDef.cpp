/*
 * Declares the columns and indexes of the maintenance tables and joins them into one schema
 * object, built on the first call. ManutUTTree is the centre: the other six tables point to its
 * nodes through IdUTTree. The recordset classes and the copy wizard refer to these columns by
 * name, so a renamed column must be changed there as well.
 */
#include "VManutenzioneArchiveDef.h"

#include "VModuleArchiveDef_p.h"

namespace {

using namespace vmodule_p;

// Tipologia: 0-4 levels of units, 5 technical sheet, 6 requirements,
// 7 anomalies, 8 interventions.
const VdbFieldDef fManutUTTree[] = {
    {"IdUTTree", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdParent", adInteger, 0, N, "ManutUTTree", "IdUTTree", 1, 0},
    {"InsOrder", adInteger, 0, N},
    {"Tipologia", adUnsignedTinyInt, 0, N},
    {"Titolo", adVarWChar, 250, N},
    {"Dotazione", adBoolean, 0, N},
    {"CodeInternal", adGUID, 0, N},
    {"CodeOrigin", adGUID, 0, N},
    VMODULE_END_FIELDS};
// OpenIndex follows the tree: archive, then parent, then order among siblings. CodeInternal is
// indexed without the archive; a node copied to another plan keeps its code, so one value can
// occur in several archives.
const VdbIndexDef iManutUTTree[] = {
    VMODULE_PK("IdUTTree"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexPlain, "CodeInternal", 0, 0, 0, 0, {{"CodeInternal", 0}}},
    VMODULE_END_INDEXES};

// The place and kind of a unit are in its tree node, not here. The lengths 50 and 250 are repeated
// in VManutenzioneUTTable.
const VdbFieldDef fManutUT[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdUTTree", adInteger, 0, N, "ManutUTTree", "IdUTTree", 1, 1},
    {"Codice", adVarWChar, 50, N},
    {"Titolo", adVarWChar, 250, N},
    {"Descrizione", adLongVarBinary, 0, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iManutUT[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdUTTree", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdUTTree", 0}}},
    VMODULE_END_INDEXES};

const VdbFieldDef fManutUTSchedaTecnica[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdUTTree", adInteger, 0, N, "ManutUTTree", "IdUTTree", 1, 1},
    {"Descrizione", adLongVarBinary, 0, N},
    {"Uso", adLongVarBinary, 0, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iManutUTSchedaTecnica[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdUTTree", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdUTTree", 0}}},
    VMODULE_END_INDEXES};

// Rows of the detail nodes: two short texts and a rich description.
#define DETAIL_FIELDS(table, text1, text2)                        \
    {"Id", adInteger, 0, K},                                      \
    VMODULE_ID_ARCHIVIO,       \
    {"IdUTTree", adInteger, 0, N, "ManutUTTree", "IdUTTree", 1, 1}, \
    {"IdParent", adInteger, 0, N, table, "Id", 1, 0},             \
    {"InsOrder", adInteger, 0, N},                                \
    {text1, adVarWChar, 250, N},                                  \
    {text2, adVarWChar, 250, N},                                  \
    {"Descrizione", adLongVarBinary, 0, N},                       \
    VMODULE_END_FIELDS

// Each table passes its own name, since IdParent refers to a row of the same table. The two text
// names must match those given to the constructor of its table class.
const VdbFieldDef fManutUTRequisiti[] = {DETAIL_FIELDS("ManutUTRequisiti", "Requisito", "Classe")};
const VdbFieldDef fManutUTAnomalie[] = {DETAIL_FIELDS("ManutUTAnomalie", "Anomalia", "Effetto")};
const VdbFieldDef fManutUTInterventi[] = {DETAIL_FIELDS("ManutUTInterventi", "Operatore", "Intervento")};
// The three detail tables can share this list because the macro gives them the same key and order
// columns.
const VdbIndexDef iDetail[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdUTTree", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    VMODULE_END_INDEXES};

// CUTTreeCopyWizard doesn't copy these rows, so a copied node starts without references.
const VdbFieldDef fManutUTTreeRvtRif[] = {
    {"Id", adInteger, 0, K},
    VMODULE_ID_ARCHIVIO,
    {"IdUTTree", adInteger, 0, N, "ManutUTTree", "IdUTTree", 1, 1},
    {"Riferimento", adLongVarWChar, 0, N},
    VMODULE_END_FIELDS};
const VdbIndexDef iManutUTTreeRvtRif[] = {
    VMODULE_PK("Id"),
    {vdbIndexPlain, "IdUTTree", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdUTTree", 0}}},
    VMODULE_END_INDEXES};

} // namespace

VdbArchiveDef *VManutenzioneGetArchiveDef()
{
    // A static local is initialised once, even with several threads calling; the object is never
    // deleted here, so callers share one pointer and must not free it.
    static VdbArchiveDef *def = [] {
        auto *d = new VdbArchiveDef("Manutenzione", kVManutenzioneSchemaVersion);
        d->Link();
        d->AddTable("ManutUTTree", fManutUTTree, iManutUTTree);
        d->AddTable("ManutUT", fManutUT, iManutUT);
        d->AddTable("ManutUTSchedaTecnica", fManutUTSchedaTecnica, iManutUTSchedaTecnica);
        d->AddTable("ManutUTRequisiti", fManutUTRequisiti, iDetail);
        d->AddTable("ManutUTAnomalie", fManutUTAnomalie, iDetail);
        d->AddTable("ManutUTInterventi", fManutUTInterventi, iDetail);
        d->AddTable("ManutUTTreeRvtRif", fManutUTTreeRvtRif, iManutUTTreeRvtRif);
        return d;
    }();
    return def;
}
