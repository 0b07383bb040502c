/*
 * Runs a text search over a tree's labels from a small dialog. Both buttons and the Enter key lead
 * to one search routine, which starts from the tree's current item and makes the match current, so
 * repeated searches step from match to match. The search object gets the tree's model and the
 * memory id at construction, and the index is built before the first search can run.
 */
#include "CTreeFindDlg.h"
#include "AssignDataTesti_p.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CTreeFindDlg::CTreeFindDlg(QWidget *parent, QAbstractItemView *tree, int memoryId, const QString &label)
    : QDialog(parent)
    , m_tree(tree)
    , m_find(tree ? tree->model() : nullptr, memoryId)
{
    using namespace AssignDataTesti;
    setObjectName(QStringLiteral("CTreeFindDlg"));
    setWindowTitle(Testo(TrovaTitolo));
    auto *caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("label"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    auto *previous = new QPushButton(Testo(TrovaPrecedente), this);
    previous->setObjectName(QStringLiteral("findPrevious"));
    auto *next = new QPushButton(Testo(TrovaSuccessivo), this);
    next->setObjectName(QStringLiteral("findNext"));
    // Without this, QDialog could treat a button as the default one and click it on Enter.
    for (QPushButton *b : {previous, next})
        b->setAutoDefault(false);
    connect(previous, &QPushButton::clicked, this, &CTreeFindDlg::FindPrevious);
    connect(next, &QPushButton::clicked, this, &CTreeFindDlg::FindNext);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    m_find.BuildIndex();
    m_text->setText(m_find.GetLastText());
    // The remembered text is selected whole, so typing replaces it and Enter searches for it
    // again.
    m_text->selectAll();
    m_text->setFocus();
}

void CTreeFindDlg::keyPressEvent(QKeyEvent *event)
{
    // The text is the dialog's focus widget even before its window is active.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == m_text) {
        FindNext();
        // Enter stops here and does not reach QDialog; the other keys do, among them Escape, which
        // closes the dialog.
        return;
    }
    QDialog::keyPressEvent(event);
}

void CTreeFindDlg::FindNext()
{
    Find(true);
}

void CTreeFindDlg::FindPrevious()
{
    Find(false);
}

void CTreeFindDlg::Find(bool forward)
{
    const QString text = m_text->text();
    // With no tree or an empty text, the selection and the status line stay as they are.
    if (!m_tree || text.isEmpty())
        return;
    const QModelIndex current = m_tree->currentIndex();
    const QModelIndex found = forward ? m_find.FindNext(text, current) : m_find.FindPrevious(text, current);
    if (!found.isValid()) {
        m_status->setText(AssignDataTesti::Testo(AssignDataTesti::NessunTrovato));
        // A failed search leaves the current item alone, so the next one starts from the same
        // place.
        return;
    }
    m_tree->scrollTo(found);
    m_tree->setCurrentIndex(found);
    // Removes the message that an earlier failed search may have left.
    m_status->clear();
}
