/*
 * Holds the archive catalogue as a tree of rows and keeps the documents on disk in step with it.
 * Renaming, moving, recycling and restoring a row compute the disk paths before and after the
 * change, move the files through a VArchiviDiskJournal, and undo those moves when a later step
 * throws. Final deletion goes row by row through OnDelete to ExecuteDelete, which removes files
 * and dependent data. The delete check looks for live archives that still refer to the rows being
 * deleted. Free functions at the end turn ids into path names and path names into ids.
 */
#include "VArchiviTable.h"
#include "VArchiviNameCheck.h"
#include "VArchiviCreate.h"
#include "VArchiviDiskJournal_p.h"
#include "VArchiviNames.h"
#include "VArchiviPaths.h"
#include "VArchiviResource.h"
#include "VArchiviRevisioniTable.h"

#include "VdbDatabase.h"
#include "VdbRecordsetForEach.h"
#include "VdbSQL.h"
#include "VdbTransaction.h"
#include "VException.h"
#include "VFileException.h"
#include "VProgress.h"
#include "VPrompt.h"

#include <QDateTime>
#include <QFile>

namespace {

enum : int {
    msgNotFound = 15259,
    msgUniquePriceList = 15260,
    msgRecycled = 15261,
    msgCostControl = 15275,
    msgNoName = 15278,
    msgDeleteRefused = 15279,
    msgInRecycleBin = 15280,
    msgDeleting = 15281,
    msgRestoreConflict = 15282,
    msgOutside = 15961,
    msgCannotDelete = 15962,
    msgNoTargetFolder = 15963,
    msgNameBackslash = 15967,
};

// Qualified with the table name because it is used in joins. A null mark counts as live, so rows
// without a value are still seen as references.
const char *const kLive = "(Dedezov.[Delete]=0 OR Dedezov.[Delete] IS NULL)";

// A function-local static exists from its first use, so a factory can be installed before this
// file's other statics are set up.
VArchiviTable::ProgressFactory &progressFactory()
{
    static VArchiviTable::ProgressFactory factory;
    return factory;
}

// Tables whose rows belong to an archive and go with it. The rights rows go
// with the archive's own row, through the database: a person who deletes an
// archive may not write them.
const char *const kDependent[] = {"ArchiviRevisione", "ArchiviComponent", "Evidenziatori"};

} // namespace

VArchiviTable::VArchiviTable(VdbDatabase *database)
    : VdbTreeRecordset<VArchiviTableItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumn(m_Type, "Type");
    AddColumn(m_Name, "Name");
    AddColumn(m_Creation, "Creation");
    AddColumn(m_Information, "Information", "Dedezov");
    AddColumn(m_Importo, "Importo");
    AddColumn(m_Delete, "Delete");
    AddColumn(m_DeleteDate, "DeleteDate");
    AddColumn(m_DeletePath, "DeletePath");
    AddColumn(m_Note, "Note", "Dedezov");
    AddColumn(m_IsUnico, "IsUnico");
    AddColumn(m_BancaDati, "BancaDati");
    AddColumn(m_HideStruct, "HideStruct");
    AddColumn(m_LastView, "LastView");
    AddColumn(m_IdTipologia, "IdTipologia");
    AddColumn(m_Lavoro, "Lavoro");
    AddColumn(m_Modello, "Modello");
    AddColumn(m_IncludiInGantt, "IncludiInGantt");
    m_IncludiInGantt.SetDefaultValue(1);
    SetOpenTable(QStringLiteral("Dedezov"));

    // Rows of other archives that use an archive keep it from being deleted.
    struct Ref {
        // With `differs` set, a row that points at its own archive is not counted as a use; only
        // references from one archive to another hold up a deletion.
        const char *column, *table, *rowId;
        bool differs;
    };
    static const Ref refs[] = {
        {"CantiereSal.IdPrezzario", "CantiereSal", "CantiereSal.Id", true},
        {"ComputoQuadroEconomico.IdPrezzario", "ComputoQuadroEconomico", "ComputoQuadroEconomico.Id", true},
        {"Misure.IdPrezzario", "Misure", "Misure.Id", true},
        {"MisurePrezzari.IdElenco", "MisurePrezzari", "MisurePrezzari.Id", true},
        {"PeriziaArchivi.IdCompare", "PeriziaArchivi", "PeriziaArchivi.Id", false},
        {"PeriziaMisure.IdPrezzario", "PeriziaMisure", "PeriziaMisure.Id", true},
        {"PeriziaPrezzari.IdElenco", "PeriziaPrezzari", "PeriziaPrezzari.Id", true},
        {"PeriziaQuadroEconomico.IdPrezzario", "PeriziaQuadroEconomico", "PeriziaQuadroEconomico.Id", true},
        {"CCOrdiniMateriali.IdListino", "CCOrdiniMateriali", "CCOrdiniMateriali.Id", false},
        {"CCRapportiniMat.IdListino", "CCRapportiniMat", "CCRapportiniMat.IdMatRapp", false},
        {"CCRapportiniMat.IdSorgAnagrafica", "CCRapportiniMat", "CCRapportiniMat.IdMatRapp", false},
        {"CCRapportiniMat.IdDestAnagrafica", "CCRapportiniMat", "CCRapportiniMat.IdMatRapp", false},
        {"LavoroPrezzari.IdElenco", "LavoroPrezzari", "LavoroPrezzari.Id", true},
        {"LavoroAttivitaCosto.IdArchivioAnagrafica", "LavoroAttivitaCosto", "LavoroAttivitaCosto.Id", false},
        {"LavoroAttivitaCosto.IdPrezzario", "LavoroAttivitaCosto", "LavoroAttivitaCosto.Id", true},
        {"CCListino.IdListino", "CCListino", "CCListino.Id", true},
        {"CCCentriCosto.IdComputo", "CCCentriCosto", "CCCentriCosto.Id", false},
        {"CCCentriCosto.IdCantiere", "CCCentriCosto", "CCCentriCosto.Id", false},
        {"ComputoStudio.IdPrezzarioRif", "ComputoStudio", "ComputoStudio.Id", false},
        {"ComputoStudioArticoli.IdPrezzario", "ComputoStudioArticoli", "ComputoStudioArticoli.Id", true},
    };
    // The texts live as long as the entries: AddDelete copies them.
    for (const Ref &r : refs) {
        const QString t = QString::fromLatin1(r.table);
        // The join is to the archive that owns the referring row, not to the one referred to, so
        // the live condition tests the user of the reference. For "Misure" the text starts "Misure
        // INNER JOIN Dedezov"; GetMessageDetail cuts the table name back out at the first blank,
        // so the table must stay the first word.
        const QByteArray from = (t + QStringLiteral(" INNER JOIN Dedezov ON ") + t + QStringLiteral(".IdArchivio=Dedezov.Id")).toUtf8();
        const QByteArray condition = r.differs
            ? (QString::fromLatin1(r.column) + QStringLiteral("<>") + t + QStringLiteral(".IdArchivio AND ") + QLatin1String(kLive)).toUtf8()
            : QByteArray(kLive);
        AddDelete(r.column, from.constData(), nullptr, nullptr, condition.constData(), r.rowId);
    }
}

