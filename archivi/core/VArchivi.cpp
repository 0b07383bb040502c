/*
 * Implements an archive: a catalogue row opened on a database, with its rights, components,
 * display formats, printing and frames. The openings find or create the row and meet in SetOpen,
 * which checks it, binds the members and registers the archive; Close stores the state, closes the
 * frames and lets go of everything in a fixed order. An archive chained to a main one uses the
 * same row and database and goes to the main archive for components and formats. A null
 * m_pDatabase marks a closed archive.
 */
#include "VArchivi.h"
#include "VArchiviModelFile.h"
#include <QFileInfo>
#include "VArchiviAperti.h"
#include "VArchiviBancheDati.h"
#include "VArchiviCatalogue_p.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviFormat.h"
#include "VArchiviNames.h"
#include "VArchiviPaths.h"
#include "VArchiviPrintProcessBase.h"
#include "VArchiviResource.h"
#include "VArchiviValues.h"
#include "VArchiviXML.h"
#include "VRecycledList.h"
#include "VDockingPaneSection.h"
#include "VArchiviPermission.h"

#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbRecordsetBase.h"
#include "VdbTransaction.h"
#include "VArchive.h"
#include "VArchiveException.h"
#include "VXML.h"
#include "VByteBuffer.h"
#include "VException.h"
#include "VExist.h"
#include "VPrompt.h"
#include "VSinkClient.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <utility>

namespace {

enum : int {
    msgNoOpenRight = 15197,
    msgNotAJob = 15198,
};

void show(const QString &text)
{
    VPrompt::Current().MessageBox(text, VPrompt::MB_ICONEXCLAMATION);
}

bool isWritable(VdbDatabase *database)
{
    return database && !database->IsReadOnly();
}

} // namespace

VArchivi::VArchivi() = default;

VArchivi::~VArchivi()
{
    Close();
}

// Frame manager ----------------------------------------------------------------

void VArchivi::InitFrameManager(QObject *document, QObject *ribbonBar, VDockingPaneSection *section,
                                VAbstractDockingPaneManager *paneManager)
{
    VArchiviCreate *kind = GetTypeCreate();
    // A type without a registered kind still gets its frame manager, with no frame info and with
    // the layout name left alone.
    VDockingPaneFrameManager::InitFrameManager(document, ribbonBar, section, paneManager,
                                               kind ? kind->GetFrameManagerInfo() : nullptr);
    if (kind)
        SetLayoutName(kind->GetName());
}

void VArchivi::PopulateSection(VDockingPaneSection *section)
{
    if (!GetFrameManagerInfo() || !section)
        return;
    section->Populate(this);
    // A section that is also a sink client is registered with the main archive, because component
    // changes are advised there. It thus also hears of changes made through a chained archive.
    if (auto *client = dynamic_cast<VSinkClient *>(section))
        MainOrSelf()->m_components.AddSink(client);
}

bool VArchivi::IsPermission(int permission, int component)
{
    return m_rights.IsPermission(permission, component);
}

int VArchivi::OnPrintEvaluateDatiGenerali(VArchiviPrintProcess *, QString &, int) { return 0; }
void VArchivi::OnPrintCommandDatiGenerali(VArchiviPrintCommands_t &) {}
int VArchivi::SelectItemOnSection(const QString &, long) { return 0; }

// Searches by GetType and not by m_nType: in a chained archive m_nType holds the type of the main
// archive's row. The result is null for a type without a registered kind, and callers test for it.
VArchiviCreate *VArchivi::GetTypeCreate()
{
    return VArchiviCreate::Find(GetType());
}

namespace {
// NoType counts as a job too, so a job file can be imported into an archive of either type.
bool isJobType(int type)
{
    return type == VArchivi::TypeFolder || type == VArchivi::NoType;
}
} // namespace

