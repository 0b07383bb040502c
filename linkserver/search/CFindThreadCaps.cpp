/*
 * Searches the rich text of the articles at every depth of an archive's tree and lists each hit as
 * its path and "code-title". The walk asks the test about a row first and hands it to the visitor
 * only if the text occurs in it. A failure of the walk itself is not caught here and passes to the
 * caller.
 */
#include "CFindThreadCaps.h"
#include "CFindTreeWalk.h"

#include "VEditorDocument.h"
#include "VException.h"
#include "VGuid.h"
#include "VdbQueryRow.h"

#include <QSqlQuery>
#include <QVariant>

CFindThreadCaps::CFindThreadCaps(QList<CFindBank> banks, QString text)
    : CFindThread(std::move(banks)), m_text(std::move(text))
{
}

CFindThreadCaps::~CFindThreadCaps()
{
    StopAndWait();
}

QString CFindThreadCaps::GuidText(const QVariant &value)
{
    // A value that does not parse as a GUID is returned as its own text.
    bool ok = false;
    const QUuid guid = VGuid::FromString(value.toString(), &ok);
    return ok ? VGuid::ToString(guid) : value.toString();
}

void CFindThreadCaps::SearchArchivio(VdbDatabase &db, long idArchivio, const QString &path, quint8 bancaDati)
{
    CFindTreeWalk walk(db, {QStringLiteral("CapitolatiArticoli")}, QStringLiteral("[Codice],[Titolo],[Text],[CodeInternal]"));
    const auto test = [&](const VdbQueryRow &row) {
        CheckStop();
        try {
            VEditorDocument doc;
            // Index 2 is [Text] in the walk's column list: a change to that list also shifts the
            // indexes in the visitor below.
            doc.Load(row.Blob(2));
            return doc.Find(m_text, false, 0) > 0;
        } catch (const VException &) {
            return false; // an item that cannot be read is skipped
        }
    };
    walk.Walk(idArchivio, false, test, [&](const QVariantList &row, bool) {
        CFindRow result;
        result.data = -1;
        result.columns = QStringList{path, row.at(0).toString() + QLatin1Char('-') + row.at(1).toString()};
        result.record.bancaDati = bancaDati;
        result.record.idArchivio = qint32(idArchivio);
        result.record.codeInternal = GuidText(row.at(3));
        AddResult(result);
        CheckStop();
    });
}
