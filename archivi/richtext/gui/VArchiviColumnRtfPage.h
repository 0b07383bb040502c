#pragma once
#include "dedezov_gui_export.h"
#include <QWidget>

class QComboBox;

// The alignment page of the archive prints' rich-text column (dialog 8075
// "Allineamento"): the combo's index is the alignment plus one, so that -1
// (no alignment of its own) is the first entry.
class DEDEZOV_GUI_EXPORT VArchiviColumnRtfPage : public QWidget {
    Q_OBJECT
public:
    explicit VArchiviColumnRtfPage(int alignment, QWidget *parent = nullptr);
    int GetAlignment() const;

private:
    QComboBox *m_pCombo;
};
