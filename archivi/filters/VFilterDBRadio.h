#pragma once
#include "dedezov_export.h"
#include "VFilterDBRadioData.h"
#include "VFilterDBItem.h"
#include "VFilterItem.h"

// The records of a flat recordset as exclusive choices: a radio button per
// record under the top node; the criteria hold the chosen record. While the
// list has records it always has a choice: the first record when nothing
// (or a record that is gone) is chosen. The flat twin of VFilterDBTree, with
// the same binding, captions, notifications and record commands (no levels),
// which VFilterDBItem holds for both.
class DEDEZOV_EXPORT VFilterDBRadio : public VFilterDBItem<VFilterItem> {
public:
    enum CommandType { AddAt = 0, AddAfter = 1, Properties = 2 };
    enum MoveType { MoveUp = 0, MoveDown = 1 };
    static constexpr unsigned MenuId = 32119;

    VFilterDBRadio();
    ~VFilterDBRadio() override;

    VFilterDBRadioData *GetFilterData() { return static_cast<VFilterDBRadioData *>(GetFilterDataInternal()); }
    void SetFilterData(VFilterDBRadioData *data, VdbRecordset *recordset, int editable);
    void SetFilterData(VFilterDBRadioData *data, VdbDatabase *database, int editable);
    void SetClipFormat(unsigned format) { m_nClipFormat = quint16(format); }
    void SetClipFormat(const QString &name);
    unsigned GetClipFormat() const { return m_nClipFormat; }

    int Select(int &match, qint32 id) { return GetFilterData()->Select(match, id); }

    void GetTooltip(QString &buffer) override;
    void OnCreate() override;
    void OnBeginDrag(VFilterNode node) override;
    int OnButtonChanged(VFilterNode node) override;
    int OnItemCommandMenu(VFilterNode node, VMenuResource &menu, QPoint &point) override;
    // Shows the choice; a missing one moves to the first record and applies.
    void LoadData() override;

    virtual void Load();
    virtual int AddItem(VFilterNode node, CommandType type, int run);
    virtual int DeleteItem(VFilterNode node, int run);
    virtual int MoveItem(VFilterNode node, MoveType type, int run);
    virtual int PropertyItem(VFilterNode node, int run);
    // A new record (0 add at, 1 add after; stored without values) or, for 2,
    // the record as it is; the id written, 0 when none.
    virtual qint32 OnDataItem(CommandType type, VFilterNode node);
    virtual unsigned CommandItem(qint32 id);
    qint32 CopyData(VDataObject &data, VFilterNode node, int move, int &handled) override;
    virtual void OnSinkItemAdd(qint32 id);
    virtual void OnSinkItemRemove(qint32 id);
    virtual void OnSinkItemReparent(qint32 id);
    // Copies one record field by field (but its structure columns) after
    // the record `after` of the target; the new record's id.
    virtual qint32 OnCopy(VdbRecordset *source, VdbBookmark row, VdbRecordset *target, qint32 after);

    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;

    // Inserts every record (id 0) or one record after its previous record.
    VFilterNode AddTreeItem(qint32 id);
    void DeleteTreeItem(qint32 id);

protected:
    VFilterItemData *NewFilterData() override;
    // Where a record goes at a target node: after which record; false after
    // message 15405.
    bool PlaceAt(VFilterNode target, qint32 &after);
    int RunCommand(VFilterNode node, unsigned command, int run, bool &known) override;
    bool IsRecordNode(VFilterNode node) const override { return node && node != GetRootItem(); }
    unsigned RecordClipFormat() const override { return m_nClipFormat; }
    bool PlaceRecords(VFilterNode target, qint32 &after, qint32 &parent) override;
    void ShowRecord(qint32 id) override { AddTreeItem(id); }
    // The choice moves to the first record when the chosen one is gone.
    void OnRecordsRestored() override { LoadData(); }

private:
    quint16 m_nClipFormat = 0;
};

// The recordset guard of the radio filter (see VFilterDBItem).
using VFilterDBRadioOpenRecordset = VFilterDBItem<VFilterItem>::OpenRecordsetGuard;
