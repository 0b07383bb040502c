#pragma once
#include "dedezov_gui_export.h"
#include "VFilterInPlace.h"
#include <QComboBox>

class VCmdUI;

// The combo box the filter pane opens over a node: editable (typed values
// and choices) or a drop-down list. A choice is applied at once; Tab and
// Enter apply what is typed.
class DEDEZOV_GUI_EXPORT VFilterComboBox : public QComboBox, public VFilterInPlace {
    Q_OBJECT
public:
    VFilterComboBox(bool editable, QWidget *parent = nullptr);
    ~VFilterComboBox() override;

    QString GetText() const override;
    void SetText(const QString &value) override;
    // The chosen entry while the text is that entry's; -1 once the user typed.
    int GetCurSel() const override;
    void SetCurSel(int index) override;

    // Copy, cut, paste and undo while the combo's own edit has the focus.
    bool EditCommand(int id, VCmdUI *update);

signals:
    void apply();
    void choiceChanged();
    void focusLost(QWidget *next);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
