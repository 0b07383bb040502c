/*
 * Builds a pane of two titled trees in a vertical splitter and links the upper one to the dialog.
 * Focus entering the element tree reaches the dialog through an event filter, and a right click on
 * an element row opens a menu whose chosen command goes to the dialog's model. The pane fills
 * neither tree itself. Its widgets are owned through Qt parents, while the dialog is held by
 * reference and must outlive the pane's use of it.
 */
#include "CShortcutPaneElems.h"
#include "AssignDataTesti_p.h"
#include "CAssignDataDlg.h"
#include "CAssignDataIcons.h"
#include "VCutLabelTip.h"
#include "CTreeCtrlElementi.h"

#include "VMenu.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The image of an archive-tree item beside its name.
class ArchiveDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base fills the option from the model first, so the icon and its size set afterwards
        // are the ones that stay.
        QStyledItemDelegate::initStyleOption(option, index);
        option->icon = CAssignDataIcons::Archive(index.data(CAssignDataArchivi::ImageRole).toInt());
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
    }
};

// A titled part of the pane.
QWidget *section(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *caption = new QLabel(title, box);
    caption->setMargin(3);
    caption->setAutoFillBackground(true);
    caption->setBackgroundRole(QPalette::Midlight);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    // The stretch of 1 gives the content all the height that the caption leaves.
    layout->addWidget(content, 1);
    return box;
}

// The element menu (resource 174) in the language of the texts.
VMenuResource elementMenu()
{
    const QString module = QStringLiteral("LumoServerN");
    QList<VMenuItem> items;
    // The order of the ids is the order of the menu's rows; each takes its Italian and its English
    // text from the same module.
    for (int id : {4010, 4009, 4012}) {
        items << VMenuItem::MakeCommand(id, VResourceLanguage::Lookup(module, id, VResourceLanguage::Italian),
                                        VResourceLanguage::Lookup(module, id, VResourceLanguage::English));
    }
    return VMenuResource(174, {VMenuItem::MakePopup(QString(), QString(), items)});
}

} // namespace

CShortcutPaneElems::CShortcutPaneElems(CAssignDataDlg &dialog, QWidget *parent)
    : QWidget(parent)
    , m_dialog(dialog)
{
    using namespace AssignDataTesti;
    setObjectName(QStringLiteral("paneElems"));
    m_elementi = new CTreeCtrlElementi(this);
    m_elementi->setObjectName(QStringLiteral("elementTree"));
    m_archivi = new QTreeView(this);
    m_archivi->setObjectName(QStringLiteral("archiveTree"));
    m_archivi->setHeaderHidden(true);
    m_archivi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not own its delegate, so the tree is made its parent to have it deleted along
    // with the tree.
    m_archivi->setItemDelegate(new ArchiveDelegate(m_archivi));
    m_archivi->setStyleSheet(CTreeCtrlElementi::FocusFrameStyle(QStringLiteral("QTreeView")));
    // A name wider than the pane loses its middle, where names of one kind
    // ("Piano di ... del lavoro") differ least; the tip has it whole.
    m_archivi->setTextElideMode(Qt::ElideMiddle);
    VCutLabelTip::Install(m_archivi);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(section(Testo(ElementiRevit), m_elementi, m_splitter));
    m_splitter->addWidget(section(Testo(Dedezov), m_archivi, m_splitter));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    m_elementi->installEventFilter(this);
    // The signal comes only because the element tree sets the custom context menu policy in its
    // constructor.
    connect(m_elementi, &QWidget::customContextMenuRequested, this, &CShortcutPaneElems::OnRClickElementi);
}

bool CShortcutPaneElems::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_elementi && event->type() == QEvent::FocusIn)
        m_dialog.ShowElemDetails();
    // The focus event is passed on, not consumed, so the tree still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

void CShortcutPaneElems::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The element tree takes two thirds of the height.
    if (height() > 0) {
        const int h = m_splitter->height();
        // The second part is what the first leaves, so rounding loses no pixel: a height of 100
        // gives 66 and 34. Each resize sets this split again, replacing one made by dragging the
        // handle.
        m_splitter->setSizes({h * 2 / 3, h - h * 2 / 3});
    }
}

void CShortcutPaneElems::OnRClickElementi(const QPoint &pos)
{
    const QModelIndex index = m_elementi->indexAt(pos);
    if (!index.isValid())
        return;
    // The clicked row becomes current even when its kind has no menu.
    m_elementi->setCurrentIndex(index);
    if (index.data(CTreeElemsItemModel::KindRole).toInt() != 6)
        return;
    // The node number is read before the menu opens, so the index is not needed once the menu has
    // returned.
    const int node = index.data(CTreeElemsItemModel::NodeRole).toInt();
    // The position is in the viewport's coordinates, so the viewport, not the tree, maps it to the
    // screen.
    const int command = VMenu(elementMenu()).WaitTrackMenu(m_elementi->viewport()->mapToGlobal(pos), this);
    if (command)
        m_dialog.GetModel().RunElementCommand(command, node);
}
