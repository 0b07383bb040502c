/*
 * Chooses where the imported archives go and allows a new folder to be made and named in the tree.
 * The tree mirrors the destination model, and the node being named is remembered until its rename
 * is settled. Leaving the page checks the selection and copies the destination and options into
 * the summary model, which the next page and the import read.
 */
#include "VArchiviImportWizardDlgDest.h"
#include "VArchiviCheckTreeWidget.h"
#include "VArchiviImportWizardDlg.h"

#include "VArchiviResource.h"
#include "VException.h"
#include "VPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

VArchiviImportWizardDlgDest::VArchiviImportWizardDlgDest(VArchiviImportWizardDlg &sheet, QWidget *parent)
    : QWizardPage(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("VArchiviImportWizardDlgDest"));
    setTitle(VArchiviLoadString(17338));
    m_tree = new VArchiviCheckTreeWidget(false, this);
    m_tree->setObjectName(QStringLiteral("tree"));
    // The user cannot start an edit by clicking or typing; only the code opens an editor, on a
    // folder just made.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("path"));
    m_path->setWordWrap(true);
    m_recreate = new QCheckBox(VArchiviLoadString(17339), this);
    m_recreate->setObjectName(QStringLiteral("recreate"));
    m_menu = new QMenu(this);
    m_menu->addAction(VArchiviLoadString(17340), this, &VArchiviImportWizardDlgDest::Aggiorna)->setObjectName(QStringLiteral("aggiorna"));
    m_menu->addSeparator();
    m_menu->addAction(VArchiviLoadString(17341), this, &VArchiviImportWizardDlgDest::NuovoLavoro)->setObjectName(QStringLiteral("nuovoLavoro"));
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { m_menu->popup(m_tree->viewport()->mapToGlobal(at)); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &VArchiviImportWizardDlgDest::showPath);
    // This signal also fires when code changes an item's text or flags, so onRenamed has to sort
    // out which changes are names typed by the user.
    connect(m_tree, &QTreeWidget::itemChanged, this, &VArchiviImportWizardDlgDest::onRenamed);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_path);
    layout->addWidget(m_recreate);
}

void VArchiviImportWizardDlgDest::showPath()
{
    m_path->setText(VArchiviImportDestModel::GetDestPath(m_tree->CurrentNode()));
}

void VArchiviImportWizardDlgDest::Aggiorna()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_sheet.Dest().Fill();
    m_tree->Show(m_sheet.Dest().Root(), false);
    // The tree is shown folded, then its top level is opened so that the first folders can be
    // seen.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        m_tree->topLevelItem(i)->setExpanded(true);
    QApplication::restoreOverrideCursor();
    showPath();
}

void VArchiviImportWizardDlgDest::initializePage()
{
    // The tree is filled on the first entry only, so going back and forward keeps the selection
    // and the open branches; later refills come from the menu command.
    if (!m_filled) {
        Aggiorna();
        m_filled = true;
    }
    const bool web = m_sheet.m_nKind == VArchiviImportRiepModel::kindWeb;
    // Web imports cannot use this option. Disabling the box would not clear it, and validatePage
    // reads the check mark, so both steps are needed.
    if (web)
        m_recreate->setChecked(false);
    m_recreate->setEnabled(!web);
    m_tree->setFocus();
}

void VArchiviImportWizardDlgDest::NuovoLavoro()
{
    VArchiviCheckNode *selected = m_tree->CurrentNode();
    if (!selected)
        return;
    VArchiviCheckNode *made = m_sheet.Dest().NewFolder(selected);
    if (!made)
        return;
    QTreeWidgetItem *item = m_tree->AddNode(made);
    if (!item)
        return;
    // editItem needs this flag. Setting it fires itemChanged, which onRenamed ignores because
    // m_editing does not yet point to this node.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_tree->Item(selected)->setExpanded(true);
    m_tree->setCurrentItem(item);
    m_tree->setFocus();
    m_editing = made;
    m_tree->editItem(item);
}

// Carries a name typed in the tree over to the model. On success the item becomes read-only again;
// on refusal it stays editable and the user is asked again.
void VArchiviImportWizardDlgDest::onRenamed(QTreeWidgetItem *item)
{
    VArchiviCheckNode *node = m_tree->Node(item);
    // Drops changes to other items, and changes such as flags that leave the text equal to the
    // model's name.
    if (!node || node != m_editing || item->text(0) == node->name)
        return;
    const QString name = item->text(0);
    int result = VArchiviImportDestModel::renameInvalid;
    try {
        result = m_sheet.Dest().RenameFolder(node, name);
    } catch (const VException &e) {
        e.ReportError();
        // After an exception the rename counts as settled: the user has seen the error, so no
        // second message follows, and the item goes back to the name the node holds.
        result = VArchiviImportDestModel::renameDone;
    }
    // The setText and setFlags calls below would otherwise fire itemChanged and enter this method
    // again.
    QSignalBlocker block(m_tree);
    if (result != VArchiviImportDestModel::renameDone) {
        // Any result other than renameDone doubles as the number of the message string to show.
        VPrompt::Current().MessageBox(VArchiviLoadString(result), VPrompt::MB_ICONEXCLAMATION);
        // Editing goes on with the text typed.
        QTimer::singleShot(0, this, [this, item] { m_tree->editItem(item); });
        // m_editing and the editable flag stay as they are, so the next attempt is handled here
        // too.
        return;
    }
    item->setText(0, node->name);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    m_editing = nullptr;
    showPath();
}

bool VArchiviImportWizardDlgDest::validatePage()
{
    VArchiviCheckNode *selected = m_tree->CurrentNode();
    // A line must be selected and must lead to a database; otherwise the wizard stays on this
    // page.
    if (!selected || !m_sheet.Dest().GetDestDatabase(selected)) {
        VPrompt::Current().MessageBox(VArchiviLoadString(17353), VPrompt::MB_ICONEXCLAMATION);
        return false;
    }
    VArchiviImportRiepModel &riep = m_sheet.Riep();
    // The summary page takes its destination text from this model on entry, so these values must
    // be in place before the page turns.
    riep.m_nKind = m_sheet.m_nKind;
    riep.m_pDest = m_sheet.Dest().GetDestDatabase(selected);
    riep.m_lFolder = VArchiviImportDestModel::GetDestFolderId(selected);
    riep.m_strDestPath = VArchiviImportDestModel::GetDestPath(selected);
    // True for bank 1 only; every other bank number gives false.
    riep.m_bBank1 = VArchiviImportDestModel::GetBank(selected) == 1;
    riep.m_bRecreate = m_recreate->isChecked() ? 1 : 0;
    riep.m_strSourceFolder = m_sheet.Src().m_strSource;
    return true;
}
