/*
 * Builds a column of collapsible groups from a task model and turns left presses on captions and
 * links into calls. Nothing is updated in place: the model's observer runs Rebuild, which makes
 * all the widgets again through MakeGroup. Captions and links carry their group and item positions
 * as properties and have the panel as their event filter. eventFilter reads the positions back for
 * Pressed, which asks the handler before it expands or collapses a group. Positions are those of
 * the model at the last rebuild, while object names use the group's id.
 */
#include "VTaskPanel.h"
#include "VCommandIcons.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// MakeGroup writes these properties and eventFilter reads them; the group property also marks a
// widget as one whose presses count.
constexpr const char *kGroup = "vGroup";
constexpr const char *kItem = "vItem";
// An item's icon column: the icon and the gap after it.
constexpr int kIconColumn = 16 + 7;
}

VTaskPanel::VTaskPanel(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("VTaskPanel"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    m_model.SetObserver([this] { Rebuild(); });
    // The observer runs on changes only, so the first content is built by hand.
    Rebuild();
}

void VTaskPanel::Rebuild()
{
    // A handler may change the model while its own button is pressed: the
    // old buttons go once the event is over.
    if (QWidget *old = takeWidget()) {
        // setWidget would delete the widget it replaces at once. Taking the old content out first
        // passes its ownership to this method, which therefore has to delete it.
        old->hide();
        old->deleteLater();
    }
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("tasks"));
    content->setBackgroundRole(QPalette::Base);
    content->setAutoFillBackground(true);
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(8);
    for (int g = 0; g < m_model.GetGroupCount(); ++g)
        m_layout->addWidget(MakeGroup(g));
    m_layout->addStretch(1);
    setWidget(content);
    // Lookups start from the new content. The old one may still await deletion with widgets of the
    // same names.
    m_content = content;
}

// The frame has no parent until Rebuild adds it to the content's layout, which adopts it.
QWidget *VTaskPanel::MakeGroup(int index)
{
    const VTaskPanelModel::Group &group = m_model.GetGroup(index);
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(1);

    auto *caption = new QToolButton(frame);
    caption->setObjectName(QStringLiteral("group%1").arg(group.id));
    caption->setText(group.caption);
    caption->setToolTip(group.tooltip);
    caption->setIcon(VCommandIcons::Icon(group.iconId));
    caption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    caption->setArrowType(group.expanded ? Qt::DownArrow : Qt::RightArrow);
    caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    caption->setAutoRaise(true);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setProperty(kGroup, index);
    // Item positions start at 0, so -1 can stand for the caption.
    caption->setProperty(kItem, -1);
    caption->installEventFilter(this);
    layout->addWidget(caption);
    // A collapsed group has no widgets for its items, so GetItemWidget returns null for them.
    if (!group.expanded)
        return frame;

    for (int i = 0; i < group.items.size(); ++i) {
        const VTaskPanelModel::Item &item = group.items.at(i);
        // The number counts separators and texts too: a link, a separator and a link in group 7
        // are group7-item0, group7-item1 and group7-item2.
        const QString name = QStringLiteral("group%1-item%2").arg(group.id).arg(i);
        if (item.kind == VTaskPanelModel::Item::Separator) {
            auto *line = new QFrame(frame);
            line->setObjectName(name);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(item.fullWidth ? QFrame::Plain : QFrame::Sunken);
            line->setContentsMargins(item.fullWidth ? 0 : kIconColumn + 8, 0, 4, 0);
            layout->addWidget(line);
            continue;
        }
        if (item.kind == VTaskPanelModel::Item::Text) {
            auto *text = new QLabel(item.caption, frame);
            text->setObjectName(name);
            text->setContentsMargins(kIconColumn + 8, 0, 4, 0);
            layout->addWidget(text);
            continue;
        }
        auto *link = new QPushButton(frame);
        link->setObjectName(name);
        link->setText(item.opensMenu ? item.caption + QStringLiteral("  \u25B8") : item.caption);
        link->setIcon(VCommandIcons::Icon(item.iconId));
        link->setFlat(true);
        // Checkable only to show the selected state: eventFilter swallows the left press, so the
        // mouse does not toggle the button, and the model decides the mark.
        link->setCheckable(true);
        link->setChecked(item.selected);
        link->setEnabled(item.enabled);
        link->setFocusPolicy(Qt::NoFocus);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 2px 6px; border: none; }"
                                           "QPushButton:checked { font-weight: bold; background: palette(midlight); }"
                                           "QPushButton:hover { color: palette(highlight); }"));
        link->setProperty(kGroup, index);
        link->setProperty(kItem, i);
        link->installEventFilter(this);
        layout->addWidget(link);
    }
    return frame;
}

QWidget *VTaskPanel::GetItemWidget(int group, int item) const
{
    if (!m_content || group < 0 || group >= m_model.GetGroupCount())
        return nullptr;
    // Callers give a position, but names hold the id, so one is turned into the other; any
    // negative item means the caption.
    const long id = m_model.GetGroup(group).id;
    const QString name = item < 0 ? QStringLiteral("group%1").arg(id) : QStringLiteral("group%1-item%2").arg(id).arg(item);
    return m_content->findChild<QWidget *>(name);
}

bool VTaskPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QVariant group = watched->property(kGroup);
        if (group.isValid()) {
            Pressed(group.toInt(), watched->property(kItem).toInt());
            // Taking the press keeps it from the button, which therefore never goes down or emits
            // a click of its own.
            return true;
        }
    }
    // QScrollArea also filters its content widget, to follow its size, so events not taken here
    // must reach the base class.
    return QScrollArea::eventFilter(watched, event);
}

void VTaskPanel::Pressed(int group, int item)
{
    if (m_press && m_press(group, item))
        return;
    // A press on a link that the handler does not take has no effect; only a caption has a default
    // action.
    if (item < 0)
        m_model.SetExpanded(group, !m_model.GetGroup(group).expanded);
}
