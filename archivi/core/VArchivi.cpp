#include "VArchivi.h"
#include "VArchiviAperti.h"
#include "VArchiviBancheDati.h"
#include "VArchiviCatalogue_p.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviFormat.h"
#include "VArchiviNames.h"
#include "VArchiviPaths.h"
#include "VArchiviPrintProcess.h"
#include "VArchiviResource.h"
#include "VArchiviValues.h"
#include "VRecycledList.h"
#include "VDockingPaneSection.h"
#include "VArchiviPermission.h"

#include "VdbDatabase.h"
#include "VdbRecordsetBase.h"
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

VArchivi::FormatDialog g_formatDialog;
VArchivi::PrinterHooks g_printer;

void show(const QString &text)
{
    VPrompt::Current().MessageBox(text, VPrompt::MB_ICONEXCLAMATION);
}

VArchiviFormat::Supported toSupported(const VExist &set)
{
    VArchiviFormat::Supported supported;
    for (qint64 id : set.Ids())
        supported.insert(long(id));
    return supported;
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
    if (auto *client = dynamic_cast<VSinkClient *>(section))
        MainOrSelf()->m_componentSink.SinkAddClient(client);
}

bool VArchivi::IsPermission(int permission, int component)
{
    if (!m_pDatabase || !VArchiviIsPermissionInUse(m_pDatabase))
        return component != 0 && permission != 4 ? IsComponent(component) : true;
    if (component == 0 || permission == 4)
        return m_permission.IsPermission(permission, component, m_nType) != 0;
    const bool enabled = IsComponent(component);
    const bool allowed = permission == 5 ? enabled : enabled && !IsReadOnly();
    return allowed && m_permission.IsPermission(permission, component, m_nType) != 0;
}

int VArchivi::OnPrintEvaluateDatiGenerali(VArchiviPrintProcess *, QString &, int) { return 0; }
void VArchivi::OnPrintCommandDatiGenerali(VArchiviPrintCommands_t &) {}
int VArchivi::SelectItemOnSection(const QString &, long) { return 0; }

VArchiviCreate *VArchivi::GetTypeCreate()
{
    return VArchiviCreate::Find(GetType());
}

int VArchivi::Import(const QString &, VArchiviImportExport *, int, QObject *) { return 1; }
int VArchivi::Export(VArchive &, VProgress *) { return 1; }
int VArchivi::Export(const QString &, VArchiviImportExport *, int, QObject *) { return 1; }
void VArchivi::DatiImportCommandUpdate(QObject *, int, int) {}
void VArchivi::OnChangeComponent(VArchiviComponentWizardSheet *, int) {}

namespace {
std::function<void(VArchivi *, int)> g_componentWizard;
}

void VArchivi::OnSelectComponent(int component)
{
    if (!g_componentWizard)
        return;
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
    if (index < 0 || index >= m_aChildArchive.size())
        V_THROW(VException, QStringLiteral("child archive %1 out of range").arg(index));
    return m_aChildArchive.at(index);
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
    data.Set(bytes);
}

