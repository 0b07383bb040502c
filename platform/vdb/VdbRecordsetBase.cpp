/*
 * Runs one statement and keeps its whole result in memory, so moving and reading do not go back to
 * the database. Open sends the SQL and Load copies the rows; for a single-table SELECT opened for
 * change, Open puts the row key in front of the columns and Load files it apart, in m_rowIds.
 * AddNew or Edit fills an edit buffer, SetFieldValue changes it, and Update writes the changed
 * columns and then the row in memory. A non-empty m_table marks the recordset as editable, and
 * m_rows and m_rowIds must then keep the same length and order.
 */
#include "VdbRecordsetBase.h"
#include "VdbCommand.h"
#include "VdbDatabase.h"
#include "VdbEngine_p.h"
#include "VdbException.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Load skips the key column by its position, so this alias does not show up among the fields.
const QString kRowIdAlias = QStringLiteral("__vdb_rowid");
}

VdbRecordsetBase::VdbRecordsetBase(VdbDatabase *database)
    : m_pDatabase(database)
{
}

VdbRecordsetBase::~VdbRecordsetBase() = default;

void VdbRecordsetBase::Open(VdbDatabase *database, const QString &sql, int options, const VdbValues &values)
{
    m_pDatabase = database;
    Open(sql, options, values);
}

void VdbRecordsetBase::Open(const QString &sql, int options, const VdbValues &values)
{
    // Must come before the SQL is examined: a table name left from an earlier Open would make Load
    // take the first column for a row key.
    Close();
    if (!m_pDatabase)
        V_THROW(VdbException, QStringLiteral("Nessun database / No database"));
    QString text = sql;
    // On a read-only database the request for changes is dropped without an error, and IsEditable
    // answers false.
    if (options != openReadOnly && !m_pDatabase->IsReadOnly()) {
        // A single-table SELECT can be changed row by row: fetch each row's id too.
        static const QRegularExpression simple(
            QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b)(.*?)\\s+FROM\\s+(\\[[^\\]]+\\]|\\w+)\\s*(WHERE\\b.*|ORDER\\b.*)?$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        // "SELECT Id, Name FROM [Items] WHERE Id=?" is captured as "Id, Name", "[Items]" and
        // "WHERE Id=?". A join such as "FROM A INNER JOIN B ON ..." does not match and is sent as
        // written, without row changes.
        const QRegularExpressionMatch m = simple.match(sql);
        // The key column goes right after SELECT, and TOP cannot follow a column, so such a query
        // stays as it is.
        if (m.hasMatch() && !m.captured(1).contains(QLatin1String("TOP "), Qt::CaseInsensitive)) {
            QString table = m.captured(2);
            // The brackets come off because each statement built from m_table adds its own.
            if (table.startsWith(QLatin1Char('[')))
                table = table.mid(1, table.size() - 2);
            m_table = table;
            // One arg() call with all five texts replaces the markers in a single pass, so a "%1"
            // inside the caller's SQL is not taken for a marker.
            text = QStringLiteral("SELECT [%1].[%2] AS [%3], %4 FROM [%1] %5")
                       .arg(table, m_pDatabase->Engine()->RowKeyColumn(), kRowIdAlias, m.captured(1), m.captured(3));
        }
    }
    QSqlQuery q = m_pDatabase->Query(text, values);
    Load(q);
}

void VdbRecordsetBase::Open(VdbCommand &command, int)
{
    Close();
    m_pDatabase = command.GetDatabase();
    Load(command.Run());
}

void VdbRecordsetBase::Load(QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    // With the key in front, result columns 1 to n-1 become fields 0 to n-2; otherwise the
    // numbering is unchanged.
    const int first = m_table.isEmpty() ? 0 : 1;
    for (int i = first; i < rec.count(); ++i)
        m_fields << rec.fieldName(i);
    const int n = rec.count();
    while (q.next()) {
        QVector<QVariant> row;
        row.reserve(n - first);
        // NULL is one value on every engine (a driver may type it).
        for (int i = first; i < n; ++i)
            row << (q.isNull(i) ? QVariant() : q.value(i));
        m_rows << row;
        if (first)
            m_rowIds << q.value(0);
    }
    q.finish();
    // With no rows, position 0 already equals the row count, so IsEOF is true at once.
    m_nPos = 0;
    m_bOpen = true;
}

