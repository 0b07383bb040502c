#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CQrzArtAssignedParamsMap;
class VdbDatabase;
class VFilterItemData;
class VProgress;

// What the article pages need of the assign-data dialog that hosts them: the
// selected element or type (a copy to edit and store back), the element
// array and the type map for the bulk commands, the detail panel, the
// databases of the data banks, the filter panes of the four families and
// the way back to an assigned item. A page never sees the dialog itself, so
// each page runs on its own with any site (tests, the gallery).
class LUMOLINK_EXPORT CAssignDataSite {
public:
    // Node kinds of the element tree that the pages act on.
    enum Kind { KindTipo = 5, KindElemento = 6 };
    // Archive types of the four families.
    enum Family { FamilyElenco = 0, FamilyCapitolati = 4, FamilySicurezza = 5, FamilyManutenzione = 7 };

    // The items of the families' filter panes.
    enum FilterItem {
        FilterCodice,
        FilterDescrizione,
        FilterUnitaMisura,
        FilterCapitoli,
        FilterCapitoliStandard,
        FilterAggregazioni,
        FilterPrezzo,
        FilterContenuto,
        FilterTitolo,
        FilterTipo,
    };

    using TypeMap = QMap<QString, CQrzElemInfo>;

    virtual ~CAssignDataSite();

    // A copy of the selected node's record and its kind (6 element, 5 type,
    // 1 to 4 a group); false when nothing usable is selected.
    virtual bool GetSelectedElemInfo(CQrzElemInfo &record, int &kind) const = 0;
    // Stores an edited copy back where the selected node's record came from.
    virtual void SetSelectedElemInfo(const CQrzElemInfo &record) = 0;
    // The selected record when it takes assigned items: an element or a
    // type; false for a group node or none.
    bool GetAssignTarget(CQrzElemInfo &record, int &kind) const;
    // What an empty list of assigned items says: to select an element or a
    // type, or, with one selected, to drag items onto it.
    QString AssignedHint() const;
    // Tells the user that a drop needs an element or a type selected.
    static void SayNoAssignTarget();

    // The elements in file order and the types by type key, changed in place
    // by the bulk commands.
    virtual QList<CQrzElemInfo> &GetElementi() = 0;
    virtual TypeMap &GetTipi() = 0;
    // Whether the element filters show element index.
    virtual bool IsElemVisible(int index) const = 0;
    // The element tree repaints its assignment marks.
    virtual void InvalidateElemTree() = 0;
    // Names of the model's phases and levels by id; empty when unknown.
    virtual QString GetFaseName(const QString &id) const = 0;
    virtual QString GetLivelloName(const QString &id) const = 0;

    // The detail panel: a title over one body, or over several.
    virtual void ShowMarkupDetails(const QString &title, const QString &body) = 0;
    virtual void ShowMarkupDetails(const QString &title, const QStringList &bodies) = 0;

    // Goes to an assigned item in its family's database page (opening its
    // archive there); false when it cannot.
    virtual bool ShowArtInBD(const CQrzElemInfo::CQrzArtInfo &art) = 0;
    virtual bool ShowCapInBD(const CQrzElemInfo::CQrzCapInfo &cap) = 0;
    virtual bool ShowSicInBD(const CQrzElemInfo::CQrzSicInfo &sic) = 0;
    virtual bool ShowManInBD(const CQrzElemInfo::CQrzManInfo &man) = 0;

    // The database of a data bank (0 the job database, 1 and 2 the reference
    // banks); null for none.
    virtual VdbDatabase *GetBancaDatiDatabase(quint8 bancaDati) = 0;
    // The name a data bank is shown with.
    virtual QString GetBancaDatiName(quint8 bancaDati);
    // Which parameters the rows of each assigned article name.
    virtual CQrzArtAssignedParamsMap *GetAssignedParams() = 0;

    // The filter pane of a family: filled once for the archive chosen in the
    // dialog, shown for an archive type (other types hide every pane), and
    // the criteria of one of its items while that item is applied (null
    // otherwise).
    virtual void FillFilterView(int family) = 0;
    virtual void ShowFilterView(int archiveType) = 0;
    virtual const VFilterItemData *GetAppliedFilter(int family, int item) const = 0;
    // A family's archive is about to close: the filter items that show its
    // tables let go of them.
    virtual void ReleaseFilterView(int family) { Q_UNUSED(family); }

    // The dialog's progress bar for the pages' long fills; null for none.
    virtual VProgress *GetProgress() = 0;
    virtual void ShowProgress(bool show) { Q_UNUSED(show); }
};
