#pragma once
#include "vprint_export.h"
#include "VPBand.h"
#include "VPPage.h"
#include "VPPageSetup.h"
#include "VPTextLayout.h"
#include <QHash>
#include <QList>

class VPCarry;
class VPHeadFootList;
class VPMeasure;

// Stacks laid-out rows on pages: opens a page with the heads of the row in
// use (and the carried sums), keeps room at the bottom for its foots, cuts
// a row between bands when the page is full, and closes the page with the
// sums to carry and the foots. Page numbers and counts are put into the
// texts when the run finishes.
class VPRINT_EXPORT VPPageFlow {
public:
    // One column of a row being placed, in page coordinates.
    struct Column {
        double x = 0;
        double width = 0;
        QList<VPBand> bands;
        int border = 0;        // VPColumn::Border flags
        const void *key = nullptr; // identity of the column for its carry sum
        bool hasValue = false;
        double value = 0;      // added to the column's carry sum
    };
    // A carrying column of the row in use.
    struct CarrySlot {
        const void *key = nullptr;
        double x = 0;
        double width = 0;
        const VPCarry *carry = nullptr;
    };

    explicit VPPageFlow(VPMeasure &measure);

    void Begin(const VPPageSetup &setup, int firstNumber);
    // Paper of the pages opened from now on.
    void SetPageSetup(const VPPageSetup &setup) { m_setup = setup; }
    const VPPageSetup &GetPageSetup() const { return m_setup; }
    // The heads, foots and carrying columns of the row in use.
    void SetRow(const VPHeadFootList *list, const QList<CarrySlot> &carries);
    // Places a row; returns the number of the page on which it starts.
    int PlaceRow(QList<Column> &columns);
    // Ends the page when it holds any body; the next row opens a new one.
    void PageBreak();
    // Number given to the next page that opens.
    void SetNextPageNumber(int number) { m_nextNumber = number; }
    int GetNextPageNumber() const { return m_nextNumber; }
    // Number of the open page, or of the next page when none is open.
    int GetPageNumber() const { return m_open ? m_page.number : m_nextNumber; }
    int GetPageCountSoFar() const { return int(m_pages.size()) + (m_open ? 1 : 0); }
    // Closes the last page and puts page numbers and counts into the texts.
    QList<VPPage> Finish();

    // Puts the page's numbers into its field texts, remeasuring them.
    static void ResolveFields(VPPage &page, VPMeasure &measure);

    static constexpr double RuleGap = 60;

private:
    void openPage();
    void finishPage(bool continues);
    double footHeight();
    double placeEntryBands(const QList<VPBand> &bands, double y);
    double carryBand(bool toCarry, double y, bool place);
    void place(const VPBand &band, double x, double y);

    VPMeasure &m_measure;
    VPTextLayout m_layout;
    VPPageSetup m_setup;
    QList<VPPage> m_pages;
    VPPage m_page;
    bool m_open = false;
    bool m_body = false;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bottom = 0;
    int m_nextNumber = 1;
    const VPHeadFootList *m_list = nullptr;
    QList<CarrySlot> m_carries;
    QHash<const void *, double> m_sums;
};
