#pragma once
#include "vgrid_export.h"
#include "VGridDataRowRefs.h"
#include "VGridDbBase.h"

class VArchive;
class VdbDatabase;
class VSinkServer;

// The list grid over a list recordset, apart from its item type (the
// template VGridDbList<T> adds that): one row per list item in list order,
// edited, inserted, removed and reordered straight in the database, and
// rows handed to the clipboard or a drag as references to database rows and
// taken in again (copied from another list, or moved inside this one).
//
// Changes made through the grid are announced on the sink server when one
// is set: 1 before a row is removed, 2 after one was added, 3 after one was
// saved, 4 after one was moved, 5 after a removal.
class VGRID_EXPORT VGridDbListBase : public VGridDbBase {
public:
    // Most row ids one intake takes in: a larger stream is refused.
    static constexpr int maxTransferRows = 1000000;

    VGridDbListBase();
    ~VGridDbListBase() override;

    virtual int SetRecordset(VdbRecordset *recordset, unsigned attributes);
    void SetSinkServer(VSinkServer *server) { m_pSinkServer = server; }
    VSinkServer *GetSinkServer() const { return m_pSinkServer; }
    // The id after which a record created for the row goes (0 = first).
    virtual void GetInsertAfterId(int row, long &id);

    int RecordSave(int row, void *record) override;
    int RowAdd(int row, int count, int flags) override;
    int RowRemove(int first, int count, int redraw) override;
    void OnRowRemoveProgressSetRange(int row, int count) override;
    int RowCanUp(int row) override;
    int RowUp(int row) override;
    int RowCanDown(int row) override;
    int RowDown(int row) override;
    void OnRowTrackMenuLoad(QList<int> &commands, int row) override;
    int OnRowCanCommand(int id, int row) override;
    int OnRowCommand(int id, int row) override;
    void RowFilterUpdate() override;

    // Row transfer.
    int RowHasData(VGridDataObject &data) override;
    void OnRowDataSaveBegin(VGridDataObject &data) override;
    void OnRowDataSave(int row, VGridDataObject &data) override;
    void OnRowDataSaveEnd(VGridDataObject &data) override;
    int RowDataLoad(VGridDataObject &data) override;

protected:
    virtual int IsItemVisibleRow(VdbBookmark bm);
    virtual void AddNewAfterId(long afterId);
    virtual int MoveItemAfter(long id, long afterId);
    virtual void OnItemDeleteRow(VdbBookmark) {}
    virtual void OnItemAddRow(VdbBookmark) {}
    virtual void OnItemUpdateRow(VdbBookmark) {}
    virtual void OnItemMoveRow(VdbBookmark) {}
    // Transfer hooks on the layer's recordset; the template's refuse.
    virtual VdbRecordset *DataOpenSourceRs(VArchive &stream, VdbDatabase *source, int sameArchive, long archiveId,
                                           qint32 &context);
    virtual void DataCloseSource(qint32 context);
    virtual long DataCopyItemRs(qint32 context, VdbRecordset *source, VdbBookmark item, long afterId, int &cancel);
    virtual int DataBegin(qint32 context, const QList<long> &ids);
    // What the stream head carries after the database and the archive id.
    virtual void OnRowDataStreamHead(VArchive &) {}
    void OnAppendRowStored(int row) override;

    void Advise(int event, long id);

    VSinkServer *m_pSinkServer = nullptr;
    unsigned m_loadAttributes = 0;

private:
    void RowMove(int row, int to);
    // Moves a row one place up or down (to is the row it goes to).
    int RowShift(int row, int to);
    int Intake(VGridDataObject &data);

    VGridDataRowRefs m_refs;
};
