/*
 * Keeps an owner's references to items in data banks as table rows and presents them as a tree of
 * lines. Show opens the table for one owner key, and Load turns the rows into lines, reading text
 * and picture from the bank each row names. Commands arrive in OnCmdMsg, change the table and load
 * again, so the table stays the source and the lines a copy. Clipboard records name the bank by
 * identity and the items by id, while rows store the item's CodeInternal. Maintenance items also
 * have levels, which limit where they may go.
 */
#include "VRiferimenti.h"

#include "VArchive.h"
#include "VArchivi.h"
#include "VArchiviBancheDati.h"
#include "VArchiviBrowserResource.h"
#include "VArchiviStartup.h"
#include "VCmdUI.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VException.h"
#include "VPrompt.h"
#include "VRegisteredNames.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"

#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

enum Text {
    textTitleSicurezza = 8006,
    textTitleCapitolati = 8007,
    textTitleManutenzione = 8008,
    textNotFound = 15452,
    textManut5 = 15453,
    textManut6 = 15454,
    textManut7 = 15455,
    textManut8 = 15456,
    textNotBank = 15457,
    textClipSicurezza = 15458,
    textClipCapitolati = 15459,
    textClipManutenzione = 15461,
    textAskExpand = 15462,
};

// A record from outside names at most this many items.
constexpr qint32 kMaxClipIds = 100000;

VRiferimenti::Host &host()
{
    // Made on first use, so SetHost may run during the start-up of other source files. Until it is
    // set, OpenItem opens nothing.
    static VRiferimenti::Host h;
    return h;
}

// The statements of a type, on the data bank that holds its items.
struct Queries {
    const char *lookup;   // line text and data, by CodeInternal
    const char *id;       // id and archive (and the level), by CodeInternal
    const char *item;     // CodeInternal first, then what the line shows, by id
    const char *children; // direct sub-items' CodeInternal (and kind), by parent id
    const char *open;     // id and archive, limited to archives of the type
};

// Any type but the first two gets the maintenance statements. The column order is a contract, as
// the methods below read results by index: lookup gives title then code for typeCapitolati, but
// level then title for maintenance. A changed SELECT needs the same change in its readers.
const Queries &queries(int type)
{
    // The articles of our modules keep their title in Titolo, and the
    // maintenance tree holds its title in its own row.
    static const Queries capitolati{
        "SELECT Titolo, Codice FROM CapitolatiArticoli WHERE CodeInternal=?",
        "SELECT Id, IdArchivio FROM CapitolatiArticoli WHERE CodeInternal=?",
        "SELECT CodeInternal, Titolo, Codice FROM CapitolatiArticoli WHERE Id=?",
        "SELECT CodeInternal FROM CapitolatiArticoli WHERE IdParent=?",
        "SELECT CapitolatiArticoli.Id, CapitolatiArticoli.IdArchivio FROM CapitolatiArticoli INNER JOIN Dedezov ON "
        "CapitolatiArticoli.IdArchivio=Dedezov.Id WHERE CodeInternal=? AND Dedezov.[Type]=?"};
    static const Queries sicurezza{
        "SELECT ViewText, Type FROM SicurezzaFasi WHERE CodeInternal=?",
        "SELECT Id, IdArchivio FROM SicurezzaFasi WHERE CodeInternal=?",
        "SELECT CodeInternal, ViewText, Type FROM SicurezzaFasi WHERE Id=?",
        "SELECT CodeInternal, Type FROM SicurezzaFasi WHERE IdParent=?",
        "SELECT SicurezzaFasi.Id, SicurezzaFasi.IdArchivio FROM SicurezzaFasi INNER JOIN Dedezov ON "
        "SicurezzaFasi.IdArchivio=Dedezov.Id WHERE CodeInternal=? AND Dedezov.[Type]=?"};
    static const Queries manutenzione{
        "SELECT Tipologia, Titolo FROM ManutUTTree WHERE CodeInternal=?",
        "SELECT IdUTTree, IdArchivio, Tipologia FROM ManutUTTree WHERE CodeInternal=?",
        "SELECT CodeInternal, Tipologia, Titolo FROM ManutUTTree WHERE IdUTTree=?",
        "SELECT CodeInternal FROM ManutUTTree WHERE IdParent=?",
        "SELECT IdUTTree, IdArchivio, Tipologia FROM ManutUTTree INNER JOIN Dedezov ON ManutUTTree.IdArchivio=Dedezov.Id "
        "WHERE ManutUTTree.CodeInternal=? AND Dedezov.[Type]=?"};
    switch (type) {
    case VRiferimenti::typeCapitolati:
        return capitolati;
    case VRiferimenti::typeSicurezza:
        return sicurezza;
    default:
        return manutenzione;
    }
}