void VdbRecordsetBase::Close()
{
    m_bOpen = false;
    m_fields.clear();
    m_rows.clear();
    m_rowIds.clear();
    m_nPos = 0;
    m_table.clear();
    // A pending AddNew or Edit is dropped unwritten.
    m_editMode = editNone;
}

void VdbRecordsetBase::MoveNext()
{
    // Stops one past the last row, where IsEOF is true.
    if (m_nPos < m_rows.size())
        ++m_nPos;
}

void VdbRecordsetBase::MovePrev()
{
    // Goes down to -1, where IsBOF is true; MoveNext from there reaches row 0.
    if (m_nPos >= 0)
        --m_nPos;
}

void VdbRecordsetBase::MoveFirst()
{
    m_nPos = 0;
}

void VdbRecordsetBase::MoveLast()
{
    // With no rows this gives -1, so IsBOF reports the missing row, not IsEOF.
    m_nPos = int(m_rows.size()) - 1;
}

int VdbRecordsetBase::GetFieldIndex(const QString &name) const
{
    // The first match wins when two columns share a name. The -1 for an unknown name is turned
    // into an exception by CheckField.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void VdbRecordsetBase::CheckField(int index) const
{
    if (index < 0 || index >= m_fields.size())
        V_THROW(VdbException, QStringLiteral("Colonna %1 inesistente / No column %1").arg(index));
}

QVariant VdbRecordsetBase::GetFieldValue(int index) const
{
    CheckField(index);
    // During an edit the buffer is read, so values already set are seen before Update. The row
    // test is passed over because AddNew has no current row yet.
    if (m_editMode != editNone)
        return m_editRow.at(index);
    if (IsEOF() || IsBOF())
        V_THROW(VdbException, QStringLiteral("Nessuna riga corrente / No current row"));
    return m_rows.at(m_nPos).at(index);
}

QVariant VdbRecordsetBase::GetFieldValue(const QString &name) const
{
    return GetFieldValue(GetFieldIndex(name));
}

bool VdbRecordsetBase::GetFieldValue(int index, QVariant &out) const
{
    out = GetFieldValue(index);
    return !out.isNull();
}

bool VdbRecordsetBase::GetFieldValue(int index, long &out) const
{
    const QVariant v = GetFieldValue(index);
    // NULL gives 0 with the answer false, which tells it from a stored 0.
    out = v.isNull() ? 0 : long(v.toLongLong());
    return !v.isNull();
}

bool VdbRecordsetBase::GetFieldValue(int index, int &out) const
{
    const QVariant v = GetFieldValue(index);
    out = v.isNull() ? 0 : v.toInt();
    return !v.isNull();
}

bool VdbRecordsetBase::GetFieldValue(int index, double &out) const
{
    const QVariant v = GetFieldValue(index);
    out = v.isNull() ? 0.0 : v.toDouble();
    return !v.isNull();
}

bool VdbRecordsetBase::GetFieldValue(int index, QString &out) const
{
    const QVariant v = GetFieldValue(index);
    out = v.toString();
    return !v.isNull();
}

bool VdbRecordsetBase::GetFieldValue(int index, QByteArray &out) const
{
    const QVariant v = GetFieldValue(index);
    out = v.toByteArray();
    return !v.isNull();
}

bool VdbRecordsetBase::GetFieldValue(int index, bool &out) const
{
    const QVariant v = GetFieldValue(index);
    // Goes through the integer value, so 1 and -1 both read as true.
    out = !v.isNull() && v.toLongLong() != 0;
    return !v.isNull();
}

bool VdbRecordsetBase::GetFieldValue(int index, QDateTime &out) const
{
    const QVariant v = GetFieldValue(index);
    out = vdb_p::dateFromStorage(v);
    return !v.isNull();
}

void VdbRecordsetBase::CheckEditable() const
{
    if (!m_bOpen || m_table.isEmpty())
        V_THROW(VdbException, QStringLiteral("Il recordset non è modificabile / The recordset cannot be changed"));
}

void VdbRecordsetBase::AddNew()
{
    CheckEditable();
    m_editMode = editAdd;
    m_editRow = QVector<QVariant>(m_fields.size());
    // Columns left unset stay out of the INSERT, and the database gives them its own defaults.
    m_editChanged = QVector<bool>(m_fields.size(), false);
}

void VdbRecordsetBase::Edit()
{
    CheckEditable();
    if (IsEOF() || IsBOF())
        V_THROW(VdbException, QStringLiteral("Nessuna riga corrente / No current row"));
    m_editMode = editEdit;
    // A copy: the stored row stays as it was until Update, so CancelUpdate only has to reset the
    // mode.
    m_editRow = m_rows.at(m_nPos);
    m_editChanged = QVector<bool>(m_fields.size(), false);
}

void VdbRecordsetBase::SetFieldValue(int index, const QVariant &value)
{
    CheckField(index);
    if (m_editMode == editNone)
        V_THROW(VdbException, QStringLiteral("Chiamare Edit o AddNew prima / Call Edit or AddNew first"));
    m_editRow[index] = value;
    m_editChanged[index] = true;
}

qint64 VdbRecordsetBase::Update()
{
    if (m_editMode == editNone)
        V_THROW(VdbException, QStringLiteral("Chiamare Edit o AddNew prima / Call Edit or AddNew first"));
    QStringList cols;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        // Names and values are gathered in one pass, so each "?" meets its own value.
        if (m_editChanged.at(i)) {
            cols << QLatin1Char('[') + m_fields.at(i) + QLatin1Char(']');
            values << m_editRow.at(i);
        }
    }
    qint64 id = 0;
    VdbEngine &engine = *m_pDatabase->Engine();
    if (m_editMode == editAdd) {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        const QString returning = engine.ReturningRowKey();
        // Without any set column the column list would be empty, hence DEFAULT VALUES.
        QSqlQuery q = cols.isEmpty()
            ? m_pDatabase->Query(QStringLiteral("INSERT INTO [%1] DEFAULT VALUES%2").arg(m_table, returning))
            : m_pDatabase->Query(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)%4")
                                     .arg(m_table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), returning),
                                 values);
        // The key is read from the returned row where the engine offers that, before finish() ends
        // the result.
        const QVariant key = returning.isEmpty() ? engine.LastRowKey(*m_pDatabase) : (q.next() ? q.value(0) : QVariant());
        q.finish();
        id = m_pDatabase->GetLastInsertId();
        m_rows << m_editRow;
        m_rowIds << key;
        // The new row goes to the end and becomes current, whatever order the SELECT asked for.
        m_nPos = int(m_rows.size()) - 1;
    } else {
        // The position is read now, not at Edit, so the recordset must not be moved between Edit
        // and Update.
        const QVariant key = m_rowIds.at(m_nPos);
        id = key.toLongLong();
        if (!cols.isEmpty()) {
            values << key;
            const QString returning = engine.ReturningRowKey();
            // Columns A and B give "SET [A]=?,[B]=? WHERE [key]=?"; the key is therefore bound
            // last.
            QSqlQuery q = m_pDatabase->Query(QStringLiteral("UPDATE [%1] SET %2=? WHERE [%3]=?%4")
                                                 .arg(m_table, cols.join(QStringLiteral("=?,")), engine.RowKeyColumn(), returning),
                                             values);
            if (!returning.isEmpty()) {
                // The server moves a changed row: its new place is given back.
                if (!q.next())
                    V_THROW(VdbException, QStringLiteral("La riga non esiste più / The row no longer exists"));
                m_rowIds[m_nPos] = q.value(0);
            }
            q.finish();
        }
        // A throw above leaves this row unchanged in memory and the edit still open.
        m_rows[m_nPos] = m_editRow;
    }
    m_editMode = editNone;
    return id;
}

void VdbRecordsetBase::CancelUpdate()
{
    m_editMode = editNone;
}

void VdbRecordsetBase::Delete()
{
    CheckEditable();
    if (IsEOF() || IsBOF())
        V_THROW(VdbException, QStringLiteral("Nessuna riga corrente / No current row"));
    m_pDatabase->Execute(QStringLiteral("DELETE FROM [%1] WHERE [%2]=?").arg(m_table, m_pDatabase->Engine()->RowKeyColumn()),
                         {m_rowIds.at(m_nPos)});
    // Both lists lose the same index to stay in step. The position is kept, so the following row
    // becomes current and a loop must not call MoveNext after Delete.
    m_rows.remove(m_nPos);
    m_rowIds.remove(m_nPos);
}
