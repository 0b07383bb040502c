#pragma once
#include "veditor_gui_export.h"
#include <QDialog>

class QCheckBox;
class QLineEdit;
class VEditorView;

// Find, and with replace on find and replace, in an editor view.
class VEDITOR_GUI_EXPORT VEditorFindDialog : public QDialog {
    Q_OBJECT
public:
    VEditorFindDialog(VEditorView *view, bool replace, QWidget *parent = nullptr);

    // Finds the next occurrence after the selection (from the top when
    // none follows); false when there is none.
    bool FindNext();
    int ReplaceAll();

private:
    unsigned flags() const;

    VEditorView *m_view;
    QLineEdit *m_find;
    QLineEdit *m_replace = nullptr;
    QCheckBox *m_case;
    QCheckBox *m_word;
};
