#pragma once
#include "vgrid_export.h"
#include "VGridColumn.h"
#include "VGridData.h"

class VGridDbBase;

// A data column of a database grid: it moves the value of one (or more)
// recordset columns between the recordset's current row and its slot in a
// row's record buffer, and between that slot and the cell.
//
// A slot is a state byte (stateNotLoaded, stateChanged, stateEmpty), padded
// to eight bytes, followed by the column's own part of GetRecordSize()
// bytes. The grid gives the column its offset when the column is added.
class VGRID_EXPORT VGridDbColumn {
public:
    enum State { stateNotLoaded = 0x01, stateChanged = 0x02, stateEmpty = 0x04 };

    explicit VGridDbColumn(int kind = VGridColumn::kindText);
    virtual ~VGridDbColumn();
    VGridDbColumn(const VGridDbColumn &) = delete;
    VGridDbColumn &operator=(const VGridDbColumn &) = delete;

    int GetKind() const { return m_kind; }
    // Bytes of a slot for a part of `size` bytes.
    static int SlotSize(int size) { return 8 + ((size + 7) & ~7); }
    void SetOffset(int offset) { m_offset = offset; }
    int GetOffset() const { return m_offset; }
    void SetGrid(VGridDbBase *grid) { m_pGrid = grid; }
    VGridDbBase *GetGrid() const { return m_pGrid; }

    unsigned char &State(void *record) const { return *(static_cast<unsigned char *>(record) + m_offset); }
    void *Part(void *record) const { return static_cast<char *>(record) + m_offset + 8; }

    // Options of the column.
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsReadOnly() const { return m_readOnly; }
    void SetNullable(bool nullable) { m_nullable = nullable; }

    virtual int GetRecordSize() const = 0;
    virtual void ConstructRecord(void *record) = 0;
    virtual void DestructRecord(void *record) = 0;
    // From the recordset's current row into the slot.
    virtual void LoadRecord(void *record) = 0;
    // The value of a row without record (the recordset column's default).
    virtual void NewRecord(void *record) = 0;
    // From the slot into the recordset's columns (only a changed value).
    virtual void SaveRecord(void *record) = 0;
    // Whether the column is bound to the recordset columns it needs.
    virtual int IsBind() const = 0;
    // Whether the cell may be edited; record is null for a new row whose
    // buffer is not built yet.
    virtual int IsUpdatable(void *record) const;
    virtual int IsNullable(void *record) const;
    // The exchange with a cell (the grid finds the row's record).
    virtual void DataExchange(VGridData &data) = 0;
    // Choices of a list editor: value and text.
    virtual QList<QPair<QVariant, QString>> GetChoices() const { return {}; }
    // Grid-column flags the column adds to those its grid gives it (a
    // column that picks its value in a window of its own asks for the
    // cell button).
    virtual int GetColumnFlags() const { return 0; }
    // An event of one of its cells (VGridCore::EditEvent); non-zero when
    // the column handled it.
    virtual int OnEditEvent(int, int, int) { return 0; }

protected:
    // Leaves the grid before the column's part stops being destructible:
    // every class that destructs a record part calls it in its destructor,
    // so that the grid frees its buffers while all parts are known.
    void Detach(bool canDestruct = true);
    // The record buffer of the exchanged row; throws when there is none.
    void *RecordOf(const VGridData &data) const;
    // After a taking exchange stored a value: state and flags.
    void MarkStored(void *record, VGridData &data, bool empty);

    VGridDbBase *m_pGrid = nullptr;

private:
    int m_kind;
    int m_offset = 0;
    bool m_readOnly = false;
    bool m_nullable = true;
};
