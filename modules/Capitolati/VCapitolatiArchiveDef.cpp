#include "VCapitolatiArchiveDef.h"

#include <vdb/VdbArchiveDef.h>

namespace {

constexpr int N = vdbFieldNullable;
constexpr int K = vdbFieldAutoKey;
constexpr int A = 20;

#define END_FIELDS {nullptr, 0, 0, 0, nullptr, nullptr, 0, 0}
#define END_INDEXES {0, nullptr, 0, 0, 0, 0, {}}
#define PK(col) {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{col, 0}}}

const VdbFieldDef fCapitolatiTipiElem[] = {
    {"IdTipoElem", adInteger, 0, K},
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"InsOrder", adInteger, 0, N},
    {"Nome", adVarWChar, 80, N},
    {"Ricodifica", adLongVarBinary, 0, N},
    END_FIELDS};
const VdbIndexDef iCapitolatiTipiElem[] = {
    PK("IdTipoElem"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"InsOrder", 0}}},
    END_INDEXES};

// Chapters and articles; the first text is the code, Text the content and
// Description the description, both rich texts.
const VdbFieldDef fCapitolatiArticoli[] = {
    {"Id", adInteger, 0, K},
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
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
    END_FIELDS};
const VdbIndexDef iCapitolatiArticoli[] = {
    PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexPlain, "CodeInternal", 0, 0, 0, 0, {{"CodeInternal", 0}}},
    END_INDEXES};

const VdbFieldDef fCapitolatiArtsRevitRif[] = {
    {"Id", adInteger, 0, K},
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"IdArticolo", adInteger, 0, N, "CapitolatiArticoli", "Id", 1, 1},
    {"Riferimento", adLongVarWChar, 0, N},
    END_FIELDS};
const VdbIndexDef iCapitolatiArtsRevitRif[] = {
    PK("Id"),
    {vdbIndexPlain, "IdArticolo", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdArticolo", 0}}},
    END_INDEXES};

const VdbFieldDef fCapitolatiEditorRif[] = {
    {"Id", adInteger, 0, K},
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"IdHolder", adInteger, 0, N, "CapitolatiArticoli", "Id", 1, 1},
    {"IdArticolo", adInteger, 0, N, "CapitolatiArticoli", "Id", 1, 1},
    END_FIELDS};
const VdbIndexDef iCapitolatiEditorRif[] = {
    PK("Id"),
    {vdbIndexPlain, "IdHolder", 0, 0, 0, 0, {{"IdArchivio", 0}, {"IdHolder", 0}}},
    END_INDEXES};

} // namespace

VdbArchiveDef *VCapitolatiGetArchiveDef()
{
    static VdbArchiveDef *def = [] {
        auto *d = new VdbArchiveDef("Capitolati", kVCapitolatiSchemaVersion);
        d->Link();
        d->AddTable("CapitolatiTipiElem", fCapitolatiTipiElem, iCapitolatiTipiElem);
        d->AddTable("CapitolatiArticoli", fCapitolatiArticoli, iCapitolatiArticoli);
        d->AddTable("CapitolatiArtsRevitRif", fCapitolatiArtsRevitRif, iCapitolatiArtsRevitRif);
        d->AddTable("CapitolatiEditorRif", fCapitolatiEditorRif, iCapitolatiEditorRif);
        return d;
    }();
    return def;
}
