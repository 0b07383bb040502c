#pragma once
#include "lumolink_gui_export.h"
#include "CPageTreeView.h"

class CTreeSelsPage;

// The specification items of the type chosen in the quick-set dialog, read
// only: the list of the assigned-items page, without its commands; a
// chosen item shows its details.
class LUMOLINK_GUI_EXPORT CSelectedCapsTreeView : public CPageTreeView {
    Q_OBJECT
public:
    explicit CSelectedCapsTreeView(CTreeSelsPage *page, QWidget *parent = nullptr);
    ~CSelectedCapsTreeView() override;

    CTreeSelsPage *GetPage() const { return m_page; }
    // Refills the list for the row's type (empty for other rows).
    void SetTypesRow(int row);
    int GetTypesRow() const { return m_row; }

protected:
    CSelectedCapsTreeView(CTreeSelsPage *page, Images images, QWidget *parent);

private:
    CTreeSelsPage *m_page;
    int m_row = -1;
};
