#pragma once
#include "lumolink_export.h"
#include "CSelectedArtsGrid.h"

#include "CQrzElemInfo.h"

#include <QHash>
#include <QList>
#include <QObject>

class CAssignDataSite;

// The page of the price-list articles assigned to the selected element or
// type, apart from its window: the selected-articles grid and the commands
// that act on the assignment (go to the article, use the type's articles,
// apply the assignment to the filtered elements of the same type or
// category, add the chosen rows to them, hide the amount). The state of
// its buttons is kept here, by control id, for the window to show.
class LUMOLINK_EXPORT CArticoliSelsPage : public QObject {
    Q_OBJECT
public:
    enum Control {
        IdShowInBD = 6034,
        IdUsaTipo = 6035,
        IdGrid = 6040,
        IdApplica = 6064,
        IdNascondiImporto = 6070,
        IdAggiungi = 6078,
    };

    explicit CArticoliSelsPage(CAssignDataSite *site, QObject *parent = nullptr);
    ~CArticoliSelsPage() override;

    CSelectedArtsGrid &GetGrid() { return m_grid; }
    CAssignDataSite *GetSite() const { return m_pSite; }

    // Controls and grid for the selected node.
    void UpdateSelection();
    void EnableShowInBD(bool enable) { SetEnabled(IdShowInBD, enable); }
    void EnableAddToFiltered(bool enable) { SetEnabled(IdAggiungi, enable); }
    bool IsEnabled(int control) const { return m_enabled.value(control, false); }
    int GetCheck(int control) const { return m_checks.value(control, 0); }

    // The commands; the check boxes with their new state.
    void OnShowInBD();
    void OnUsaTipo(int check);
    void OnNascondiImporto(int check);
    void OnApplica();
    void OnAggiungi();

    // Replaces target's articles with those of source that target's
    // parameters can evaluate.
    static void SetArticoliOfElem(CQrzElemInfo &target, const CQrzElemInfo &source);
    // Appends source's articles of the rows given (1-based) that target's
    // parameters can evaluate.
    static void AddArticoliToElem(CQrzElemInfo &target, const CQrzElemInfo &source, const QList<int> &rows);
    // Whether target's parameters give numbers for the dimensions and the
    // formula of source's article i; hasDimensions tells whether it has any.
    static bool CheckArticoloForElem(const CQrzElemInfo &source, int i, const CQrzElemInfo &target, bool &hasDimensions);

signals:
    // The enabled or checked state of a control changed.
    void controlsChanged();

private:
    void SetEnabled(int control, bool enable);
    void SetCheck(int control, int check);
    // The filtered elements, other than source, that share its type (its
    // category when it has no type): their indexes. Empty when source names
    // neither (an element without type key and without category).
    QList<int> TargetsOf(const CQrzElemInfo &source) const;
    static void AppendChecked(CQrzElemInfo &target, const CQrzElemInfo &source, int i);

    CAssignDataSite *m_pSite;
    CSelectedArtsGrid m_grid;
    QHash<int, bool> m_enabled;
    QHash<int, int> m_checks;
};