VArchiviTable::~VArchiviTable() = default;

void VArchiviTable::SetProgressFactory(ProgressFactory factory)
{
    progressFactory() = std::move(factory);
}

// --- opening ---

QString VArchiviTable::FormatOpenOrder()
{
    return QStringLiteral("Name, Type");
}

QString VArchiviTable::FormatOpenFilterUnici(TUnici unici)
{
    switch (unici) {
    case TUniciNo:
        return QStringLiteral("(IsUnico=0 OR IsUnico IS NULL)");
    case TUniciOnly:
        return QStringLiteral("(IsUnico<>0)");
    default:
        return QString();
    }
}

QString VArchiviTable::FormatOpenFilterDelete(TOpen deleted)
{
    switch (deleted) {
    case TOpenLive:
        return QStringLiteral("([Delete]=0 OR [Delete] IS NULL)");
    case TOpenDeleted:
        return QStringLiteral("([Delete]<>0)");
    default:
        return QString();
    }
}

QString VArchiviTable::FormatOpenFilterType(VdbDatabase *database)
{
    if (!database)
        return QString();
    // The two folder codes are put in unconditionally, so the IN list is not empty even when no
    // kind is supported, and the tree keeps its folders.
    QString codes = QString::number(typeFolder) + QLatin1Char(',') + QString::number(typeFolderLike);
    // During a schema conversion the support test is skipped, so that the rows of all registered
    // kinds are loaded.
    const bool all = VdbSchemaIsInConversion();
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
        if (all || kind->IsSupported(database))
            codes += QLatin1Char(',') + QString::number(kind->GetType());
    return QStringLiteral("(Type IN (") + codes + QStringLiteral("))");
}

QString VArchiviTable::FormatOpenFilter(VdbDatabase *database, TOpen deleted, TUnici unici, const QString &filter)
{
    QString f = FormatOpenFilterType(database);
    VdbFilterAdd(f, FormatOpenFilterUnici(unici));
    VdbFilterAdd(f, FormatOpenFilterDelete(deleted));
    VdbFilterAdd(f, filter);
    return f;
}

void VArchiviTable::Open(TOpen deleted, TUnici unici, const QString &filter, const VdbValues &values)
{
    SetOpenOrder(FormatOpenOrder());
    // The values fill the placeholders of `filter`: the parts added here for kind, unique mark and
    // recycle mark hold none, so the order of the caller's values is not disturbed.
    SetOpenFilter(FormatOpenFilter(GetDatabase(), deleted, unici, filter), values);
    VdbTreeRecordset<VArchiviTableItem>::Open(0, nullptr);
}

// --- items ---

int VArchiviTable::Compare(Item_t *a, Item_t *b)
{
    // Folders come before everything else, then names decide without regard to case: a folder
    // "Zeta" stands before an archive "alfa".
    const bool fa = a->m_nType == typeFolder;
    const bool fb = b->m_nType == typeFolder;
    if (fa != fb)
        return fa ? -1 : 1;
    return a->m_strName.compare(b->m_strName, Qt::CaseInsensitive);
}