void VArchivi::SetData(const VByteBuffer &data)
{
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

VArchivi *VArchivi::MainOrSelf()
{
    VArchivi *main = this;
    while (main->m_pMainArchive)
        main = main->m_pMainArchive;
    return main;
}

VArchiviFormat &VArchivi::Format()
{
    VArchivi *main = MainOrSelf();
    if (!main->m_pFormat)
        main->m_pFormat = std::make_unique<VArchiviFormat>();
    return *main->m_pFormat;
}

VArchiviComponents &VArchivi::GetComponents()
{
    return MainOrSelf()->m_components;
}

// Rights -------------------------------------------------------------------------

bool VArchivi::IsReadOnly()
{
    return !m_pDatabase || m_pDatabase->IsReadOnly() || !IsPermission(1, 0) || m_bReadOnly;
}

bool VArchivi::IsReadOnly(int component)
{
    return IsReadOnly() || !IsPermission(1, component);
}

void VArchivi::LoadPermission()
{
    m_permission.RemoveAll();
    m_permission.Populate(m_nType, 1, 0);
    m_permission.LoadArchive(m_pDatabase, m_lId, m_nType);
}

bool VArchivi::CheckPermissionModify(int component, const QString &operation)
{
    if (IsPermission(5, component) && IsPermission(1, component))
        return true;
    VArchiviPermissionShowMessage(operation);
    return false;
}

// Components -----------------------------------------------------------------------

void VArchivi::LoadComponents()
{
    if (!m_pMainArchive)
        m_components.Load(m_pDatabase, m_lId);
}

void VArchivi::SaveComponents()
{
    VArchivi *main = MainOrSelf();
    main->m_components.Save(main->m_pDatabase, main->m_lId);
}

bool VArchivi::IsComponent(int code)
{
    return code == 0 || GetComponents().IsComponent(code);
}

void VArchivi::ChangeComponent(int code)
{
    VArchivi *main = MainOrSelf();
    main->m_components.Change(code);
    main->SaveComponents();
    main->SinkComponentChanged(code);
}

void VArchivi::SinkComponentChanged(int code)
{
    VArchivi *main = MainOrSelf();
    ComponentChange change{main, code};
    main->m_componentSink.SinkAdvise(VSinkServer::ItemEdit, code, &change);
    main->InitShowFrame(code);
}

void VArchivi::ImportComponent(VArchive &archive, int useStream, int readStream, int replace)
{
    if (m_pMainArchive)
        return;
    if (!useStream) {
        m_components.RemoveAll();
        m_components.LoadAllComponent(m_nType);
    } else if (readStream) {
        m_components.Import(archive, replace);
    }
    SaveComponents();
    SinkComponentChanged(0);
    if (GetSection())
        SelectFrame(m_lLastSection);
}

void VArchivi::ExportComponent(VArchive &archive)
{
    if (!m_pMainArchive)
        m_components.Export(archive);
}

void VArchivi::AddComponentSink(VSinkClient *client)
{
    MainOrSelf()->m_componentSink.SinkAddClient(client);
}

void VArchivi::RemoveComponentSink(VSinkClient *client)
{
    MainOrSelf()->m_componentSink.SinkRemoveClient(client);
}

int VArchivi::IsComponentSink(const VSinkServer *server)
{
    return server == &MainOrSelf()->m_componentSink ? 1 : 0;
}

// Display formats ---------------------------------------------------------------------

void VArchivi::GetSupportedFormat(VExist &formats, int withoutComponents)
{
    VArchivi *main = MainOrSelf();
    if (VArchiviCreate *kind = main->GetTypeCreate())
        kind->GetSupportedFormat(formats, withoutComponents ? nullptr : &main->m_components);
}

void VArchivi::FormatLoad()
{
    VExist set(97);
    GetSupportedFormat(set, 1);
    Format().Load(m_pDatabase, m_lId, toSupported(set));
}

void VArchivi::FormatSave()
{
    VExist set(97);
    GetSupportedFormat(set, 1);
    Format().Save(m_pDatabase, m_lId, toSupported(set));
}

int VArchivi::FormatImport(VArchive &archive, VProgress *progress)
{
    VExist set(97);
    GetSupportedFormat(set, 1);
    if (!Format().Import(archive, progress, toSupported(set)))
        return 0;
    Format().Save(m_pDatabase, m_lId, toSupported(set));
    return 1;
}

int VArchivi::FormatExport(VArchive &archive, VProgress *progress)
{
    VExist set(97);
    GetSupportedFormat(set, 1);
    return Format().Export(archive, progress, toSupported(set));
}

void VArchivi::SetFormatDialog(FormatDialog dialog)
{
    g_formatDialog = std::move(dialog);
}

int VArchivi::FormatShow(QObject *parent)
{
    VExist set(97);
    GetSupportedFormat(set, 0);
    if (!g_formatDialog || !g_formatDialog(Format(), set, parent))
        return 0;
    FormatSave();
    VfcEditControlFormat::RefreshAllEditControls();
    return 1;
}

void VArchivi::FormatCopy(VdbDatabase *target, long targetId, VdbDatabase *source, long sourceId, int type)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    if (!kind)
        return;
    VExist set(97);
    kind->GetSupportedFormat(set, nullptr);
    VArchiviFormat::Copy(target, targetId, source, sourceId, toSupported(set));
}