// Gives one spelling to store, with braces and capitals. Null and unparsable values come back
// empty, and the callers skip such items.
QString guidText(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QUuid g = QUuid::fromString(v.toString());
    return g.isNull() ? QString() : g.toString(QUuid::WithBraces).toUpper();
}

// Maintenance picture by level: 1..8, 10 for the last two levels.
int manutenzioneImage(int t)
{
    // Level 0 gives 1 and level 7 gives 8, so CanMove and LevelAllowed can compare pictures as
    // levels. A missing level arrives as -1 and gives 0.
    if (t >= 0 && t <= 7)
        return t + 1;
    return t == 8 || t == 9 ? 10 : 0;
}

struct ClipRecord {
    QString database;
    long idArchivio = 0;
    QList<long> ids;
};

// The record read whole, every length checked; false when damaged.
bool readRecord(VArchive &ar, ClipRecord &out)
{
    try {
        // Filled locally and handed over at the end, so out keeps its content when the record is
        // refused. A count of 0 is accepted and gives no ids.
        ClipRecord read;
        VdbDatabase reference;
        ar >> reference;
        read.database = reference.GetName();
        qint32 archive = 0, count = 0;
        ar >> archive >> count;
        if (count < 0 || count > kMaxClipIds)
            return false;
        read.idArchivio = archive;
        for (qint32 i = 0; i < count; ++i) {
            qint32 id = 0;
            ar >> id;
            if (id <= 0)
                return false;
            read.ids << long(id);
        }
        out = read;
        return true;
    } catch (const VException &) {
        return false;
    }
}

// The reference data bank a record names, by identity.
VdbDatabase *bankByIdentity(const QString &identity, unsigned char &n)
{
    // Bank 0 is a real result too, so a caller must test the pointer and not n.
    n = 0;
    for (unsigned char k = 0; k < VArchiviGetMaxBancheDati(); ++k) {
        VdbDatabase *db = VArchiviGetBancaDatiDatabase(k);
        if (db && db->IsOpen() && db->HasIdentity(identity)) {
            n = k;
            return db;
        }
    }
    return nullptr;
}

} // namespace

void VRiferimenti::SetHost(Host h)
{
    host() = std::move(h);
}

VRiferimenti::VRiferimenti() = default;
VRiferimenti::~VRiferimenti() = default;

// Position by type, -1 outside 0 to 28. InsertItem builds the picture from it: type 0 has position
// 3, so 3 * 3 + 1 = 10 with children and 3 * 3 + 3 = 12 without.
int VRiferimenti::GetSicurezzaOrder(int type)
{
    static const int order[29] = {3, 4, 7, 8, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 10, 0, 1, 2, 5, 6, 26, 27, 13, 14, 9, 28, 24};
    return type >= 0 && type <= 28 ? order[type] : -1;
}

bool VRiferimenti::IsSicurezzaFaseAttivita(int type)
{
    // Positions 0 to 6 belong to types 0, 1 and 17 to 21; type 15 has position 25 and is named
    // separately. Sub-items of these types are followed when a pasted item is expanded.
    const int order = GetSicurezzaOrder(type);
    return type == 15 || (order >= 0 && order <= 6);
}

VdbDatabase *VRiferimenti::GetBancaDatiDatabase(const VdbDatabase &db, unsigned char &n)
{
    return bankByIdentity(db.GetIdentity(), n);
}

