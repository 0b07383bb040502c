#pragma once
#include "lumolink_gui_export.h"
#include "CAssignDataModel.h"

#include "VCmdTarget.h"
#include "VDockPaneSink.h"
#include "VResizableDialog.h"

#include <QMargins>
#include <QPointer>
#include <QRect>

#include <map>
#include <memory>

class CAssignDataDlgSite;
class CAssignDataFilters;
class CAssignDataFindAll;
class CAssignDataPage;
class CAssignDataPages;
class CLumoServerApp;
class CMarkupStatic;
class CShortcutPaneElems;
class QAbstractItemView;
class QComboBox;
class QLabel;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QToolBar;
class VDockPane;
class VDockPaneHost;
class VShortcutBar;

// The assign-data dialog: the modeless workspace in which the user picks
// elements of the building model and assigns articles to them. A view over
// CAssignDataModel, which reads the exchange file, groups the elements and
// writes the result. Its work area is a set of docking panes: the element
// filters (1030), the shortcut bar with the element and archive trees
// (1000), the filter views of the article pages (1020), the four article
// page frames as tabs (147 price list, 148 specifications, 149 safety,
// 150 maintenance) and the details (1010). The dialog owns the article
// pages (CAssignDataPages) and is their site; their frames, their filter
// window and the find-all dialog join through CAssignDataPlugins.
//
// OK writes the result file and closes; when the file cannot be written the
// dialog says why and stays open with the user's work. Cancel, Escape and
// the close box delete the exchange file and close, saving no layout.
// Enter does nothing. The dialog deletes itself when it closes.
class LUMOLINK_GUI_EXPORT CAssignDataDlg : public VResizableDialog, public VDockPaneSink, public VCmdTarget {
    Q_OBJECT
public:
    using TArchInfo = CAssignDataArchivi::TArchInfo;
    enum Pane : long {
        PaneFiltriElementi = 1030,
        PaneShortcutBar = 1000,
        PaneFiltri = 1020,
        PaneArticoli = 147,
        PaneCapitolati = 148,
        PaneSicurezza = 149,
        PaneManutenzione = 150,
        PaneDettagli = 1010,
    };
    enum Command {
        CmdIsolateCategory = 4009,
        CmdIsolateElement = 4010,
        CmdResetHideIsolate = 4012,
        CmdExpand = 4016,
        CmdCollapse = 4017,
        CmdExpandAll = 4024,
        CmdCollapseAll = 4025,
        CmdFindInTree = 4028,
        CmdFindAll = 4029,
        CmdOpenArchivio = 4030,
        CmdRefreshArchivi = 4031,
    };
    static constexpr int kLayoutVersion = 1;
    // The width the article pages keep while the side panes can give room:
    // the selected-articles grid shows up to the quantity.
    static constexpr int kPageWidth = 560;
    static QString LayoutName() { return QStringLiteral("AssignDataLayout"); }
    static QString ShortcutBarStateName() { return QStringLiteral("ShortcutBarElems"); }
    static QString PlacementName() { return QStringLiteral("LumoserverN-CAssignDataDlg"); }

    // app may be null (no data banks). Nothing is read until Load.
    CAssignDataDlg(CLumoServerApp *app, const QString &path, QWidget *parent = nullptr);
    ~CAssignDataDlg() override;

    // Reads the exchange file and fills the trees; the server calls it once
    // the dialog shows, after the method has answered. Short of memory (or
    // of a thread) it says so and closes, with nothing written or deleted.
    void Load();

    CAssignDataModel &GetModel() { return m_model; }
    CLumoServerApp *GetApp() const { return m_model.GetApp(); }
    // The dialog's progress bar, which the pages use while they fill.
    QProgressBar *GetProgress() const { return m_progress; }
    CShortcutPaneElems *GetShortcutPane() const { return m_pane; }
    CMarkupStatic *GetDetailView() const { return m_detail; }
    QComboBox *GetGroupingCombo() const { return m_combo; }
    VDockPaneHost *GetPaneHost() const { return m_host; }
    // The page of a pane (147 to 150); null while it has none.
    CAssignDataPage *GetPage(long paneId) const;
    // The article pages of the four families and the site they reach the
    // dialog through; both live as long as the dialog.
    CAssignDataPages &GetPages() { return *m_articlePages; }
    CAssignDataDlgSite &GetPagesSite() { return *m_pagesSite; }

    // The element tree.
    void FillElemTree();
    bool GetSelectedElemInfo(CQrzElemInfo &record, int &kind, int &elemIndex, int &catIndex);
    void SetSelectedElemInfo(const CQrzElemInfo &record);
    void InvalidateElemTree();

    // The details pane.
    void ShowMarkupDetails(const QString &title, const QString *body);
    void ShowMarkupDetails(const QString &title, const QStringList &bodies);
    void ShowElemDetails();
    void ShowArchivioDetails();

    // The archive tree and the way to an assigned item.
    bool GetSelectedArchivio(TArchInfo &info) const;
    bool SelectArchivio(const TArchInfo &info);
    bool ShowArtInBD(const CQrzElemInfo::CQrzArtInfo &item);
    bool ShowCapInBD(const CQrzElemInfo::CQrzCapInfo &item);
    bool ShowSicInBD(const CQrzElemInfo::CQrzSicInfo &item);
    bool ShowManInBD(const CQrzElemInfo::CQrzManInfo &item);

