#pragma once
#include "lumolink_export.h"
#include "CTreeBDPage.h"

class VSicurezza;
class VSicurezzaFasiTable;

// The safety database page: the phase tree of one safety plan, filtered
// by "Tipo", "Codice" and "Contenuto", dragged as
// "LumoServerSicurezzaArticoli" records.
class LUMOLINK_EXPORT CSicurezzaBDPage : public CTreeBDPage {
    Q_OBJECT
public:
    explicit CSicurezzaBDPage(CAssignDataSite *site, QObject *parent = nullptr);
    ~CSicurezzaBDPage() override;

    VSicurezza *GetSicurezza() const;
    // The image of a phase: six per display order of its type (closed,
    // open, leaf, then the same framed for a marked phase).
    static int GetFaseImage(int type, bool hasChildren, int marker);

protected:
    std::unique_ptr<VArchivi> NewArchivio() const override;
    bool OnArchivioOpened() override;
    void OnArchivioClosed() override { m_pFasi = nullptr; }
    bool HasTree() const override { return m_pFasi != nullptr; }
    bool IsFiltered() const override;
    bool MarkFiltered() override;
    VdbRecordset *GetTree() const override;
    QString ItemText(long recordId) override;
    int ItemImage(long recordId) override;
    QString ItemCode(long recordId) const override;
    QString Details(long recordId) override;
    QString DetailsTitle() const override;
    void WriteRecord(VArchive &ar, long recordId) override;

private:
    QString CodeOf(long recordId) const;

    VSicurezzaFasiTable *m_pFasi = nullptr;
};
