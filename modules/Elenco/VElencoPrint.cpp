/*
 * Answers the price list's print commands. Process either puts the archive's name in place as text
 * or hands over to printArticoli, which builds a row of four columns, gives it a head with the
 * titles, and then refills and prints that same row for each article. Descriptions and prices come
 * from the archive's tables, whose current row must be set before their values are read. The row
 * belongs either to the print process or to the call, which decides how the printing ends.
 */
#include "VElencoPrint.h"

#include "VElenco.h"
#include "VElencoPrezziTable.h"
#include "VElencoTable.h"

#include "VArchiviNames.h"
#include "VArchiviPrintCommands_t.h"
#include "VArchiviPrintProcess.h"
#include "VMultiTablePrintSection.h"
#include "VStaticPrint.h"

#include "RtfAnalizeText.h"
#include "VEditorDocument.h"
#include "VPColumnRtf.h"
#include "VPHeadFootDataRtf.h"
#include "VPParseCommand.h"
#include "VPRow.h"
#include "VPrinter.h"
#include "VResourceLanguage.h"

#include <memory>

namespace {

// Built at the first call and kept, so the reference returned stays good.
const VResourceLanguage &elencoTexts()
{
    static const VResourceLanguage r(QStringLiteral("Elenco"));
    return r;
}

// A cell of the table in the size of its descriptions (10 points).
VEditorDocument cell(const QString &text, int alignment = VEditorParaFormat::Left)
{
    VEditorDocument d;
    d.Add(text);
    VEditorParagraph &p = d.GetParagraph(0);
    VEditorCharFormat format = p.GetCharFormat(0);
    format.size = 20;
    p.SetCharFormat(0, p.GetLength(), format);
    p.SetMarkFormat(format);
    p.Format().alignment = alignment;
    return d;
}

VPColumnRtf *addColumn(VPRow &row, long id, const QString &name, VPSize size)
{
    auto *c = static_cast<VPColumnRtf *>(row.ColumnAdd(new VPColumnRtf(id, name)));
    c->SetSize(size);
    return c;
}

// The column titles, on tab stops at the columns' edges.
VEditorDocument titles(const QList<double> &edges)
{
    VEditorDocument d = cell(QStringList{elencoTexts().LoadString(110), elencoTexts().LoadString(111),
                                         elencoTexts().LoadString(112), elencoTexts().LoadString(113)}
                                 .join(u'\t'));
    VEditorParagraph &p = d.GetParagraph(0);
    VEditorCharFormat bold = p.GetCharFormat(0);
    bold.bold = true;
    p.SetCharFormat(0, p.GetLength(), bold);
    // The code title starts at the margin and needs no stop; the three tabs lead to the other
    // titles. The last stop is a right one, so that the price title ends at the table's edge as
    // the right-aligned prices do.
    p.Format().tabs = {{int(edges.at(0)), VEditorTab::Left, VEditorTab::NoLeader},
                       {int(edges.at(1)), VEditorTab::Left, VEditorTab::NoLeader},
                       {int(edges.at(3)), VEditorTab::Right, VEditorTab::NoLeader}};
    return d;
}

// A description as it prints: its markup keys (laws, markers, short text,
// languages) go and the text they mark stays.
VEditorDocument printed(const QByteArray &rtf)
{
    VEditorDocument d;
    d.Load(rtf);
    RtfAnalizeText(d, nullptr, 1, 0, 1);
    return d;
}

} // namespace

// A command listed here also needs its branch in Process, where names are compared in lower case.
void VElencoPrint::Commands(VArchiviPrintCommands_t &commands)
{
    commands.Add(0, QStringLiteral("Nome"), 5);
    commands.Add(0, QStringLiteral("Articoli"), 1);
}

void VElencoPrint::Process(VArchiviPrintProcess &process)
{
    const QString command = VPParseCommand(process.GetCommandText());
    if (!process.CanEvaluate()) {
        process.CommandEvaluate();
        return;
    }
    // Null when the archive being printed is not a price list; both commands then give a null
    // result instead of an error.
    auto *elenco = dynamic_cast<VElenco *>(process.GetPrintArchive());
    if (command == QLatin1String("nome")) {
        if (elenco)
            process.CommandText(VArchiviName(elenco->GetDatabase(), elenco->GetId(), 0));
        else
            process.CommandNull();
    } else if (command == QLatin1String("articoli")) {
        if (elenco && elenco->GetTable())
            printArticoli(process, *elenco);
        else
            process.CommandNull();
    } else {
        process.CommandError(VArchiviPrintProcess::s_lpszErrorCommandUnknown);
    }
}

