#pragma once
#include "VPatternSelect.h"

// The picker of date patterns.
class VDateSelect : public VPatternSelect {
    Q_OBJECT
public:
    explicit VDateSelect(QWidget *parent = nullptr);
    static bool Select(QWidget *parent, QString &text);
};
