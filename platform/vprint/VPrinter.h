#pragma once
#include "vprint_export.h"
#include "VPIndexEntry.h"
#include "VPPageFlow.h"
#include "VPPageSetup.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class VPMeasure;
class VPOutput;
class VPPrint;
class VPRow;
class VProgress;

// The printer of an archive: the prints that archive kinds register with it,
// and one print run at a time. During a run the caller makes a row current
// (RowUse), fills its columns and prints it (RowPrint); the rows flow onto
// pages with the heads and foots of the row in use. EndPrint hands the pages,
// with their numbers, to the output.
class VPRINT_EXPORT VPrinter {
public:
    enum State { Idle = 0, Printing = 1, Cancelled = 2 };

    // A null measure uses VPMeasureFixed.
    explicit VPrinter(VPMeasure *measure = nullptr);
    ~VPrinter();
    VPrinter(const VPrinter &) = delete;
    VPrinter &operator=(const VPrinter &) = delete;

    void SetMeasure(VPMeasure *measure);
    VPMeasure &GetMeasure() const { return *m_pMeasure; }

    // Prints registered by the archive kinds; the printer owns them.
    VPPrint *Add(VPPrint *print);
    const std::vector<std::unique_ptr<VPPrint>> &GetPrints() const { return m_prints; }
    // Case-insensitive search by name.
    VPPrint *FindPrint(const QString &name) const;

    // Languages to print (language sections of rich texts); empty: the
    // standard text.
    QStringList *GetPrintLingua() { return &m_languages; }

    VPPageSetup &PageSetup() { return m_setup; }
    void SetProgress(VProgress *progress) { m_pProgress = progress; }

    // A print run. BeginPrint fails while another run is on.
    bool BeginPrint(VPOutput *output);
    // Hands the pages to the output; answers the number of pages, or -1
    // when the output failed. A cancelled run sends nothing and answers 0.
    int EndPrint();
    int GetState() const { return m_state; }
    bool IsCancel() const { return m_state == Cancelled; }
    void ProcessCancel();
    QString GetError() const { return m_strError; }

    // The print whose paper the next pages take; newPage non-zero starts a
    // page.
    void PrintUse(VPPrint *print, int newPage);
    VPPrint *GetPrintUse() const { return m_pPrint; }
    // The row that RowPrint prints and whose heads and foots the pages carry
    // (withHeadFoot 0 keeps those of the row used before).
    void RowUse(VPRow *row, int withHeadFoot);
    VPRow *GetRowUse() const { return m_pRow; }
    // Prints the row in use with its columns' content, then empties them.
    void RowPrint();
    // Ends the page when it holds anything; the next row starts a new one.
    void PagePrint();
    // Indents of the rows printed from now on, in twips.
    void RowMargin(int left, int right);

    // Page numbering: the number of the next page, and of the page in
    // progress.
    void SetPageNumber(int next);
    int GetPageNumber() const;
    const QList<VPIndexEntry> &GetIndex() const { return m_index; }

    // Room between a column's edges and its text when the row has several
    // columns, in twips.
    static constexpr double ColumnPadding = 57;

private:
    void useHeadFoot();
    // Left edge and width of each column of the row in use.
    QList<QPair<double, double>> columnGeometry() const;

    std::unique_ptr<VPMeasure> m_ownMeasure;
    VPMeasure *m_pMeasure;
    std::unique_ptr<VPPageFlow> m_flow;
    std::unique_ptr<VPTextLayout> m_layout;
    std::vector<std::unique_ptr<VPPrint>> m_prints;
    QStringList m_languages;
    VPPageSetup m_setup;
    VProgress *m_pProgress = nullptr;
    VPOutput *m_pOutput = nullptr;
    int m_state = Idle;
    QString m_strError;
    VPPrint *m_pPrint = nullptr;
    VPRow *m_pRow = nullptr;
    VPRow *m_pHeadFootRow = nullptr;
    int m_marginLeft = 0;
    int m_marginRight = 0;
    QList<VPIndexEntry> m_index;
};