int VArchivi::Import(const QString &file, VArchiviImportExport *, int, QObject *)
{
    // A model or export file carries the archive's data as its kind exports
    // it. A file of another form or kind, or one whose data do not end where
    // the kind's reading ends, is damaged: nothing of it stays.
    QByteArray body;
    int type = 0;
    // An unreadable file and a closed archive both give 0 before anything is changed.
    if (!VArchiviModelFile::ReadBody(file, body, type) || !m_pDatabase)
        return 0;
    if (type != m_nType && !(isJobType(type) && isJobType(m_nType)))
        return 0;
    try {
        // Leaving the block without CommitTrans, by the return or by an exception, undoes what was
        // read so far.
        VdbTransaction trans(m_pDatabase);
        VArchive archive(&body, VArchive::load);
        // The position test finds data left over: if a body has 100 bytes and the kind stops at
        // 90, the import is refused although it reported success.
        if (!Import(archive, nullptr, nullptr) || archive.Position() != body.size())
            return 0;
        trans.CommitTrans();
        return 1;
    } catch (const VdbException &) {
        // The database's failure is no sign of a damaged file: the caller
        // tells the user what the database said.
        throw;
    } catch (const VException &) {
        return 0;
    }
}

int VArchivi::Export(VArchive &, VProgress *) { return 1; }

int VArchivi::Export(const QString &file, VArchiviImportExport *, int, QObject *)
{
    // A closed archive has nothing to write.
    if (!m_pDatabase)
        return 1;
    return VArchiviModelFile::Write(file, *this, QString()) ? 1 : 0;
}
void VArchivi::DatiImportCommandUpdate(QObject *, int, int) {}
void VArchivi::OnChangeComponent(VArchiviComponentWizardSheet *, int) {}

namespace {
// One wizard serves the whole program. Until SetComponentWizard installs it, OnSelectComponent
// does nothing.
std::function<void(VArchivi *, int)> g_componentWizard;
}

void VArchivi::OnSelectComponent(int component)
{
    if (!g_componentWizard)
        return;
    // Component 0 names no particular component, so the wizard opens only if the kind supports
    // some; an unknown kind leaves the list empty and ends here as well. Another number goes
    // straight to the wizard.
    if (component == 0) {
        VArchiviCreate *kind = GetTypeCreate();
        VArchiviComponents supported;
        if (kind)
            kind->GetSupportedComponents(supported);
        if (supported.IsEmpty())
            return;
    }
    g_componentWizard(this, component);
}

void VArchivi::SetComponentWizard(std::function<void(VArchivi *, int)> wizard)
{
    g_componentWizard = std::move(wizard);
}

// Accessors ----------------------------------------------------------------------

VArchivi *VArchivi::GetChildArchive(int index) const
{
    // Valid indexes run from 0 to one less than the number of children: with two children, 2
    // throws. No null is returned for a wrong index.
    if (index < 0 || index >= m_chain.Children().size())
        V_THROW(VException, QStringLiteral("child archive %1 out of range").arg(index));
    return m_chain.Children().at(index);
}

QString VArchivi::GetTypeName()
{
    VArchiviCreate *kind = GetTypeCreate();
    return kind ? kind->GetName() : QString();
}

void VArchivi::GetData(VByteBuffer &data) const
{
    QByteArray bytes;
    if (m_pDatabase)
        m_pDatabase->Lookup(bytes, QStringLiteral("[Information]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"),
                            {qint64(m_lId)});
    // On a closed archive the buffer is set too, to an empty block, so nothing of its earlier
    // content remains.
    data.Set(bytes);
}

void VArchivi::SetData(const VByteBuffer &data)
{
    // A write to a closed archive is dropped without a message, as in SetNota, SetImporto and
    // SetImportoDiff.
    if (m_pDatabase)
        m_pDatabase->Update(data.Bytes(), QStringLiteral("[Information]"), QStringLiteral("[Dedezov]"),
                            QStringLiteral("[Id]=?"), {qint64(m_lId)});
}

QString VArchivi::GetNota() const
{
    return m_pDatabase ? VArchiviGetNota(*m_pDatabase, m_lId) : QString();
}

void VArchivi::SetNota(const QString &nota)
{
    if (m_pDatabase)
        VArchiviSetNota(*m_pDatabase, m_lId, nota);
}

double VArchivi::GetImporto() const
{
    return m_pDatabase ? VArchiviGetImporto(*m_pDatabase, m_lId) : 0;
}

void VArchivi::SetImporto(double importo)
{
    if (m_pDatabase)
        VArchiviSetImporto(*m_pDatabase, m_lId, importo);
}

