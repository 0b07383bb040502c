#pragma once
#include "lumolink_gui_export.h"
#include "VGridView.h"

class CSelectedArtsGrid;
class QLineEdit;

// The window of the selected-articles grid: the grid view with, in the
// editor of an expression cell, a button that offers the element's
// parameters and puts the chosen one, in double quotes, into the text.
// The quantity, what the user checks most, stays in view: on a narrow page
// the description gives up its width down to its title's before the
// quantity goes behind the sideways scroll bar, and the measures before the
// quantity lend it the room their long titles take above short numbers.
class LUMOLINK_GUI_EXPORT CSelectedArtsGridView : public VGridView {
    Q_OBJECT
public:
    explicit CSelectedArtsGridView(CSelectedArtsGrid *grid, QWidget *parent = nullptr);
    ~CSelectedArtsGridView() override;

    // Shows the parameter menu of the current cell for the editor; the
    // chosen name replaces the editor's selection.
    void ShowParamMenu(QLineEdit *editor);

protected:
    void OnEditorCreated(QWidget *editor) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void KeepQuantityInView();
    void LendTitleRoom(int description, int quantity);
    // The width of col's title cut to its first and last letters.
    int ShortTitleWidth(int col) const;

    CSelectedArtsGrid *m_grid;
};
