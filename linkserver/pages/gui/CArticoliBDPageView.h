#pragma once
#include "lumolink_gui_export.h"
#include <QWidget>

class CArticoliBDPage;
class QComboBox;
class VGridView;

// The window of the price-list database page: the price-table choice above
// the tree grid of the open price list.
class LUMOLINK_GUI_EXPORT CArticoliBDPageView : public QWidget {
    Q_OBJECT
public:
    explicit CArticoliBDPageView(CArticoliBDPage *page, QWidget *parent = nullptr);
    ~CArticoliBDPageView() override;

    CArticoliBDPage *GetPage() const { return m_page; }
    VGridView *GetGridView() const { return m_grid; }
    QComboBox *GetCombo() const { return m_combo; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FillCombo();

    CArticoliBDPage *m_page;
    QComboBox *m_combo;
    VGridView *m_grid;
};
