/*
 * Stores the highlighters of one archive list and handles their export, import, copying and delete
 * messages. The constructor binds the columns and registers the tables whose rows may refer to a
 * highlighter; Open then limits the recordset to one list type and sets the defaults for new rows.
 * GetEvidenziatore and SetEvidenziatore move a row's values to and from a plain struct, and
 * storing them is left to the caller. OnExport and OnImport must keep the same field order.
 */
#include "VEvidenziatoriTable.h"

#include "VArchiviResource.h"

#include "VdbTableMaps.h"
#include "VArchive.h"

namespace {

constexpr int kEvztMsgName = 15381;

struct evztReference {
    const char *table;
    const char *rowId;
    int message;
};

// Used twice: the constructor registers a delete entry per row, and GetDeleteMessage looks up the
// message by table name. A table added here is covered in both places.
const evztReference kEvztReferences[] = {
    {"Elenco", "Id", 15382},
    {"Misure", "Id", 15383},
    {"ManutUT", "IdUT", 15384},
    {"SicurezzaFasi", "Id", 15385},
    {"SicurezzaGruppiOperativi", "Id", 15386},
    {"SicurezzaCantieri", "Id", 15387},
};

} // namespace

VEvidenziatoriTable::VEvidenziatoriTable(VdbDatabase *database) : VdbRecordset(database)
{
    SetOpenTable(QStringLiteral("Evidenziatori"), 1);
    AddColumn(m_Id, "Id");
    SetIdName(QStringLiteral("Id"));
    AddColumn(m_IdArchivio, "IdArchivio");
    SetArchiveName(QStringLiteral("IdArchivio"));
    AddColumn(m_InsOrder, "InsOrder");
    SetInsOrderName(QStringLiteral("InsOrder"));
    AddColumn(m_ListType, "ListType");
    AddColumn(m_Nome, "Nome");
    AddColumn(m_Color, "Color");
    AddColumn(m_Visible, "Visible");
    AddColumn(m_Lock, "Lock");
    AddColumn(m_Print, "Print");
    m_Visible.SetDefaultValue(1);
    m_Lock.SetDefaultValue(0);
    m_Print.SetDefaultValue(1);
    for (const evztReference &r : kEvztReferences)
        AddDelete("IdEvidenziatore", r.table, nullptr, nullptr, nullptr, r.rowId);
}

VEvidenziatoriTable::~VEvidenziatoriTable()
{
    // Closed here because the column members are destroyed before the base class destructor runs.
    Close();
}

void VEvidenziatoriTable::Open(long idArchivio, unsigned char listType)
{
    // A second Open switches to another archive or list, so the filter and defaults are changed
    // only after closing.
    if (IsOpen())
        Close();
    SetOpenFilter(QStringLiteral("[ListType]=?"), {int(listType)});
    m_ListType.SetDefaultValue(int(listType));
    SetArchiveDefault(idArchivio);
    VdbRecordset::Open();
}

void VEvidenziatoriTable::GetEvidenziatore(VEvidenziatore &out) const
{
    out.Id = m_Id.GetValue();
    // A null colour becomes -1, which keeps it apart from black, stored as 0.
    out.Color = m_Color.IsNull() ? -1 : m_Color.GetValue();
    out.Nome = m_Nome.GetValue();
    out.Visible = m_Visible.GetValue() ? 1 : 0;
    out.Lock = m_Lock.GetValue() ? 1 : 0;
    out.Print = m_Print.GetValue() ? 1 : 0;
}

void VEvidenziatoriTable::SetEvidenziatore(const VEvidenziatore &in)
{
    // in.Id is not used: the values go to whichever row is being edited.
    m_Color = in.Color;
    m_Nome = in.Nome;
    m_Visible = in.Visible != 0;
    m_Lock = in.Lock != 0;
    m_Print = in.Print != 0;
}

void VEvidenziatoriTable::OnExport(VArchive &ar, void *)
{
    ar << qint32(m_Id.GetValue()) << m_Nome << m_Color << m_Visible << m_Lock << m_Print;
}

// The layer maps the file's id to the new row.
void VEvidenziatoriTable::OnImport(unsigned, VArchive &ar, VdbTableMaps *)
{
    // The id is read only to move the stream on to Nome. ListType is not in the stream, so the row
    // relies on the default set by Open.
    qint32 fileId = 0;
    ar >> fileId >> m_Nome >> m_Color >> m_Visible >> m_Lock >> m_Print;
    Update();
}

long VEvidenziatoriTable::OnCopy(VdbRecordset &source, VdbTableMaps *maps)
{
    auto &from = static_cast<VEvidenziatoriTable &>(source);
    // IdArchivio is left out on purpose of the copied columns: the new row belongs to the archive
    // this table was opened for, not to the source's.
    m_InsOrder = from.m_InsOrder;
    m_ListType = from.m_ListType;
    m_Nome = from.m_Nome.GetValue();
    m_Color = from.m_Color;
    m_Visible = from.m_Visible;
    m_Lock = from.m_Lock;
    m_Print = from.m_Print;
    const long id = Update();
    // Records old id to new id, so that rows referring to the highlighter can be pointed at the
    // copy.
    if (maps)
        maps->Set(QStringLiteral("Evidenziatori"), from.m_Id.GetValue(), id);
    return id;
}

QString VEvidenziatoriTable::GetDeleteMessage(VdbRecordset &, VdbBookmark bm, const DeleteEntry &entry, long) const
{
    const VResourceLanguage &res = VArchiviResource();
    QVariant name;
    // The name is read through the bookmark, so the message names the row it stands for and not
    // simply the current one.
    GetFieldBufferedValue(bm, SetFieldBuffered(m_Nome), name);
    const QString message = res.LoadString(kEvztMsgName).arg(name.toString());
    // For an entry on "Misure" the text is the highlighter's name message, a line break and
    // message 15383; a table not in the list gives the name message alone.
    for (const evztReference &r : kEvztReferences)
        if (entry.from.compare(QLatin1String(r.table), Qt::CaseInsensitive) == 0)
            return message + QLatin1Char('\n') + res.LoadString(r.message);
    return message;
}
