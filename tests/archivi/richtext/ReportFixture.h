/*
 * Lets a test print a report grouped on three levels and read it back as plain lines. The
 * constructor fills the tables, then ties the print, its section, rows and fixed texts to the
 * three groups and the report. Nothing is printed until run(), which opens the documents and
 * builds and prints the report; the report takes its group keys from OnGetKey and its document
 * lines from OnPrintRow. The order in which the groups are added fixes their levels, and OnGetKey
 * relies on it.
 */
#pragma once
// A job database with VAT rates, payment terms and documents that refer to
// them, and a report over the documents printed on a collector.
#include "ArchiviFixture.h"
#include "VArchiviPrintReport.h"
#include "VIVAReportGroup.h"
#include "VPagamentiReportGroup.h"
#include "VReportPrintContext.h"
#include "VdbRecordsetOleDateTimeReportGroup.h"

#include "VPColumnRtf.h"
#include "VPPageCollector.h"
#include "VPPrint.h"
#include "VPRow.h"
#include "VPSection.h"
#include "VPrinter.h"
#include "VdbDateColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"

// The documents: a VAT rate, a payment term and a date each.
class DocumentRows : public VdbRecordset {
public:
    explicit DocumentRows(VdbDatabase *db) : VdbRecordset(db)
    {
        SetOpenTable(QStringLiteral("Documenti"));
        AddColumn(m_Id, "Id");
        SetIdName(QStringLiteral("Id"));
        AddColumn(m_Iva, "IdIva");
        AddColumn(m_Pagamento, "IdPagamento");
        AddColumn(m_Data, "Data");
        // SQL promises no row order by itself; sorting on Id gives the expected lines a fixed
        // input order.
        SetOpenOrder(QStringLiteral("[Id]"));
    }
    VdbLongColumn m_Id, m_Iva, m_Pagamento;
    VdbDateColumn m_Data;
};

// Groups by VAT rate, payment term and date; each document prints one line.
class DocumentReport : public VArchiviPrintReport {
public:
    using VArchiviPrintReport::VArchiviPrintReport;

    bool OnGetKey(int level, VdbRecordset &rs, VdbBookmark row, VdbRecordsetReportGroup::KeyBase &key) override
    {
        auto &docs = static_cast<DocumentRows &>(rs);
        docs.MoveBookmark(row);
        // The key's type separates the id groups from the date group, and the level separates the
        // two id groups: 0 is the VAT rate, any other level the payment term. For document 3 that
        // gives 2 at level 0 and 1 at the payment level.
        if (auto *k = dynamic_cast<VReportIdKey *>(&key)) {
            k->m_lId = level == 0 ? docs.m_Iva.GetValue() : docs.m_Pagamento.GetValue();
            return true;
        }
        // Whatever is not an id key is taken for a date key without a check, so a group with
        // another kind of key needs its own branch before this line.
        auto *d = static_cast<VdbRecordsetOleDateTimeReportGroup::Key *>(&key);
        // A missing date is carried by the status, not by the value; document 4 takes this path.
        d->m_date.status = docs.m_Data.IsNull() ? VArchive::OleDate::Null : VArchive::OleDate::Valid;
        d->m_date.value = docs.m_Data.GetValue();
        return true;
    }
    void OnPrintRow(VdbRecordset &rs, VdbBookmark row) override
    {
        rs.MoveBookmark(row);
        m_rowColumn->SetData(QStringLiteral("Documento %1").arg(rs.GetId(row)));
        m_printer.RowUse(m_row, 0);
        m_printer.RowPrint();
    }

    // Both pointers are set by the fixture's constructor and have to be in place before printing,
    // since OnPrintRow uses them without a null check.
    VPRow *m_row = nullptr;
    VPColumnRtf *m_rowColumn = nullptr;
};

// Members are built in the order they are declared and destroyed in reverse, so the database and
// the printer come before what points at them, and each row before the column added to it. The
// constructor also stores addresses of members, so a copy would still point into the first object.
struct ReportFixture {
    ArchiviDb f;
    VPrinter printer;
    VPPageCollector out;
    VPPrint print{1, QStringLiteral("Documenti")};
    VPSection section{1, QStringLiteral("Corpo")};
    VPRow lineRow, docRow;
    VPColumnRtf *line = static_cast<VPColumnRtf *>(lineRow.ColumnAdd(new VPColumnRtf(1, QStringLiteral("Gruppo"))));
    VPColumnRtf *doc = static_cast<VPColumnRtf *>(docRow.ColumnAdd(new VPColumnRtf(2, QStringLiteral("Documento"))));
    VReportPrintContext context{&printer, nullptr};
    VReportPrintData ivaPrint, pagamentiPrint;
    VReportDatePrintData datePrint;
    VReportOption ivaOption, pagamentiOption;
    VReportDateOption dateOption;
    VIVAReportGroup iva;
    VPagamentiReportGroup pagamenti;
    VdbRecordsetOleDateTimeReportGroup date;
    DocumentReport report{printer};

