#pragma once
#include "lumolink_export.h"
#include "CTreeBDPage.h"

class VManutenzione;
class VManutenzioneUTTreeTable;

// The maintenance database page: the unit tree of one maintenance plan,
// filtered by "Titolo", "Codice" and "Contenuto" (the units by their
// texts, the detail items by their descriptions), dragged as
// "LumoServerManutenzioneArticoli" records.
class LUMOLINK_EXPORT CManutenzioneBDPage : public CTreeBDPage {
    Q_OBJECT
public:
    explicit CManutenzioneBDPage(CAssignDataSite *site, QObject *parent = nullptr);
    ~CManutenzioneBDPage() override;

    VManutenzione *GetManutenzione() const;
    // The image of a unit: by its kind, the equipment's own image for a unit
    // of the equipment.
    int GetUnitImage(long recordId) const;

protected:
    std::unique_ptr<VArchivi> NewArchivio() const override;
    bool OnArchivioOpened() override;
    void OnArchivioClosed() override { m_pTree = nullptr; }
    bool HasTree() const override { return m_pTree != nullptr; }
    bool IsFiltered() const override;
    bool MarkFiltered() override;
    VdbRecordset *GetTree() const override;
    QString ItemText(long recordId) override;
    int ItemImage(long recordId) override { return GetUnitImage(recordId); }
    QString ItemCode(long recordId) const override;
    QString Details(long recordId) override;
    QString DetailsTitle() const override;
    void WriteRecord(VArchive &ar, long recordId) override;

private:
    // Whether one of the detail item's descriptions holds the searched text.
    bool DetailMatches(long recordId, int image, const class VFilterTextData &contenuto);

    VManutenzioneUTTreeTable *m_pTree = nullptr;
};
