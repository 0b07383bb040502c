/*
 * Reads an archive's safety phases with one flat query and lists those whose name or rich text
 * holds the search text. The statement narrows the rows by type and, for names, by the text; each
 * row is then tested in memory, which gives the count shown. If each phase is wanted once, the
 * search and KeepRow share a set of listed internal codes, which BeginRun empties.
 */
#include "CFindThreadSics.h"
#include "CFindThreadCaps.h"

#include "VSicurezzaFasiTable.h"

#include "VEditorDocument.h"
#include "VException.h"
#include "VWin1252.h"
#include "VdbDatabase.h"
#include "VdbSQL.h"

#include <QSqlQuery>
#include <QVariant>

CFindThreadSics::CFindThreadSics(QList<CFindBank> banks, Criteria criteria)
    : CFindThread(std::move(banks)), m_criteria(std::move(criteria))
{
}

CFindThreadSics::~CFindThreadSics()
{
    StopAndWait();
}

// Index 1 is the first display position and reads entry 0 of the order table. The mask keeps the
// position within 0 to 255, so index 257 reads entry 0 again.
int CFindThreadSics::TypeOfIndex(int typeIndex)
{
    if (typeIndex < 1)
        return 255;
    return VSicurezzaFasiTable::s_nFasiTypeFromOrder[(typeIndex - 1) & 0xFF];
}

unsigned CFindThreadSics::TextWeight(const QString &text)
{
    unsigned weight = 0;
    // The cast matters where char is signed: è is byte 232 and would add -24 without it. "AB"
    // weighs 65 + 66 = 131.
    for (const char c : VWin1252::Encode(text))
        weight += static_cast<unsigned char>(c);
    return weight;
}

int CFindThreadSics::ImageOfType(int type)
{
    // A type at display position 2 has its images from 12 on.
    return VSicurezzaFasiTable::s_nFasiOrderFromType[type & 0xFF] * 6;
}

void CFindThreadSics::BeginRun()
{
    m_listed.clear();
    if (m_criteria.where == whereNome)
        m_criteria.text = m_criteria.text.toUpper();
}

bool CFindThreadSics::KeepRow(const CFindRow &row)
{
    if (!m_criteria.eachOnce)
        return true;
    if (m_listed.contains(row.record.codeInternal))
        return false;
    m_listed.insert(row.record.codeInternal);
    return true;
}

QString CFindThreadSics::BuildQuery(const VdbDatabase &db, long idArchivio, VdbValues &values) const
{
    // The Text column is selected only when it will be searched. SearchArchivio reads it as index
    // 5 under the same two conditions, so they must change together.
    const bool text = m_criteria.where == whereTesto && !m_criteria.text.isEmpty();
    QString sql = text ? QStringLiteral("SELECT Id, ViewText, CodeInternal, [Type], Periodicita, Text FROM SicurezzaFasi WHERE IdArchivio=?")
                       : QStringLiteral("SELECT Id, ViewText, CodeInternal, [Type], Periodicita FROM SicurezzaFasi WHERE IdArchivio=?");
    values = {qlonglong(idArchivio)};
    if (m_criteria.typeIndex > 0) {
        sql += QStringLiteral(" AND [Type]=?");
        values << TypeOfIndex(m_criteria.typeIndex);
    }
    // Each condition is appended together with its value, which keeps the values in the order of
    // the question marks: archive, type, name.
    if (m_criteria.where == whereNome && !m_criteria.text.isEmpty()) {
        sql += QStringLiteral(" AND ") + VdbLikeCondition(db.GetUpperFunction() + QStringLiteral("(ViewText)"));
        values << VdbLikeContains(m_criteria.text.toUpper());
    }
    return sql;
}

void CFindThreadSics::SearchArchivio(VdbDatabase &db, long idArchivio, const QString &path, quint8 bancaDati)
{
    const QString &search = m_criteria.text;
    try {
        VdbValues values;
        QSqlQuery q = db.Query(BuildQuery(db, idArchivio, values), values);
        VEditorDocument doc;
        while (q.next()) {
            const QString code = CFindThreadCaps::GuidText(q.value(2));
            // A phase already listed is not loaded again. One without a hit is not recorded, so
            // another row with the same code can still be listed.
            const bool candidate = !m_criteria.eachOnce || !m_listed.contains(code);
            const QString name = q.value(1).toString();
            int count = 0;
            if (candidate && !search.isEmpty()) {
                if (m_criteria.where == whereTesto) {
                    doc.Load(q.value(5).toByteArray());
                    count = doc.Find(search, false, 0);
                } else if (m_criteria.where == whereNome) {
                    count = name.contains(search, Qt::CaseInsensitive) ? 1 : 0;
                }
            }
            if (count != 0) {
                const int type = q.value(3).toInt();
                CFindRow row;
                row.columns = QStringList{name, path, QString::number(count), QString::number(TextWeight(name))};
                row.image = ImageOfType(type);
                row.data = q.value(0).toLongLong();
                row.record.bancaDati = bancaDati;
                row.record.idArchivio = qint32(idArchivio);
                row.record.codeInternal = code;
                AddResult(row);
                // Recorded only after AddResult: if KeepRow were asked about this row on the same
                // object, an earlier entry would make it drop the row.
                if (m_criteria.eachOnce)
                    m_listed.insert(code);
            }
            CheckStop();
        }
    } catch (const VException &) {
        // A failure while reading one archive ends that archive silently.
    }
}
