#pragma once
#include "dedezov_export.h"
#include "VArchiviCreate.h"

// The job kind, defined by the library itself: a whole database or one job
// of its catalogue. Its single object is registered when the library loads,
// before any module can register its kinds.
class DEDEZOV_EXPORT VArchiviCreateLavoro : public VArchiviCreate {
public:
    static VArchiviCreateLavoro &Instance();

    VdbArchiveDef *GetDatabaseSchema() override { return nullptr; }
    int DatabaseCheck(VdbDatabase *, VProgress &) override { return 0; }
    void Delete(VdbDatabase *, long) override {}
    void ImageSmall(QString &iconPath) override;
    void Image(QString &iconPath) override;
    int Copy(VdbDatabase *, long, VdbDatabase *, long, VByteBuffer &, VArchiviCopyMap &, VProgress &) override { return 1; }
    void PrintAdd(VPrinter &) override {}
    void GetVersion(QString &version) override;
    void GetModuleVersion(int &major, int &minor, int &build) override;
    void PrintProcess(VArchiviPrintProcess &) override {}
    VArchivi *Create() override;
    QString GetName() override;
    QString GetExtension() override { return QStringLiteral("crt"); }
    QString GetExtensionIO() override { return QStringLiteral("crt"); }
    QString GetPrint() override { return GetName(); }
    QString GetHelpName() override;
    int GetProgram() override { return 0; }
    int GetType() override { return 255; }
    int IsMultiArchive() override { return 0; }
    void GetSupportedFormat(VExist &, VArchiviComponents *) override {}
    virtual void Populate(void * /*section*/) {}

    // Makes the job archive objects; the archive object installs it.
    using Factory = VArchivi *(*)();
    static void SetFactory(Factory factory);
};
