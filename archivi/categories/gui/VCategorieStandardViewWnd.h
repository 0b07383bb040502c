#pragma once
#include "dedezov_gui_export.h"
#include "VCategorieStandardAttributiViewWnd.h"
#include "VCategorieStandardView.h"
#include "VFilterView.h"

#include "VCmdTarget.h"
#include "VDockingPaneFrameMessageTarget.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class VGridView;

// The window of one subdivision's category grid in its frame: the grid,
// a caption line that names the applied filters, and the frame's commands
// (renumbering, export and import of the archive's categories, the filter
// pane). It learns its archive when the frame is built and loads the rows
// whenever the frame is shown.
class DEDEZOV_GUI_EXPORT VCategorieStandardViewWnd : public QWidget,
                                                     public VDockingPaneFrameMessageTarget,
                                                     public VCmdTarget {
    Q_OBJECT
public:
    explicit VCategorieStandardViewWnd(unsigned char n, QWidget *parent = nullptr);
    ~VCategorieStandardViewWnd() override;

    VCategorieStandardView *GetView() { return &m_view; }
    VGridView *GetGridView() const { return m_grid; }
    VFilterView *GetFilterView() const { return m_filters; }
    QLabel *GetFilterCaption() const { return m_caption; }

    // Binds the archive, the filter pane and the attribute pane (the
    // frame's create message does this with the frame's own).
    void Attach(VArchivi *archive, VFilterView *filters, VCategorieStandardAttributiViewWnd *attributi);
    void Requery();

    long OnFrameMessage(unsigned message, long wParam, void *lParam) override;
    bool OnCmdMsg(int id, VCmdUI *update) override;

    // The commands, also for callers without a menu.
    void Ricodifica();
    void NomiCategorie();
    void Importa();
    void EsportaFile();
    void ImportaFile();
    // The formulas of the attribute pane as their text, or as their value.
    void VisualizzaFormule();
    // The bulk change of the rich texts, asked through its wizard.
    void RtfFormatAllFont();
    // The header menu of a column: the code and the description column
    // have their own, with their filter in it; the others the grid's.
    QMenu *CreateHeadMenu(int col, QWidget *parent);

private:
    void ShowCaption();
    // Puts the column's filter into its header menu: a label and the filter
    // item's control, when the item is in the filter pane.
    void OnCreateControl(QMenu *menu, int menuId);
    // The file of a category export (open 0) or import through the
    // library's file dialog; empty when cancelled.
    QString ChooseFile(int open);

    VCategorieStandardView m_view;
    VGridView *m_grid = nullptr;
    QLabel *m_caption = nullptr;
    // The frame's other panes may go first.
    QPointer<VFilterView> m_filters;
    QPointer<VCategorieStandardAttributiViewWnd> m_attributi;
};
