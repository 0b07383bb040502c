#pragma once
#include "vfc_gui_export.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

// The pickers of number and date patterns: the pattern typed or taken from
// a list of usual ones, with a preview of sample values in it.
class VFC_GUI_EXPORT VPatternSelectDlg : public QDialog {
    Q_OBJECT
public:
    enum Kind { kindNumber, kindDate };
    VPatternSelectDlg(Kind kind, const QString &pattern, QWidget *parent = nullptr);

    QString GetPattern() const;
    QLineEdit *PatternEdit() const { return m_edit; }
    QLabel *Preview() const { return m_preview; }
    // The samples shown for a pattern.
    static QString PreviewText(Kind kind, const QString &pattern);

private:
    Kind m_kind;
    QLineEdit *m_edit;
    QListWidget *m_list;
    QLabel *m_preview;
};

// Number and date pattern pickers: 1 with the chosen pattern in pattern when
// confirmed, 0 otherwise (pattern unchanged).
VFC_GUI_EXPORT int VNumberSelect(QString &pattern, QWidget *parent = nullptr);
VFC_GUI_EXPORT int VDateSelect(QString &pattern, QWidget *parent = nullptr);
