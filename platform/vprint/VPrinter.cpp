/*
 * Runs a print job: BeginPrint resets the state, RowUse chooses a row, RowPrint lays out its
 * columns' data and hands it to the page flow, and EndPrint sends the finished pages to the
 * output. Nothing reaches the output before EndPrint. RowUse has to follow BeginPrint, which
 * clears the current row. A cancelled job ignores further rows but still needs EndPrint to become
 * idle.
 */
#include "VPrinter.h"

#include "VPColumn.h"
#include "VPColumnRtf.h"
#include "VPMeasureFixed.h"
#include "VPOutput.h"
#include "VPPrint.h"
#include "VPRow.h"
#include "VPSection.h"

#include "VProgress.h"

VPrinter::VPrinter(VPMeasure *measure)
{
    if (!measure) {
        m_ownMeasure = std::make_unique<VPMeasureFixed>();
        measure = m_ownMeasure.get();
    }
    m_pMeasure = measure;
    m_flow = std::make_unique<VPPageFlow>(*m_pMeasure);
    m_layout = std::make_unique<VPTextLayout>(*m_pMeasure);
}

VPrinter::~VPrinter() = default;

// Flow and layout are tied to the measure they were created with, so both are built anew. During a
// job that would lose the pages placed so far, hence the refusal; null keeps the current measure.
void VPrinter::SetMeasure(VPMeasure *measure)
{
    if (m_state == Printing || !measure)
        return;
    m_pMeasure = measure;
    m_ownMeasure.reset();
    m_flow = std::make_unique<VPPageFlow>(*m_pMeasure);
    m_layout = std::make_unique<VPTextLayout>(*m_pMeasure);
}

// Takes the print over; the returned pointer is for use only.
VPPrint *VPrinter::Add(VPPrint *print)
{
    m_prints.emplace_back(print);
    return print;
}

