#pragma once
#include "vdb_export.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include "VdbValues.h"

class VdbDatabase;
class VdbCommand;

// A plain query: the rows of one statement, read into memory when opened.
// Opened with a mode other than read-only on a single-table SELECT, rows can
// also be changed (Edit/AddNew, SetFieldValue, Update) and deleted.
class VDB_EXPORT VdbRecordsetBase {
public:
    enum OpenOptions {
        openDynamic = 2,
        openReadOnly = 3,
    };

    explicit VdbRecordsetBase(VdbDatabase *database = nullptr);
    virtual ~VdbRecordsetBase();
    VdbRecordsetBase(const VdbRecordsetBase &) = delete;
    VdbRecordsetBase &operator=(const VdbRecordsetBase &) = delete;

    void SetDatabase(VdbDatabase *database) { m_pDatabase = database; }
    VdbDatabase *GetDatabase() const { return m_pDatabase; }

    void Open(const QString &sql, int options = openReadOnly, const VdbValues &values = {});
    void Open(VdbDatabase *database, const QString &sql, int options = openReadOnly, const VdbValues &values = {});
    void Open(VdbCommand &command, int options = openReadOnly);
    void Close();
    bool IsOpen() const { return m_bOpen; }

    bool IsEOF() const { return !m_bOpen || m_nPos >= m_rows.size(); }
    bool IsBOF() const { return !m_bOpen || m_nPos < 0; }
    void MoveNext();
    void MovePrev();
    void MoveFirst();
    void MoveLast();
    int GetRecordCount() const { return int(m_rows.size()); }

    int GetFieldCount() const { return int(m_fields.size()); }
    QString GetFieldName(int index) const { return m_fields.value(index); }
    int GetFieldIndex(const QString &name) const;

    // Value of a column of the current row; the typed forms answer false for NULL.
    QVariant GetFieldValue(int index) const;
    QVariant GetFieldValue(const QString &name) const;
    bool GetFieldValue(int index, QVariant &out) const;
    bool GetFieldValue(int index, long &out) const;
    bool GetFieldValue(int index, int &out) const;
    bool GetFieldValue(int index, double &out) const;
    bool GetFieldValue(int index, QString &out) const;
    bool GetFieldValue(int index, QByteArray &out) const;
    bool GetFieldValue(int index, bool &out) const;
    bool GetFieldValue(int index, QDateTime &out) const;
    template <typename T>
    bool GetFieldValue(const QString &name, T &out) const { return GetFieldValue(GetFieldIndex(name), out); }

    void SetFieldValue(int index, const QVariant &value);
    void SetFieldValue(const QString &name, const QVariant &value) { SetFieldValue(GetFieldIndex(name), value); }
    void AddNew();
    void Edit();
    // Writes the row begun with AddNew or Edit; returns the row id of an added row.
    qint64 Update();
    void CancelUpdate();
    void Delete();
    bool IsEditable() const { return !m_table.isEmpty(); }

private:
    void Load(class QSqlQuery &query);
    void CheckField(int index) const;
    void CheckEditable() const;

    VdbDatabase *m_pDatabase = nullptr;
    bool m_bOpen = false;
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    QVector<QVariant> m_rowIds; // the engine's key of each row
    int m_nPos = 0;
    QString m_table; // set when rows can be changed
    enum EditMode { editNone, editEdit, editAdd } m_editMode = editNone;
    QVector<QVariant> m_editRow;
    QVector<bool> m_editChanged;
};
