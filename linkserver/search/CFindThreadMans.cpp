/*
 * Walks an archive's maintenance tree and lists the nodes that match the criteria. The type filter
 * picks the rows, then the image derived from a row's type decides the route: images below 5 are
 * units, compared by one chosen field, while 5 to 8 lead to detail tables, searched only by
 * description. Both routes read their tables by the node's tree id and end in AddRow. BeginRun has
 * to come first, as it prepares the lower-case text and the sheet labels.
 */
#include "CFindThreadMans.h"
#include "CFindTesti.h"
#include "CFindThreadCaps.h"
#include "CFindTreeWalk.h"

#include "VManutenzione.h"

#include "VEditorDocument.h"
#include "VEditorRtfToText.h"
#include "VException.h"
#include "VText.h"
#include "VdbDatabase.h"
#include "VdbQueryRow.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Images of the nodes below the units.
enum { imageScheda = 5, imageRequisiti = 6, imageAnomalie = 7, imageInterventi = 8 };

// A rich description as one line of the list.
QString plainLine(const QByteArray &rtf)
{
    return VEditorRtfToText(rtf, -1, 0);
}

} // namespace

CFindThreadMans::CFindThreadMans(QList<CFindBank> banks, Criteria criteria)
    : CFindThread(std::move(banks)), m_criteria(std::move(criteria))
{
}

CFindThreadMans::~CFindThreadMans()
{
    StopAndWait();
}

// Filter 5 stands for type 5 and all above it: a node of type 7 passes with filter 5 or 7 and
// fails with 3. Filter 10 lets every type through.
bool CFindThreadMans::PassesType(int tipologia, int typeFilter)
{
    return typeFilter == kEveryType || tipologia == typeFilter || (tipologia >= 5 && typeFilter == 5);
}

void CFindThreadMans::BeginRun()
{
    // Codes and titles are compared in lower case on both sides; Count takes the text as entered.
    m_lower = m_criteria.text.toLower();
    m_descrizioneScheda = CFindTesti::Get(CFindTesti::DescrizioneScheda);
    m_usoScheda = CFindTesti::Get(CFindTesti::UsoScheda);
}

// A VException from loading the text is not turned into 0: it leaves this method and ends the node
// in SearchArchivio, while rows already added for that node stay.
int CFindThreadMans::Count(const QByteArray &rtf) const
{
    VEditorDocument doc;
    doc.Load(rtf);
    return doc.Find(m_criteria.text, false, 0);
}

void CFindThreadMans::SearchArchivio(VdbDatabase &db, long idArchivio, const QString &path, quint8 bancaDati)
{
    CFindTreeWalk::Table table{QStringLiteral("ManutUTTree"), QStringLiteral("IdUTTree")};
    CFindTreeWalk walk(db, table, QStringLiteral("[Tipologia],[CodeInternal],[IdUTTree]"));
    // The test decides only whether a row is reported. The walk goes down into the children of a
    // rejected row too, so a wanted type is found below a unit of another type.
    const auto test = [&](const VdbQueryRow &row) {
        CheckStop();
        return PassesType(int(row.Int(0)), m_criteria.typeFilter);
    };
    walk.Walk(idArchivio, false, test, [&](const QVariantList &row, bool) {
        try {
            // The indexes follow the walk's column list: 0 type, 1 internal code, 2 tree id.
            const int tipologia = row.at(0).toInt();
            Node node;
            node.id = row.at(2).toLongLong();
            node.image = VManutenzione::GetUTImageFromTipologia(static_cast<unsigned char>(tipologia));
            node.typeName = VManutenzione::GetUTImageText(static_cast<unsigned char>(node.image));
            node.codeInternal = CFindThreadCaps::GuidText(row.at(1));
            if (node.image < imageScheda)
                SearchUnit(db, node, idArchivio, path, bancaDati);
            else if (m_criteria.where == whereDescrizione)
                SearchDetails(db, node, idArchivio, path, bancaDati);
        } catch (const VException &) {
            // A node that cannot be read is skipped.
        }
        CheckStop();
    });
}

