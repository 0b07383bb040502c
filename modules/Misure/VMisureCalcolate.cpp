/*
 * Turns the texts of the quantity rows into values, sums them for each measurement and multiplies
 * the sums by the price. CalcolateAll runs both passes in one transaction: CalcolaValori fills the
 * missing Valore, then CalcolaTotali adds them up, so the order cannot be swapped. The price is
 * not looked up there: it is the one LoadMisuraPrezzo put into the row earlier. Both passes report
 * through Passo, and a false from it travels up and leaves CalcolateAll before the commit.
 */
#include "VMisureCalcolate.h"
#include "VMisure.h"
#include "VMisureQuantitaParser.h"
#include "VMisureTable.h"

#include "VElenco.h"
#include "VElencoPrezziTable.h"
#include "VElencoTable.h"

#include "VdbCommand.h"
#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "VException.h"
#include "VNumberInfo.h"
#include "VNumberRound.h"
#include "VParserConvert.h"
#include "VParserExpression.h"
#include "VParserString.h"
#include "VProgress.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>

namespace {

// One text in the notation of the number format; true when it gave a number.
bool evaluate(VParserExpression &parser, const QString &text, const QString &format, double &value)
{
    if (text.isEmpty())
        return false;
    VNumberInfo info;
    // The format supplies the decimal and thousand signs with which the text is parsed, so the
    // same text may give another number under another format.
    VNumberGetInfo(format, info);
    VParserResult result;
    try {
        parser.Evaluate(VParserString(VParserConvert(text, format), info.decimal, info.thousand), result);
        // No result is not the same as 0: the caller leaves such a text out of the product instead
        // of making the product 0.
        if (result.IsEmpty())
            return false;
        VParserExpression::CheckNumber(result);
        value = result.GetValue();
        return true;
    } catch (const VException &) {
        return false; // this text gives nothing; the others still count
    }
}

} // namespace

// An empty or unreadable dimension is skipped, while a written 0 counts. With 2 equal parts,
// length 3.5 and no width or height, the result is 2 * 3.5 = 7.
double VMisureCalcolate::CalcolaQuantita(const QString &partiUguali, const QString &lunghezza, const QString &larghezza,
                                         const QString &altezza, const QString &formula, const QString &format,
                                         VParserExpression &parser)
{
    double q = 1;
    bool counted = false;
    for (const QString *text : {&partiUguali, &lunghezza, &larghezza, &altezza}) {
        double v = 0;
        if (evaluate(parser, *text, format, v)) {
            q *= v;
            counted = true;
        }
    }
    // The flag is needed because q is 1 both when nothing was read and when the product is 1. One
    // counted dimension is enough for the formula to be ignored.
    if (counted)
        return q;
    double v = 0;
    return evaluate(parser, formula, format, v) ? v : 0.0;
}

double VMisureCalcolate::CalcolaQuantita(const QString &partiUguali, const QString &lunghezza, const QString &larghezza,
                                         const QString &altezza, const QString &formula, const QString &format)
{
    VMisureQuantitaParser parser;
    return CalcolaQuantita(partiUguali, lunghezza, larghezza, altezza, formula, format, parser);
}

// IdArchivio, IdPrezzario and IdArticolo must be set in the row beforehand, as they lead to the
// price list, the price table and the article. Only the two columns are set; writing the row is
// left to the caller.
void VMisureCalcolate::LoadMisuraPrezzo(void *, bool, bool, bool)
{
    VMisureTable *table = m_pMisure->GetTable();
    double prezzo = 0;
    QString formato;
    if (VElenco *elenco = m_pMisure->GetElenco(table->m_IdArchivio.GetValue())) {
        VElencoPrezziTable *prezzi = elenco->GetPrezzoTable(table->m_IdPrezzario.GetValue());
        if (prezzi && prezzi->MoveArticolo(table->m_IdArticolo.GetValue())) {
            prezzo = prezzi->GetPrezzo();
            formato = prezzi->GetFormato();
        }
        // The format of the price table wins; the price list's own format fills in when that is
        // empty or the article was not found. Without a price list it stays empty.
        if (formato.isEmpty())
            formato = elenco->GetPrezzoFormat();
    }
    table->m_Prezzo.SetValue(prezzo);
    table->m_FormatoPrezzo.SetValue(formato);
}

bool VMisureCalcolate::Passo(qint64 pos)
{
    // The mask lets through positions 0, 256, 512 and so on; for those between, the answer is true
    // at once.
    if (!m_bShow || (pos & 255) != 0)
        return true;
    m_pProgress->SetPos(pos);
    return !m_pProgress->CheckCancel();
}

bool VMisureCalcolate::CalcolateAll(bool quantita, bool progress)
{
    // Without a progress object the request for progress is dropped and the calculation runs to
    // its end.
    m_bShow = progress && m_pProgress;
    VdbTransaction trans(m_pMisure->GetDatabase());
    if (quantita && !CalcolaValori())
        return false;
    if (!CalcolaTotali())
        return false;
    trans.CommitTrans();
    return true;
}