// Sections and printing ------------------------------------------------------------------

void VArchivi::UpdateSection()
{
    if (VDockingPaneSection *section = GetSection()) {
        PopulateSection(section);
        section->SelectSection(m_lLastSection);
    }
}

void VArchivi::SetPrinterHooks(PrinterHooks hooks)
{
    g_printer = std::move(hooks);
}

VPrinter *VArchivi::GetPrinter(int create)
{
    if (!m_pPrinter && create && g_printer.make) {
        m_pPrinter = g_printer.make();
        try {
            for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
                kind->PrintOutput(this, m_pPrinter);
        } catch (const std::exception &) {
            // a kind that fails adds no outputs; the printer stays usable
        }
    }
    return m_pPrinter;
}

void VArchivi::FreePrinter()
{
    if (m_pPrinter && g_printer.destroy)
        g_printer.destroy(m_pPrinter);
    m_pPrinter = nullptr;
}

void VArchivi::Print(const QString &key, VArchiviPrintProcess *process)
{
    VArchivi *previous = process->m_pArchivio;
    process->m_pArchivio = this;
    process->m_strKey = key;
    process->m_strCommand = VPParseCommand(process->m_strKey);
    process->m_strSource = key;
    try {
        process->Evaluate();
    } catch (...) {
        process->m_pArchivio = previous;
        throw;
    }
    process->m_pArchivio = previous;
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
    if (GetType() != type || !database)
        return 0;
    if (!VArchiviAperti::VerifyArchivio(database, id, type, reference))
        return 0;
    if (m_nType == NoType)
        m_nType = type;
    // A chained archive rides on the right its main archive was opened with;
    // every other opening, by reference or not, needs the right to open.
    const bool chained = reference && m_pMainArchive;
    if (id != 0 && !chained && !VArchiviPermission(database, m_nType, 5, id, 0)) {
        VArchiviCreate *kind = VArchiviCreate::Find(type);
        show(VArchiviLoadString(msgNoOpenRight) + (kind ? kind->GetName() : QString()) + QStringLiteral("'!"));
        return 0;
    }
    if (type == TypeFolder) {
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
        LoadPermission();
        LoadComponents();
    }
    m_lLastSection = 0;
    if (id && type == m_nType) {
        try {
            QSqlQuery q = database->Query(QStringLiteral("SELECT [LastView],[BancaDati] FROM [Dedezov] WHERE [Id]=?"),
                                          {qint64(id)});
            if (q.next()) {
                m_lLastSection = long(q.value(0).toLongLong());
                m_bBancaDati = q.value(1).toLongLong() != 0;
            }
        } catch (const VException &) {
        }
    }
    if (!m_pMainArchive) {
        try {
            if (!m_pFormat)
                m_pFormat = std::make_unique<VArchiviFormat>();
            FormatLoad();
        } catch (const VException &) {
        }
    }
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
    m_nType = row.type;
    return SetOpen(database, id, VArchiviGetLavoro(database, id), type, row.path, reference);
}

