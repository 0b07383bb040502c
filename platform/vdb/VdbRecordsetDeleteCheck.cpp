#include "VdbRecordsetDeleteCheck.h"
#include "VdbColumn.h"
#include "VdbDatabase.h"
#include "VdbRecordset.h"

VdbRecordsetDeleteCheck::~VdbRecordsetDeleteCheck() = default;

static QString str(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

static QString q(const QString &n)
{
    return n.startsWith(QLatin1Char('[')) ? n : QLatin1Char('[') + n + QLatin1Char(']');
}

void VdbRecordsetDeleteCheck::AddDelete(const char *foreignColumn, const char *from, const char *idColumn,
                                        const char *archiveColumn, const char *condition)
{
    m_refs.push_back({str(foreignColumn), str(from), str(idColumn), str(archiveColumn), str(condition)});
}

void VdbRecordsetDeleteCheck::CheckDelete(VdbRecordset &rs, VdbBookmark bm)
{
    VdbDatabase *db = rs.GetDatabase();
    if (!db || bm.IsNull())
        return;
    for (const Reference &r : m_refs) {
        QVariant key = qlonglong(rs.GetId(bm));
        if (!r.idColumn.isEmpty()) {
            for (VdbColumn *c : rs.Columns()) {
                if (c->GetName().compare(r.idColumn, Qt::CaseInsensitive) == 0) {
                    rs.GetFieldBufferedValue(bm, rs.SetFieldBuffered(*c), key);
                    break;
                }
            }
        }
        QString where = q(r.foreignColumn) + QStringLiteral("=?");
        QVariantList values{key};
        if (!r.archiveColumn.isEmpty() && rs.GetArchiveDefault() != 0) {
            where += QStringLiteral(" AND ") + q(r.archiveColumn) + QStringLiteral("=?");
            values << qlonglong(rs.GetArchiveDefault());
        }
        if (!r.condition.isEmpty())
            where += QStringLiteral(" AND (") + r.condition + QLatin1Char(')');
        long found = 0;
        if (db->Lookup(found, QStringLiteral("1"), q(r.from), where, values)) {
            throw VdbDeleteCheckException(
                QStringLiteral("Impossibile eliminare %1 \"%2\": è usato in %3. / Cannot delete %1 \"%2\": it is used in %3.")
                    .arg(GetMessageName(), GetMessageDetail(rs, bm), r.from));
        }
    }
}

QString VdbRecordsetDeleteCheck::GetMessageName() const
{
    return QStringLiteral("la riga / the row");
}

QString VdbRecordsetDeleteCheck::GetMessageDetail(VdbRecordset &rs, VdbBookmark bm) const
{
    return QString::number(rs.GetId(bm));
}
