/*
 * Builds a wizard that edits a caller's VEditorChange in place. A static object registers the
 * runner, which shows the wizard and returns Result(). The constructor makes the pages from the
 * object's values; nextId() and accept() call save() to write the widgets back, so NextPage()
 * routes by the current choices. Two values bypass save(): the colour buttons write straight into
 * the object, and the scope goes to EndWizard() as an argument. The apply and what pages exist
 * only when they have something to offer, so code using their widgets must allow for null
 * pointers.
 */
#include "VEditorChangeWizard.h"
#include "VArchiviResource.h"
#include "VWizardButtons.h"
#include "VEditorChange.h"
#include "VEditorDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWizardPage>

namespace {

QWizardPage *changePage(int titleId, const char *name)
{
    auto *p = new QWizardPage;
    p->setObjectName(QLatin1String(name));
    p->setTitle(VArchiviLoadString(titleId));
    return p;
}

QIcon swatch(VEditorColor c)
{
    QPixmap pm(16, 16);
    pm.fill(QColor(VEditorRed(c), VEditorGreen(c), VEditorBlue(c)));
    // With a one-pixel pen drawRect covers one pixel more than the given size, so 15 frames all 16
    // pixels. The temporary painter is gone at the end of the statement, before the pixmap is
    // copied into the icon.
    QPainter(&pm).drawRect(0, 0, 15, 15);
    return QIcon(pm);
}

// The colour button shows its colour and asks for another on click.
void wireColor(QPushButton *button, VEditorColor &color, QWidget *parent)
{
    button->setIcon(swatch(color));
    // The colour is captured by reference and changed in place, so it must live as long as the
    // button's connection. Here it is a field of the VEditorChange that the wizard works on.
    QObject::connect(button, &QPushButton::clicked, parent, [button, &color, parent] {
        const QColor c = QColorDialog::getColor(QColor(VEditorRed(color), VEditorGreen(color), VEditorBlue(color)), parent);
        // A cancelled colour dialog returns an invalid colour; the old one then stays.
        if (!c.isValid())
            return;
        color = VEditorRgb(c.red(), c.green(), c.blue());
        button->setIcon(swatch(color));
    });
}

struct InstallChange {
    InstallChange()
    {
        VEditorChange::SetRunner([](VEditorChange &change) {
            VEditorChangeWizard wizard(change, qobject_cast<QWidget *>(change.GetParent()));
            wizard.exec();
            // The answer is what EndWizard() returned, not the dialog code of exec(); a cancelled
            // wizard leaves it at 0.
            return wizard.Result();
        });
    }
} s_installChange;

} // namespace

VEditorChangeWizard::VEditorChangeWizard(VEditorChange &change, QWidget *parent) : QWizard(parent), m_change(change)
{
    setObjectName(QStringLiteral("editorChangeWizard"));
    setWindowTitle(VArchiviLoadString(15366));
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    VWizardButtonTexts(*this);
    if (change.HasSelection() || change.HasFilter())
        setPage(VEditorChange::PageApply, makeApply());
    if (!change.GetElements().isEmpty())
        setPage(VEditorChange::PageWhat, makeWhat());
    setPage(VEditorChange::PageType, makeType());
    // Each pair is a string id and the mask bit it stands for. The bits are not in row order:
    // ticking the first two font rows gives 1 | 4 = 5. The same caption can also carry different
    // bits, as 15372 is 16 here and 4 on the paragraph page.
    setPage(VEditorChange::PageFont,
            makeMask(15723, 15733, 15734, {{15369, 1}, {15370, 4}, {15371, 2}, {15372, 16}, {15373, 8}}, "fontPage",
                     m_fontWhole, m_fontList));
    setPage(VEditorChange::PageParagraph,
            makeMask(15724, 15735, 15736, {{15374, 1}, {15375, 2}, {15372, 4}}, "paragraphPage", m_paraWhole, m_paraList));
    setPage(VEditorChange::PageAltro, makeAltro());
    setPage(VEditorChange::PageCompact, makeCompact());
    // The start page must already be registered, so this follows the setPage() calls.
    setStartId(change.FirstPage());
    connect(this, &QWizard::currentIdChanged, this, &VEditorChangeWizard::showButtons);
    resize(560, 420);
}