unsigned VRiferimenti::ManutenzioneFormat(int n)
{
    // Levels from 5 up share the last format: level 7 is clamped to 5.
    return VRegisterClipboardFormat(QStringLiteral("VarnelCorpManutenzioneUTTree%1").arg(qBound(0, n, 5)));
}

unsigned VRiferimenti::Format(int number) const
{
    switch (m_nType) {
    case typeCapitolati:
        return VArchiviStartup::s_cfCapitolatiArticoli;
    case typeSicurezza:
        return VArchiviStartup::s_cfSicurezzaFasi;
    default:
        return ManutenzioneFormat(number);
    }
}

// For maintenance the result is also the item's level, capped at 5, which LevelAllowed takes. When
// several formats are offered the lowest wins; -1 means nothing fits.
int VRiferimenti::AvailableFormat(VDataObject &data) const
{
    if (m_nType != typeManutenzione)
        return data.IsDataAvailable(Format(0)) ? 0 : -1;
    for (int n = 0; n <= 5; ++n)
        if (data.IsDataAvailable(ManutenzioneFormat(n)))
            return n;
    return -1;
}

QString VRiferimenti::TypeTitle() const
{
    switch (m_nType) {
    case typeCapitolati:
        return VArchiviBrowserString(textTitleCapitolati);
    case typeSicurezza:
        return VArchiviBrowserString(textTitleSicurezza);
    default:
        return VArchiviBrowserString(textTitleManutenzione);
    }
}

// --- showing ---

