#pragma once
#include "dedezov_gui_export.h"
#include "VFilterButtonApply.h"

// The small button of a value dialog that resets the filters (command 49133).
class DEDEZOV_GUI_EXPORT VFilterButtonReset : public VFilterButtonApply {
    Q_OBJECT
public:
    explicit VFilterButtonReset(QWidget *parent = nullptr);

protected:
    int Command() const override;
};