// The button index is the scope value: scope() returns it, and the captions are the consecutive
// strings 15727 to 15729.
QWizardPage *VEditorChangeWizard::makeApply()
{
    QWizardPage *p = changePage(15720, "applyPage");
    auto *layout = new QVBoxLayout(p);
    auto *group = new QButtonGroup(p);
    const char *names[] = {"scopeAll", "scopeSelected", "scopeFiltered"};
    for (int i = 0; i < 3; ++i) {
        m_scope[i] = new QRadioButton(VArchiviLoadString(15727 + i), p);
        m_scope[i]->setObjectName(QLatin1String(names[i]));
        group->addButton(m_scope[i]);
        layout->addWidget(m_scope[i]);
    }
    layout->addStretch();
    m_scope[1]->setEnabled(m_change.HasSelection());
    m_scope[2]->setEnabled(m_change.HasFilter());
    int s = m_change.m_nScope;
    // A remembered scope may no longer be possible. For example, 2 with no filter present finds
    // its button disabled and falls back to 0, all records.
    if (s < 0 || s > 2 || !m_scope[s]->isEnabled())
        s = 0;
    m_scope[s]->setChecked(true);
    return p;
}

// Turns a flat list into a tree, reading each caption's leading tabs as its depth. Parents must
// come before their children in the list.
QWizardPage *VEditorChangeWizard::makeWhat()
{
    QWizardPage *p = changePage(15721, "whatPage");
    m_tree = new QTreeWidget(p);
    m_tree->setObjectName(QStringLiteral("elements"));
    m_tree->setHeaderHidden(true);
    QList<QTreeWidgetItem *> last; // the last item of each level
    bool indented = false;
    const QList<VEditorChange::Element_t> &elements = m_change.GetElements();
    for (int i = 0; i < elements.size(); ++i) {
        QString caption = elements.at(i).caption;
        int depth = 0;
        while (depth < caption.size() && caption.at(depth) == QLatin1Char('\t'))
            ++depth;
        caption.remove(0, depth);
        indented = indented || depth > 0;
        // An item can sit at most one level below the one before it. For "A", "\tB", "\t\t\tC",
        // "D", C has depth 3 but only two levels are open, so it becomes 2 and C goes under B; D
        // has depth 0 and starts a new root.
        depth = qMin(depth, int(last.size()));
        auto *item = depth == 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(last.at(depth - 1));
        item->setText(0, caption);
        // The position in GetElements() ties the item to its entry; save() writes the tick back
        // through it. The list must keep its order and size while the wizard is open.
        item->setData(0, Qt::UserRole, i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, elements.at(i).ticked ? Qt::Checked : Qt::Unchecked);
        // Drops the levels below this item's, so a later child cannot attach to a branch that has
        // ended.
        last.resize(depth);
        last.append(item);
    }
    // A list without any indented caption is shown flat, with no room for expanders at the root.
    m_tree->setRootIsDecorated(indented);
    m_tree->expandAll();
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) { checkChildren(item); });
    (new QVBoxLayout(p))->addWidget(m_tree);
    return p;
}

// Copies the item's tick to its whole subtree. It works downwards only: changing a child leaves
// its parent as it was.
void VEditorChangeWizard::checkChildren(QTreeWidgetItem *item)
{
    // setCheckState() would emit itemChanged for each child and enter this method again through
    // the connection. The recursion below reaches the deeper levels itself, and nested blockers
    // restore the state they found, so signals stay blocked until the outermost call returns.
    const QSignalBlocker block(m_tree);
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setCheckState(0, item->checkState(0));
        checkChildren(item->child(i));
    }
}

// The button index is the kind that save() stores. None is checked here; initializePage() picks
// the first when the page is entered.
QWizardPage *VEditorChangeWizard::makeType()
{
    QWizardPage *p = changePage(15722, "typePage");
    auto *layout = new QVBoxLayout(p);
    auto *group = new QButtonGroup(p);
    const char *names[] = {"kindFormat", "kindText", "kindCompact"};
    for (int i = 0; i < 3; ++i) {
        m_kind[i] = new QRadioButton(VArchiviLoadString(15730 + i), p);
        m_kind[i]->setObjectName(QLatin1String(names[i]));
        group->addButton(m_kind[i]);
        layout->addWidget(m_kind[i]);
        // Plain text ends the wizard here: the buttons follow the choice.
        connect(m_kind[i], &QRadioButton::toggled, p, [this] { showButtons(); });
    }
    layout->addStretch();
    return p;
}

