#pragma once
#include "vdb_export.h"
#include <QString>
#include <QVariant>

class VArchive;
class VdbRecordset;

// A column of a recordset: the current row's value with its state. Typed
// columns (VdbLongColumn, VdbTextColumn, ...) derive from it.
class VDB_EXPORT VdbColumn {
public:
    enum Flags {
        flagNull = 0x01,
        flagChanged = 0x02,
        flagLoaded = 0x04,
    };

    explicit VdbColumn(int type);
    virtual ~VdbColumn();
    VdbColumn(const VdbColumn &) = delete;
    // Copies the value (and its null state) of another column.
    VdbColumn &operator=(const VdbColumn &other);

    int GetType() const { return m_nType; }
    QString GetName() const { return m_name; }
    QString GetTableName() const { return m_table; }
    VdbRecordset *GetRecordset() const { return m_pRecordset; }
    int GetIndex() const { return m_nIndex; }
    int GetFlags() const { return m_nFlags; }

    bool IsNull() const { return m_nFlags & flagNull; }
    bool IsChanged() const { return m_nFlags & flagChanged; }
    bool IsLoaded() const { return m_nFlags & flagLoaded; }
    void SetNull();

    // Value given to the column of a row added with AddNew*.
    void SetDefaultValue(const QVariant &value) { m_default = value; }
    QVariant GetDefaultValue() const { return m_default; }

    // Fetches a value not loaded with the row (long binary); with `load`
    // zero only answers whether it is loaded.
    virtual bool Load(int load = 1);
    // Whether the recordset reads the value with the row (false for long binary).
    virtual bool IsLoadedWithRow() const { return true; }

    // The value as stored (NULL when null).
    QVariant GetVariant() const;
    void SetVariant(const QVariant &value);

    // Used by the recordset: the value of the current row, unchanged.
    void Assign(const QVariant &stored, bool loaded = true);
    void Bind(VdbRecordset *recordset, int index, const QString &name, const QString &table);
    void ClearChanged() { m_nFlags &= ~flagChanged; }
    void ApplyDefault();

    // Stream form of one value (frozen: export files keep it): a uint8 1 for
    // a null value; else a uint8 0 followed by the kind's own form (see
    // StoreValue of each kind). Storing loads a value not yet loaded.
    void Store(VArchive &ar);
    // Reads one value; it then counts as changed, so Update writes it.
    void Retrieve(VArchive &ar);

protected:
    // The kind's form of a non-null value.
    virtual void StoreValue(VArchive &ar) const;
    virtual void RetrieveValue(VArchive &ar);
    // Reads a T from the stream and gives it to the typed column's SetValue.
    template <typename T, typename Column>
    static void RetrieveAs(VArchive &ar, Column &column)
    {
        T v;
        ar >> v;
        column.SetValue(v);
    }

    QVariant m_value;
    QVariant m_default;
    int m_nFlags = flagNull;

private:
    int m_nType;
    QString m_name;
    QString m_table;
    VdbRecordset *m_pRecordset = nullptr;
    int m_nIndex = -1;
};

inline VArchive &operator<<(VArchive &ar, VdbColumn &column)
{
    column.Store(ar);
    return ar;
}

inline VArchive &operator>>(VArchive &ar, VdbColumn &column)
{
    column.Retrieve(ar);
    return ar;
}
