#pragma once
#include "dedezov_gui_export.h"
#include <QWizard>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class VBreve;

// The short-description wizard's window: three pages (type, elements,
// rule) over the choices of a VBreve; Finish runs its loop.
class DEDEZOV_GUI_EXPORT VBreveWizard : public QWizard {
    Q_OBJECT
public:
    explicit VBreveWizard(VBreve &breve, QWidget *parent = nullptr);

    int nextId() const override;
    void accept() override;

private:
    void save();
    void showButtons(int page);

    VBreve &m_breve;
    QRadioButton *m_create, *m_remove, *m_short, *m_summary, *m_all, *m_selected;
    QCheckBox *m_characters, *m_firstParagraph, *m_fullStop;
    QLineEdit *m_count;
};
