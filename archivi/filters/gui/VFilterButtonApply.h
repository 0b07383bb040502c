#pragma once
#include "dedezov_gui_export.h"
#include <QToolButton>

// The small button of a value dialog that applies the filters: it commits
// the value being edited, then sends the change command 49132 to its owner.
class DEDEZOV_GUI_EXPORT VFilterButtonApply : public QToolButton {
    Q_OBJECT
public:
    explicit VFilterButtonApply(QWidget *parent = nullptr);

protected:
    // The command the button sends.
    virtual int Command() const;

private:
    void OnBnClicked();
};