    // The text goes in unescaped, so braces and backslashes act as RTF; "Aliquota {\\b ordinaria}"
    // uses this to get a bold word.
    static QByteArray rtf(const char *text) { return QByteArray("{\\rtf1\\ansi ") + text + "}"; }

    ReportFixture()
    {
        VdbDatabase &db = f.db;
        // InsOrder differs from Id on purpose of the data: by Id the rates run 10, 22, 4, by
        // InsOrder they run 22, 10, 4, so the output shows which order a group follows.
        db.Execute(QStringLiteral("INSERT INTO Iva (Id, InsOrder, Codice, Descrizione, DescrizioneView, Aliquota) VALUES "
                                  "(1, 2, '10', ?, 'Aliquota ridotta', 10), (2, 1, '22', ?, 'Aliquota ordinaria', 22),"
                                  "(3, 3, '4', ?, 'Aliquota minima', 4)"),
                   {rtf("Aliquota ridotta"), rtf("Aliquota {\\b ordinaria}"), rtf("Aliquota minima")});
        db.Execute(QStringLiteral("INSERT INTO Pagamenti (Id, InsOrder, Nome, Descrizione, DescrizioneView) VALUES "
                                  "(1, 2, '60 gg', ?, 'Sessanta giorni'), (2, 1, '30 gg', ?, 'Trenta giorni')"),
                   {rtf("Sessanta giorni"), rtf("Trenta giorni")});
        db.Execute(QStringLiteral("CREATE TABLE Documenti (Id INTEGER PRIMARY KEY, IdIva INTEGER, IdPagamento INTEGER, Data TEXT)"));
        // Documents 1 and 3 share the day but not the hour, 2 and 5 share rate and payment but not
        // the date, and 4 has no date and a rate, 99, that is not in Iva. Rate 3 is used by no
        // document.
        db.Execute(QStringLiteral("INSERT INTO Documenti VALUES (1, 1, 1, '2024-03-05 00:00:00'), (2, 2, 2, '2024-03-01 00:00:00'),"
                                  "(3, 2, 1, '2024-03-05 10:00:00'), (4, 99, 2, NULL), (5, 2, 2, '2024-02-01 00:00:00')"));

        print.SectionAdd(&section);
        section.RowAdd(&lineRow, 1, QStringLiteral("Gruppi"));
        section.RowAdd(&docRow, 2, QStringLiteral("Documenti"));
        // The numbers tie each field name to an id: 2 is Codice and 3 is Descrizione, the same
        // values that ivaPrint.ids holds for LineCode and LineDescription. Change them together.
        print.FixedAdd({1, QByteArray("IVA {Codice} - {Descrizione}"), {{2, QStringLiteral("Codice")}, {3, QStringLiteral("Descrizione")}}});
        print.FixedAdd({4, QByteArray("IVA senza valore"), {}});
        print.FixedAdd({5, QByteArray("Senza data"), {}});
        for (VReportPrintData *p : {&ivaPrint, &pagamentiPrint}) {
            p->context = &context;
            p->description = line;
        }
        ivaPrint.ids[VReportPrintData::Line] = 1;
        ivaPrint.ids[VReportPrintData::LineCode] = 2;
        ivaPrint.ids[VReportPrintData::LineDescription] = 3;
        ivaPrint.ids[VReportPrintData::LineNoValue] = 4;
        datePrint.context = &context;
        datePrint.description = line;
        // Points at fixed text 5, "Senza data", as LineNoValue of the VAT group points at 4.
        datePrint.ids[VReportDatePrintData::LineNoValue] = 5;

        iva.SetPrintData(&ivaPrint);
        iva.SetOptionData(&ivaOption);
        iva.Data(&db);
        pagamenti.SetPrintData(&pagamentiPrint);
        pagamenti.SetOptionData(&pagamentiOption);
        pagamenti.DataOpen(&db);
        date.SetPrintData(&datePrint);
        date.SetOptionData(&dateOption);
        date.Data(QStringLiteral("gg/MM/aaaa HH:mm"));
        // The order of these calls gives the levels: VAT 0, payment 1, date 2. OnGetKey tests for
        // level 0, so swapping the first two would give each the other's ids.
        report.AddGroup(&iva);
        report.AddGroup(&pagamenti);
        report.AddGroup(&date);
        report.AddLineRow(&lineRow);
        report.m_row = &docRow;
        report.m_rowColumn = doc;
        printer.PrintUse(&print, 0);
    }

    // The lines of every page of the printed report.
    QStringList run(bool summary = false)
    {
        // The recordset has to live until the printing ends, because OnPrintRow moves in it while
        // Print() runs.
        DocumentRows rows(&f.db);
        rows.Open();
        report.Build(rows);
        // A print that does not start yields the single line "no run", which then shows up in the
        // test's comparison instead of an empty list.
        if (!printer.BeginPrint(&out))
            return {QStringLiteral("no run")};
        printer.RowUse(&docRow, 1);
        report.Print(summary);
        printer.EndPrint();
        QStringList lines;
        // The lines of all pages are joined into one list, so a page break leaves no mark in the
        // result.
        for (const VPPage &p : out.GetPages())
            lines += p.Text().split(u'\n');
        return lines;
    }
};
