#pragma once
#include "misure_export.h"
#include "VArchivi.h"

#include <memory>

class VMisure;

// An open measurement archive: a bill of quantities (kind 1) or a works
// account (kind 2). Its measurement object is made when it opens.
class MISURE_EXPORT VArchiviMisure : public VArchivi {
public:
    explicit VArchiviMisure(int type);
    ~VArchiviMisure() override;

    int GetType() override { return m_nKind; }
    // The archive's own data (catalogue data, formats, rows), whole or nothing.
    int Import(VArchive &archive, VdbTableMaps *maps, VProgress *progress) override;
    using VArchivi::Import;
    int Export(VArchive &archive, VProgress *progress) override;
    using VArchivi::Export;

    // Null while the archive is closed.
    VMisure *GetMisure() const { return m_misure.get(); }

protected:
    int OnOpenArchive() override;
    void OnCloseArchive() override;

private:
    int m_nKind;
    std::unique_ptr<VMisure> m_misure;
};
