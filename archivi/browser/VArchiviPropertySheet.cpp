/*
 * Holds the values of one catalogue row's properties sheet apart from the window that shows them.
 * Load fills the public fields from the row, the pages change them, and Save looks the row up
 * again and writes the edited columns. Save relies on the type that Load read, so Load comes
 * first. The window is a function installed at run time, and page providers add themselves to a
 * shared list for as long as they live.
 */
#include "VArchiviPropertySheet.h"
#include "VArchiviCreateLavoro.h"
#include "VArchiviBrowserResource.h"

#include "VArchiviCreate.h"
#include "VArchiviNames.h"
#include "VArchiviPermission.h"
#include "VArchiviTable.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"

namespace {

QList<VArchiviPropertyDefine *> &providers()
{
    // Built on the first call, so a provider that is a global object of another source file can
    // register before main.
    static QList<VArchiviPropertyDefine *> list;
    return list;
}

constexpr int textTitle = 15537;

VArchiviPropertyDialog &propertyDialog()
{
    static VArchiviPropertyDialog dialog;
    return dialog;
}

} // namespace

int VArchiviProperty(QWidget *parent, VdbDatabase *database, long id)
{
    return propertyDialog() && propertyDialog()(parent, database, id) ? 1 : 0;
}

void VArchiviSetPropertyDialog(VArchiviPropertyDialog dialog)
{
    propertyDialog() = std::move(dialog);
}

VArchiviPropertyDefine::VArchiviPropertyDefine()
{
    providers().append(this);
}

VArchiviPropertyDefine::~VArchiviPropertyDefine()
{
    providers().removeAll(this);
}

const QList<VArchiviPropertyDefine *> &VArchiviPropertyDefine::Providers()
{
    // The live list, not a copy: creating or destroying a provider while walking it changes it.
    return providers();
}

VArchiviPropertySheet::VArchiviPropertySheet(VdbDatabase *database, long id) : m_pDatabase(database), m_lId(id) {}

QString VArchiviPropertySheet::Title() const
{
    // The archive as the browser shows it: its own name, folders joined by "/".
    return VArchiviBrowserString(textTitle) + VArchiviShownPath(VArchiviPathName(m_pDatabase, m_lId, 0));
}

bool VArchiviPropertySheet::IsFolder() const
{
    return m_nType == VArchiviTable::typeFolder;
}

bool VArchiviPropertySheet::IsReadOnly() const
{
    return !m_pDatabase || m_pDatabase->IsReadOnly();
}

void VArchiviPropertySheet::SetLavoro(bool lavoro)
{
    // The new state goes in first because CanBeBancaDati reads it.
    m_bLavoro = lavoro;
    if (!CanBeBancaDati())
        m_bBancaDati = false;
}

bool VArchiviPropertySheet::Load()
{
    // The database by its name; the whole connection text for the tip.
    m_strDatabase = m_pDatabase->GetShowName();
    m_strDatabaseTip = m_pDatabase->GetUserText();
    VArchiviTable table(m_pDatabase);
    table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
    m_bExists = table.Move(m_lId);
    // For a missing row only the database texts are filled.
    if (!m_bExists)
        return false;
    m_bBancaDati = table.m_BancaDati;
    m_bLavoro = table.m_Lavoro;
    m_nType = int(long(table.m_Type));
    m_strModello = table.m_Modello;
    m_creation = table.m_Creation.GetValue();
    m_strNote = table.m_Note;
    int type = -1;
    VArchiviSplitPath(VArchiviPathName(m_pDatabase, m_lId, 1), &m_strPath, &m_strName, &type);
    if (VArchiviCreate *kind = VArchiviCreate::Find(m_nType)) {
        m_strTypeName = kind->GetName();
        kind->Image(m_strIcon);
    }
    // Folders and jobs share their kind: the row tells which it is, and a
    // job has the job kind's own picture.
    if (IsFolder()) {
        m_strTypeName = VArchiviBrowserString(m_bLavoro ? 15548 : 15186);
        m_strIcon.clear();
        if (m_bLavoro)
            VArchiviCreateLavoro::Instance().Image(m_strIcon);
    }
    // When the path yields no name, the row's own name is shown.
    if (m_strName.isEmpty())
        m_strName = table.m_Name;
    m_bRights = VArchiviIsPermissionInUse(m_pDatabase);
    m_bRightsReadOnly = !VArchiviPermission(m_pDatabase, m_nType, VArchiviPermissionProperties, m_lId, 0);
    return true;
}

bool VArchiviPropertySheet::Save()
{
    if (IsReadOnly())
        return false;
    VArchiviTable table(m_pDatabase);
    table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
    if (!table.Move(m_lId))
        return false;
    table.Edit();
    // A plain folder is stored as no data bank even if the flag is still set: folder type,
    // m_bLavoro false and m_bBancaDati true write false.
    table.m_BancaDati = CanBeBancaDati() && m_bBancaDati;
    table.m_Modello = m_strModello;
    table.m_Note = m_strNote;
    // For an archive the stored job flag is left alone.
    if (IsFolder())
        table.m_Lavoro = m_bLavoro;
    // An invalid date leaves the stored creation date as it is.
    if (m_creation.isValid())
        table.m_Creation = m_creation;
    table.Update();
    return true;
}