int VArchivi::Open(VdbDatabase *database, long id, int reference)
{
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
    try {
        database = openDatabase(database);
        if (!database)
            return 0;
        QString base;
        int type = -1;
        if (!VArchiviSplitPath(uniqueName, nullptr, &base, &type) || type != GetType())
            return 0;
        VArchiviCatalogue_p::Row row;
        if (VArchiviCatalogue_p::FindUniqueRoot(database, base, type, row)) {
            if (!row.unico)
                return 0;
            m_nType = row.type;
            return SetOpen(database, row.id, VArchiviGetLavoro(database, row.id), row.type, row.path, reference);
        }
        const long id = VArchiviCatalogue_p::AddUnique(database, base, type);
        if (!VArchiviCatalogue_p::FindById(database, id, VArchiviCatalogue_p::View::Unique, row))
            row.path = uniqueName;
        m_nType = type;
        int result = 0;
        try {
            result = SetOpen(database, id, VArchiviGetLavoro(database, id), type, row.path, reference);
        } catch (...) {
            result = 0;
        }
        // A new unique archive whose model cannot be read would be found
        // empty from now on: it goes again, as an opening that failed.
        if (result && !modelFile.isEmpty() && QFileInfo::exists(modelFile)) {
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
    const QString models = VArchiviGetModelsPath(1);
    const QString model = models.isEmpty() ? QString()
                                           : QDir(models).filePath(baseName + QLatin1Char('.') + kind->GetExtension());
    const QString uniqueName = QStringLiteral("~") + baseName + QLatin1Char('.') + kind->GetExtensionIO();
    return OpenUnique(database, uniqueName, reference, model);
}

int VArchivi::Open(VArchivi *mainArchive, long type, VDockingPaneFrameManager *superManager)
{
    if (!mainArchive || type == mainArchive->GetType() || !mainArchive->GetDatabase())
        return 0;
    ArchiveChainAdd(mainArchive);
    SetSuperFrameManager(superManager);
    // The row's kind is the root's, also when chained through another child.
    m_nType = m_pMainArchive->GetType();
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
    if (GetType() == type)
        return this;
    for (VArchivi *child : std::as_const(m_aChildArchive))
        if (VArchivi *found = child->GetArchive(type))
            return found;
    return nullptr;
}

void VArchivi::ArchiveChainAdd(VArchivi *mainArchive)
{
    VArchivi *root = mainArchive;
    while (root->m_pMainArchive)
        root = root->m_pMainArchive;
    m_pMainArchive = root;
    root->m_aChildArchive.append(this);
}

void VArchivi::ArchiveChainRemove()
{
    qsizetype i = 0;
    while (i < m_aChildArchive.size()) {
        const qsizetype before = m_aChildArchive.size();
        m_aChildArchive.at(i)->Close();
        if (m_aChildArchive.size() == before)
            ++i;
    }
    if (m_pMainArchive) {
        m_pMainArchive->m_aChildArchive.removeOne(this);
        m_pMainArchive = nullptr;
    }
}

void VArchivi::SaveLastSection()
{
    m_pDatabase->Execute(QStringLiteral("UPDATE [Dedezov] SET [LastView]=? WHERE [Id]=?"),
                         {qint64(m_lLastSection), qint64(m_lId)});
}

void VArchivi::Close()
{
    if (!m_pDatabase)
        return;
    if (m_pPrinter && g_printer.printingState && g_printer.printingState(m_pPrinter) > 0) {
        if (g_printer.endPrinting)
            g_printer.endPrinting(m_pPrinter);
        FreePrinter();
    }
    try {
        const bool canWrite = m_lId && isWritable(m_pDatabase) && IsPermission(1, 0);
        if (canWrite && GetType() == m_nType)
            SaveLastSection();
        if (canWrite && m_pFormat && m_pFormat->IsModified())
            FormatSave();
        OnPreCloseArchive();
        VDockingPaneFrameManager::Close();
        OnCloseArchive();
    } catch (const VException &e) {
        e.ReportError();
    }
    // Chained archives ride on this one's row and database: they go first.
    ArchiveChainRemove();
    Release();
}

void VArchivi::Release()
{
    VArchiviAperti::RemoveArchivio(this);
    m_lId = 0;
    m_strPath.clear();
    m_nType = NoType;
    m_pFormat.reset();
    FreePrinter();
    // Last, once nothing of this archive can reach it any more: the registry
    // frees the database when no other archive uses it.
    VArchiviRemoveDatabase(std::exchange(m_pDatabase, nullptr));
}

// Archive-data block and XML node -----------------------------------------------------------

namespace {

constexpr qint32 kDataVersion = 102;

const QString kXMLNode = QStringLiteral("XMLQuarzel");
const QString kXMLId = QStringLiteral("IdArchivio");
const QString kXMLName = QStringLiteral("Nome");
const QString kXMLType = QStringLiteral("Tipo");
const QString kXMLPath = QStringLiteral("Percorso");
const QString kXMLNote = QStringLiteral("Note");

// An id travels with the extension of its kind ("prc:12"), so that an id is
// never read as one of another kind.
void setIdValue(QDomElement &node, const QString &name, long id, const QString &ext)
{
    VXMLSetValue(node, name, ext + QLatin1Char(':') + QString::number(id));
}

bool getIdValue(const QDomElement &node, const QString &name, long &id, const QString &ext)
{
    const QString text = VXMLGetValue(node, name);
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || text.left(colon).compare(ext, Qt::CaseInsensitive) != 0)
        return false;
    bool ok = false;
    const long value = text.mid(colon + 1).toLong(&ok);
    if (ok)
        id = value;
    return ok;
}

} // namespace

void VArchivi::ExportArchiviData(VArchive &archive)
{
    if (!archive.IsStoring())
        V_THROW(VArchiveException, VArchiveException::BadUse, QStringLiteral("archive data written to a loading stream"));
    qint32 bancaDati = 0;
    QString modello;
    if (m_pDatabase) {
        QVariant value;
        m_pDatabase->Lookup(value, QStringLiteral("[BancaDati]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"),
                            {qint64(m_lId)});
        bancaDati = value.toInt() != 0 ? 1 : 0;
        m_pDatabase->Lookup(modello, QStringLiteral("[Modello]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"),
                            {qint64(m_lId)});
    }
    archive << kDataVersion << bancaDati;
    if (bancaDati)
        archive << qint32(m_lLastSection);
    archive << modello;
}

void VArchivi::ImportArchiviData(VArchive &archive)
{
    if (!archive.IsLoading())
        V_THROW(VArchiveException, VArchiveException::BadUse, QStringLiteral("archive data read from a storing stream"));
    qint32 version = 0, bancaDati = 0;
    archive >> version >> bancaDati;
    if (m_pDatabase)
        m_pDatabase->Execute(QStringLiteral("UPDATE [Dedezov] SET [BancaDati]=? WHERE [Id]=?"),
                             {bancaDati != 0 ? 1 : 0, qint64(m_lId)});
    if (bancaDati) {
        qint32 value = 0;
        if (version < 102)
            archive >> value; // obsolete
        archive >> value;
        m_lLastSection = value;
    }
    if (version >= 101) {
        QString modello;
        archive >> modello;
        if (m_pDatabase)
            VArchiviSetModello(m_pDatabase, m_lId, modello);
    }
}

QDomElement VArchivi::XMLCreateArchive(QDomDocument &document)
{
    if (document.isNull() || document.documentElement().isNull()) {
        document = VXMLCreate(kXMLNode);
        return document.documentElement();
    }
    QDomElement node = document.createElement(kXMLNode);
    document.documentElement().appendChild(node);
    return node;
}

QDomElement VArchivi::XMLSelectArchive(const QDomDocument &document)
{
    if (document.documentElement().tagName() == kXMLNode)
        return document.documentElement();
    return document.elementsByTagName(kXMLNode).item(0).toElement();
}

void VArchivi::XMLSetArchiveValue(QDomElement &node)
{
    VArchiviCreate *kind = GetTypeCreate();
    setIdValue(node, kXMLId, m_lId, kind ? kind->GetExtensionIO() : QString());
    VXMLSetValue(node, kXMLName, VArchiviGetName(m_strPath));
    VXMLSetValue(node, kXMLType, kind ? kind->GetXMLName() : QString());
    VXMLSetValue(node, kXMLPath, m_strPath);
    const QString nota = GetNota();
    if (!nota.isEmpty())
        VXMLSetValue(node, kXMLNote, nota);
}

bool VArchivi::XMLGetArchiveName(const QDomElement &node, QString &name)
{
    if (node.firstChildElement(kXMLName).isNull())
        return false;
    name = VXMLGetValue(node, kXMLName);
    return true;
}

bool VArchivi::XMLGetArchivePercorso(const QDomElement &node, QString &path)
{
    if (node.firstChildElement(kXMLPath).isNull())
        return false;
    path = VXMLGetValue(node, kXMLPath);
    return true;
}

bool VArchivi::XMLGetArchiveID(const QDomElement &node, long &id, int type)
{
    if (type < 0 || type > 16)
        return false;
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    return kind && getIdValue(node, kXMLId, id, kind->GetExtensionIO());
}
