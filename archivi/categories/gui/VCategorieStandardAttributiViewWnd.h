#pragma once
#include "dedezov_gui_export.h"
#include "VCategorieStandardAttributiView.h"

#include "VDockingPaneFrameMessageTarget.h"

#include <QWidget>

class QLabel;
class VGridView;

// The window of a subdivision's attribute pane: a caption naming the
// category whose values show, and the grid of the attributes. It follows
// the current row of the frame's category view.
class DEDEZOV_GUI_EXPORT VCategorieStandardAttributiViewWnd : public QWidget, public VDockingPaneFrameMessageTarget {
    Q_OBJECT
public:
    explicit VCategorieStandardAttributiViewWnd(unsigned char n, QWidget *parent = nullptr);
    ~VCategorieStandardAttributiViewWnd() override;

    VCategorieStandardAttributiView *GetView() { return &m_view; }
    VGridView *GetGridView() const { return m_grid; }
    QLabel *GetCaption() const { return m_caption; }

    void Attach(VArchivi *archive);
    void SetCategoria(long id, const QString &code, const QString &text, double importo);

    long OnFrameMessage(unsigned message, long wParam, void *lParam) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VCategorieStandardAttributiView m_view;
    QLabel *m_caption;
    VGridView *m_grid;
};
