#pragma once
#include "dedezov_export.h"
#include "VArchiviChain.h"
#include "VArchiviComponentState.h"
#include "VArchiviFormats.h"
#include "VArchiviPrinting.h"
#include "VArchiviRights.h"
#include "VDockingPaneFrameManager.h"

#include "VSinkServer.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class VArchive;
class VArchiviComponentWizardSheet;
class VArchiviCreate;
class VArchiviFormat;
class VArchiviImportExport;
class VArchiviPrintProcess;
class VArchiviPrintProcessBase;
class VByteBuffer;
class VExist;
class VPrinter;
class VProgress;
class VSinkClient;
class VdbDatabase;
class VdbTableMaps;
struct VArchiviPrintCommands_t;

// An open archive: an object bound to one row of the catalogue (table
// Dedezov) of a database, whose data are the module rows carrying the row's
// id. Each module derives one class per kind and makes its objects through
// its type object. The object is the frame manager of the archive's window
// and a notification server. Objects of other kinds can be chained to a main
// archive on the same row: they share its components and display formats and
// are closed with it.
//
// Created closed (no database, id 0, stored type 255); SetOpen binds it,
// Close unbinds it; it may be opened again. Whoever got the object from an
// opening function deletes it after Close.
//
// Each concern lives in a class of its own behind this one: rights
// (VArchiviRights), components (VArchiviComponentState), display formats
// (VArchiviFormats), the printer (VArchiviPrinting), the chain of archives
// (VArchiviChain) and the XML node and data block (VArchiviXML). New
// behaviour goes there; the members here forward to them.
class DEDEZOV_EXPORT VArchivi : public VDockingPaneFrameManager, public VSinkServer {
public:
    static constexpr int NoType = 255;
    static constexpr int TypeFolder = 250;

    VArchivi();
    ~VArchivi() override;

    // Frame manager ----------------------------------------------------------
    using VDockingPaneFrameManager::InitFrameManager;
    void PopulateSection(VDockingPaneSection *section) override;
    bool IsPermission(int permission, int component) override;
    void OnShowFrame(long id) override { m_lLastSection = id; }
    // Binds the window with the frame table of the kind; layouts are stored
    // per kind of archive.
    virtual void InitFrameManager(QObject *document, QObject *ribbonBar, VDockingPaneSection *section,
                                  VAbstractDockingPaneManager *paneManager);

    // Hooks of the modules -----------------------------------------------------
    virtual int OnPrintEvaluateDatiGenerali(VArchiviPrintProcess *process, QString &text, int what);
    virtual void OnPrintCommandDatiGenerali(VArchiviPrintCommands_t &commands);
    virtual int SelectItemOnSection(const QString &section, long id);
    // 0 makes the opening fail.
    virtual int OnOpenArchive() { return 1; }
    virtual void OnPreCloseArchive() {}
    virtual void OnCloseArchive() {}
    virtual void OnCreateArchive() {}
    // The last step of a successful opening.
    virtual void OnOpen(int reference) { Q_UNUSED(reference); }
    // After VArchiviNew opened a new archive.
    virtual void OnNew() {}
    // The kind's type code; every kind answers its own. (Not pure: the
    // destructor's Close runs after the module's part is gone, so a module
    // whose hooks must run at closing closes in its own destructor.)
    virtual int GetType() { return NoType; }
    virtual VArchiviCreate *GetTypeCreate();
    virtual long OnCommandHelp() { return 0; }
    virtual void ImportExportGetListType(VArchiviImportExport &list) { Q_UNUSED(list); }
    // The archive's data from an archive export stream.
    virtual int Import(VArchive &archive, VdbTableMaps *maps, VProgress *progress) = 0;
    virtual int Import(const QString &file, VArchiviImportExport *list, int options, QObject *parent);
    virtual int Export(VArchive &archive, VProgress *progress);
    virtual int Export(const QString &file, VArchiviImportExport *list, int options, QObject *parent);
    // The catalogue data carried by an archive export besides the module's.
    virtual void ImportArchiviData(VArchive &archive);
    virtual void ExportArchiviData(VArchive &archive);
    virtual int ExportModel(const QString &file) { return Export(file, nullptr, 0, nullptr); }
    virtual void DatiImportCommand(int command) { Q_UNUSED(command); }
    virtual void DatiImportCommandUpdate(QObject *controls, int a, int b);
    virtual int AllineaFile(const QString &file) { Q_UNUSED(file); return 1; }
    virtual void RiferimentiShowElement(long id) { Q_UNUSED(id); }
    // Deletes the archive's rows from the tables its kind lists.
    virtual void RecycledDelete();
    virtual void OnUpdate() {}
    virtual void OnSelectComponent(int component);
    virtual int OnSaveComponent(int a, int b) { Q_UNUSED(a); Q_UNUSED(b); return 1; }
    virtual void OnChangeComponent(VArchiviComponentWizardSheet *sheet, int component);
    // The component wizards are widgets: they install themselves here and
    // get the archive and the component (0: the choice of components).
    static void SetComponentWizard(std::function<void(VArchivi *, int)> wizard);

