#pragma once
#include "dedezov_export.h"
#include <QString>

class VArchive;
class VdbDatabase;
class VProgress;

// The event categories of a job database: export to and import from a
// ".cat" file. An import appends the file's names as new categories; it
// never changes or removes existing ones.
class DEDEZOV_EXPORT VArchiviEventiCategoria {
public:
    static const char *const s_lpszFileSign; // frozen: files keep it
    static constexpr qint32 s_nFileVersion = 100;

    explicit VArchiviEventiCategoria(VdbDatabase *database = nullptr) : m_pDatabase(database) {}
    VArchiviEventiCategoria(const VArchiviEventiCategoria &) = default;
    VArchiviEventiCategoria &operator=(const VArchiviEventiCategoria &) = default;
    virtual ~VArchiviEventiCategoria();

    VdbDatabase *GetDatabase() const { return m_pDatabase; }

    int Export(VArchive &ar, VProgress *progress);
    // All or nothing.
    int Import(VArchive &ar, VProgress *progress);
    int ExportFile(const QString &path);
    int ImportFile(const QString &path);

private:
    VdbDatabase *m_pDatabase;
};