void VRiferimenti::Show(long key)
{
    // Kept even while locked, so LockLoad(false) shows the key asked for last.
    m_lKey = key;
    if (m_bLocked)
        return;
    m_table.Close();
    // Emptied here as well as in Load, so no expanded state of the former owner carries over.
    m_lines.clear();
    m_children.clear();
    if (key == 0)
        return;
    try {
        OpenTable(key);
        Load();
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VRiferimenti::LockLoad(bool lock)
{
    m_bLocked = lock;
    if (lock) {
        m_lines.clear();
        m_children.clear();
    } else {
        Show(m_lKey);
    }
}

void VRiferimenti::OpenTable(long key)
{
    if (!m_pArchivio || m_strTableName.isEmpty() || m_strOwnerName.isEmpty())
        return;
    // Columns are bound once, and the tree mode at that moment decides whether the parent column
    // is among them. The database, archive and filters are set at every opening, because the key
    // may differ.
    if (!m_bDefined) {
        m_table.SetOpenTable(m_strTableName);
        m_table.AddColumn(m_id, "Id");
        m_table.SetIdName(QStringLiteral("Id"));
        m_table.AddColumn(m_archivio, "IdArchivio");
        m_table.SetArchiveName(QStringLiteral("IdArchivio"));
        if (m_nTreeMode) {
            m_table.AddColumn(m_parent, "IdParent");
            m_table.SetIdParentName(QStringLiteral("IdParent"));
        }
        m_table.AddColumn(m_order, "InsOrder");
        m_table.SetInsOrderName(QStringLiteral("InsOrder"));
        m_table.AddColumn(m_code, "CodeInternal");
        m_table.AddColumn(m_owner, m_strOwnerName.toUtf8().constData());
        m_table.AddColumn(m_typeColumn, "TipoArchivio");
        m_table.AddColumn(m_bank, "BancaDati");
        m_bDefined = true;
    }
    m_table.SetDatabase(m_pArchivio->GetDatabase());
    m_table.SetOpenFilter(QString());
    m_table.SetArchiveDefault(m_pArchivio->GetId());
    m_table.AddOpenFilter(QStringLiteral("[%1]=?").arg(m_strOwnerName), {qlonglong(key)});
    m_table.AddOpenFilter(QStringLiteral("[TipoArchivio]=?"), {m_nType});
    m_table.Open();
}

bool VRiferimenti::IsWritable() const
{
    return m_table.IsOpen() && m_table.CanUpdate() && m_pArchivio && !m_pArchivio->IsReadOnly();
}

void VRiferimenti::Load()
{
    // Remembered by row id, so lines keep their open state across the reload that follows a
    // command.
    QHash<long, bool> expanded;
    for (const Line &l : std::as_const(m_lines))
        expanded.insert(l.id, l.expanded);
    m_lines.clear();
    m_children.clear();
    if (m_bLocked || !m_table.IsOpen())
        return;
    // InsertItem looks for the parent among the lines already made, so it depends on this order
    // giving a parent before its children.
    for (VdbBookmark bm = m_table.GetFirst(); !bm.IsNull(); bm = m_table.GetNextInOrder(bm)) {
        try {
            InsertRow(bm);
        } catch (const VException &) {
            // A row whose item cannot be read gets no line; the others still show.
        }
    }
    // Done after all lines exist, because ChangeImage needs the complete child lists.
    for (auto it = expanded.cbegin(); it != expanded.cend(); ++it)
        if (it.value() && m_lines.contains(it.key()))
            SetExpanded(it.key(), true);
}

void VRiferimenti::InsertRow(VdbBookmark bm)
{
    m_table.MoveBookmark(bm);
    const long id = m_table.GetId(bm);
    const VdbBookmark parentBm = m_table.GetParent(bm);
    const long parent = parentBm.IsNull() ? 0 : m_table.GetId(parentBm);
    const bool hasChildren = m_table.CountChildren(bm) > 0;
    VdbDatabase *db = VArchiviGetBancaDatiDatabase(m_bank.GetValue());
    // Without an open bank the line still appears, with the not-found text and a fresh random GUID
    // that matches no item.
    if (!db || !db->IsOpen()) {
        InsertItem(nullptr, id, parent, QUuid().toString(QUuid::WithBraces).toUpper(), hasChildren);
        return;
    }
    const QString guid = m_code.GetText();
    QSqlQuery q = db->Query(QString::fromLatin1(queries(m_nType).lookup), {guid});
    InsertItem(q.next() ? &q : nullptr, id, parent, guid, hasChildren);
}

// Turns one lookup result into a line; a null result leaves the not-found text. Except for
// maintenance, pictures come in threes of closed, open and childless, so a new line takes the
// first or the third of its group.
void VRiferimenti::InsertItem(QSqlQuery *result, long id, long parent, const QString &guid, bool hasChildren)
{
    Line line;
    line.id = id;
    line.guid = guid;
    line.text = VArchiviBrowserString(textNotFound);
    if (result) {
        switch (m_nType) {
        case typeCapitolati:
            line.text = result->value(1).toString() + QStringLiteral(" - ") + result->value(0).toString();
            line.image = hasChildren ? 1 : 3;
            break;
        case typeSicurezza: {
            line.text = result->value(0).toString();
            const int k = result->value(1).isNull() ? -1 : GetSicurezzaOrder(result->value(1).toInt());
            if (k >= 0)
                line.image = 3 * k + (hasChildren ? 1 : 3);
            break;
        }
        default: {
            line.text = result->value(1).toString();
            const int t = result->value(0).isNull() ? -1 : result->value(0).toInt();
            line.image = manutenzioneImage(t);
            static const int texts[] = {textManut5, textManut6, textManut7, textManut8, textManut8};
            // From level 5 a fixed text replaces the title; levels 8 and 9 share one.
            if (t >= 5 && t <= 9)
                line.text = VArchiviBrowserString(texts[t - 5]);
            break;
        }
        }
    }
    // A parent may have no line because its row failed to load; the child then goes to the top
    // level instead of being lost from the tree.
    line.parent = m_lines.contains(parent) ? parent : 0;
    m_children[line.parent].append(id);
    m_lines.insert(id, line);
}

const VRiferimenti::Line *VRiferimenti::GetLine(long id) const
{
    auto it = m_lines.constFind(id);
    return it == m_lines.cend() ? nullptr : &it.value();
}

// Unknown ids and steps past either end give 0, which lets calls be nested as MoveItem does.
long VRiferimenti::Sibling(long id, int step) const
{
    const Line *l = GetLine(id);
    if (!l)
        return 0;
    const QList<long> s = m_children.value(l->parent);
    const qsizetype i = s.indexOf(id);
    return i >= 0 && i + step >= 0 && i + step < s.size() ? s[i + step] : 0;
}

long VRiferimenti::PrevSibling(long id) const
{
    return Sibling(id, -1);
}

long VRiferimenti::NextSibling(long id) const
{
    return Sibling(id, 1);
}

void VRiferimenti::SetExpanded(long id, bool expanded)
{
    auto it = m_lines.find(id);
    if (it == m_lines.end())
        return;
    it->expanded = expanded;
    ChangeImage(*it);
}

// Moves the picture within its group of three. For typeSicurezza, 10, 11 and 12 all give (image -
// 1) / 3 = 3, so an open line gets 3 * 3 + 2 = 11. Picture 0 and maintenance pictures, which show
// the level, stay as they are.
void VRiferimenti::ChangeImage(Line &line)
{
    if (line.image == 0 || m_nType == typeManutenzione)
        return;
    const bool children = !m_children.value(line.id).isEmpty();
    const int offset = children ? (line.expanded ? 2 : 1) : 3;
    line.image = m_nType == typeCapitolati ? offset : 3 * ((line.image - 1) / 3) + offset;
}

// --- commands ---

bool VRiferimenti::CanMove(long id, int command) const
{
    const Line *line = GetLine(id);
    if (!line || !IsWritable())
        return false;
    switch (command) {
    case cmdUp:
        return PrevSibling(id) != 0;
    case cmdDown:
        return NextSibling(id) != 0;
    case cmdLeft:
        return line->parent != 0;
    case cmdRight: {
        const long prev = PrevSibling(id);
        if (!prev || m_children.value(prev).isEmpty())
            return false;
        // Pictures stand for levels here: a 5 may go under a 3, nothing may go under a 5, and a
        // line may not go under one with its own picture.
        if (m_nType == typeManutenzione) {
            const int image = GetLine(prev)->image;
            return image < 5 && image < line->image;
        }
        return true;
    }
    default:
        return false;
    }
}

// With update set, only the command's state is reported; without it the command runs under the
// same condition. True means the id belongs here, even when nothing was done.
bool VRiferimenti::OnCmdMsg(int id, long selected, VCmdUI *update)
{
    const bool lineSelected = GetLine(selected) != nullptr;
    switch (id) {
    case cmdDelete:
    case cmdCopy:
        if (update) {
            update->Enable(IsWritable() && lineSelected);
            return true;
        }
        if (IsWritable() && lineSelected)
            id == cmdDelete ? DeleteItem(selected) : CopyItem(selected);
        return true;
    case cmdPaste: {
        VDataObject data;
        const bool attached = data.AttachClipboard();
        const int format = attached ? AvailableFormat(data) : -1;
        bool enable = format >= 0 && IsWritable();
        // The level matters only when pasting at a line; in an empty list or without a selected
        // line the item goes to the top level.
        if (enable && m_nType == typeManutenzione && !m_lines.isEmpty() && lineSelected)
            enable = LevelAllowed(selected, format);
        if (update) {
            update->Enable(enable);
            return true;
        }
        if (enable) {
            CopyData(data, lineSelected ? selected : 0, format);
        }
        return true;
    }
    case cmdUp:
    case cmdDown:
    case cmdLeft:
    case cmdRight:
        if (update) {
            update->Enable(CanMove(selected, id));
            return true;
        }
        if (CanMove(selected, id))
            MoveItem(selected, id);
        return true;
    case cmdExpand: {
        // Only a line without children can be expanded, so its sub-items are not added a second
        // time.
        const bool enable = m_nTreeMode && IsWritable() && lineSelected && m_children.value(selected).isEmpty();
        if (update) {
            update->Enable(enable);
            return true;
        }
        if (enable)
            AskExpand(selected);
        return true;
    }
    default:
        return false;
    }
}

void VRiferimenti::DeleteItem(long id)
{
    try {
        if (m_table.Move(id))
            m_table.Delete();
    } catch (const VException &) {
        // As the line's row may be gone already, a failure only reloads.
    }
    m_lCurrent = 0;
    Load();
}

// Call it only after CanMove agreed: the line, and for cmdLeft its parent, are used unchecked. The
// variable after is the sibling the line will follow, 0 for the first place. In A, B, C, moving C
// up gives after = A, and moving B up gives 0.
bool VRiferimenti::MoveItem(long id, int command)
{
    const Line *line = GetLine(id);
    long parent = line->parent, after = 0;
    switch (command) {
    case cmdUp:
        after = PrevSibling(PrevSibling(id));
        break;
    case cmdDown:
        after = NextSibling(id);
        break;
    case cmdLeft:
        after = line->parent;
        parent = GetLine(line->parent)->parent;
        break;
    case cmdRight: {
        parent = PrevSibling(id);
        const QList<long> kids = m_children.value(parent);
        after = kids.isEmpty() ? 0 : kids.last();
        break;
    }
    }
    int done = 0;
    try {
        done = m_table.ReParent(id, after, parent);
    } catch (const VException &e) {
        e.ReportError();
    }
    Load();
    if (command == cmdRight && parent)
        SetExpanded(parent, true);
    m_lCurrent = id;
    return done != 0;
}

// The line must exist, as OnCmdMsg checks. The row holds only a CodeInternal, so the bank is asked
// for the item's id and archive; a missing item or a closed bank leaves the clipboard as it was.
void VRiferimenti::CopyItem(long id)
{
    const Line *line = GetLine(id);
    try {
        if (!m_table.Move(id))
            return;
        unsigned char n = m_bank.GetValue();
        VdbDatabase *db = VArchiviGetBancaDatiDatabase(n);
        if (!db || !db->IsOpen())
            return;
        QSqlQuery q = db->Query(QString::fromLatin1(queries(m_nType).id), {m_code.GetText()});
        if (!q.next())
            return;
        int format = 0;
        if (m_nType == typeManutenzione)
            format = qMin(q.value(2).toInt(), 5);
        static const QHash<int, int> texts = {{typeCapitolati, textClipCapitolati}, {typeSicurezza, textClipSicurezza},
                                              {typeManutenzione, textClipManutenzione}};
        VDataSource source(1, VArchiviBrowserString(texts.value(m_nType)) + QLatin1Char(' ') + line->text);
        VArchive &ar = source.GetArchive();
        ar << *db << qint32(q.value(1).toLongLong()) << qint32(1) << qint32(q.value(0).toLongLong());
        source.CloseData(Format(format));
    } catch (const VException &e) {
        e.ReportError();
    }
}

// The item is pasted beside target, so its level is measured against target's parent. A parent
// with picture 3 has level 2 and takes levels 3 to 5; a parent of level 5 or more takes nothing. A
// top-level target accepts any level.
bool VRiferimenti::LevelAllowed(long target, int level) const
{
    const Line *line = GetLine(target);
    if (!line || !line->parent)
        return true;
    const int p = GetLine(line->parent)->image - 1;
    return p < 5 && level > p;
}

bool VRiferimenti::CanDrop(VDataObject &data, long target, bool overItem) const
{
    const int format = AvailableFormat(data);
    if (format < 0 || !IsWritable())
        return false;
    if (m_nType != typeManutenzione || m_lines.isEmpty() || !overItem)
        return true;
    return LevelAllowed(target, format);
}

long VRiferimenti::AddRow(long place, long parent, const QString &guid, unsigned char bank)
{
    if (place)
        m_table.AddNewAt(place);
    else
        m_table.AddNewLast(parent);
    // These members are also the ones that read the table, so the values of the caller's current
    // row are gone after this.
    m_code.SetValue(QUuid::fromString(guid));
    m_owner = m_lKey;
    m_typeColumn = static_cast<unsigned char>(m_nType);
    if (bank)
        m_bank = bank;
    else
        m_bank.SetNull();
    return m_table.Update();
}

// Gives 0 when the record cannot be read or its bank is not among the open reference banks, and 1
// otherwise, even if no item was added. Items the bank no longer has are skipped.
int VRiferimenti::CopyData(VDataObject &data, long target, int format)
{
    VArchive *ar = data.OpenData(Format(format));
    ClipRecord record;
    if (!ar || !readRecord(*ar, record))
        return 0;
    unsigned char n = 0;
    VdbDatabase *db = bankByIdentity(record.database, n);
    if (!db) {
        VPrompt::Current().MessageBox(VArchiviBrowserString(textNotBank), VPrompt::MB_OK);
        return 0;
    }
    QList<long> added;
    try {
        for (long itemId : std::as_const(record.ids)) {
            QSqlQuery q = db->Query(QString::fromLatin1(queries(m_nType).item), {qlonglong(itemId)});
            if (!q.next() || guidText(q.value(0)).isEmpty())
                continue;
            const long row = AddRow(target, 0, guidText(q.value(0)), n);
            added << row;
            // Only noted here: expanding reloads the lines and moves the table, so it waits until
            // all rows are in.
            if (m_nType == typeSicurezza && m_nTreeMode && IsSicurezzaFaseAttivita(q.value(2).toInt()))
                m_pendingExpand << row;
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    Load();
    const QList<long> expand = std::exchange(m_pendingExpand, {});
    for (long row : expand)
        ModificaItem(row, 1);
    // Set last, because ModificaItem makes each row it expands the current one.
    if (!added.isEmpty())
        m_lCurrent = added.last();
    return 1;
}

void VRiferimenti::AskExpand(long id)
{
    if (VPrompt::Current().MessageBox(VArchiviBrowserString(textAskExpand), VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION) == VPrompt::IDYES)
        ModificaItem(id, 0);
}

// Adds the sub-items of a row's item as rows under it. With deep 0 only the direct ones come;
// otherwise, for typeSicurezza, each added activity is queued and gets its own sub-items in turn.
// If item 1 has 2 and 3, and activity 2 has 4, the rows are added as 2, 3, 4.
void VRiferimenti::ModificaItem(long id, int deep)
{
    if (!m_table.Move(id))
        return;
    // Bank and code are read before the loop, since AddRow overwrites both columns.
    const unsigned char n = m_bank.GetValue();
    VdbDatabase *db = VArchiviGetBancaDatiDatabase(n);
    if (!db || !db->IsOpen())
        return;
    QList<QPair<long, QString>> work{{id, m_code.GetText()}};
    try {
        while (!work.isEmpty()) {
            const auto [row, guid] = work.takeFirst();
            QSqlQuery found = db->Query(QString::fromLatin1(queries(m_nType).id), {guid});
            if (!found.next())
                continue;
            // Two kinds of id meet here: this query takes the item's id in the bank, while AddRow
            // takes the row's id in the reference table.
            QSqlQuery subs = db->Query(QString::fromLatin1(queries(m_nType).children), {found.value(0)});
            while (subs.next()) {
                const QString sub = guidText(subs.value(0));
                if (sub.isEmpty())
                    continue;
                const long added = AddRow(0, row, sub, n);
                if (m_nType == typeSicurezza && deep && IsSicurezzaFaseAttivita(subs.value(1).toInt()))
                    work.append({added, sub});
            }
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    Load();
    SetExpanded(id, true);
    m_lCurrent = id;
}

// Resolves the row's CodeInternal to an item and its archive, lets the host open that archive, and
// has the archive show the item. A line with picture 0 is refused at once.
bool VRiferimenti::OpenItem(long id)
{
    auto it = m_lines.find(id);
    if (it == m_lines.end() || it->image == 0 || !m_table.Move(id))
        return false;
    const unsigned char n = m_bank.GetValue();
    VdbDatabase *db = VArchiviGetBancaDatiDatabase(n);
    if (!db || !db->IsOpen())
        return false;
    try {
        QSqlQuery q = db->Query(QString::fromLatin1(queries(m_nType).open), {m_code.GetText(), m_nType});
        if (!q.next())
            V_THROW(VException, VArchiviBrowserString(textNotFound));
        const long itemId = long(q.value(0).toLongLong());
        OpenRequest request{m_pArchivio, n, long(q.value(1).toLongLong())};
        VArchivi *archive = host() ? host()(request) : nullptr;
        if (!archive)
            return false;
        archive->RiferimentiShowElement(itemId);
        return true;
    } catch (const VException &) {
        // Marks the line as not found, and picture 0 refuses further attempts until the line is
        // built again. Any VException lands here, including one from the host.
        it->image = 0;
        it->text = VArchiviBrowserString(textNotFound);
        return false;
    }
}