QString VArchivi::GetElaboratiPath(int walkToJob)
{
    return VArchiviGetElaboratiPath(m_pDatabase, m_lId, walkToJob);
}

void VArchivi::SetImportoDiff(double diff)
{
    if (m_pDatabase)
        VArchiviSetImportoDiff(*m_pDatabase, m_lId, diff);
}

VArchiviFormat &VArchivi::Format()
{
    // A chained archive hands out the main archive's object, so a change made through either is
    // seen by both.
    return MainOrSelf()->m_formats.Get();
}

VArchiviComponents &VArchivi::GetComponents()
{
    return MainOrSelf()->m_components.Get();
}

// Rights -------------------------------------------------------------------------

bool VArchivi::IsReadOnly()
{
    return m_rights.IsReadOnly();
}

bool VArchivi::IsReadOnly(int component)
{
    return m_rights.IsReadOnly(component);
}

void VArchivi::LoadPermission()
{
    m_rights.Load();
}

bool VArchivi::CheckPermissionModify(int component, const QString &operation)
{
    return m_rights.CheckModify(component, operation);
}

// Components -----------------------------------------------------------------------

void VArchivi::LoadComponents()
{
    // A chained archive loads no list, because the queries below go to the main archive's list
    // through MainOrSelf.
    if (!m_chain.Main())
        m_components.Load(m_pDatabase, m_lId);
}

void VArchivi::SaveComponents()
{
    // Database and id come from the main archive as well, so the list is stored under the same row
    // it was loaded from.
    VArchivi *main = MainOrSelf();
    main->m_components.Save(main->m_pDatabase, main->m_lId);
}

bool VArchivi::IsComponent(int code)
{
    return MainOrSelf()->m_components.Is(code);
}

void VArchivi::ChangeComponent(int code)
{
    // The change is made and stored before it is advised, so a client that asks for the component
    // while being advised already gets the new state.
    VArchivi *main = MainOrSelf();
    main->m_components.Change(code);
    main->SaveComponents();
    main->SinkComponentChanged(code);
}

void VArchivi::SinkComponentChanged(int code)
{
    VArchivi *main = MainOrSelf();
    main->m_components.Advise(main, code);
    main->InitShowFrame(code);
}

void VArchivi::ImportComponent(VArchive &archive, int useStream, int readStream, int replace)
{
    if (m_chain.Main())
        return;
    m_components.Import(archive, m_nType, useStream, readStream, replace);
    SaveComponents();
    // The whole list may have changed, so 0 is advised in place of a single component code. With a
    // section present, the frame of the last section is then selected again.
    SinkComponentChanged(0);
    if (GetSection())
        SelectFrame(m_lLastSection);
}

void VArchivi::ExportComponent(VArchive &archive)
{
    if (!m_chain.Main())
        m_components.Export(archive);
}

void VArchivi::AddComponentSink(VSinkClient *client)
{
    MainOrSelf()->m_components.AddSink(client);
}

void VArchivi::RemoveComponentSink(VSinkClient *client)
{
    MainOrSelf()->m_components.RemoveSink(client);
}

int VArchivi::IsComponentSink(const VSinkServer *server)
{
    return MainOrSelf()->m_components.IsSink(server) ? 1 : 0;
}

// Display formats ---------------------------------------------------------------------

void VArchivi::GetSupportedFormat(VExist &formats, int withoutComponents)
{
    // The kind is the main archive's, also when a chained archive asks. With withoutComponents
    // nonzero it gets null in place of the component list, so the answer does not depend on the
    // archive's present components.
    VArchivi *main = MainOrSelf();
    if (VArchiviCreate *kind = main->GetTypeCreate())
        kind->GetSupportedFormat(formats, withoutComponents ? nullptr : &main->m_components.Get());
}

void VArchivi::FormatLoad()
{
    VExist set(97);
    // Asked without the components, so that changing them does not change which formats are read.
    // FormatSave, FormatImport and FormatExport ask in the same way and so work on the same set.
    GetSupportedFormat(set, 1);
    MainOrSelf()->m_formats.Load(m_pDatabase, m_lId, set);
}