    // Life cycle -------------------------------------------------------------
    // Binds the object to a row; 1 opened, 0 refused (the user was told).
    int SetOpen(VdbDatabase *database, long id, long idLavoro, int type, const QString &path, int reference);
    // A row by id, whatever its kind (IsOpenAs tells).
    virtual int Open(VdbDatabase *database, long id, int reference);
    // A row by folder path, name and IO extension.
    virtual int Open(VdbDatabase *database, const QString &name, int reference);
    // A live row, only when type is this object's kind.
    virtual int OpenAs(int type, VdbDatabase *database, long id, int reference);
    // The unique archive "~name.ext", made (from the model) when missing.
    virtual int OpenUnique(VdbDatabase *database, const QString &uniqueName, int reference, const QString &modelFile);
    // The unique archive of this kind with that base name, from the system model.
    virtual int OpenUnique(VdbDatabase *database, int reference, const QString &baseName);
    // Chains this object to a main archive on its row.
    int Open(VArchivi *mainArchive, long type, VDockingPaneFrameManager *superManager);
    void Close();
    // This object or the first chained archive of that kind, depth first.
    VArchivi *GetArchive(int type);

    // Accessors ----------------------------------------------------------------
    VdbDatabase *GetDatabase() const { return m_pDatabase; }
    long GetId() const { return m_lId; }
    long GetIdLavoro() const { return m_lIdLavoro; }
    QString GetPath() const { return m_strPath; }
    bool IsOpen() const { return m_pDatabase != nullptr; }
    long GetLastSection() const { return m_lLastSection; }
    void SetLastSection(long id) { m_lLastSection = id; }
    int GetMainType() const { return m_nType; }
    // Set by the opening functions before binding (the row's kind).
    void SetMainType(int type) { m_nType = type; }
    int IsOpenAs() { return GetType() != m_nType ? 1 : 0; }
    void SetReadOnly(bool readOnly) { m_rights.SetReadOnly(readOnly); }
    bool IsBancaDati() const { return m_bBancaDati; }
    bool IsOpenInBancaDati() const { return m_bOpenInBancaDati; }
    void SetOpenInBancaDati() { m_bOpenInBancaDati = true; }
    VArchivi *GetMainArchive() const { return m_chain.Main(); }
    int CountChildArchive() const { return int(m_chain.Children().size()); }
    // Throws VException for an index outside the children.
    VArchivi *GetChildArchive(int index) const;
    QString GetTypeName();
    // The blob Information of the row.
    void GetData(VByteBuffer &data) const;
    void SetData(const VByteBuffer &data);
    QString GetNota() const;
    void SetNota(const QString &nota);
    double GetImporto() const;
    void SetImporto(double importo);
    void SetImportoDiff(double diff);
    QString GetElaboratiPath(int walkToJob);
    // The main archive's formats (this object's when it is the main archive).
    VArchiviFormat &Format();
    VArchiviComponents &GetComponents();

