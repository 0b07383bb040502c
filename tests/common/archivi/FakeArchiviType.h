/*
 * Stands in for a real module kind where code needs only its type, extension or check result. Most
 * other overrides do nothing or return a fixed value, and the fields are public, so a test can
 * change an answer between calls.
 */
#pragma once
#include "VArchiviCreate.h"

// A module kind for tests: answers with a fixed type and extension, and a
// database check whose result the test sets.
class FakeArchiviType : public VArchiviCreate {
public:
    FakeArchiviType(int type, QString ext, int checkResult = 0)
        : m_type(type), m_ext(std::move(ext)), m_check(checkResult) {}

    // There is no schema and, in Create(), no object: both give null, so this suits only code that
    // asks for neither.
    VdbArchiveDef *GetDatabaseSchema() override { return nullptr; }
    // Counts the calls, so that a test can see whether and how often the check ran.
    int DatabaseCheck(VdbDatabase *, VProgress &) override { ++m_checks; return m_check; }
    void Delete(VdbDatabase *, long) override {}
    // The string stays as the caller passed it.
    void ImageSmall(QString &) override {}
    void Image(QString &) override {}
    int Copy(VdbDatabase *, long, VdbDatabase *, long, VByteBuffer &, VArchiviCopyMap &, VProgress &) override { return 1; }
    void PrintAdd(VPrinter &) override {}
    void GetVersion(QString &v) override { v = QStringLiteral("1"); }
    void GetModuleVersion(int &a, int &b, int &c) override { a = b = c = 1; }
    void PrintProcess(VArchiviPrintProcess &) override {}
    VArchivi *Create() override { return nullptr; }
    QString GetName() override { return QStringLiteral("Tipo %1").arg(m_type); }
    QString GetExtension() override { return m_ext; }
    QString GetExtensionIO() override { return m_ext; }
    QString GetPrint() override { return m_ext; }
    QString GetHelpName() override { return m_ext; }
    int GetProgram() override { return 0; }
    int GetType() override { return m_type; }
    void GetSupportedFormat(VExist &, VArchiviComponents *) override {}

    int m_type;
    QString m_ext;
    int m_check;
    int m_checks = 0;
};