void VArchivi::FormatSave()
{
    VExist set(97);
    GetSupportedFormat(set, 1);
    MainOrSelf()->m_formats.Save(m_pDatabase, m_lId, set);
}

int VArchivi::FormatImport(VArchive &archive, VProgress *progress)
{
    VExist set(97);
    GetSupportedFormat(set, 1);
    return MainOrSelf()->m_formats.Import(archive, progress, m_pDatabase, m_lId, set);
}

int VArchivi::FormatExport(VArchive &archive, VProgress *progress)
{
    VExist set(97);
    GetSupportedFormat(set, 1);
    return MainOrSelf()->m_formats.Export(archive, progress, set);
}

void VArchivi::SetFormatDialog(FormatDialog dialog)
{
    VArchiviFormats::SetDialog(std::move(dialog));
}

int VArchivi::FormatShow(QObject *parent)
{
    // What the dialog shows follows the present components, while the stored set is the one
    // FormatSave uses. A format whose component is absent can therefore be left out of the dialog
    // and still be stored.
    VExist shown(97), stored(97);
    GetSupportedFormat(shown, 0);
    GetSupportedFormat(stored, 1);
    return MainOrSelf()->m_formats.Show(parent, m_pDatabase, m_lId, shown, stored);
}

void VArchivi::FormatCopy(VdbDatabase *target, long targetId, VdbDatabase *source, long sourceId, int type)
{
    VArchiviFormats::Copy(target, targetId, source, sourceId, type);
}

// Sections and printing ------------------------------------------------------------------

void VArchivi::UpdateSection()
{
    if (VDockingPaneSection *section = GetSection()) {
        // The section is filled before the last one used is selected in it.
        PopulateSection(section);
        section->SelectSection(m_lLastSection);
    }
}

void VArchivi::SetPrinterHooks(PrinterHooks hooks)
{
    VArchiviPrinting::SetHooks(std::move(hooks));
}

VPrinter *VArchivi::GetPrinter(int create)
{
    return m_printing.Get(this, create);
}

void VArchivi::Print(const QString &key, VArchiviPrintProcessBase *process)
{
    VArchiviPrinting::Print(this, key, process);
}

void VArchivi::RecycledDelete()
{
    VArchiviCreate *kind = VArchiviCreate::Find(GetType());
    if (!kind || !m_pDatabase)
        return;
    VRecycledList list;
    kind->GetRecycledList(list);
    for (int i = 0; i < list.GetSize(); ++i) {
        const VRecycledListItem_t &item = list.GetAt(i);
        // Table and column names come from the kinds' own lists, never from users.
        QString sql = QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(item.lpszTable));
        VdbValues values;
        // An item with an id column loses only this archive's rows: table T with column C gives
        // DELETE FROM [T] WHERE [C]=? with the archive's id bound. An item without one has its
        // whole table emptied.
        if (item.lpszIdArchivio) {
            sql += QStringLiteral(" WHERE [%1]=?").arg(QString::fromLatin1(item.lpszIdArchivio));
            values.append(qint64(m_lId));
        }
        m_pDatabase->Execute(sql, values);
    }
}

// Life cycle ---------------------------------------------------------------------------------

namespace {

// The database an opening works on: the current one for null; null when it
// is not open.
VdbDatabase *openDatabase(VdbDatabase *database)
{
    if (!database)
        database = VArchiviGetCurDatabase(1);
    return database && database->IsOpen() ? database : nullptr;
}

} // namespace