    void OnButtonOk();
    void OnButtonCancel();

    // The size the dialog first opens at: its natural size, made smaller
    // to fit the screen's available area with room for the window's frame.
    static QSize FirstSize(const QRect &available);
    // The room kept for the frame and title bar the window manager puts
    // around the window: the frame it has, where that is known, and never
    // less than a usual desktop's (a frame is known only after the window
    // manager has framed the window, after the first show).
    static QMargins FrameRoom(const QMargins &known);
    // The window's rectangle (without frame) moved and made smaller so
    // that with its frame it lies on the available area, never below the
    // minimum.
    static QRect FitFramed(const QRect &inner, const QRect &available, const QMargins &frame, const QSize &minimum);
    // The filter pane of the article pages gives its room to the work area
    // while it has no filter to show, and comes back when it has one. A
    // pane the user closed stays closed.
    void CollapseFilters(bool collapse);
    bool AreFiltersCollapsed() const { return m_bFiltersCollapsed; }
    // The narrowest and widest a pane may be made by a change of the
    // window's size (0: no bound).
    static int MinimumPaneWidth(long id);
    static int MaximumPaneWidth(long id);

    void setVisible(bool visible) override;
    bool OnCmdMsg(int id, VCmdUI *update) override;
    long OnDockPaneNotify(unsigned code, VDockPaneEvent &event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateToolBar();
    void CreatePanes();
    // The panes' widths across the work area: their default widths (the
    // first open) or the ones they have, each kept within its bounds, the
    // page frames taking the rest.
    void FitPaneWidths(bool defaults);
    // The widths fitted once the window first shows: after the load when
    // it shows while the file is loading.
    void FitPanesOnShow(bool defaults);
    // The width a pane needs to show its names whole: a filter pane's, the
    // shortcut pane's archives and elements, a page's (WantedPageWidth);
    // 0 for another pane.
    int WantedPaneWidth(long id) const;
    // The width a view in a pane needs for its longest name shown.
    int WantedViewWidth(long id, QAbstractItemView *view) const;
    // The width of a pane whose view shows content pixels across.
    int PaneWidthFor(long id, QAbstractItemView *view, int content) const;
    // The width a page pane needs: the price list's grids kPageWidth, the
    // other families' trees and buttons what they show, up to that.
    int WantedPageWidth(long id) const;
    bool ConfirmCancel();
    // Brings the window whole onto its screen's available area.
    void FitToScreen();
    void PlaceFloatingPanes();
    QWidget *CreatePaneWindow(long id);
    void OnSelchangeStruttura(int index);
    void OnFilterChanged();
    void OnElemSelChanged();
    // Rows opened out in the element tree: the widths are shared again
    // when its pane is too narrow for the ids they show (KeepIdsWhole).
    void OnElemExpanded();
    void KeepIdsWhole();
    void OnPageShown(long paneId);
    bool ShowItemInBD(long paneId, quint8 bancaDati, long idArchivio, long idArticolo, const QString &codeInternal);
    void ShowFilterView(int type);
    void ClosePagesArchives();
    void CloseFind();
    void Destroy();
    // Load's work, and its end when memory runs short.
    void LoadElements();
    void OutOfMemory();
    // A thread of the reading could not start (nError): the limit it met is said.
    void NoThread(int nError);
    // The tree with the focus and the text of its find dialog; null when
    // the focus is on no tree.
    QAbstractItemView *FocusedTree(int &memoryId, QString &label) const;
    void ExpandAllElems();
    void OnFindInTree();
    void OnFindAll();

    CAssignDataModel m_model;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_label = nullptr;
    QComboBox *m_combo = nullptr;
    QMainWindow *m_frame = nullptr;
    VDockPaneHost *m_host = nullptr;
    VShortcutBar *m_shortcutBar = nullptr;
    CShortcutPaneElems *m_pane = nullptr;
    CMarkupStatic *m_detail = nullptr;
    QPointer<QWidget> m_elementFilters;
    // Declared before the windows that show them, so they go after.
    std::unique_ptr<CAssignDataDlgSite> m_pagesSite;
    std::unique_ptr<CAssignDataPages> m_articlePages;
    std::unique_ptr<CAssignDataFilters> m_filters;
    QPointer<QWidget> m_filtersWindow;
    std::map<long, std::unique_ptr<CAssignDataPage>> m_pages;
    std::unique_ptr<CAssignDataFindAll> m_findAll;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_bBuilding = false;
    // The default pane widths wait for the first show, when the work area
    // has its size; a saved arrangement keeps its own.
    bool m_bFitPanes = false;
    bool m_bShareWidths = false;
    bool m_bFitIds = false;
    bool m_bArchiveBusy = false;
    bool m_bClosing = false;
    bool m_bPlaced = false;
    bool m_bFiltersCollapsed = false;
    bool m_bLoading = false;
    bool m_bFitAfterLoad = false;
    bool m_bFitDefaults = false;
    // The page pane in front (147 to 150).
    long m_frontPage = PaneArticoli;
};