void VElencoPrint::printArticoli(VArchiviPrintProcess &process, VElenco &elenco)
{
    // Every path past this point must reach CommandPrintRestore at the end, a cancelled print
    // included.
    if (!process.CommandPrintNew())
        return;
    VPrinter &printer = *process.GetPrinter();
    // The rows live as long as the run: the section takes them when there
    // is one, so that pages finished later still find their heads.
    std::unique_ptr<VPRow> own(new VPRow);
    // The plain pointer stays usable after `own` gives the row up to the process below.
    VPRow *row = own.get();
    VMultiTablePrintSection *section = process.GetMultiTableSection();
    if (section)
        process.MultiRowAdd(own.release(), QStringLiteral("Articoli"));
    VPColumnRtf *code = addColumn(*row, 1, QStringLiteral("Codice"), VStaticPrint::sizeCodice);
    VPColumnRtf *text = addColumn(*row, 2, QStringLiteral("Descrizione"), VPSize(0));
    VPColumnRtf *unit = addColumn(*row, 3, QStringLiteral("Unita"), VStaticPrint::sizeUnitaMisura);
    VPColumnRtf *price = addColumn(*row, 4, QStringLiteral("Prezzo"), VStaticPrint::sizePrezzo);

    const int body = printer.PageSetup().BodyWidth();
    const double fixed = VStaticPrint::sizeCodice.Get() + VStaticPrint::sizeUnitaMisura.Get() + VStaticPrint::sizePrezzo.Get();
    // Used for the title stops only. Were the fixed widths 1000, 500 and 800 in a body of 9000,
    // the text would get 6700 and the edges would be 1000, 7700, 8200 and 9000.
    const double textWidth = body - fixed;
    auto head = std::make_unique<VPHeadFootDataRtf>(printer.GetPrintUse());
    VEditorDocument t = titles({double(VStaticPrint::sizeCodice.Get()), VStaticPrint::sizeCodice.Get() + textWidth,
                                VStaticPrint::sizeCodice.Get() + textWidth + VStaticPrint::sizeUnitaMisura.Get(),
                                double(body)});
    head->SetData(t, 1);
    process.MultiAddHead(row);
    row->HeadFoot().AddLine(1);
    row->HeadFoot().HeadAdd(std::move(head));
    process.MultiAddFoot(row);
    process.MultiSetHeadFootData(row);

    // The titles open the table where it starts; the pages it goes on to
    // repeat them in their head.
    process.SetColTextData(t, 1);
    process.RowPrint();

    VElencoTable *table = elenco.GetTable();
    VElencoPrezziTable *prices = elenco.GetPrezzoTable(0);
    printer.RowUse(row, 1);
    // No row is skipped, so chapter rows are printed in their place among the articles. A cancel
    // is noticed between rows, not within one.
    for (VdbBookmark bm = table->VdbRecordset::GetFirst(); bm && !printer.IsCancel(); bm = table->GetNextInOrder(bm)) {
        table->MoveBookmark(bm);
        // The description is loaded for the current row, so the move comes first and the read of
        // m_Descrizione after.
        table->GetText();
        VEditorDocument c = cell(table->m_Codice.GetValue());
        code->SetData(c, 0);
        VEditorDocument description = printed(table->m_Descrizione.GetValue());
        text->SetData(description, 0);
        VEditorDocument u = cell(table->m_UnitaMisura.GetValue());
        unit->SetData(u, 0);
        // MoveArticolo makes the price row current for GetPrezzoText. It returns 0 for rows
        // without a price, such as chapters.
        if (prices && prices->MoveArticolo(table->GetId(bm))) {
            VEditorDocument p = cell(prices->GetPrezzoText(), VEditorParaFormat::Right);
            price->SetData(p, 0);
        }
        printer.RowPrint();
    }
    // Without a section `own` still holds the row and deletes it on return, so the printer must
    // finish the page and let go of the row before that.
    if (!section) {
        // The row goes with this call: its page ends here.
        printer.PagePrint();
        printer.RowUse(nullptr, 1);
    }
    process.CommandPrintRestore();
}