    // Rights -------------------------------------------------------------------
    bool IsReadOnly();
    bool IsReadOnly(int component);
    void LoadPermission();
    bool CheckPermissionModify(int component, const QString &operation);
    VArchiviPermissionItems &GetPermissionItems() { return m_rights.Items(); }

    // Components (all on the main archive) ---------------------------------------
    void LoadComponents();
    void SaveComponents();
    bool IsComponent(int code);
    void ChangeComponent(int code);
    void SinkComponentChanged(int code);
    void ImportComponent(VArchive &archive, int useStream, int readStream, int replace);
    void ExportComponent(VArchive &archive);
    void AddComponentSink(VSinkClient *client);
    void RemoveComponentSink(VSinkClient *client);
    int IsComponentSink(const VSinkServer *server);
    // What a component change tells the sink's clients (the hint's Data).
    struct ComponentChange {
        VArchivi *archive;
        int code;
    };

    // Display formats ------------------------------------------------------------
    void FormatLoad();
    void FormatSave();
    int FormatImport(VArchive &archive, VProgress *progress);
    int FormatExport(VArchive &archive, VProgress *progress);
    // The format dialog is a widget: it installs itself here. It edits the
    // formats of the given supported types and answers non-zero on OK.
    using FormatDialog = VArchiviFormats::Dialog;
    static void SetFormatDialog(FormatDialog dialog);
    int FormatShow(QObject *parent);
    static void FormatCopy(VdbDatabase *target, long targetId, VdbDatabase *source, long sourceId, int type);

    // Sections and printing ----------------------------------------------------------
    void UpdateSection();
    // The print library makes printers; until it installs itself no archive
    // has one.
    using PrinterHooks = VArchiviPrinting::Hooks;
    static void SetPrinterHooks(PrinterHooks hooks);
    VPrinter *GetPrinter(int create);
    void Print(const QString &key, VArchiviPrintProcessBase *process);

    // XML node of an archive ----------------------------------------------------------
    static QDomElement XMLCreateArchive(QDomDocument &document);
    static QDomElement XMLSelectArchive(const QDomDocument &document);
    void XMLSetArchiveValue(QDomElement &node);
    static bool XMLGetArchiveName(const QDomElement &node, QString &name);
    static bool XMLGetArchivePercorso(const QDomElement &node, QString &path);
    static bool XMLGetArchiveID(const QDomElement &node, long &id, int type);

    // Notifications of the archive's rows (no item, no sender).
    void SinkAdviseDeleteAll() { SinkAdvise(ItemDeleteAll, 0); }
    void SinkAdviseRequery() { SinkAdvise(ItemRequery, 0); }
    void SinkAdviseReload() { SinkAdvise(ItemReload, 0); }

protected:
    void GetSupportedFormat(VExist &formats, int withoutComponents);
    void ArchiveChainAdd(VArchivi *mainArchive);
    void ArchiveChainRemove();

private:
    friend class VArchiviChain;

    VArchivi *MainOrSelf() { return VArchiviChain::Root(this); }
    int OpenRow(VdbDatabase *database, long id, int type, int reference, int view);
    void SaveLastSection();
    // What an open archive holds (its entry among the open archives, formats,
    // printer, database) goes back here, in one place, when it closes.
    void Release();

    VdbDatabase *m_pDatabase = nullptr;
    QString m_strPath;
    long m_lId = 0;
    long m_lIdLavoro = 0;
    int m_nType = NoType;
    long m_lLastSection = 0;
    long m_lStoredSection = 0; // as the catalogue row holds it (NULL read as 0)
    bool m_bBancaDati = false;
    bool m_bOpenInBancaDati = false;
    VArchiviRights m_rights{*this};
    VArchiviComponentState m_components; // used on the main archive
    VArchiviFormats m_formats;           // used on the main archive
    VArchiviPrinting m_printing;
    VArchiviChain m_chain;
};
