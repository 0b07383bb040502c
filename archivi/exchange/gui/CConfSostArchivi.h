#pragma once
#include "dedezov_gui_export.h"

#include <QDialog>

// The question of a name clash in an import: the archive's name, and what
// to do: import under another name (this one, or this and every later
// clash), skip it, or stop the import. exec() answers 1 (another name),
// 8149 (always another name), 8150 (skip) or 2 (stop).
class DEDEZOV_GUI_EXPORT CConfSostArchivi : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 8132, idAlways = 8149, idSkip = 8150 };

    CConfSostArchivi(const QString &name, const QString &second, int type, QWidget *parent = nullptr);
};
