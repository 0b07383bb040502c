#pragma once
#include "dedezov_export.h"

#include <QObject>
#include <functional>
#include <memory>

class VArchive;
class VArchiviFormat;
class VExist;
class VProgress;
class VdbDatabase;

// The display formats of an archive (kept by the main archive of a chain),
// stored per row for the format types its kind supports.
class DEDEZOV_EXPORT VArchiviFormats {
public:
    VArchiviFormats();
    ~VArchiviFormats();

    // The format dialog is a widget: it installs itself here. It edits the
    // formats of the given supported types and answers non-zero on OK.
    using Dialog = std::function<int(VArchiviFormat &, const VExist &, QObject *parent)>;
    static void SetDialog(Dialog dialog);

    // Made on first use.
    VArchiviFormat &Get();
    bool IsModified() const;
    void Reset();

    void Load(VdbDatabase *database, long id, const VExist &supported);
    void Save(VdbDatabase *database, long id, const VExist &supported);
    // From an archive export, then stored; 0 when the stream was refused.
    int Import(VArchive &archive, VProgress *progress, VdbDatabase *database, long id, const VExist &supported);
    int Export(VArchive &archive, VProgress *progress, const VExist &supported);
    // The dialog on the formats; on OK they are stored and every edit
    // control shows them. 0 without a dialog or on cancel.
    int Show(QObject *parent, VdbDatabase *database, long id, const VExist &shown, const VExist &stored);
    // The formats of a row of kind `type` copied to another row.
    static void Copy(VdbDatabase *target, long targetId, VdbDatabase *source, long sourceId, int type);

private:
    std::unique_ptr<VArchiviFormat> m_pFormat;
};
