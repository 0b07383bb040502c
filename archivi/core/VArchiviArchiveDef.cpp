/*
 * Describes the tables, indexes, triggers and upgrade steps of the archive catalogue as static
 * data and hands them to one VdbArchiveDef. The first request for the definition builds it in a
 * process-wide holder, and later requests get the same object. Field and index arrays are paired
 * table by table, and the recycle-bin tables, which share one layout, are attached as definitions
 * of their own. Within the main definition a table is added after the ones it refers to, itself
 * aside. The upgrade steps follow in rising version order and rely on the table and column names
 * used in the arrays.
 */
#include "VArchiviArchiveDef.h"
#include "VArchiviDatabaseCheck.h"

#include "VdbArchiveDef.h"

#include <memory>

namespace {

// These short names fill the fourth value of a field row. Rows marked N that refer to a table end
// in 0, while rows marked A or AK end in a non-zero value, which removes them along with their
// archive.
constexpr int N = vdbFieldNullable;  // ordinary column
constexpr int K = vdbFieldAutoKey;   // counter primary key
constexpr int A = 20;                // refers to the catalogue: removed with its archive
constexpr int AK = 16;               // refers to the catalogue and is the table's key

// AddTable is passed no count, so this row with a null name must stay the last of every field
// array.
#define END_FIELDS {nullptr, 0, 0, 0, nullptr, nullptr, 0, 0}
// The same end mark for index arrays, which are also passed without a count.
#define END_INDEXES {0, nullptr, 0, 0, 0, 0, {}}
// Takes a single column. A key over two columns needs a row written out by hand, as in
// iArchiviFormati.
#define PK(col) {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{col, 0}}}

// A tree kept in one table: IdParent refers to Id of the same table. A field with no reference
// stops after four values and the remaining members take their defaults.
const VdbFieldDef fArchiviTipologie[] = {
    {"Id", adInteger, 0, K},
    {"IdOrder", adInteger, 0, N},
    {"IdParent", adInteger, 0, N, "ArchiviTipologie", "Id", 1, 0},
    {"Codice", adVarWChar, 25, N},
    {"Descrizione", adLongVarBinary, 0, N},
    {"DescrizioneView", adVarWChar, 250, N},
    END_FIELDS};
// A vdbIndexServerSql row carries SQL text in place of column names: first the key columns, then,
// where given, a second list of further columns. The compiler cannot check these texts, so a
// renamed column must be changed in them by hand as well as in the field array.
const VdbIndexDef iArchiviTipologie[] = {
    PK("Id"),
    {vdbIndexPlain, "IdParent", 0, 0, 0, 0, {{"IdParent", 0}}},
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdParent", 0}, {"IdOrder", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[IdParent] ASC,[IdOrder] ASC", 0}, {"[Id],[Codice]", 0}}},
    END_INDEXES};

// The catalogue itself, one row per archive, nested through IdParent. The tables whose column is
// marked A or AK refer to its Id, so deleting a row here also removes their rows for that archive.
const VdbFieldDef fDedezov[] = {
    {"Id", adInteger, 0, K},
    {"IdParent", adInteger, 0, N, "Dedezov", "Id", 1, 0},
    {"Type", adInteger, 0, N},
    {"Name", adVarWChar, 255, N},
    {"Creation", adDate, 0, N},
    {"Information", adLongVarBinary, 0, N},
    {"Importo", adDouble, 0, N},
    {"Delete", adUnsignedTinyInt, 0, N},
    {"DeleteDate", adDate, 0, N},
    {"DeletePath", adLongVarWChar, 0, N},
    {"Note", adLongVarWChar, 0, N},
    {"IsUnico", adUnsignedTinyInt, 0, N},
    {"BancaDati", adBoolean, 0, N},
    {"HideStruct", adBoolean, 0, N},
    {"LastView", adInteger, 0, N},
    {"IdTipologia", adInteger, 0, N, "ArchiviTipologie", "Id", 1, 0},
    {"Lavoro", adBoolean, 0, N},
    {"Owner", adVarWChar, 128, N},
    {"Modello", adLongVarWChar, 0, N},
    {"IncludiInGantt", adBoolean, 0, N},
    {"RevitInfo", adLongVarBinary, 0, N},
    END_FIELDS};
