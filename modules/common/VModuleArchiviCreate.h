#pragma once
#include "VArchiviCreate.h"

#include "VArchiviCopyMap.h"
#include "VdbArchiveCopy.h"
#include "VdbArchiveDef.h"
#include "VdbDatabase.h"
#include "VProgress.h"
#include "VResourceLanguage.h"

#include <QStringList>

// What the stand-in module kinds share: the answers of a kind come from a
// few fixed values, its tables from one schema definition, and deleting an
// archive removes the rows of every table of that schema that belong to it.
class VModuleArchiviCreate : public VArchiviCreate {
public:
    struct Info {
        int type;
        const char *module;    // string table of the module
        int nameId;            // kind name in the module's table
        const char *extension; // also the IO extension
        const char *icon;
        int program;           // bar group: 0 price lists, 1 measurements, 2 specifications, 3 maintenance, 4 safety
    };

    explicit VModuleArchiviCreate(const Info &info) : m_info(info), m_res(QString::fromUtf8(info.module)) {}

    // The tables of the kind; the definition lives as long as the process.
    virtual VdbArchiveDef *GetDatabaseSchema() override = 0;

    int DatabaseCheck(VdbDatabase *database, VProgress &progress) override
    {
        if (!database || !database->IsOpen())
            return 1;
        return database->CheckSchema(GetDatabaseSchema(), &progress) == 0 ? 0 : 1;
    }
    void Delete(VdbDatabase *database, long idArchivio) override
    {
        const VdbArchiveDef *def = GetDatabaseSchema();
        // Children of the archive's rows first: the definition lists parents first.
        for (auto t = def->m_aTables.rbegin(); t != def->m_aTables.rend(); ++t)
            database->Delete(QStringLiteral("[%1]").arg(QString::fromUtf8(t->name)), QStringLiteral("[IdArchivio]=?"), {idArchivio});
    }
    void ImageSmall(QString &iconPath) override { iconPath = QString::fromUtf8(m_info.icon); }
    void Image(QString &iconPath) override { iconPath = QString::fromUtf8(m_info.icon); }
    // The archive's rows of every table of the kind, with their ids mapped;
    // 0 when the user stopped.
    int Copy(VdbDatabase *source, long sourceId, VdbDatabase *target, long targetId, VByteBuffer &, VArchiviCopyMap &map,
             VProgress &progress) override
    {
        return VdbArchiveCopy(source, target, map, &progress).CopyArchive(*GetDatabaseSchema(), sourceId, targetId) ? 1 : 0;
    }
    void PrintAdd(VPrinter &) override {}
    void GetVersion(QString &version) override { version = QStringLiteral("1.0"); }
    void GetModuleVersion(int &major, int &minor, int &build) override
    {
        major = 1;
        minor = 0;
        build = 1;
    }
    void PrintProcess(VArchiviPrintProcess &) override {}
    QString GetName() override { return m_res.LoadString(m_info.nameId); }
    QString GetExtension() override { return QString::fromUtf8(m_info.extension); }
    QString GetExtensionIO() override { return QString::fromUtf8(m_info.extension); }
    QString GetPrint() override { return GetName(); }
    QString GetHelpName() override { return QString::fromUtf8(m_info.module); }
    int GetProgram() override { return m_info.program; }
    int GetType() override { return m_info.type; }
    void GetSupportedFormat(VExist &, VArchiviComponents *) override {}

protected:
    Info m_info;
    VResourceLanguage m_res;
};
