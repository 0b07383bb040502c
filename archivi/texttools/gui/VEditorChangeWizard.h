/*
 * Declares a QWizard that works on a VEditorChange held by reference, so that object must outlive
 * the wizard. QWizard drives it through nextId(), initializePage() and accept(), while the make
 * functions run once, from the constructor. Result() means something only after exec() has
 * returned.
 */
#pragma once
#include "dedezov_gui_export.h"
#include "VEditorColor.h"
#include <QWizard>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class VEditorChange;

// The bulk change's wizard: which records, which fields, which change,
// and its formats or compaction rules, kept in a VEditorChange.
class DEDEZOV_GUI_EXPORT VEditorChangeWizard : public QWizard {
    Q_OBJECT
public:
    explicit VEditorChangeWizard(VEditorChange &change, QWidget *parent = nullptr);

    int nextId() const override;
    void accept() override;
    // What Ask answers once the wizard closed.
    int Result() const { return m_result; }

protected:
    void initializePage(int id) override;

private:
    QWizardPage *makeApply();
    QWizardPage *makeWhat();
    QWizardPage *makeType();
    QWizardPage *makeMask(int title, int check, int button, const QList<QPair<int, unsigned>> &items, const char *name,
                          QCheckBox *&whole, QListWidget *&list);
    QWizardPage *makeAltro();
    QWizardPage *makeCompact();
    void save();
    void showButtons();
    void saveMask(QCheckBox *whole, QListWidget *list, unsigned &mask) const;
    void showMask(QCheckBox *whole, QListWidget *list, unsigned mask) const;
    void checkChildren(QTreeWidgetItem *item);
    int scope() const;

    VEditorChange &m_change;
    // Stays 0 unless accept() reaches EndWizard().
    int m_result = 0;
    // Null when there is neither a selection nor a filter, as the apply page is then not made.
    QRadioButton *m_scope[3] = {};
    // Null when the change has no elements to list.
    QTreeWidget *m_tree = nullptr;
    QRadioButton *m_kind[3] = {};
    QCheckBox *m_fontWhole = nullptr, *m_paraWhole = nullptr;
    QListWidget *m_fontList = nullptr, *m_paraList = nullptr;
    QCheckBox *m_highlight = nullptr, *m_background = nullptr;
    QPushButton *m_highlightColor = nullptr, *m_backgroundColor = nullptr;
    // Filled by loops up to VEditorChange::CompactRules, which must not exceed this size.
    QCheckBox *m_compact[6] = {};
};