// DeleteDate is part of the unique key, so two rows with the same name, type, IsUnico and parent
// can coexist when their deletion dates differ. The key is written twice, by column and as server
// text, and both must change together. Delete is a reserved word in Transact-SQL, so the brackets
// in the texts are needed.
const VdbIndexDef iDedezov[] = {
    PK("Id"),
    {vdbIndexPlain, "IdParent", 0, 0, 0, 0, {{"IdParent", 0}}},
    {vdbIndexPlain, "IsUnico", 0, 1, 0, 0, {{"Name", 0}, {"Type", 0}, {"IsUnico", 0}, {"IdParent", 0}, {"DeleteDate", 0}}},
    {vdbIndexServerSql, "SQLIsUnico", 0, 1, 0, 0, {{"[Name] ASC,[Type] ASC,[IsUnico] ASC,[IdParent] ASC,[DeleteDate] ASC", 0}, {"[Id]", 0}}},
    {vdbIndexPlain, "IdTipologia", 0, 0, 0, 0, {{"IdTipologia", 0}}},
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdParent", 0}, {"Name", 0}, {"Type", 0}, {"Delete", 0}}},
    {vdbIndexPlain, "BancaDati", 0, 0, 0, 0, {{"BancaDati", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex2", 0, 0, 0, 0,
     {{"[IdParent] ASC,[Name] ASC,[Type] ASC,[Delete] ASC,[IsUnico] ASC", 0},
      {"[Id],[Creation],[Information],[Importo],[DeleteDate],[DeletePath],[Note],[BancaDati],[HideStruct],[LastView],[IdTipologia],[Lavoro],[Modello],[IncludiInGantt]", 0}}},
    END_INDEXES};

// Same tree shape as ArchiviTipologie, but DescrizioneView holds 255 characters here against 250
// there.
const VdbFieldDef fArchiviTipologieLavoro[] = {
    {"Id", adInteger, 0, K},
    {"IdOrder", adInteger, 0, N},
    {"IdParent", adInteger, 0, N, "ArchiviTipologieLavoro", "Id", 1, 0},
    {"Codice", adVarWChar, 25, N},
    {"DescrizioneView", adVarWChar, 255, N},
    {"Descrizione", adLongVarBinary, 0, N},
    END_FIELDS};
const VdbIndexDef iArchiviTipologieLavoro[] = {
    PK("Id"),
    {vdbIndexPlain, "IdParent", 0, 0, 0, 0, {{"IdParent", 0}}},
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdParent", 0}, {"IdOrder", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[IdParent] ASC,[IdOrder] ASC", 0}, {"[Id]", 0}}},
    END_INDEXES};

// The references to Anagrafica and LavoroElaborati lead to tables this definition does not add.
// Only IdArchivio makes a revision go with its archive; the author and IdElaborato are plain
// references.
const VdbFieldDef fArchiviRevisione[] = {
    {"Id", adInteger, 0, K},
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"Numero", adInteger, 0, N},
    {"Data", adDate, 0, N},
    {"IdSoggettiAutore", adInteger, 0, N, "Anagrafica", "Id", 1, 0},
    {"Descrizione", adLongVarBinary, 0, N},
    {"DescrizioneView", adVarWChar, 250, N},
    {"BackupFileName", adVarWChar, 255, N},
    {"IdElaborato", adInteger, 0, N, "LavoroElaborati", "Id", 1, 0},
    END_FIELDS};
