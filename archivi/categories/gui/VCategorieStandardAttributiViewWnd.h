#pragma once
#include "dedezov_gui_export.h"
#include "VCategorieStandardAttributiView.h"

#include "VDockingPaneFrameMessageTarget.h"

#include <QWidget>

class VGridView;

// The window of a subdivision's attribute pane: the grid of the
// attributes, in a pane whose caption names the category whose values
// show. It follows the current row of the frame's category view.
class DEDEZOV_GUI_EXPORT VCategorieStandardAttributiViewWnd : public QWidget, public VDockingPaneFrameMessageTarget {
    Q_OBJECT
public:
    explicit VCategorieStandardAttributiViewWnd(unsigned char n, QWidget *parent = nullptr);
    ~VCategorieStandardAttributiViewWnd() override;

    VCategorieStandardAttributiView *GetView() { return &m_view; }
    VGridView *GetGridView() const { return m_grid; }

    void Attach(VArchivi *archive);
    void SetCategoria(long id, const QString &code, const QString &text, double importo);

    long OnFrameMessage(unsigned message, long wParam, void *lParam) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The caption of the pane that holds the window.
    void ShowCaption();

    VCategorieStandardAttributiView m_view;
    VGridView *m_grid;
};