void VArchiviTable::OnItemGetData(Item_t *item)
{
    item->m_strName = m_Name.GetValue();
    item->m_nType = m_Type.GetValue();
    unsigned char flags = 0;
    if (m_Lavoro.GetValue())
        flags |= VArchiviTableItem::flagLavoro;
    // Any non-zero mark sets the flag, both the 1 of a row deleted itself and the 2 of a row that
    // went with its parent.
    if (m_Delete.GetValue() != 0)
        flags |= VArchiviTableItem::flagDeleted;
    if (m_IsUnico.GetValue() != 0)
        flags |= VArchiviTableItem::flagUnico;
    if (m_BancaDati.GetValue())
        flags |= VArchiviTableItem::flagBancaDati;
    item->m_nFlags = flags;
}

QString VArchiviTable::GetPath(Item_t *item, int addExtension, int clean) const
{
    // A null item gives a message text, not an empty one, so callers that need a disk path must
    // check the item themselves.
    if (!item)
        return VArchiviLoadString(clean ? msgNoName : msgNotFound);
    if (item->IsUnico() && item->m_nType == 0)
        return VArchiviLoadString(msgUniquePriceList);
    const auto name = [clean](const Item_t *i) {
        return clean ? VArchiviDiskJournal::FolderName(i->m_strName) : i->m_strName;
    };
    // The extension is added to the row's own name before the parents are put in front, so folders
    // do not get one: "Casa" below "Lavori" becomes "Lavori\Casa" plus its dot and extension.
    QString text = name(item);
    if (addExtension) {
        const QString ext = VArchiviExtension(int(item->m_nType));
        if (!ext.isEmpty())
            text += QLatin1Char('.') + ext;
    }
    for (Item_t *p = item->GetParent(); p; p = p->GetParent())
        text = name(p) + QLatin1Char('\\') + text;
    return text;
}

QString VArchiviTable::VArchiviPathName(long id, int addExtension) const
{
    Item_t *item = Get(id);
    if (!item)
        return VArchiviLoadString(msgNotFound);
    if (item->IsUnico() && item->m_nType == 0)
        return VArchiviLoadString(msgUniquePriceList);
    QString text = GetPath(item, addExtension, 0);
    if (item->IsDeleted())
        text.prepend(VArchiviLoadString(msgRecycled));
    return text;
}