int VArchivi::SetOpen(VdbDatabase *database, long id, long idLavoro, int type, const QString &path, int reference)
{
    // The type asked for has to be this object's own type. It need not be the type of the row,
    // which is kept in m_nType and differs in a chained archive.
    if (GetType() != type || !database)
        return 0;
    // The checks from here to the job test refuse before id, path and database are bound; only
    // m_nType can have been set by then.
    if (!VArchiviAperti::VerifyArchivio(database, id, type, reference))
        return 0;
    if (m_nType == NoType)
        m_nType = type;
    // A chained archive rides on the right its main archive was opened with;
    // every other opening, by reference or not, needs the right to open.
    const bool chained = reference && m_chain.Main();
    // Id 0 skips this test, just as it skips the loading of rights, components and last view
    // further down.
    if (id != 0 && !chained && !VArchiviPermission(database, m_nType, 5, id, 0)) {
        VArchiviCreate *kind = VArchiviCreate::Find(type);
        show(VArchiviLoadString(msgNoOpenRight) + (kind ? kind->GetName() : QString()) + QStringLiteral("'!"));
        return 0;
    }
    if (type == TypeFolder) {
        // A folder opens only as a job, with a nonzero [Lavoro]. A lookup that fails leaves 0 here
        // and is refused with the same message.
        long lavoro = 0;
        try {
            QVariant value;
            database->Lookup(value, QStringLiteral("[Lavoro]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"),
                             {qint64(id)});
            lavoro = value.toLongLong();
        } catch (const VException &) {
        }
        if (!lavoro) {
            show(path + VArchiviLoadString(msgNotAJob));
            return 0;
        }
    }
    m_lId = id;
    m_lIdLavoro = idLavoro;
    m_pDatabase = database;
    m_strPath = path;
    if (id) {
        // Follows the binding above, since LoadComponents reads by m_lId and m_pDatabase.
        LoadPermission();
        LoadComponents();
    }
    m_lLastSection = m_lStoredSection = 0;
    // The last view is read only if the object's type is that of the row, so a chained archive
    // starts at section 0. Close makes the same comparison before it writes, which keeps a chained
    // archive from overwriting the main one's value. A failed read leaves 0 and does not stop the
    // opening.
    if (id && type == m_nType) {
        try {
            QSqlQuery q = database->Query(QStringLiteral("SELECT [LastView],[BancaDati] FROM [Dedezov] WHERE [Id]=?"),
                                          {qint64(id)});
            if (q.next()) {
                m_lLastSection = m_lStoredSection = long(q.value(0).toLongLong());
                m_bBancaDati = q.value(1).toLongLong() != 0;
            }
        } catch (const VException &) {
        }
    }
    // A chained archive uses the formats its main archive has loaded. A failure to load them does
    // not stop the opening.
    if (!m_chain.Main()) {
        try {
            FormatLoad();
        } catch (const VException &) {
        }
    }
    // When OnOpenArchive is asked, the archive is already bound and registered; OnOpen follows
    // only if it agreed.
    VArchiviAperti::AddArchivio(this, reference);
    if (!OnOpenArchive())
        return 0;
    OnOpen(reference);
    return 1;
}

int VArchivi::OpenRow(VdbDatabase *database, long id, int type, int reference, int view)
{
    database = openDatabase(database);
    if (!database)
        return 0;
    VArchiviCatalogue_p::Row row;
    if (!VArchiviCatalogue_p::FindById(database, id, VArchiviCatalogue_p::View(view), row))
        return 0;
    // Set before SetOpen, which fills m_nType only while it is NoType. The row's type is recorded
    // here, and the type the caller asked for goes on separately to be compared with GetType.
    m_nType = row.type;
    return SetOpen(database, id, VArchiviGetLavoro(database, id), type, row.path, reference);
}

int VArchivi::Open(VdbDatabase *database, long id, int reference)
{
    // Searches the catalogue view All, whereas OpenAs accepts only rows of the view Live.
    return OpenRow(database, id, GetType(), reference, int(VArchiviCatalogue_p::View::All));
}

int VArchivi::OpenAs(int type, VdbDatabase *database, long id, int reference)
{
    return OpenRow(database, id, type, reference, int(VArchiviCatalogue_p::View::Live));
}

int VArchivi::Open(VdbDatabase *database, const QString &name, int reference)
{
    database = openDatabase(database);
    if (!database)
        return 0;
    QString folders, base;
    int type = -1;
    // A name that cannot be split, or that yields no type and leaves -1, fails before the
    // catalogue is searched.
    if (!VArchiviSplitPath(name, &folders, &base, &type) || type < 0)
        return 0;
    VArchiviCatalogue_p::Row row;
    if (!VArchiviCatalogue_p::FindByPath(database, folders, base, type, row))
        return 0;
    m_nType = row.type;
    return SetOpen(database, row.id, VArchiviGetLavoro(database, row.id), row.type, row.path, reference);
}