// Revision numbers are unique within an archive: archives 7 and 8 may both have a revision 1, but
// a second row (7, 1) is refused. SQLOpenIndexU states the same key for the server and has no
// second list.
const VdbIndexDef iArchiviRevisione[] = {
    PK("Id"),
    {vdbIndexPlain, "IdArchivio", 0, 0, 0, 0, {{"IdArchivio", 0}}},
    {vdbIndexPlain, "IdSoggettiAutore", 0, 0, 0, 0, {{"IdSoggettiAutore", 0}}},
    {vdbIndexPlain, "IdUnique", 0, 1, 0, 0, {{"IdArchivio", 0}, {"Numero", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[IdSoggettiAutore] ASC", 0}, {"[Id],[Numero],[Data],[IdElaborato]", 0}}},
    {vdbIndexServerSql, "SQLOpenIndexU", 0, 1, 0, 0, {{"[IdArchivio],[Numero]", 0}}},
    END_INDEXES};

const VdbFieldDef fEventiCategoria[] = {
    {"Id", adInteger, 0, K},
    {"InsOrder", adInteger, 0, N},
    {"Nome", adVarWChar, 80, N},
    END_FIELDS};
// OpenIndex starts with Nome, so InsOrder only decides between rows of equal name. The separate
// InsOrder index serves reading in insertion order, which OpenIndex cannot give.
const VdbIndexDef iEventiCategoria[] = {
    PK("Id"),
    {vdbIndexPlain, "InsOrder", 0, 0, 0, 0, {{"InsOrder", 0}}},
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"Nome", 0}, {"InsOrder", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[Nome] ASC,[InsOrder] ASC", 0}, {"[Id]", 0}}},
    END_INDEXES};

const VdbFieldDef fDatabaseInfo[] = {
    {"Id", adInteger, 0, K},
    {"DataPath", adLongVarWChar, 0, N},
    END_FIELDS};
const VdbIndexDef iDatabaseInfo[] = {PK("Id"), END_INDEXES};

// A right is stored for a name, with IsUser as part of its identity. IdArchivio may be null, and
// the version 38 step keeps such rows because it deletes only those naming an archive that is
// gone.
const VdbFieldDef fDatabasePermission[] = {
    {"Id", adInteger, 0, K},
    {"UserName", adVarWChar, 128, N},
    {"IsUser", adBoolean, 0, N},
    {"Archive", adUnsignedTinyInt, 0, N},
    {"Permission", adUnsignedTinyInt, 0, N},
    {"Component", adInteger, 0, N},
    {"Access", adUnsignedTinyInt, 0, N},
    // People who may delete an archive may not write the rights rows: the
    // rows of an archive go with it as the table's owner's work.
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, vdbRefCascadeAsOwner},
    END_FIELDS};
// Access is left out of the unique key. For the same user, component and archive 7, a second row
// differing only in Access is refused, so changing the access means updating the existing row.
const VdbIndexDef iDatabasePermission[] = {
    PK("Id"),
    {vdbIndexPlain, "UserUnique", 0, 1, 0, 0,
     {{"UserName", 0}, {"IsUser", 0}, {"Archive", 0}, {"Permission", 0}, {"Component", 0}, {"IdArchivio", 0}}},
    END_INDEXES};

const VdbFieldDef fArchiviComponent[] = {
    {"Id", adInteger, 0, K},
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"Component", adUnsignedTinyInt, 0, N},
    END_FIELDS};
// At most one row per archive and component: (7, 0) and (7, 1) can stand together, a second (7, 0)
// cannot. The version 18 step respects this by adding only the pairs that are absent.
const VdbIndexDef iArchiviComponent[] = {
    PK("Id"),
    {vdbIndexPlain, "Component", 0, 1, 0, 0, {{"IdArchivio", 0}, {"Component", 0}}},
    {vdbIndexServerSql, "SQLOpenIndexU", 0, 1, 0, 0, {{"[IdArchivio],[Component]", 0}, {"[Id]", 0}}},
    END_INDEXES};

const VdbFieldDef fEvidenziatori[] = {
    {"Id", adInteger, 0, K},
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"InsOrder", adInteger, 0, N},
    {"ListType", adUnsignedTinyInt, 0, N},
    {"Nome", adVarWChar, 80, N},
    {"Color", adInteger, 0, N},
    {"Visible", adBoolean, 0, N},
    {"Lock", adBoolean, 0, N},
    {"Print", adBoolean, 0, N},
    END_FIELDS};
// InsOrder comes last, so each ListType of an archive has its own sequence and positions may
// repeat between lists. Print is a reserved word in Transact-SQL and must keep its brackets.
const VdbIndexDef iEvidenziatori[] = {
    PK("Id"),
    {vdbIndexPlain, "IdArchivio", 0, 0, 0, 0, {{"IdArchivio", 0}}},
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}, {"ListType", 0}, {"InsOrder", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0,
     {{"[IdArchivio] ASC,[ListType] ASC,[InsOrder] ASC", 0}, {"[Id],[Nome],[Color],[Visible],[Lock],[Print]", 0}}},
    END_INDEXES};

const VdbFieldDef fPagamenti[] = {
    {"Id", adInteger, 0, K},
    {"InsOrder", adInteger, 0, N},
    {"Nome", adVarWChar, 25, N},
    {"Descrizione", adLongVarBinary, 0, N},
    {"DescrizioneView", adVarWChar, 250, N},
    END_FIELDS};
