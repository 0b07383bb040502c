#pragma once
#include "lumolink_export.h"
#include "CTreeBDPage.h"

class VCapitolati;
class VCapitolatiArticoliTable;

// The specification database page: the chapters and articles of one
// specification archive, filtered by "Codice" and "Contenuto", dragged as
// "LumoServerCapitolatiArticoli" records.
class LUMOLINK_EXPORT CCapitolatiBDPage : public CTreeBDPage {
    Q_OBJECT
public:
    // Images: an item with children, a leaf.
    enum Image { ImageChapter = 0, ImageLeaf = 2 };

    explicit CCapitolatiBDPage(CAssignDataSite *site, QObject *parent = nullptr);
    ~CCapitolatiBDPage() override;

    VCapitolatiArticoliTable *GetTable() const { return m_pTable; }

protected:
    std::unique_ptr<VArchivi> NewArchivio() const override;
    bool OnArchivioOpened() override;
    void OnArchivioClosed() override { m_pTable = nullptr; }
    bool HasTree() const override { return m_pTable != nullptr; }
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
    VCapitolatiArticoliTable *m_pTable = nullptr;
};
