#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class VArchivi;
class VArchiviComponents;
class VArchiviCopyMap;
class VArchiviPrintProcess;
class VArchiviTable;
class VByteBuffer;
class VDockingPaneFrameManagerInfo;
class VExist;
class VPrinter;
class VPrintOption;
class VProgress;
class VRecycledList;
class VdbArchiveDef;
class VdbDatabase;
class QObject;
struct VArchiviPrintCommands_t;

// An archive kind (price list, measurements, specifications, ...). Each
// module creates one static instance; the constructor registers it in
// s_aArchiviCreate and the destructor takes it out again. The type object is
// the factory of the kind's archive objects and answers every question the
// library asks about a kind. Operations without a default are pure.
class DEDEZOV_EXPORT VArchiviCreate {
public:
    VArchiviCreate();
    virtual ~VArchiviCreate();
    VArchiviCreate(const VArchiviCreate &);
    VArchiviCreate &operator=(const VArchiviCreate &) { return *this; }

    // The registry of kinds, in order of construction.
    static std::vector<VArchiviCreate *> s_aArchiviCreate;
    // Message number of the search windows of the kinds.
    static unsigned s_nMsgSearchNotify;

    // The first registered kind with that type code; null when none.
    static VArchiviCreate *Find(int type);
    // The first registered kind whose import/export extension is `extension`
    // (compared without regard to case); null when none.
    static VArchiviCreate *FindByExtensionIO(const QString &extension);

    // Database property that tells whether a database holds the kind's tables.
    QString GetSupportedDatabaseProperty() const;
    bool IsSupported(VdbDatabase *database) const;

    virtual VdbArchiveDef *GetDatabaseSchema() = 0;
    // 0 when the database holds the kind's tables in a usable version.
    virtual int DatabaseCheck(VdbDatabase *database, VProgress &progress) = 0;
    virtual void Delete(VdbDatabase *database, long idArchivio) = 0;
    // Icons are named by resource path, so that logic stays free of images.
    virtual void ImageSmall(QString &iconPath) = 0;
    virtual void Image(QString &iconPath) = 0;
    virtual int PreCopy(VdbDatabase *source, long sourceId, VdbDatabase *target, long targetId, VByteBuffer &buffer, VArchiviCopyMap &map, VProgress &progress);
    virtual int Copy(VdbDatabase *source, long sourceId, VdbDatabase *target, long targetId, VByteBuffer &buffer, VArchiviCopyMap &map, VProgress &progress) = 0;
    virtual int PostCopy(VdbDatabase *source, long sourceId, VdbDatabase *target, long targetId, VByteBuffer &buffer, VArchiviCopyMap &map, VProgress &progress);
    virtual int Move(VdbDatabase *database, long idArchivio, VArchiviTable *table, long a, long b);
    virtual void PrintAdd(VPrinter &printer) = 0;
    virtual void GetVersion(QString &version) = 0;
    virtual void GetModuleVersion(int &major, int &minor, int &build) = 0;
    // Ids of the archives that an archive refers to.
    virtual void Link(VdbDatabase *database, long idArchivio, QList<long> &linked);
    virtual void PrintProcess(VArchiviPrintProcess &process) = 0;
    virtual void PrintOption(VArchivi *archivio, const QString &text, VPrintOption *option);
    virtual void PrintCommand(VArchivi *archivio, VArchiviPrintCommands_t &commands, const QString &text);
    virtual void PrintOutput(VArchivi *archivio, VPrinter *printer);
    // Type codes of the kinds this kind refers to.
    virtual void ArchiveTypeReference(QList<long> &types);
    // A new, closed archive object of the kind.
    virtual VArchivi *Create() = 0;
    virtual QString GetName() = 0;
    virtual QString GetExtension() = 0;
    virtual QString GetExtensionIO() = 0;
    // "d" and the first two letters of the IO extension.
    virtual QString GetExtensionFile();
    virtual QString GetPrint() = 0;
    virtual QString GetHelpName() = 0;
    virtual QString GetXMLName();
    virtual int GetProgram() = 0;
    virtual int GetType();
    virtual int IsMultiArchive();
    virtual VDockingPaneFrameManagerInfo *GetFrameManagerInfo();
    virtual int GetShellInfo(QString &text, int what);
    // The kinds whose data banks this kind uses.
    virtual void GetBancadatiType(QList<int> &types);
    virtual void GetSupportedComponents(VArchiviComponents &components);
    virtual void GetSupportedFormat(VExist &formats, VArchiviComponents *components) = 0;
    virtual void GetSupportedFormatLT(VExist &formats, VArchiviComponents *components);
    virtual void GetSearchType(QStringList &types);
    virtual QObject *GetSearchWnd(int what, QObject *parent, QObject *list);
    // Tables whose rows belong to an archive of the kind.
    virtual void GetRecycledList(VRecycledList &list);
};