// The second text leaves out both description columns, so the server has to go to the table itself
// when a query asks for them.
const VdbIndexDef iPagamenti[] = {
    PK("Id"),
    {vdbIndexPlain, "InsOrder", 0, 0, 0, 0, {{"InsOrder", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[InsOrder] ASC", 0}, {"[Id],[Nome]", 0}}},
    END_INDEXES};

const VdbFieldDef fIva[] = {
    {"Id", adInteger, 0, K},
    {"InsOrder", adInteger, 0, N},
    {"Codice", adVarWChar, 25, N},
    {"Descrizione", adLongVarBinary, 0, N},
    {"DescrizioneView", adVarWChar, 250, N},
    {"Aliquota", adDouble, 0, N},
    END_FIELDS};
const VdbIndexDef iIva[] = {
    PK("Id"),
    {vdbIndexPlain, "InsOrder", 0, 0, 0, 0, {{"InsOrder", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[InsOrder] ASC", 0}, {"[Id],[Codice],[Aliquota]", 0}}},
    END_INDEXES};

// A row whose IdParent is null or 0 is a root, and each Tipo may have one. Triggers enforce this
// because a unique index on Tipo and IdParent would also allow a parent just one child of each
// Tipo.
const VdbFieldDef fCapitoliStandard[] = {
    {"Id", adInteger, 0, K},
    {"InsOrder", adInteger, 0, N},
    {"IdParent", adInteger, 0, N, "CapitoliStandard", "Id", 1, 0},
    {"Tipo", adUnsignedTinyInt, 0, N},
    {"Codice", adVarWChar, 25, N},
    {"ViewText", adVarWChar, 255, N},
    {"Text", adLongVarBinary, 0, N},
    END_FIELDS};
const VdbIndexDef iCapitoliStandard[] = {
    PK("Id"),
    {vdbIndexPlain, "IdParent", 0, 0, 0, 0, {{"IdParent", 0}}},
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[IdParent] ASC,[InsOrder] ASC", 0}, {"[Id],[Tipo],[Codice]", 0}}},
    END_INDEXES};

// One row names one Suddivisione, held to that by the unique index. The key column is IdNome and
// not Id, so the PK row below must name it.
const VdbFieldDef fCategorieStandardNomi[] = {
    {"IdNome", adInteger, 0, K},
    {"Suddivisione", adUnsignedTinyInt, 0, N},
    {"NomeBreve", adVarWChar, 25, N},
    {"Nome", adVarWChar, 50, N},
    END_FIELDS};
const VdbIndexDef iCategorieStandardNomi[] = {
    PK("IdNome"),
    {vdbIndexPlain, "IdxSuddivisione", 0, 1, 0, 0, {{"Suddivisione", 0}}},
    END_INDEXES};

// Several trees share this table, told apart by Suddivisione; IdParent alone does not say which
// tree a root belongs to.
const VdbFieldDef fCategorieStandard[] = {
    {"Id", adInteger, 0, K},
    {"InsOrder", adInteger, 0, N},
    {"IdParent", adInteger, 0, N, "CategorieStandard", "Id", 1, 0},
    {"Suddivisione", adUnsignedTinyInt, 0, N},
    {"Codice", adVarWChar, 25, N},
    {"ViewText", adVarWChar, 255, N},
    {"Text", adLongVarBinary, 0, N},
    END_FIELDS};
// Suddivisione leads the key so that the roots of one subdivision lie together in InsOrder. A null
// there would not match a search for 0, which is why the version 35 step replaces nulls.
const VdbIndexDef iCategorieStandard[] = {
    PK("Id"),
    {vdbIndexPlain, "IdParent", 0, 0, 0, 0, {{"IdParent", 0}}},
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"Suddivisione", 0}, {"IdParent", 0}, {"InsOrder", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[Suddivisione] ASC, [IdParent] ASC,[InsOrder] ASC", 0}, {"[Id],[Codice]", 0}}},
    END_INDEXES};

// Links an archive to a standard category. The link goes with the archive, while the category end
// is a plain reference ending in 0.
const VdbFieldDef fCategorieStandardPertinenti[] = {
    {"Id", adInteger, 0, K},
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"IdCategoriaStandard", adInteger, 0, N, "CategorieStandard", "Id", 1, 0},
    {"Suddivisione", adUnsignedTinyInt, 0, N},
    {"Importo", adDouble, 0, N},
    END_FIELDS};
// IdUnique appears twice, by column and as server text, over the same pair. A change to the key
// has to be made in both rows. For example, archive 7 can be linked to categories 3 and 4, but
// only once to each.
const VdbIndexDef iCategorieStandardPertinenti[] = {
    PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}}},
    {vdbIndexPlain, "IdUnique", 0, 1, 0, 0, {{"IdArchivio", 0}, {"IdCategoriaStandard", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[Suddivisione] ASC, [IdArchivio] ASC", 0}, {"[Id],[IdCategoriaStandard]", 0}}},
    {vdbIndexServerSql, "IdUnique", 0, 1, 0, 0, {{"IdArchivio, IdCategoriaStandard", 0}, {"Id", 0}}},
    END_INDEXES};

// Defines the attributes of a subdivision; the values entered for them are kept apart in
// CategorieStandardAttributiValore, so one definition serves many archives and categories.
const VdbFieldDef fCategorieStandardAttributi[] = {
    {"Id", adInteger, 0, K},
    {"InsOrder", adInteger, 0, N},
    {"Suddivisione", adUnsignedTinyInt, 0, N},
    {"Codice", adVarWChar, 25, N},
    {"ViewText", adVarWChar, 255, N},
    {"Text", adLongVarBinary, 0, N},
    {"TipoDato", adUnsignedTinyInt, 0, N},
    {"ExtraDato", adLongVarBinary, 0, N},
    {"UMisura", adLongVarWChar, 0, N},
    {"FormatoCalcolo", adLongVarWChar, 0, N},
    {"FormulaCalcolo", adLongVarWChar, 0, N},
    {"VisCatStd", adUnsignedTinyInt, 0, N},
    END_FIELDS};
const VdbIndexDef iCategorieStandardAttributi[] = {
    PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"Suddivisione", 0}, {"InsOrder", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[Suddivisione] ASC, [InsOrder] ASC", 0}, {"[Id],[Codice]", 0}}},
    END_INDEXES};

// A value belongs to three things at once: an archive, a category and an attribute. It is stored
// in one of the four typed columns that end the row, and deleting the archive deletes it.
const VdbFieldDef fCategorieStandardAttributiValore[] = {
    {"Id", adInteger, 0, K},
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"IdCategoriaStandard", adInteger, 0, N, "CategorieStandard", "Id", 1, 0},
    {"IdCategorieStandardAttributo", adInteger, 0, N, "CategorieStandardAttributi", "Id", 1, 0},
    {"ValoreIntero", adInteger, 0, N},
    {"ValoreTesto", adLongVarWChar, 0, N},
    {"ValoreDouble", adDouble, 0, N},
    {"ValoreDate", adDate, 0, N},
    END_FIELDS};
// One row per triple: archive 7, category 3, attribute 2 has one value row, while attribute 5 of
// the same category gets another. Both IdUnique rows must name the same three columns.
const VdbIndexDef iCategorieStandardAttributiValore[] = {
    PK("Id"),
    {vdbIndexPlain, "OpenIndex", 0, 0, 0, 0, {{"IdArchivio", 0}}},
    {vdbIndexPlain, "IdUnique", 0, 1, 0, 0, {{"IdArchivio", 0}, {"IdCategoriaStandard", 0}, {"IdCategorieStandardAttributo", 0}}},
    {vdbIndexServerSql, "SQLOpenIndex", 0, 0, 0, 0, {{"[IdArchivio] ASC", 0}, {"[Id],[IdCategoriaStandard],[IdCategorieStandardAttributo]", 0}}},
    {vdbIndexServerSql, "IdUnique", 0, 1, 0, 0, {{"IdArchivio, IdCategoriaStandard, IdCategorieStandardAttributo", 0}, {"Id", 0}}},
    END_INDEXES};

const VdbFieldDef fArchiviAperti[] = {
    {"Id", adInteger, 0, K},
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"Data", adDate, 0, N},
    {"Nome", adVarWChar, 255, N},
    END_FIELDS};
// No unique index on IdArchivio, because several sessions may have the same archive open and each
// writes its own row.
const VdbIndexDef iArchiviAperti[] = {PK("Id"), END_INDEXES};

const VdbFieldDef fArchiviFormati[] = {
    {"IdArchivio", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"Tipo", adInteger, 0, N},
    {"Formato", adLongVarWChar, 0, N},
    END_FIELDS};
// There is no counter here; the pair identifies the row, so archive 7 can hold one format for Tipo
// 1 and another for Tipo 2. The name says PrimaryKey, but the row is a plain unique index.
const VdbIndexDef iArchiviFormati[] = {
    {vdbIndexPlain, "PrimaryKey", 0, 1, 0, 0, {{"IdArchivio", 0}, {"Tipo", 0}}},
    END_INDEXES};

// IdArchivio is both the reference and the key, not a counter, so the writer must supply the
// archive's id.
const VdbFieldDef fArchiviInformation[] = {
    {"IdArchivio", adInteger, 0, AK, "Dedezov", "Id", 1, 1},
    {"TypeArchivio", adUnsignedTinyInt, 0, N},
    {"DatiArchivio", adLongVarBinary, 0, N},
    END_FIELDS};
// The primary key already limits an archive to one row: archive 7 cannot have one row for type 1
// and another for type 2, although the Open index alone would allow it.
const VdbIndexDef iArchiviInformation[] = {
    PK("IdArchivio"),
    {vdbIndexPlain, "Open", 0, 1, 0, 0, {{"IdArchivio", 0}, {"TypeArchivio", 0}}},
    END_INDEXES};

// Layout shared by every recycle-bin table.
const VdbFieldDef fRecycled[] = {
    {"Id", adInteger, 0, K},
    {"IdArchive", adInteger, 0, A, "Dedezov", "Id", 1, 1},
    {"Name", adLongVarWChar, 0, N},
    {"Position", adLongVarWChar, 0, N},
    {"Deleted", adDate, 0, N},
    {"Value", adLongVarBinary, 0, N},
    {"Restore", adLongVarBinary, 0, N},
    END_FIELDS};
// Shared by all the recycle-bin tables, so a change here or in fRecycled reaches each of them.
const VdbIndexDef iRecycled[] = {
    PK("Id"),
    {vdbIndexPlain, "IdArchive", 0, 0, 0, 0, {{"IdArchive", 0}}},
    {vdbIndexPlain, "Deleted", 0, 0, 0, 0, {{"Deleted", 0}}},
    END_INDEXES};

// The trigger as the server databases carry it.
const char kServerTrigger[] =
    "ON CapitoliStandard FOR INSERT, UPDATE \n\tAS\tIF (UPDATE(Tipo) OR UPDATE(IdParent)) \n\tBEGIN\t\n\tIF EXISTS "
    "(SELECT CapitoliStandard.Id\t\n\tFROM CapitoliStandard INNER JOIN inserted ON CapitoliStandard.Tipo=inserted.Tipo "
    "AND IsNull(CapitoliStandard.IdParent,0)=IsNull(inserted.IdParent,0) \n\tWHERE CapitoliStandard.Id<>inserted.Id AND "
    "(inserted.IdParent=0 OR inserted.IdParent IS NULL)) \n\tBEGIN\t\t\t\n\tROLLBACK TRANSACTION \n\tRAISERROR('Non è "
    "possibile inserire al livello principale',16,1)\t\n\tEND\t\t\t\t\t\t\t\t\n\tEND";

// The same rule for the embedded engine: at most one root chapter per type.
const char kTriggerInsert[] =
    "CREATE TRIGGER CapitoliStandard_trg_TipoRootUnico_Ins BEFORE INSERT ON CapitoliStandard "
    "WHEN IFNULL(NEW.IdParent,0)=0 AND EXISTS (SELECT 1 FROM CapitoliStandard "
    "WHERE Tipo IS NEW.Tipo AND IFNULL(IdParent,0)=0) "
    "BEGIN SELECT RAISE(ABORT, 'Non è possibile inserire al livello principale'); END";
// An update finds the row's old version still in the table. Without Id<>NEW.Id a root could not be
// saved again with its own Tipo, since it would count as its own rival.
const char kTriggerUpdate[] =
    "CREATE TRIGGER CapitoliStandard_trg_TipoRootUnico_Upd BEFORE UPDATE OF Tipo, IdParent ON CapitoliStandard "
    "WHEN IFNULL(NEW.IdParent,0)=0 AND EXISTS (SELECT 1 FROM CapitoliStandard "
    "WHERE Tipo IS NEW.Tipo AND IFNULL(IdParent,0)=0 AND Id<>NEW.Id) "
    "BEGIN SELECT RAISE(ABORT, 'Non è possibile inserire al livello principale'); END";

// Each pair holds the definition's name and then the table's. The first category table carries no
// number and the others are one ahead of their subdivision: subdivision 0 uses
// RecycledCategorieStd and subdivision 12 uses RecycledCategorieStd13. The array's size sets how
// many definitions are built, so a new pair needs no other change here.
const char *const kRecycledNames[][2] = {
    {"rRecycledArchiviTipLav", "RecycledArchiviTipLav"},
    {"rRecycledArchiviTipologi", "RecycledArchiviTipologi"},
    {"rRecycledCapitoliStd", "RecycledCapitoliStd"},
    {"rRecycledCategorieStd", "RecycledCategorieStd"},
    {"rRecycledCategorieStd2", "RecycledCategorieStd2"},
    {"rRecycledCategorieStd3", "RecycledCategorieStd3"},
    {"rRecycledCategorieStd4", "RecycledCategorieStd4"},
    {"rRecycledCategorieStd5", "RecycledCategorieStd5"},
    {"rRecycledCategorieStd6", "RecycledCategorieStd6"},
    {"rRecycledCategorieStd7", "RecycledCategorieStd7"},
    {"rRecycledCategorieStd8", "RecycledCategorieStd8"},
    {"rRecycledCategorieStd9", "RecycledCategorieStd9"},
    {"rRecycledCategorieStd10", "RecycledCategorieStd10"},
    // Subdivisions 10..19 recycle like the first ten.
    {"rRecycledCategorieStd11", "RecycledCategorieStd11"},
    {"rRecycledCategorieStd12", "RecycledCategorieStd12"},
    {"rRecycledCategorieStd13", "RecycledCategorieStd13"},
    {"rRecycledCategorieStd14", "RecycledCategorieStd14"},
    {"rRecycledCategorieStd15", "RecycledCategorieStd15"},
    {"rRecycledCategorieStd16", "RecycledCategorieStd16"},
    {"rRecycledCategorieStd17", "RecycledCategorieStd17"},
    {"rRecycledCategorieStd18", "RecycledCategorieStd18"},
    {"rRecycledCategorieStd19", "RecycledCategorieStd19"},
    {"rRecycledCategorieStd20", "RecycledCategorieStd20"},
};

// Recycle-bin definitions live for the whole process; they are not linked
// into the layer's list themselves.
VdbArchiveDef *recycledDef(int index)
{
    // One slot for each name, filled on first use. The index is not checked, so callers must stay
    // within kRecycledNames.
    static std::unique_ptr<VdbArchiveDef> defs[std::size(kRecycledNames)];
    if (!defs[index]) {
        defs[index] = std::make_unique<VdbArchiveDef>(kRecycledNames[index][0], 1);
        defs[index]->AddTable(kRecycledNames[index][1], fRecycled, iRecycled);
    }
    // The slot keeps ownership; the caller gets a pointer it must not delete.
    return defs[index].get();
}

// Keeps the flag beside the definition, so that an object already constructed but still without
// tables can be told from a finished one.
struct ArchiveDefHolder {
    VdbArchiveDef def;
    bool built = false;
};

ArchiveDefHolder &holder()
{
    // Constructed on the first call, so code running during static initialization elsewhere can
    // ask for it without depending on the order of the source files.
    static ArchiveDefHolder h;
    return h;
}

} // namespace

void VArchiviArchiveDefInit()
{
    ArchiveDefHolder &h = holder();
    if (h.built)
        return;
    // Set before the work starts, so a nested call made while building returns at once and does
    // not add the tables a second time.
    h.built = true;
    VdbArchiveDef &d = h.def;
    d.SetName("Dedezov");
    d.SetVersion(kVArchiviSchemaVersion);
    // Version 38 only keys the rights rows to their archive and drops the
    // rows of archives gone: every earlier program wrote 37, and a bank of
    // 37 that may only be read reads as it is.
    d.SetReadableFrom(37);
    // Linking puts this object in the layer's list while its tables are still to come. The holder
    // is static, so the address stays good after this function returns.
    d.Link();
    d.AddTable("ArchiviTipologie", fArchiviTipologie, iArchiviTipologie);
    d.AddTable("Dedezov", fDedezov, iDedezov);
    d.AddTable("ArchiviTipologieLavoro", fArchiviTipologieLavoro, iArchiviTipologieLavoro);
    d.AddTable("ArchiviRevisione", fArchiviRevisione, iArchiviRevisione);
    d.AddTable("EventiCategoria", fEventiCategoria, iEventiCategoria);
    d.AddTable("DatabaseInfo", fDatabaseInfo, iDatabaseInfo);
    d.AddTable("DatabasePermission", fDatabasePermission, iDatabasePermission);
    d.AddTable("ArchiviComponent", fArchiviComponent, iArchiviComponent);
    d.AddTable("Evidenziatori", fEvidenziatori, iEvidenziatori);
    d.AddTable("Pagamenti", fPagamenti, iPagamenti);
    d.AddTable("Iva", fIva, iIva);
    d.AddTable("CapitoliStandard", fCapitoliStandard, iCapitoliStandard);
    d.AddTable("CategorieStandardNomi", fCategorieStandardNomi, iCategorieStandardNomi);
    d.AddTable("CategorieStandard", fCategorieStandard, iCategorieStandard);
    d.AddTable("CategorieStandardPertinenti", fCategorieStandardPertinenti, iCategorieStandardPertinenti);
    d.AddTable("CategorieStandardAttributi", fCategorieStandardAttributi, iCategorieStandardAttributi);
    d.AddTable("CategorieStandardAttributiValore", fCategorieStandardAttributiValore, iCategorieStandardAttributiValore);
    d.AddTable("ArchiviAperti", fArchiviAperti, iArchiviAperti);
    d.AddTable("ArchiviFormati", fArchiviFormati, iArchiviFormati);
    d.AddTable("ArchiviInformation", fArchiviInformation, iArchiviInformation);
    // The server trigger runs after the write, when the new rows are already in the table, so it
    // leaves out each row's own Id. It therefore also catches two roots of one Tipo inserted by a
    // single statement, and its rollback undoes the whole transaction.
    d.AddProcedure(vdbProcServerTrigger, "CapitoliStandard_trg_TipoRootUnico", kServerTrigger);
    // The embedded trigger runs before the insert, so the new row cannot meet itself and no Id
    // test is needed. IS also matches null with null, so a second root with a null Tipo is refused
    // too.
    d.AddProcedure(vdbProcTrigger, "CapitoliStandard_trg_TipoRootUnico_Ins", kTriggerInsert);
    d.AddProcedure(vdbProcTrigger, "CapitoliStandard_trg_TipoRootUnico_Upd", kTriggerUpdate);
    // The definitions are passed as bare pointers into static slots, which outlive this call.
    for (int i = 0; i < int(std::size(kRecycledNames)); ++i)
        d.AddSubDef(recycledDef(i));
    // Gives every archive a component 0 row where it has none. With archives 1, 2 and 3 and such a
    // row only for 2, it adds (1, 0) and (3, 0); run again, it adds nothing.
    d.AddExecute(18,
                 "INSERT INTO ArchiviComponent (IdArchivio, Component) SELECT Id AS IdArchivio, 0 AS Component FROM Dedezov "
                 "WHERE NOT Id IN (SELECT IdArchivio FROM ArchiviComponent WHERE Component=0)");
    // This step passes a function and a null statement, unlike the others, which are a single SQL
    // statement each.
    d.AddExecute(20, nullptr, VArchiviUpgradeV20, 1);
    // The three version 35 steps belong together: categories, their links to archives and their
    // attributes must agree on 0, or a comparison between them by Suddivisione would miss the rows
    // left null.
    d.AddExecute(35, "UPDATE CategorieStandard SET Suddivisione=0 WHERE Suddivisione IS NULL");
    d.AddExecute(35, "UPDATE CategorieStandardPertinenti SET Suddivisione=0 WHERE Suddivisione IS NULL");
    d.AddExecute(35, "UPDATE CategorieStandardAttributi SET Suddivisione=0 WHERE Suddivisione IS NULL");
    // Rights rows of archives that are gone: the server's key that now
    // removes them with their archive refuses them.
    d.AddExecute(38, "DELETE FROM DatabasePermission WHERE IdArchivio IS NOT NULL AND NOT IdArchivio IN (SELECT Id FROM Dedezov)");
}

// Builds the definition if needed, so callers need not run VArchiviArchiveDefInit first. The
// pointer is never null and stays owned by the holder.
VdbArchiveDef *VArchiviGetArchiveDef()
{
    VArchiviArchiveDefInit();
    return &holder().def;
}
