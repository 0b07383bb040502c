#pragma once
#include "lumolink_export.h"
#include "CPageTreeModel.h"

#include "CQrzElemInfo.h"

#include <QHash>
#include <QObject>

class CAssignDataSite;
class VArchive;
class VDataObject;

// The assigned-items page of a tree family (specifications, maintenance,
// safety), apart from its window: the items that the selected element or
// type holds, as a flat list whose item data is the entry's position, the
// commands that go to an item, switch the use of the type's items, delete
// entries, copy or add the assignment to the filtered elements of the same
// type, and the drop target that takes items dragged from the database
// page. The families differ in their list of the element record, their
// texts, images and record.
class LUMOLINK_EXPORT CTreeSelsPage : public QObject {
    Q_OBJECT
public:
    enum Control { IdShowInBD = 6034, IdUsaTipo = 6035, IdApplica = 6064, IdAggiungi = 6078 };
    enum Command { CmdElimina = 4003, CmdEliminaTutti = 4004 };

    CTreeSelsPage(CAssignDataSite *site, unsigned format, QObject *parent = nullptr);
    ~CTreeSelsPage() override;

    CPageTreeModel *GetModel() { return &m_model; }
    CAssignDataSite *GetSite() const { return m_pSite; }
    unsigned GetFormat() const { return m_nFormat; }
    bool IsEnabled(int control) const { return m_enabled.value(control, false); }
    int GetCheck(int control) const { return m_checks.value(control, 0); }

    // The list for the selected node.
    void UpdateSelection();
    void OnShowInBD();
    void OnUsaTipo(int check);
    // The context menu was closed on an item with a command (0: none).
    void OnContextMenu(int item, int command);
    void OnApplica();
    void OnAggiungi();

    // Drop target: the effect a drag gets (move with Ctrl on entering and
    // with Shift while moving, else copy); the item under the point is
    // expanded and highlighted; the drop takes the records in.
    static int DragEnterEffect(bool control);
    static int DragOverEffect(bool shift);
    void OnDragOver(int item);
    void OnDragLeave();
    // Copy inserts the records at the highlighted item (appends without
    // one), move replaces the highlighted entry. The source sees no effect.
    int OnDrop(VDataObject &data, int effect);

signals:
    void controlsChanged();

protected:
    // The family's list in a record.
    virtual int ListCount(const CQrzElemInfo &record) const = 0;
    virtual QString ListText(const CQrzElemInfo &record, int i) const = 0;
    virtual int ListImage(const CQrzElemInfo &record, int i) const = 0;
    virtual quint8 ListBank(const CQrzElemInfo &record, int i) const = 0;
    virtual qint32 ListArchive(const CQrzElemInfo &record, int i) const = 0;
    virtual QString ListCode(const CQrzElemInfo &record, int i) const = 0;
    virtual void ListRemove(CQrzElemInfo &record, int i) const = 0;
    virtual void ListClear(CQrzElemInfo &record) const = 0;
    virtual int &Inherit(CQrzElemInfo &record) const = 0;
    // Target takes source's whole list.
    virtual void ListCopy(CQrzElemInfo &target, const CQrzElemInfo &source) const = 0;
    // Target gets a copy of source's entry i at its end.
    virtual void ListAppend(CQrzElemInfo &target, const CQrzElemInfo &source, int i) const = 0;
    // Reads the dropped records; copy inserts them at position (appends at
    // -1), move replaces from it. Throws when the stream is damaged.
    virtual void ReadDrop(VArchive &ar, CQrzElemInfo &record, int position, bool copy) const = 0;
    virtual bool GoTo(const CQrzElemInfo &record, int i) const = 0;
    // Texts: the questions of 6035, the details' title and the item's label.
    virtual int UsaTipoText(bool check) const = 0;
    virtual int DetailsTitle() const = 0;
    virtual int ItemLabel() const = 0;

private:
    void SetEnabled(int control, bool enable);
    void SetCheck(int control, int check);
    bool GetRecord(CQrzElemInfo &record, int &kind) const;
    void OnCaretChanged();
    // The filtered elements of the selected element's type, other than it.
    QList<int> TargetsOf(const CQrzElemInfo &source) const;

    CAssignDataSite *m_pSite;
    unsigned m_nFormat;
    CPageTreeModel m_model;
    QHash<int, bool> m_enabled;
    QHash<int, int> m_checks;
};