int VArchivi::OpenUnique(VdbDatabase *database, const QString &uniqueName, int reference, const QString &modelFile)
{
    // Failures reach the caller as 0. A VException from the searches or from adding the row is
    // caught at the end, while the steps after the adding catch their own, so that the new row can
    // still be removed.
    try {
        database = openDatabase(database);
        if (!database)
            return 0;
        QString base;
        int type = -1;
        if (!VArchiviSplitPath(uniqueName, nullptr, &base, &type) || type != GetType())
            return 0;
        VArchiviCatalogue_p::Row row;
        // An archive that already exists is opened as it is, and the model file is not read again.
        // A row of that name which is not marked unico refuses the opening.
        if (VArchiviCatalogue_p::FindUniqueRoot(database, base, type, row)) {
            if (!row.unico)
                return 0;
            m_nType = row.type;
            return SetOpen(database, row.id, VArchiviGetLavoro(database, row.id), row.type, row.path, reference);
        }
        const long id = VArchiviCatalogue_p::AddUnique(database, base, type);
        // The new row is read back for its path; if it is not found, the requested name serves
        // instead.
        if (!VArchiviCatalogue_p::FindById(database, id, VArchiviCatalogue_p::View::Unique, row))
            row.path = uniqueName;
        m_nType = type;
        int result = 0;
        try {
            result = SetOpen(database, id, VArchiviGetLavoro(database, id), type, row.path, reference);
        } catch (...) {
            // An exception of whatever type counts as a failed opening here, because leaving the
            // function now would skip the removal of the new row.
            result = 0;
        }
        // A new unique archive whose model cannot be read would be found
        // empty from now on: it goes again, as an opening that failed.
        if (result && !modelFile.isEmpty() && QFileInfo::exists(modelFile)) {
            // An empty model name or a file that does not exist does not come here: the new
            // archive then stays open without model data.
            try {
                result = Import(modelFile, nullptr, 0, nullptr) ? 1 : 0;
            } catch (const VException &e) {
                e.ReportError();
                result = 0;
            }
        }
        if (!result) {
            // The row made for this opening goes again: unbind first so that
            // no registration of the failed opening points at it.
            Close();
            try {
                VArchiviCatalogue_p::DeleteRow(database, id);
            } catch (const VException &e) {
                e.ReportError();
            }
        }
        return result;
    } catch (const VException &) {
        return 0;
    }
}

int VArchivi::OpenUnique(VdbDatabase *database, int reference, const QString &baseName)
{
    VArchiviCreate *kind = GetTypeCreate();
    if (!kind)
        return 0;
    // With base name Voci, extension abc and IO extension abd, the model is Voci.abc in the models
    // folder and the unique name is ~Voci.abd. Without a models folder the model name stays empty
    // and no model is imported.
    const QString models = VArchiviGetModelsPath(1);
    const QString model = models.isEmpty() ? QString()
                                           : QDir(models).filePath(baseName + QLatin1Char('.') + kind->GetExtension());
    const QString uniqueName = QStringLiteral("~") + baseName + QLatin1Char('.') + kind->GetExtensionIO();
    return OpenUnique(database, uniqueName, reference, model);
}

int VArchivi::Open(VArchivi *mainArchive, long type, VDockingPaneFrameManager *superManager)
{
    // The main archive has to be open and of another type than the one to be chained.
    if (!mainArchive || type == mainArchive->GetType() || !mainArchive->GetDatabase())
        return 0;
    // Chained before SetOpen, which looks at the chain: with a main archive and reference 1 it
    // skips the test of the right to open and loads neither components nor formats a second time.
    // If the opening fails, the chain and the super manager are taken back below.
    ArchiveChainAdd(mainArchive);
    SetSuperFrameManager(superManager);
    // The row's kind is the root's, also when chained through another child.
    m_nType = m_chain.Main()->GetType();
    int result = 0;
    try {
        result = SetOpen(mainArchive->GetDatabase(), mainArchive->GetId(), mainArchive->GetIdLavoro(), int(type),
                         mainArchive->GetPath(), 1);
    } catch (const VException &e) {
        e.ReportError();
        result = 0;
    }
    if (!result) {
        ArchiveChainRemove();
        SetSuperFrameManager(nullptr);
        return 0;
    }
    return 1;
}