// Builds either mask page. The box and list are returned through reference parameters, which are
// the wizard's own members, so save() can read them later.
QWizardPage *VEditorChangeWizard::makeMask(int title, int check, int button, const QList<QPair<int, unsigned>> &items,
                                           const char *name, QCheckBox *&whole, QListWidget *&list)
{
    QWizardPage *p = changePage(title, name);
    whole = new QCheckBox(VArchiviLoadString(check), p);
    whole->setObjectName(QStringLiteral("whole"));
    list = new QListWidget(p);
    list->setObjectName(QStringLiteral("attributes"));
    for (const auto &it : items) {
        auto *item = new QListWidgetItem(VArchiviLoadString(it.first), list);
        item->setData(Qt::UserRole, it.second);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto *ask = new QPushButton(VArchiviLoadString(button), p);
    ask->setObjectName(QStringLiteral("ask"));
    auto *layout = new QVBoxLayout(p);
    layout->addWidget(whole);
    layout->addWidget(list);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ask);
    layout->addLayout(row);
    // Captures copies of the pointers, since the lambda runs long after the reference parameters
    // are gone.
    auto enable = [whole, list, ask] {
        list->setEnabled(whole->isChecked());
        ask->setEnabled(whole->isChecked());
    };
    connect(whole, &QCheckBox::toggled, p, enable);
    // For the font page, list refers to m_fontList itself, so the two are equal once the list has
    // been assigned above. For the paragraph page they are different widgets.
    const bool font = list == m_fontList;
    connect(ask, &QPushButton::clicked, this, [this, font, whole, list] {
        if (font) {
            // The ticks go into the mask first, so the dialog receives the page's current state.
            // They are read back only when the dialog is accepted.
            saveMask(whole, list, m_change.m_fontInfo.m_mask);
            if (VEditorDialogs::AskFont(m_change.m_fontInfo, this))
                showMask(whole, list, m_change.m_fontInfo.m_mask);
        } else {
            saveMask(whole, list, m_change.m_paragraphInfo.m_mask);
            if (VEditorDialogs::AskParagraph(m_change.m_paragraphInfo, this))
                showMask(whole, list, m_change.m_paragraphInfo.m_mask);
        }
    });
    showMask(whole, list, font ? m_change.m_fontInfo.m_mask : m_change.m_paragraphInfo.m_mask);
    // Needed for a mask of 0: the box was already unchecked, so showMask() caused no toggled
    // signal and the list would stay enabled.
    enable();
    return p;
}

// Any set bit checks the box, and each row is ticked when its own bit is set. On the font page a
// mask of 5 ticks the rows holding 1 and 4.
void VEditorChangeWizard::showMask(QCheckBox *whole, QListWidget *list, unsigned mask) const
{
    whole->setChecked(mask != 0);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        item->setCheckState(mask & item->data(Qt::UserRole).toUInt() ? Qt::Checked : Qt::Unchecked);
    }
}

// Rebuilds the mask from nothing. An unchecked box gives 0 even if rows are still ticked, and a
// checked box without ticked rows gives 0 too. Rows with bits 1 and 2 ticked give 3.
void VEditorChangeWizard::saveMask(QCheckBox *whole, QListWidget *list, unsigned &mask) const
{
    mask = 0;
    if (!whole->isChecked())
        return;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            mask |= list->item(i)->data(Qt::UserRole).toUInt();
}

QWizardPage *VEditorChangeWizard::makeAltro()
{
    QWizardPage *p = changePage(15725, "altroPage");
    m_highlight = new QCheckBox(VArchiviLoadString(15737), p);
    m_highlight->setObjectName(QStringLiteral("highlight"));
    m_background = new QCheckBox(VArchiviLoadString(15738), p);
    m_background->setObjectName(QStringLiteral("background"));
    m_highlightColor = new QPushButton(VArchiviLoadString(15745), p);
    m_highlightColor->setObjectName(QStringLiteral("highlightColor"));
    m_backgroundColor = new QPushButton(VArchiviLoadString(15745), p);
    m_backgroundColor->setObjectName(QStringLiteral("backgroundColor"));
    wireColor(m_highlightColor, m_change.m_crHighlight, this);
    wireColor(m_backgroundColor, m_change.m_crBackground, this);
    auto *layout = new QVBoxLayout(p);
    for (auto [check, button] : {std::pair{m_highlight, m_highlightColor}, std::pair{m_background, m_backgroundColor}}) {
        auto *row = new QHBoxLayout;
        row->addWidget(check);
        row->addStretch();
        row->addWidget(button);
        layout->addLayout(row);
        connect(check, &QCheckBox::toggled, button, &QWidget::setEnabled);
    }
    layout->addStretch();
    m_highlight->setChecked(m_change.m_bHighlight);
    m_background->setChecked(m_change.m_bBackground);
    // Sets the starting state by hand, because setChecked(false) on a box that is already
    // unchecked emits nothing for the connection to act on.
    m_highlightColor->setEnabled(m_change.m_bHighlight);
    m_backgroundColor->setEnabled(m_change.m_bBackground);
    return p;
}

