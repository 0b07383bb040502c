#pragma once
#include "lumolink_export.h"
#include "CPageTreeModel.h"

#include "VArchivi.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUuid>
#include <memory>

class CAssignDataSite;
class VdbRecordset;
class VDataSource;

// The database page of a tree family (specifications, maintenance,
// safety), apart from its window: one archive of one data bank open at a
// time, its items as a tree filtered by the family's filter pane, the
// details of the caret item, and the drag of an item as a record of the
// family's clipboard format. The families differ in their archive, their
// filter tests, their texts and images and their record.
class LUMOLINK_EXPORT CTreeBDPage : public QObject {
    Q_OBJECT
public:
    CTreeBDPage(CAssignDataSite *site, int family, unsigned format, QObject *parent = nullptr);
    ~CTreeBDPage() override;

    CPageTreeModel *GetModel() { return &m_model; }
    CAssignDataSite *GetSite() const { return m_pSite; }
    int GetFamily() const { return m_nFamily; }
    unsigned GetFormat() const { return m_nFormat; }
    quint8 GetBancaDati() const { return m_nBancaDati; }
    VArchivi *GetArchivio() const { return m_pArchivio.get(); }

    // Opens the archive of a data bank, or, when it is the one open, only
    // shows the family's filter pane. 0 only after a failure that was shown;
    // 1 also when there is nothing to open.
    int OpenArchivio(quint8 bancaDati, long idArchivio);
    void CloseArchivio();
    // Rebuilds the tree from the archive and the filter pane (the pane's
    // change command).
    void FillTree();
    // Selects the item of that internal code as the caret: 1 when found.
    int SelectItem(const QString &codeInternal);
    // The tree item that shows an internal code; 0 when none does.
    int FindItem(const QString &codeInternal) const { return m_codes.value(codeInternal.toUpper(), 0); }

    // Writes the drag record of an item (by its record id) and the end
    // marker, and closes it under the family's format: 1, or 0 when the
    // record could not be written (the drag is then not started).
    int FillDragData(VDataSource &data, long recordId);
    // Drags a tree item: copy with the left button, move with the right.
    // The effect the drop took.
    int BeginDrag(int item, bool rightButton);

protected:
    virtual std::unique_ptr<VArchivi> NewArchivio() const = 0;
    // The archive opened: takes its tree; false when it has none.
    virtual bool OnArchivioOpened() = 0;
    virtual void OnArchivioClosed() = 0;
    virtual bool HasTree() const = 0;
    // Tests the records against the applied filters and marks the matches
    // (with the ancestors the walk needs); false when none matched.
    virtual bool MarkFiltered() = 0;
    virtual bool IsFiltered() const = 0;
    // The tree recordset the walk inserts.
    virtual VdbRecordset *GetTree() const = 0;
    // Text and image of the record the tree is moved to.
    virtual QString ItemText(long recordId) = 0;
    virtual int ItemImage(long recordId) = 0;
    virtual QString ItemCode(long recordId) const = 0;
    // The markup of the record's details, and their title.
    virtual QString Details(long recordId) = 0;
    virtual QString DetailsTitle() const = 0;
    virtual void WriteRecord(VArchive &ar, long recordId) = 0;

    // The text of an internal code; empty for none.
    static QString GuidText(const QUuid &code);
    void ProgressRange(qint64 upper);
    void ProgressStep();
    const class VFilterItemData *Applied(int item) const;

private:
    void OnCaretChanged();
    void InsertItems(bool filtered);

    CAssignDataSite *m_pSite;
    int m_nFamily;
    unsigned m_nFormat;
    quint8 m_nBancaDati = 0;
    std::unique_ptr<VArchivi> m_pArchivio;
    CPageTreeModel m_model;
    QHash<QString, int> m_codes; // internal code (upper case) -> tree item
};
