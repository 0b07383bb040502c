#pragma once
#include "dedezov_gui_export.h"
#include "VFilterInPlace.h"
#include <QLineEdit>

class VCmdUI;

// The edit field the filter pane opens over a node. Tab and Enter apply the
// value (once per key stroke) instead of moving the focus or closing a
// dialog; losing the focus is reported with the widget that gets it.
class DEDEZOV_GUI_EXPORT VFilterEdit : public QLineEdit, public VFilterInPlace {
    Q_OBJECT
public:
    explicit VFilterEdit(QWidget *parent = nullptr);
    ~VFilterEdit() override;

    QString GetText() const override { return text(); }
    void SetText(const QString &value) override { setText(value); }
    int GetCurSel() const override { return -1; }
    void SetCurSel(int) override {}

    // The Edit menu's commands on the field: clear, copy, cut, paste,
    // select all, undo. True when the command is one of them.
    bool EditCommand(int id, VCmdUI *update);

signals:
    void apply();
    void focusLost(QWidget *next);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