QWizardPage *VEditorChangeWizard::makeCompact()
{
    QWizardPage *p = changePage(15726, "compactPage");
    auto *layout = new QVBoxLayout(p);
    // Shown in the order of the rules.
    for (int i = 0; i < VEditorChange::CompactRules; ++i) {
        // Captions are consecutive strings from 15739, so the strings, m_compact and m_aCompact
        // must keep the same order.
        m_compact[i] = new QCheckBox(VArchiviLoadString(15739 + i), p);
        m_compact[i]->setObjectName(QStringLiteral("rule%1").arg(i));
        m_compact[i]->setChecked(m_change.m_aCompact[i]);
        layout->addWidget(m_compact[i]);
    }
    layout->addStretch();
    return p;
}

// QWizard calls this when a page is entered going forward, not when Back returns to it, so going
// back to the type page keeps the choice made there.
void VEditorChangeWizard::initializePage(int id)
{
    // Every visit of the type page starts from a change of formats.
    if (id == VEditorChange::PageType) {
        m_kind[0]->setChecked(true);
        // Set directly as well, since no toggled signal comes, and so no save(), when the first
        // button was already checked.
        m_change.m_nKind = VEditorChange::KindFormat;
    }
    QWizard::initializePage(id);
}

int VEditorChangeWizard::scope() const
{
    // The pointers are null when the apply page was not made; the answer is then all records.
    for (int i = 0; i < 3; ++i)
        if (m_scope[i] && m_scope[i]->isChecked())
            return i;
    return VEditorChange::ScopeAll;
}

// Reads the widgets of all pages but the apply page, whichever is current. Only the tree may be
// missing; the others are used unchecked, so the constructor must have made them. With no kind
// button checked yet, the kind keeps its value.
void VEditorChangeWizard::save()
{
    for (int i = 0; i < 3; ++i)
        if (m_kind[i]->isChecked())
            m_change.m_nKind = i;
    if (m_tree) {
        QList<QTreeWidgetItem *> todo;
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            todo.append(m_tree->topLevelItem(i));
        // Visits the tree level by level with a queue. The order does not matter, as each item
        // carries the index of its entry.
        while (!todo.isEmpty()) {
            QTreeWidgetItem *item = todo.takeFirst();
            m_change.GetElements()[item->data(0, Qt::UserRole).toInt()].ticked = item->checkState(0) == Qt::Checked;
            for (int i = 0; i < item->childCount(); ++i)
                todo.append(item->child(i));
        }
    }
    saveMask(m_fontWhole, m_fontList, m_change.m_fontInfo.m_mask);
    saveMask(m_paraWhole, m_paraList, m_change.m_paragraphInfo.m_mask);
    m_change.m_bHighlight = m_highlight->isChecked();
    m_change.m_bBackground = m_background->isChecked();
    for (int i = 0; i < VEditorChange::CompactRules; ++i)
        m_change.m_aCompact[i] = m_compact[i]->isChecked();
}

// Next while a page follows, else Finish; Back after the first page.
void VEditorChangeWizard::showButtons()
{
    // The id is -1 until the wizard has started, and there is no page to choose buttons for.
    if (currentId() < 0)
        return;
    QList<QWizard::WizardButton> layout{QWizard::Stretch};
    if (currentId() != startId())
        layout << QWizard::BackButton;
    // nextId() saves first, so the answer already reflects a kind button toggled a moment ago.
    const bool last = nextId() == VEditorChange::PageNone;
    layout << (last ? QWizard::FinishButton : QWizard::NextButton) << QWizard::CancelButton;
    setButtonLayout(layout);
    // QWizard weighs a page's end only when it is entered: the type page
    // ends or goes on as its choice changes.
    setOption(QWizard::HaveFinishButtonOnEarlyPages, last);
}

int VEditorChangeWizard::nextId() const
{
    const_cast<VEditorChangeWizard *>(this)->save();
    return m_change.NextPage(currentId());
}

void VEditorChangeWizard::accept()
{
    save();
    // The compaction rules are checked only when Finish is pressed on their page. A refusal
    // returns before EndWizard(), and the wizard stays open.
    if (currentId() == VEditorChange::PageCompact && !m_change.CheckCompact())
        return;
    m_result = m_change.EndWizard(true, scope());
    QWizard::accept();
}
