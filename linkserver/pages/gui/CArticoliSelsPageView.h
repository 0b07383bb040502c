#pragma once
#include "lumolink_gui_export.h"
#include <QWidget>

class CArticoliSelsPage;
class CPageControls;
class CSelectedArtsGridView;

// The window of the page of assigned price-list articles: its commands
// above the selected-articles grid.
class LUMOLINK_GUI_EXPORT CArticoliSelsPageView : public QWidget {
    Q_OBJECT
public:
    explicit CArticoliSelsPageView(CArticoliSelsPage *page, QWidget *parent = nullptr);
    ~CArticoliSelsPageView() override;

    CArticoliSelsPage *GetPage() const { return m_page; }
    CSelectedArtsGridView *GetGridView() const { return m_grid; }
    CPageControls *GetControls() const { return m_controls; }

private:
    CArticoliSelsPage *m_page;
    CPageControls *m_controls;
    CSelectedArtsGridView *m_grid;
};
