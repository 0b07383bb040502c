#pragma once
#include "sicurezza_export.h"
#include "VArchivi.h"

#include <memory>

class VSicurezzaFasiTable;

// An open safety plan (kind 5): its phase tree, loaded when it opens.
class SICUREZZA_EXPORT VSicurezza : public VArchivi {
public:
    VSicurezza();
    ~VSicurezza() override;

    int GetType() override { return 5; }
    int Import(VArchive &archive, VdbTableMaps *maps, VProgress *progress) override;

    VSicurezzaFasiTable *GetFasiTable() const { return m_fasi.get(); }

protected:
    int OnOpenArchive() override;
    void OnCloseArchive() override;

private:
    std::unique_ptr<VSicurezzaFasiTable> m_fasi;
};
