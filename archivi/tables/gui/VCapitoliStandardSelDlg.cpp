/*
 * Shows a flat list of tab-indented lines as a tree and gives back the index of the chosen line.
 * Select is the whole path: it sets the lines and the first index, fills the tree with
 * OnInitDialog, runs the window and reads the index. Each tree item carries its line index, and
 * m_items maps that index back to the item, so the text search can work on the lines and still
 * select in the tree. A static initialiser registers Select as the picker of the chapter cells.
 */
#include "VCapitoliStandardSelDlg.h"
#include "VCapitoliStandardDbColumn.h"
#include "VCapitoliStandardSelection.h"

#include "VException.h"
#include "VPrompt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The chapter cells of every grid pick through this window once the
// library's widgets are loaded.
const bool s_selectorInstalled = [] {
    VCapitoliStandardDbColumn::SetSelector(
        [](const QStringList &lines, int first) { return VCapitoliStandardSelDlg::Select(lines, first); });
    return true;
}();

} // namespace

int VCapitoliStandardSelDlg::Select(const QStringList &lines, int first, QWidget *parent)
{
    VCapitoliStandardSelDlg dlg(parent ? parent : QApplication::activeWindow());
    dlg.SetLines(lines);
    dlg.SetIndex(first);
    // The tree is filled from the lines and the index, so both setters have to come before this
    // call.
    dlg.OnInitDialog();
    return dlg.exec() == QDialog::Accepted ? dlg.GetIndex() : -1;
}

VCapitoliStandardSelDlg::VCapitoliStandardSelDlg(QWidget *parent) : VResizableDialog(parent)
{
    setObjectName(QStringLiteral("VCapitoliStandardSelDlg"));
    SetPlacementName(QStringLiteral("VCapitoliStandardSelDlg"));
    setWindowTitle(QStringLiteral("Selezione Capitolo standard"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->setHeaderHidden(true);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_find = new QPushButton(QStringLiteral("Trova"), this);
    m_find->setObjectName(QStringLiteral("find"));
    // Without this, "Trova" could become the dialog's default button and react to Return pressed
    // elsewhere.
    m_find->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Cerca:"), this));
    search->addWidget(m_search, 1);
    search->addWidget(m_find);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &VCapitoliStandardSelDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_find, &QPushButton::clicked, this, &VCapitoliStandardSelDlg::OnFind);
    // "Trova" follows the selection: it is enabled only while an item is selected.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_find->setEnabled(!m_tree->selectedItems().isEmpty()); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &VCapitoliStandardSelDlg::accept);
    resize(420, 480);
}

void VCapitoliStandardSelDlg::OnInitDialog()
{
    m_tree->clear();
    m_items.clear();
    // The items and the last hit belong to the previous lines, so a second call has to drop them
    // before filling again.
    m_lastHit = -1;
    m_ok->setEnabled(!m_lines.isEmpty());
    // Disabled before the fill; selecting the first item further down enables it again through the
    // selection signal.
    m_find->setEnabled(false);
    QList<QTreeWidgetItem *> parents;
    try {
        const auto lines = VCapitoliStandardSelection::Parse(m_lines);
        for (int i = 0; i < lines.size(); ++i) {
            // parents holds the latest item of each level on the current branch. For levels 0, 1,
            // 1 the third line looks up parents[0] and becomes a sibling of the second. A level
            // that skips its parent, such as 2 straight after 0, finds null and goes to the top of
            // the tree.
            QTreeWidgetItem *parent = lines[i].level > 0 ? parents.value(lines[i].level - 1) : nullptr;
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
            item->setText(0, lines[i].text);
            item->setData(0, Qt::UserRole, i);
            // Cuts the branch back to the line's own level before adding it, so that deeper items
            // of an earlier branch cannot become parents. After levels 0, 1, 2 a new line of level
            // 1 keeps one entry and is added as the second.
            parents.resize(lines[i].level);
            parents.append(item);
            m_items.insert(i, item);
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    if (QTreeWidgetItem *first = m_items.value(m_index >= 0 ? m_index : 0)) {
        m_tree->setCurrentItem(first);
        m_tree->scrollToItem(first);
    }
    m_tree->setFocus();
}

void VCapitoliStandardSelDlg::OnFind()
{
    if (m_lines.isEmpty())
        return;
    // The last hit was the final line, for example index 4 of 5, so nothing is left to search
    // below it. Going on from the top needs the user's consent; No keeps the position, and the
    // question comes again next time.
    if (m_lastHit >= m_lines.size() - 1) {
        if (VPrompt::Current().MessageBox(QStringLiteral("E' stato raggiunto l'ultimo elemento: ripetere la ricerca "
                                                         "dal primo elemento?"),
                                          VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION) != VPrompt::IDYES)
            return;
        m_lastHit = -1;
    }
    // The search goes on from the last hit, not from the selected item, so clicking elsewhere in
    // the tree does not move its start. -1 stands for no hit yet.
    const int hit = VCapitoliStandardSelection::FindNext(m_lines, m_search->text(), m_lastHit);
    if (hit < 0) {
        VPrompt::Current().MessageBox(QStringLiteral("Nessun ulteriore elemento trovato"), VPrompt::MB_OK);
        // Forgetting the position lets the next search begin at the first line without asking.
        m_lastHit = -1;
        return;
    }
    m_lastHit = hit;
    m_tree->setCurrentItem(m_items.value(hit));
    m_tree->scrollToItem(m_items.value(hit));
}

// Return in the search box finds; it does not close the window.
void VCapitoliStandardSelDlg::keyPressEvent(QKeyEvent *event)
{
    // Both Return keys are caught here, because QDialog would otherwise press its default button.
    if (focusWidget() == m_search && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        OnFind();
        return;
    }
    VResizableDialog::keyPressEvent(event);
}

void VCapitoliStandardSelDlg::accept()
{
    // OK and a double click both end here; the index stored with the item replaces the one the
    // window was opened with.
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return; // nothing chosen: the window stays
    m_index = selected.first()->data(0, Qt::UserRole).toInt();
    VResizableDialog::accept();
}