// All values are computed and kept in memory before the first is written. The writes thus start
// after the reading query is finished, and the number of rows is known for the progress range.
bool VMisureCalcolate::CalcolaValori()
{
    VdbDatabase *db = m_pMisure->GetDatabase();
    const qlonglong archivio = m_pMisure->GetId();
    QList<QPair<qlonglong, double>> values;
    VMisureQuantitaParser parser;
    if (m_bShow)
        m_pProgress->SetRange(0, 0); // no position while the rows are read
    // The rows still without a value are looked for in windows of ids: over
    // a large archive where few are left, one search would hold the window
    // for the whole scan inside a single step of the query.
    QSqlQuery range = db->Query(QStringLiteral("SELECT MIN([Id]),MAX([Id]) FROM [MisureQuantita] WHERE [IdArchivio]=?"), {archivio});
    // MIN and MAX over no rows still return one row, holding nulls. The range then becomes 0 to -1
    // and the loop below does not run.
    const bool any = range.next() && !range.value(0).isNull();
    const qlonglong first = any ? range.value(0).toLongLong() : 0;
    const qlonglong last = any ? range.value(1).toLongLong() : -1;
    range.finish();
    // "+" keeps the archive's index out: a window is read along the ids.
    QSqlQuery q = db->Prepare(QStringLiteral("SELECT q.[Id],q.[PartiUguali],q.[Lunghezza],q.[Larghezza],q.[Altezza],q.[Formula],"
                                             "m.[FormatoQuantita] FROM [MisureQuantita] q INNER JOIN [Misure] m ON m.[Id]=q.[IdMisura] "
                                             "WHERE q.[Id] BETWEEN ? AND ? AND +q.[IdArchivio]=? AND q.[Valore] IS NULL"));
    constexpr qlonglong kWindow = 8192;
    // BETWEEN includes both ends, hence the -1. Ids 5 to 20000 are read as 5-8196, 8197-16388 and
    // 16389-20000. Ids of other archives may fall in a window; the query filters them out.
    for (qlonglong from = first; from <= last; from += kWindow) {
        // Asked once per window as well, since Passo is reached only for rows found and a window
        // may have none.
        if (m_bShow && m_pProgress->CheckCancel())
            return false;
        VdbDatabase::Bind(q, {from, qMin(last, from + kWindow - 1), archivio});
        db->Exec(q);
        while (q.next()) {
            if (!Passo(values.size()))
                return false;
            const double v = CalcolaQuantita(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                             q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), parser);
            values.append({q.value(0).toLongLong(), v});
        }
        q.finish();
    }
    // At least 1, because a range of 0 to 0 stands for no position.
    if (m_bShow)
        m_pProgress->SetRange(0, qMax<qint64>(values.size(), 1));
    VdbCommand update(db, QStringLiteral("UPDATE [MisureQuantita] SET [Valore]=? WHERE [Id]=?"));
    update.LoadParameters();
    qint64 done = 0;
    for (const auto &[id, v] : values) {
        if (!Passo(done++))
            return false;
        // A row whose texts give nothing gets 0 and not null, so the next run does not pick it up
        // again.
        update.SetParameterValues({v, id});
        update.Execute();
    }
    return true;
}

bool VMisureCalcolate::CalcolaTotali()
{
    VdbDatabase *db = m_pMisure->GetDatabase();
    QHash<long, double> sums;
    // SUM passes over null values, so when the first pass was not asked for, rows still without a
    // value add nothing.
    QSqlQuery q = db->Query(QStringLiteral("SELECT [IdMisura],SUM([Valore]) FROM [MisureQuantita] WHERE [IdArchivio]=? GROUP BY [IdMisura]"),
                            {qlonglong(m_pMisure->GetId())});
    if (m_bShow)
        m_pProgress->SetRange(0, 0); // no position while the sums are read
    // Each step of the query sums one measurement row's quantities; the
    // window answers between them, so a large archive never freezes it.
    while (q.next()) {
        if (m_bShow && m_pProgress->CheckCancel())
            return false;
        sums.insert(long(q.value(0).toLongLong()), q.value(1).toDouble());
    }
    q.finish();
    VMisureTable *table = m_pMisure->GetTable();
    if (m_bShow) {
        m_pProgress->SetRange(0, qMax(table->GetCount(), 1));
        m_pProgress->SetPos(0);
    }
    qint64 done = 0;
    for (auto *item = table->GetFirst(); item; item = item->GetNext()) {
        if (!Passo(done++))
            return false;
        table->MoveItem(item);
        // A measurement without quantity rows has no entry in the sums and gets 0.
        const double quantita = sums.value(item->GetId(), 0.0);
        // Only the amount is rounded, by the price format; the quantity stays as summed. With two
        // decimals, 12.34 * 2.3 = 28.382 gives 28.38.
        const double importo = VNumberRound(table->m_Prezzo.GetValue() * quantita, table->m_FormatoPrezzo.GetValue());
        // Null is tested apart from the value, so a row not computed before is written even when
        // its totals are 0.
        if (!table->m_Quantita.IsNull() && table->m_Quantita.GetValue() == quantita && !table->m_Importo.IsNull()
            && table->m_Importo.GetValue() == importo)
            continue;
        table->Edit();
        table->m_Quantita.SetValue(quantita);
        table->m_Importo.SetValue(importo);
        table->Update();
    }
    return true;
}