VArchiviTable::Item_t *VArchiviTable::Find(const QString &name, Item_t *parent, long type) const
{
    // Searches one level only: the children of `parent`, or the top rows when it is null. Case is
    // ignored and the first match wins, so with typeAny a folder may answer before an archive of
    // the same name.
    for (Item_t *i = parent ? parent->GetFirstChildren() : GetFirst(); i; i = i->GetNext())
        if ((type == typeAny || i->m_nType == type) && i->m_strName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return nullptr;
}

QList<long> VArchiviTable::SubtreeIds(long id) const
{
    QList<long> ids;
    VdbRecordsetForEach it(const_cast<VArchiviTable &>(*this), id, 1, 0);
    while (it.next())
        ids << it.id;
    return ids;
}

QStringList VArchiviTable::Documents(long id) const
{
    QStringList files;
    VdbDatabase *db = GetDatabase();
    // The documents table may be absent from a database; an archive then simply has no documents.
    // Blank names are skipped, but the others are returned untrimmed, as stored.
    if (!db || !db->TableExists(QStringLiteral("LavoroElaborati")))
        return files;
    QSqlQuery q = db->Query(QStringLiteral("SELECT [File] FROM [LavoroElaborati] WHERE [IdArchivio]=?"), {id});
    while (q.next()) {
        const QString file = q.value(0).toString();
        if (!file.trimmed().isEmpty())
            files << file;
    }
    return files;
}

long VArchiviTable::LastChildId(long parent, const Item_t *except) const
{
    // Gives the sibling after which a moved row is placed, 0 when there is none. The row being
    // moved must not be its own predecessor: with children 5 and 8, moving 8 gives 5; with 8 alone
    // the answer is 0. A non-zero parent must be loaded, since its item is used without a test.
    Item_t *last = parent ? Get(parent)->GetLastChildren() : GetLast();
    if (last && last == except)
        last = last->GetPrev();
    return last ? last->GetId() : 0;
}

// --- changes that documents follow ---

void VArchiviCheckName(const VArchiviTable &table, const QString &name)
{
    // "\" separates the folders of a path: a name holding one would make the
    // path of its archive name another.
    if (name.contains(QLatin1Char('\\')))
        VThrowGenericException(VArchiviLoadString(msgNameBackslash).arg(name));
    // The column's own check, with its message, on a value of its own.
    VdbTextColumn probe(table.m_Name.GetMaxLength());
    probe.Bind(nullptr, -1, table.m_Name.GetName(), table.m_Name.GetTableName());
    probe.SetValue(name);
}

long VArchiviTable::Update()
{
    // The check runs only for a changed name, so other columns can be edited on a row whose stored
    // name would not pass it.
    if (m_Name.IsChanged())
        VArchiviCheckName(*this, m_Name.GetValue());
    // Only an existing row being edited has an item, and only a folder row has a directory named
    // after it; new rows and renamed archives go straight to the base class.
    Item_t *item = IsEditing() && !IsAdding() ? Get(VdbRecordset::GetBookmark()) : nullptr;
    if (!item || item->m_nType != typeFolder)
        return VdbTreeRecordset<VArchiviTableItem>::Update();
    // The folder follows the name; folders are told apart by case here.
    VArchiviDiskJournal journal(GetDatabase());
    const QString newFolderName = VArchiviDiskJournal::FolderName(m_Name.GetValue());
    // Cleaned names are compared, since they are what the disk shows: a change that cleaning
    // removes needs no move. The item still holds the old name here, because it is refreshed by
    // the base update further down.
    if (newFolderName != VArchiviDiskJournal::FolderName(item->m_strName)) {
        // For a folder row this path ends in the folder's own name, so only the last part is
        // replaced: ".../Elaborati/A/Old" moves to ".../Elaborati/A/New".
        const QString oldFolder = VArchiviGetElaboratiPath(this, item->GetId(), 1);
        if (!oldFolder.isEmpty())
            journal.Move(oldFolder, oldFolder.left(oldFolder.lastIndexOf(QLatin1Char('/')) + 1) + newFolderName);
    }
    try {
        return VdbTreeRecordset<VArchiviTableItem>::Update();
    } catch (...) {
        // The row kept its old name, so the directory must get its old name back, or the documents
        // would no longer be found.
        journal.Undo();
        throw;
    }
}

void VArchiviTable::MoveDocuments(VArchiviDiskJournal &journal, const QList<long> &rows, const QHash<long, QString> &from,
                                  const QHash<long, QString> &to) const
{
    // Both maps are keyed by row id. A row is passed over when one of its folders is unknown or
    // when both are the same, as after a move between two places below the same folder.
    for (long row : rows) {
        const QString a = from.value(row);
        const QString b = to.value(row);
        if (a.isEmpty() || b.isEmpty() || a == b)
            continue;
        for (const QString &file : Documents(row)) {
            if (!VArchiviDiskJournal::IsRowName(file))
                continue; // an absolute document stays where it is
            const QString name = VArchiviDiskJournal::RowName(file);
            journal.Move(a + QLatin1Char('/') + name, b + QLatin1Char('/') + name);
        }
    }
}

int VArchiviTable::ReParent(long id, long parent)
{
    // Answers 0 with nothing changed when the row or the new parent is not loaded, or when the
    // base class refuses the move.
    Item_t *item = Get(id);
    if (!item || (parent && !Get(parent)))
        return 0;
    Item_t *oldParentItem = item->GetParent();
    const long oldParent = oldParentItem ? oldParentItem->GetId() : 0;
    // The old parent alone would not restore the order among siblings, so the row before this one
    // is remembered as well.
    Item_t *oldPrev = item->GetPrev();
    const long oldAfter = oldPrev ? oldPrev->GetId() : 0;

    const bool folder = item->m_nType == typeFolder;
    // A folder's directory moves in one piece with all that lies in it, so its own id is enough.
    // An archive shares its directory with others, so its documents are moved file by file, for
    // the rows of its subtree too.
    const QList<long> rows = folder ? QList<long>{id} : SubtreeIds(id);
    QHash<long, QString> before;
    // Must come before the row moves: the path is built from the parents in the tree, and
    // afterwards the old one can no longer be worked out.
    for (long r : rows)
        before.insert(r, VArchiviGetElaboratiPath(this, r, 1));

    if (!VdbRecordset::ReParent(id, LastChildId(parent, item), parent))
        return 0;
    VArchiviDiskJournal journal(GetDatabase());
    try {
        QHash<long, QString> after;
        for (long r : rows)
            after.insert(r, VArchiviGetElaboratiPath(this, r, 1));
        if (folder) {
            if (!before.value(id).isEmpty() && !after.value(id).isEmpty() && before.value(id) != after.value(id))
                journal.Move(before.value(id), after.value(id));
        } else {
            MoveDocuments(journal, rows, before, after);
        }
    } catch (...) {
        journal.Undo();
        // The files go back first, then the row to its old parent and place, so that disk and tree
        // agree again when the caller sees the error.
        VdbRecordset::ReParent(id, oldAfter, oldParent);
        throw;
    }
    return 1;
}

void VArchiviTable::MarkAsSubDelete(Item_t *item, int flag)
{
    if (!item)
        return;
    MoveItem(item);
    Edit();
    // The value 2 tells a row that went along with its parent from the row deleted itself, which
    // gets 1. The base class update is called directly, because the override would look at folder
    // names on disk and the documents are handled by the callers.
    m_Delete = static_cast<unsigned char>(flag ? 2 : 0);
    VdbTreeRecordset<VArchiviTableItem>::Update();
    for (Item_t *c = item->GetFirstChildren(); c; c = c->GetNext())
        MarkAsSubDelete(c, flag);
}

void VArchiviTable::MarkAsDelete(Item_t *item)
{
    if (!item)
        return;
    const long id = item->GetId();
    QStringList names;
    // Read before the row is moved to the top level, where its parents would be lost. A row below
    // "A" and then "B" stores "\A\B"; a row already at the top stores "\".
    for (Item_t *p = item->GetParent(); p; p = p->GetParent())
        names.prepend(p->m_strName);
    const QString deletePath = QLatin1Char('\\') + names.join(QLatin1Char('\\'));

    // Documents first: when they cannot go, nothing changes.
    const bool folder = item->m_nType == typeFolder;
    const QList<long> rows = folder ? QList<long>{id} : SubtreeIds(id);
    QHash<long, QString> elaborati, recycled;
    for (long r : rows) {
        // Both sets of paths are taken while the row is in its old place; the target depends on id
        // and name alone, so archives with equal names do not meet in the recycle folder.
        elaborati.insert(r, VArchiviGetElaboratiPath(this, r, 1));
        recycled.insert(r, VArchiviGetRecycledElaboratiPath(this, r));
    }
    VArchiviDiskJournal journal(GetDatabase());
    if (folder) {
        if (!elaborati.value(id).isEmpty() && !recycled.value(id).isEmpty())
            journal.Move(elaborati.value(id), recycled.value(id));
    } else {
        try {
            MoveDocuments(journal, rows, elaborati, recycled);
        } catch (...) {
            journal.Undo();
            throw;
        }
    }

    try {
        // The mark, the move to the top and the marks of the rows below stand or fall together. An
        // exception leaves before the commit, and the handler then brings the files back.
        VdbTransaction trans(GetDatabase());
        MoveItem(item);
        Edit();
        m_Delete = static_cast<unsigned char>(1);
        m_DeleteDate = QDateTime::currentDateTime();
        m_DeletePath = deletePath;
        VdbTreeRecordset<VArchiviTableItem>::Update();
        // A recycled row hangs at the top, so it no longer depends on its former folder, which may
        // be deleted later. The base class ReParent is used because the documents have been moved
        // already and the override would move them again.
        if (item->GetParent())
            VdbRecordset::ReParent(id, LastChildId(0, item), 0);
        for (Item_t *c = item->GetFirstChildren(); c; c = c->GetNext())
            MarkAsSubDelete(c, 1);
        trans.CommitTrans();
    } catch (...) {
        journal.Undo();
        ResyncAll(); // the rows in memory follow the rolled-back table
        throw;
    }
}

void VArchiviTable::MarkAsUndelete(Item_t *item, long parent)
{
    if (!item)
        return;
    // The parent and the name conflict are checked before anything is touched, so these refusals
    // need no undoing.
    Item_t *parentItem = parent ? Get(parent) : nullptr;
    if (parent && !parentItem)
        VThrowGenericException(VArchiviLoadString(msgNoTargetFolder));
    // The row itself is skipped because, recycled, it may be among the top rows searched here. A
    // conflict needs the same type as well as the same name: a folder "Casa" does not keep an
    // archive "casa" from coming back.
    for (Item_t *c = parentItem ? parentItem->GetFirstChildren() : GetFirst(); c; c = c->GetNext())
        if (c != item && c->m_nType == item->m_nType && c->m_strName.compare(item->m_strName, Qt::CaseInsensitive) == 0)
            VThrowGenericException(VArchiviLoadString(msgRestoreConflict).arg(item->m_strName));

    const long id = item->GetId();
    Item_t *oldParentItem = item->GetParent();
    const long oldParent = oldParentItem ? oldParentItem->GetId() : 0;
    Item_t *oldPrev = item->GetPrev();
    const long oldAfter = oldPrev ? oldPrev->GetId() : 0;
    const bool folder = item->m_nType == typeFolder;
    const QList<long> rows = folder ? QList<long>{id} : SubtreeIds(id);
    QHash<long, QString> recycled, elaborati;
    for (long r : rows)
        recycled.insert(r, VArchiviGetRecycledElaboratiPath(this, r));

    // The row is placed first, because the documents' target folder is worked out from its new
    // parents. This happens outside the transaction below, so a later failure has to move the row
    // back by hand.
    if (oldParent != parent && !VdbRecordset::ReParent(id, LastChildId(parent, item), parent))
        VThrowGenericException(VArchiviLoadString(msgNoTargetFolder));
    VArchiviDiskJournal journal(GetDatabase());
    // Shared by both handlers below: files first, then the old place in the tree, the latter only
    // when the row was moved at all.
    const auto undo = [&] {
        journal.Undo();
        if (oldParent != parent)
            VdbRecordset::ReParent(id, oldAfter, oldParent);
    };
    try {
        for (long r : rows)
            elaborati.insert(r, VArchiviGetElaboratiPath(this, r, 1));
        if (folder) {
            if (!elaborati.value(id).isEmpty() && !recycled.value(id).isEmpty())
                journal.Move(recycled.value(id), elaborati.value(id));
        } else {
            MoveDocuments(journal, rows, recycled, elaborati);
        }
    } catch (...) {
        undo();
        throw;
    }

    try {
        VdbTransaction trans(GetDatabase());
        MoveItem(item);
        Edit();
        m_Delete = static_cast<unsigned char>(0);
        // Clears what MarkAsDelete stored, so a restored row carries no date or path of its former
        // deletion.
        m_DeleteDate.SetNull();
        m_DeletePath = QString();
        VdbTreeRecordset<VArchiviTableItem>::Update();
        for (Item_t *c = item->GetFirstChildren(); c; c = c->GetNext())
            MarkAsSubDelete(c, 0);
        trans.CommitTrans();
    } catch (...) {
        undo();
        ResyncAll();
        throw;
    }
}

// --- final deletion ---

int VArchiviTable::Delete(long id, int progress)
{
    // Without progress the base class does the whole work; the installed factory and the default
    // progress kind come in only when the caller asks for them.
    if (!progress)
        return VdbTreeRecordset<VArchiviTableItem>::Delete(id, nullptr);
    Item_t *item = Get(id);
    if (!item)
        return 0;
    // A factory may be missing or may return null; both cases fall back to the default kind below.
    std::unique_ptr<VProgress> p = progressFactory() ? progressFactory()() : nullptr;
    // The installed kind: a dialog with cancel on the desktop.
    if (!p)
        p = VProgress::Create();
    p->SetTitle(VArchiviLoadString(msgDeleting));
    // One step for each row: an archive with 4 rows below it gives a range of 0 to 5, and OnDelete
    // steps once per row it handles.
    p->SetRange(0, item->CountAllChildren() + 1);
    p->SetPos(0);
    return VdbTreeRecordset<VArchiviTableItem>::Delete(id, p.get());
}

int VArchiviTable::OnDelete(Item_t *item, VProgress *progress)
{
    // ExecuteDelete reads id, type and mark from the current row, so the cursor must stand on the
    // item first, and its files and data must go before the base class continues with the row.
    MoveItem(item);
    ExecuteDelete();
    if (progress)
        progress->StepIt();
    return VdbTreeRecordset<VArchiviTableItem>::OnDelete(item, progress);
}

void VArchiviTable::DeleteData(long id)
{
    // Cleans up the data of one row outside the tree deletion. A library error is reported to the
    // user here and not passed on, and an id that cannot be moved to does nothing.
    try {
        VdbNoLoadColumn guard(*this);
        if (Move(id))
            ExecuteDelete();
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VArchiviTable::ExecuteDelete()
{
    VdbDatabase *db = GetDatabase();
    const long id = GetIdValue();
    const long type = m_Type.GetValue();
    const bool deleted = m_Delete.GetValue() != 0;
    // The parts below each have their own handler, so a VException in one, such as a missing
    // table, does not keep the rest from being removed. Files that could not go are collected and
    // shown in one message at the end.
    const VArchiviDiskJournal disk(db);
    QStringList refused;
    // A file that is already gone is no error. One outside the places the disk journal allows is
    // left alone and named to the user, as is one that cannot be removed.
    const auto remove = [&](const QString &path) {
        if (!VArchiviDiskJournal::Exists(path))
            return;
        if (!disk.IsAllowed(path))
            refused << VArchiviLoadString(msgOutside).arg(path);
        else if (!disk.Remove(path))
            refused << VArchiviLoadString(msgCannotDelete).arg(path);
    };

    try {
        // The backup file names come from the revision rows, so this must run before the loop over
        // kDependent deletes those rows; afterwards nothing would point to the files.
        const QString backup = VArchiviGetBackupPath(db);
        VArchiviRevisioniTable revisions(db);
        revisions.Open(id);
        for (; !revisions.IsEOF(); revisions.MoveNext()) {
            const QString name = revisions.GetBackupFileName();
            if (name.trimmed().isEmpty() || backup.isEmpty())
                continue;
            if (!VArchiviDiskJournal::IsRowName(name))
                refused << VArchiviLoadString(msgOutside).arg(name);
            else
                remove(backup + VArchiviDiskJournal::RowName(name));
        }
    } catch (const VException &) {
    }

    try {
        if (deleted) {
            const QString folder = VArchiviGetRecycledElaboratiPath(this, id);
            // The test for the loaded row is essential: without an item the path function returns
            // the shared recycle folder itself, and removing that would take the documents of all
            // recycled archives along.
            if (!folder.isEmpty() && Get(id))
                remove(folder);
        } else {
            const QString folder = VArchiviGetElaboratiPath(this, id, 1);
            // A live archive shares its folder with the other archives below the same folder row,
            // so only the files listed for it are removed and the directory stays.
            for (const QString &file : Documents(id)) {
                if (!VArchiviDiskJournal::IsRowName(file))
                    refused << VArchiviLoadString(msgOutside).arg(file);
                else if (!folder.isEmpty())
                    remove(folder + QLatin1Char('/') + VArchiviDiskJournal::RowName(file));
            }
        }
    } catch (const VException &) {
    }

    for (const char *table : kDependent) {
        try {
            db->Delete(QString::fromLatin1(table), QStringLiteral("[IdArchivio]=?"), {id});
        } catch (const VException &) {
        }
    }
    try {
        // Here the archive is the one referred to, by IdArchivioRif, not the owner of the rows, so
        // this table cannot join the kDependent loop.
        if (db->TableExists(QStringLiteral("LavoroAttivitaXArchivi")))
            db->Delete(QStringLiteral("LavoroAttivitaXArchivi"), QStringLiteral("[IdArchivioRif]=?"), {id});
    } catch (const VException &) {
    }

    // The kind removes the data that only it knows. A type with no registered kind, or one the
    // database does not support, is passed over.
    if (VArchiviCreate *kind = VArchiviCreate::Find(int(type)))
        if (kind->IsSupported(db))
            kind->Delete(db, id);

    if (!refused.isEmpty())
        VPrompt::Current().MessageBox(refused.join(QLatin1Char('\n')), VPrompt::MB_ICONEXCLAMATION);
}

// --- delete check ---

void VArchiviTable::DeleteCheck(long id)
{
    // An id without a bookmark has nothing to check. For the others BeginDeleteCheck and
    // EndDeleteCheck stay paired, also when the check throws.
    const VdbBookmark bm = VdbRecordset::GetBookmark(id);
    if (bm.IsNull())
        return;
    BeginDeleteCheck();
    try {
        DeleteCheck(*this, bm);
    } catch (...) {
        EndDeleteCheck();
        throw;
    }
    EndDeleteCheck();
}

void VArchiviTable::DeleteCheck(VdbRecordset &recordset, VdbBookmark top)
{
    // The first call gathers the ids of the whole subtree; a call made while the list is set uses
    // it as it is. Only the call that built the list clears it, also on an exception, so a later
    // check does not start with old ids.
    const bool building = m_strDeleteCheckIds.isEmpty();
    if (building) {
        QStringList ids;
        for (long i : SubtreeIds(recordset.GetId(top)))
            ids << QString::number(i);
        m_strDeleteCheckIds = ids.join(QLatin1Char(','));
    }
    try {
        VdbRecordsetDeleteCheck::DeleteCheck(recordset, top);
    } catch (...) {
        if (building)
            m_strDeleteCheckIds.clear();
        throw;
    }
    if (building)
        m_strDeleteCheckIds.clear();
}

// When rows 12 and 15 go together, the condition gains " AND (Dedezov.Id NOT IN (12,15))", so a
// use of 12 by 15 does not stop the deletion.
void VArchiviTable::OnDeleteCheckQuery(QString &condition, VdbValues &)
{
    // Ids of our own rows, not text: references from archives deleted together do not count.
    if (!m_strDeleteCheckIds.isEmpty())
        condition += QStringLiteral(" AND (Dedezov.Id NOT IN (") + m_strDeleteCheckIds + QStringLiteral("))");
}

QString VArchiviTable::ArchivePath(long id) const
{
    // Only the refusal messages name it: the archive as the browser shows it.
    Item_t *item = Get(id);
    return item ? VArchiviShownPath(GetPath(item, 0, 0)) : QString();
}

QString VArchiviTable::GetMessageName(long id) const
{
    return VArchiviLoadString(msgDeleteRefused).arg(ArchivePath(id));
}

QString VArchiviTable::GetMessageDetail(VdbDatabase *database, long rowId, const DeleteEntry &entry) const
{
    // The first word of the join text is the referring table: "Misure INNER JOIN ..." gives
    // "Misure". It decides between the fixed cost control text and the lookup of the owning
    // archive.
    const QString table = entry.from.section(QLatin1Char(' '), 0, 0);
    static const QStringList costControl = {QStringLiteral("CCListino"), QStringLiteral("CCOrdiniMateriali"),
                                            QStringLiteral("CCRapportiniMat"), QStringLiteral("CCCentriCosto")};
    if (costControl.contains(table))
        return VArchiviLoadString(msgCostControl);
    QString text;
    try {
        // The lookup goes from the referring row to its owner. When the owner cannot be found or
        // the database throws, the detail stays empty and the refusal still names the archive that
        // was to be deleted.
        long idArchivio = 0;
        if (!database || entry.rowIdColumn.isEmpty()
            || !database->Lookup(idArchivio, VdbName(table + QStringLiteral(".IdArchivio")), VdbName(table),
                                 VdbName(entry.rowIdColumn) + QStringLiteral("=?"), {rowId}))
            return text;
        const QString path = ArchivePath(idArchivio);
        bool inBin = false;
        // The whole chain of parents is asked, so an archive also counts as recycled when only a
        // folder above it is marked.
        for (Item_t *i = Get(idArchivio); i; i = i->GetParent())
            inBin = inBin || i->IsDeleted();
        text = inBin ? VArchiviLoadString(msgInRecycleBin).arg(path) : QLatin1Char('"') + path + QLatin1Char('"');
    } catch (const VException &) {
    }
    return text;
}

QString VArchiviTable::GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                                        long referringRowId) const
{
    return GetMessageName(recordset.GetId(bm)) + QLatin1Char('\n') + GetMessageDetail(GetDatabase(), referringRowId, entry);
}

// --- columns and information blocks ---

VdbLongColumn &VArchiviTable::AddColumnType(VdbRecordset &recordset, VdbLongColumn &column)
{
    // These helpers name the table explicitly, so recordsets that join the catalogue with their
    // own tables bind the catalogue's column and not one of the same name elsewhere.
    recordset.AddColumn(column, "Type", "Dedezov");
    return column;
}

VdbTextColumn &VArchiviTable::AddColumnName(VdbRecordset &recordset, VdbTextColumn &column)
{
    recordset.AddColumn(column, "Name", "Dedezov");
    return column;
}

VdbBoolColumn &VArchiviTable::AddColumnLavoro(VdbRecordset &recordset, VdbBoolColumn &column)
{
    recordset.AddColumn(column, "Lavoro", "Dedezov");
    return column;
}

namespace {

bool readBlock(VdbDatabase *database, long id, const char *column, QByteArray &buffer)
{
    // The column name is put into the statement as text, so it must be one of the constants passed
    // below; the id goes in as a bound value. A null database answers false.
    return database && database->Lookup(buffer, VdbName(QString::fromLatin1(column)), QStringLiteral("[Dedezov]"),
                                        QStringLiteral("[Id]=?"), {id});
}

void writeBlock(VdbDatabase *database, long id, const char *column, const QByteArray &buffer)
{
    if (database)
        database->Update(buffer, VdbName(QString::fromLatin1(column)), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {id});
}

QByteArray readFile(const QString &file)
{
    QFile f(file);
    // Throwing here, before the database is touched, leaves the stored block as it was when the
    // file cannot be opened.
    if (!f.open(QIODevice::ReadOnly))
        V_THROW(VFileException, VResourceLanguage(QStringLiteral("vfc")).LoadString(110).arg(file, f.errorString()));
    return f.readAll();
}

} // namespace

bool VArchiviTable::GetFieldInformation(VdbDatabase *database, long id, QByteArray &buffer)
{
    return readBlock(database, id, "Information", buffer);
}

void VArchiviTable::SetFieldInformation(VdbDatabase *database, long id, const QByteArray &buffer)
{
    writeBlock(database, id, "Information", buffer);
}

void VArchiviTable::SetFieldInformation(VdbDatabase *database, long id, const QString &file)
{
    writeBlock(database, id, "Information", readFile(file));
}

bool VArchiviTable::GetRevitFieldInformation(VdbDatabase *database, long id, QByteArray &buffer)
{
    return readBlock(database, id, "RevitInfo", buffer);
}

void VArchiviTable::SetRevitFieldInformation(VdbDatabase *database, long id, const QByteArray &buffer)
{
    writeBlock(database, id, "RevitInfo", buffer);
}

void VArchiviTable::SetRevitFieldInformation(VdbDatabase *database, long id, const QString &file)
{
    writeBlock(database, id, "RevitInfo", readFile(file));
}

namespace {

QString cataloguePathName(VdbDatabase *database, long id, int addExtension)
{
    try {
        VArchiviTable table(database);
        // Recycled rows are loaded too, so a message can still name an archive in the recycle bin.
        // A failure to open gives the "not found" text, since callers want something to show.
        table.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
        return table.VArchiviPathName(id, addExtension);
    } catch (const VException &) {
        return VArchiviLoadString(msgNotFound);
    }
}

// Lower folders (the reference tables' refusals) name catalogue rows
// through VArchiviPathName; this is where it learns to read them.
const bool s_pathNameInstalled = (VArchiviSetPathNameFunction(cataloguePathName), true);

} // namespace

long VArchiviId(VdbDatabase *database, const QString &path, unsigned char)
{
    // The path is taken as it comes: blanks at its ends belong to the names
    // (" Casa" is another archive than "Casa").
    if (!database || !database->IsOpen() || VArchiviCreate::s_aArchiviCreate.empty() || path.isEmpty())
        return 0;
    try {
        VArchiviTable table(database);
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        VArchiviTable::Item_t *folder = nullptr;
        QString rest = path;
        qsizetype slash;
        while ((slash = rest.indexOf(QLatin1Char('\\'))) >= 0) {
            const QString part = rest.left(slash);
            // Empty parts are skipped, so "\Lavori\Casa.prc" finds the same row as
            // "Lavori\Casa.prc". A folder that is missing ends the search, without falling back to
            // the level above.
            if (!part.isEmpty()) {
                folder = table.Find(part, folder, VArchiviTable::typeFolder);
                if (!folder)
                    return 0;
            }
            rest = rest.mid(slash + 1);
        }
        // The extension follows the last dot, as VArchiviSplitPath reads it:
        // names may hold dots ("Casa.v2.prc").
        const qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
        // Refuses a name without a dot (-1) and one that is only an extension, as ".prc" with its
        // dot at 0.
        if (dot < 1)
            return 0;
        const QString name = rest.left(dot);
        const QString ext = rest.mid(dot + 1);
        VArchiviCreate *kind = ext.isEmpty() ? nullptr : VArchiviCreate::FindByExtensionIO(ext);
        if (!kind || kind->GetType() == 17)
            return 0;
        QList<int> types{kind->GetType()};
        // Types 1 and 2 are tried after type 0 when the path's extension leads to kind 0. The
        // order matters: with equal names in one folder the row of type 0 is found first.
        if (kind->GetType() == 0)
            for (int t : {1, 2})
                if (VArchiviCreate *k = VArchiviCreate::Find(t); k && k->IsSupported(database))
                    types << t;
        for (int t : types)
            if (VArchiviTable::Item_t *item = table.Find(name, folder, t))
                return item->GetId();
    } catch (const VException &) {
    }
    return 0;
}