VArchivi *VArchivi::GetArchive(int type)
{
    return VArchiviChain::Find(this, type);
}

void VArchivi::ArchiveChainAdd(VArchivi *mainArchive)
{
    VArchiviChain::Add(this, mainArchive);
}

void VArchivi::ArchiveChainRemove()
{
    VArchiviChain::Remove(this);
}

void VArchivi::SaveLastSection()
{
    // An archive only opened and closed (chosen in a dialog, say) leaves its
    // catalogue row as it was.
    if (m_lLastSection == m_lStoredSection)
        return;
    m_pDatabase->Execute(QStringLiteral("UPDATE [Dedezov] SET [LastView]=? WHERE [Id]=?"),
                         {qint64(m_lLastSection), qint64(m_lId)});
    // Follows the statement, so if that throws, the difference remains and a later call writes
    // again.
    m_lStoredSection = m_lLastSection;
}

void VArchivi::Close()
{
    // A closed or never opened archive returns here, so the destructor can follow an explicit
    // Close without releasing anything twice.
    if (!m_pDatabase)
        return;
    m_printing.EndPrinting();
    try {
        // The state is stored only for a real row, in a writable database and with the permission;
        // otherwise changes to section and formats are dropped without a message.
        const bool canWrite = m_lId && isWritable(m_pDatabase) && IsPermission(1, 0);
        if (canWrite && GetType() == m_nType)
            SaveLastSection();
        if (canWrite && m_formats.IsModified())
            FormatSave();
        // The two hooks stand on either side of the closing of the frames, and the database is
        // still bound for both.
        OnPreCloseArchive();
        VDockingPaneFrameManager::Close();
        OnCloseArchive();
    } catch (const VException &e) {
        // A failure skips the remaining steps of the block but not the release: the chain, the
        // registration and the database are given up in either case.
        e.ReportError();
    }
    // Chained archives ride on this one's row and database: they go first.
    ArchiveChainRemove();
    Release();
}

void VArchivi::Release()
{
    // The registration goes first, while id, path and database are still set.
    VArchiviAperti::RemoveArchivio(this);
    m_lId = 0;
    m_strPath.clear();
    // Back to NoType, so that a later SetOpen can take on the type of another row.
    m_nType = NoType;
    m_formats.Reset();
    m_printing.Free();
    // Last, once nothing of this archive can reach it any more: the registry
    // frees the database when no other archive uses it (or keeps it a while).
    VArchiviDatabases::Instance().GiveBack(std::exchange(m_pDatabase, nullptr));
}

// Archive-data block and XML node -----------------------------------------------------------

void VArchivi::ExportArchiviData(VArchive &archive)
{
    VArchiviXML::ExportData(archive, m_pDatabase, m_lId, m_lLastSection);
}

void VArchivi::ImportArchiviData(VArchive &archive)
{
    // m_lLastSection is handed over as well; where the import changes it, SaveLastSection finds
    // the difference on Close and stores it.
    VArchiviXML::ImportData(archive, m_pDatabase, m_lId, m_lLastSection);
}

QDomElement VArchivi::XMLCreateArchive(QDomDocument &document)
{
    return VArchiviXML::CreateArchive(document);
}

QDomElement VArchivi::XMLSelectArchive(const QDomDocument &document)
{
    return VArchiviXML::SelectArchive(document);
}

void VArchivi::XMLSetArchiveValue(QDomElement &node)
{
    // The note is read from the database at this moment and is empty for a closed archive.
    VArchiviXML::SetArchiveValue(node, GetTypeCreate(), m_lId, m_strPath, GetNota());
}

bool VArchivi::XMLGetArchiveName(const QDomElement &node, QString &name)
{
    // This and the two functions below work on their arguments alone, so they need no open
    // archive.
    return VArchiviXML::GetArchiveName(node, name);
}

bool VArchivi::XMLGetArchivePercorso(const QDomElement &node, QString &path)
{
    return VArchiviXML::GetArchivePercorso(node, path);
}

bool VArchivi::XMLGetArchiveID(const QDomElement &node, long &id, int type)
{
    return VArchiviXML::GetArchiveID(node, id, type);
}