VPPrint *VPrinter::FindPrint(const QString &name) const
{
    for (const auto &p : m_prints)
        if (p->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

// Fails only while a job is printing; a cancelled one may be restarted directly. Margins, index
// and error of the last job are cleared, and the columns of every added print are initialised.
bool VPrinter::BeginPrint(VPOutput *output)
{
    if (m_state == Printing)
        return false;
    m_pOutput = output;
    m_state = Printing;
    m_strError.clear();
    m_index.clear();
    m_pRow = nullptr;
    m_pHeadFootRow = nullptr;
    m_marginLeft = m_marginRight = 0;
    m_flow->Begin(m_pPrint ? m_pPrint->PageSetup() : m_setup, 1);
    for (const auto &print : m_prints)
        for (VPSection *section : print->GetSections())
            for (VPRow *row : section->GetRows())
                for (int i = 0; i < row->GetColumnCount(); ++i)
                    row->GetColumn(i)->OnPaginateInit();
    m_flow->SetRow(nullptr, {});
    return true;
}

// Returns the number of pages, 0 when idle, cancelled or without an output, and -1 when the output
// fails, with its message in m_strError.
int VPrinter::EndPrint()
{
    if (m_state == Idle)
        return 0;
    const bool cancelled = m_state == Cancelled;
    m_state = Idle;
    QList<VPPage> pages = m_flow->Finish();
    m_pRow = m_pHeadFootRow = nullptr;
    if (cancelled || !m_pOutput)
        return 0;
    VPOutput *out = std::exchange(m_pOutput, nullptr);
    const VPPageSetup setup = m_flow->GetPageSetup();
    if (!out->Begin(setup)) {
        m_strError = out->GetError();
        return -1;
    }
    if (m_pProgress)
        m_pProgress->SetRange(0, pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (!out->Page(pages.at(i))) {
            m_strError = out->GetError();
            out->Cancel();
            return -1;
        }
        if (m_pProgress)
            m_pProgress->SetPos(i + 1);
    }
    if (!out->End()) {
        m_strError = out->GetError();
        return -1;
    }
    return int(pages.size());
}

void VPrinter::ProcessCancel()
{
    if (m_state == Printing)
        m_state = Cancelled;
}

// While idle this only remembers the print, whose page set-up BeginPrint then uses.
void VPrinter::PrintUse(VPPrint *print, int newPage)
{
    m_pPrint = print;
    if (m_state == Idle)
        return;
    if (newPage)
        m_flow->PageBreak();
    if (print)
        m_flow->SetPageSetup(print->PageSetup());
}

// Without withHeadFoot the heads and feet of the earlier row stay in force, unless no row has
// supplied them yet.
void VPrinter::RowUse(VPRow *row, int withHeadFoot)
{
    m_pRow = row;
    if (withHeadFoot || !m_pHeadFootRow)
        m_pHeadFootRow = row;
    useHeadFoot();
}

// Left edge and width of each column of m_pRow, which must be set. With a body of 9000 and sizes
// 2000, 0 and 0, each fill column gets 3500, and the columns start at 0, 2000 and 5500 from the
// left edge. Fixed sizes are never reduced; fill columns shrink to 0 instead.
QList<QPair<double, double>> VPrinter::columnGeometry() const
{
    QList<QPair<double, double>> out;
    const VPPageSetup &setup = m_flow->GetPageSetup();
    const double width = setup.BodyWidth() - m_marginLeft - m_marginRight;
    double fixed = 0;
    int fills = 0;
    for (int i = 0; i < m_pRow->GetColumnCount(); ++i) {
        const VPSize s = m_pRow->GetColumn(i)->GetSize();
        fixed += s.IsFill() ? 0 : s.Get();
        fills += s.IsFill() ? 1 : 0;
    }
    const double fillWidth = fills ? qMax(0.0, (width - fixed) / fills) : 0;
    double x = setup.left + m_marginLeft;
    for (int i = 0; i < m_pRow->GetColumnCount(); ++i) {
        const VPSize s = m_pRow->GetColumn(i)->GetSize();
        const double w = s.IsFill() ? fillWidth : s.Get();
        out.append({x, w});
        x += w;
    }
    return out;
}

// The carry slots contain positions and widths, so this runs again whenever the row or its margins
// change.
void VPrinter::useHeadFoot()
{
    if (m_state != Printing)
        return;
    QList<VPPageFlow::CarrySlot> carries;
    if (m_pRow) {
        const QList<QPair<double, double>> geometry = columnGeometry();
        for (int i = 0; i < m_pRow->GetColumnCount(); ++i) {
            VPColumn *c = m_pRow->GetColumn(i);
            if (c->Carry().IsEnabled())
                carries.append({c, geometry.at(i).first, geometry.at(i).second, &c->Carry()});
        }
    }
    m_flow->SetRow(m_pHeadFootRow ? &m_pHeadFootRow->HeadFoot() : nullptr, carries);
}

// Uses up the columns' data: each column is reset after its layout, so it must be filled again
// before the next call.
void VPrinter::RowPrint()
{
    if (m_state != Printing || !m_pRow)
        return;
    if (m_pProgress && m_pProgress->CheckCancel()) {
        ProcessCancel();
        return;
    }
    const QList<QPair<double, double>> geometry = columnGeometry();
    QList<VPPageFlow::Column> columns;
    QList<VPIndexEntry> index;
    for (int i = 0; i < m_pRow->GetColumnCount(); ++i) {
        VPColumn *c = m_pRow->GetColumn(i);
        VPPageFlow::Column col;
        col.x = geometry.at(i).first;
        col.width = geometry.at(i).second;
        col.border = c->GetBorder();
        col.key = c;
        col.hasValue = c->TakeCarryValue(col.value);
        if (c->HasData()) {
            // Text keeps a little room from the column's edges, so that
            // neighbouring columns never touch.
            const double pad = m_pRow->GetColumnCount() > 1 && col.width > 4 * ColumnPadding ? ColumnPadding : 0;
            col.bands = c->Layout(*m_layout, col.width - 2 * pad);
            for (VPBand &b : col.bands)
                for (VPItem &item : b.items)
                    item.x += pad;
        }
        // Index entries are collected before placement and get their page afterwards, since only
        // PlaceRow tells on which page the row landed.
        if (auto *rtf = dynamic_cast<VPColumnRtf *>(c))
            index.append(rtf->TakeIndex());
        c->ResetData();
        columns.append(col);
    }
    const int page = m_flow->PlaceRow(columns);
    for (VPIndexEntry &e : index) {
        e.page = page;
        m_index.append(e);
    }
}

void VPrinter::PagePrint()
{
    if (m_state == Printing)
        m_flow->PageBreak();
}

// Negative margins count as 0. They stay in force for later rows until changed or until the next
// BeginPrint.
void VPrinter::RowMargin(int left, int right)
{
    m_marginLeft = qMax(0, left);
    m_marginRight = qMax(0, right);
    useHeadFoot();
}

void VPrinter::SetPageNumber(int next)
{
    m_flow->SetNextPageNumber(next);
}

int VPrinter::GetPageNumber() const
{
    return m_flow->GetPageNumber();
}