void CFindThreadMans::SearchUnit(VdbDatabase &db, const Node &node, long idArchivio, const QString &path, quint8 bancaDati)
{
    // Only the first row by [Id] is used, should a node have several.
    QSqlQuery q = db.Query(QStringLiteral("SELECT [Codice],[Titolo],[Descrizione] FROM [ManutUT] WHERE [IdArchivio]=? AND [IdUTTree]=? ORDER BY [Id]"),
                           {qlonglong(idArchivio), node.id});
    if (!q.next())
        return; // a tree row without its unit
    const QString codice = q.value(0).toString();
    const QString titolo = q.value(1).toString();
    const QByteArray descrizione = q.value(2).toByteArray();
    bool hit = false;
    switch (m_criteria.where) {
    case whereCodice: hit = codice.toLower().contains(m_lower); break;
    case whereTitolo: hit = titolo.toLower().contains(m_lower); break;
    case whereDescrizione: hit = Count(descrizione) >= 1; break;
    default: break;
    }
    // The description is converted to plain text only after a hit, so that misses do not pay for
    // it.
    if (hit)
        AddRow(node, {codice, titolo, plainLine(descrizione)}, idArchivio, path, bancaDati);
}

void CFindThreadMans::SearchDetails(VdbDatabase &db, const Node &node, long idArchivio, const QString &path, quint8 bancaDati)
{
    // One sheet can give two rows, told apart by the label in their title column: one if the
    // description matches, one if the usage text does.
    if (node.image == imageScheda) {
        QSqlQuery q = db.Query(
            QStringLiteral("SELECT [Descrizione],[Uso] FROM [ManutUTSchedaTecnica] WHERE [IdArchivio]=? AND [IdUTTree]=? ORDER BY [Id]"),
            {qlonglong(idArchivio), node.id});
        if (!q.next())
            return; // no sheet: no rows
        const QByteArray descrizione = q.value(0).toByteArray();
        const QString plain = plainLine(descrizione);
        if (Count(descrizione) > 0)
            AddRow(node, {QString(), m_descrizioneScheda, plain}, idArchivio, path, bancaDati);
        if (Count(q.value(1).toByteArray()) > 0)
            AddRow(node, {QString(), m_usoScheda, plain}, idArchivio, path, bancaDati);
        return;
    }
    // Table and column names cannot be bound as values, so they come from these fixed literals. A
    // new kind of node needs a case here and in the switch below, whose default lays it out as an
    // intervention.
    const char *table = nullptr;
    const char *text1 = nullptr;
    const char *text2 = nullptr;
    switch (node.image) {
    case imageRequisiti: table = "ManutUTRequisiti"; text1 = "Requisito"; text2 = "Classe"; break;
    case imageAnomalie: table = "ManutUTAnomalie"; text1 = "Anomalia"; text2 = "Effetto"; break;
    case imageInterventi: table = "ManutUTInterventi"; text1 = "Operatore"; text2 = "Intervento"; break;
    default: return;
    }
    // The rows of the node at their top level, in order.
    QSqlQuery q = db.Query(QStringLiteral("SELECT [%1],[%2],[Descrizione] FROM [%3] WHERE [IdArchivio]=? AND [IdUTTree]=? "
                                          "AND ([IdParent] IS NULL OR [IdParent]=0) ORDER BY [InsOrder],[Id]")
                               .arg(QLatin1String(text1), QLatin1String(text2), QLatin1String(table)),
                           {qlonglong(idArchivio), node.id});
    while (q.next()) {
        // The match is on [Descrizione], but the row shows other columns, placed by kind: an
        // anomaly has [Anomalia] second and [Effetto] third, an intervention has [Operatore] first
        // and [Intervento] third.
        if (Count(q.value(2).toByteArray()) > 0) {
            const QString first = q.value(0).toString();
            const QString second = q.value(1).toString();
            switch (node.image) {
            case imageRequisiti: AddRow(node, {QString(), QString(), VLimitString(first)}, idArchivio, path, bancaDati); break;
            case imageAnomalie: AddRow(node, {QString(), first, VLimitString(second)}, idArchivio, path, bancaDati); break;
            default: AddRow(node, {first, QString(), VLimitString(second)}, idArchivio, path, bancaDati); break;
            }
        }
        CheckStop();
    }
}

// Callers pass three columns, which make five with the type name and path. Unused ones are passed
// empty so that the others keep their places.
void CFindThreadMans::AddRow(const Node &node, const QStringList &columns, long idArchivio, const QString &path, quint8 bancaDati)
{
    CFindRow row;
    row.columns = QStringList{node.typeName, path} + columns;
    row.image = node.image;
    row.data = -1;
    row.record.bancaDati = bancaDati;
    row.record.idArchivio = qint32(idArchivio);
    row.record.codeInternal = node.codeInternal;
    row.record.image = node.image;
    AddResult(row);
}
