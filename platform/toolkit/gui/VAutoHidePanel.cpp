/*
 * Builds a frame that shows one pane's window under a title and a pin button, and starts hidden.
 * SetContent takes the window in as a child and TakeContent gives it up again. The pin and the
 * Escape key just emit signals, so docking or hiding is up to the listener.
 */
#include "VAutoHidePanel.h"
#include "VCommandIcons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {
constexpr int kPinCommand = 49500; // drawn as a pin
}

VAutoHidePanel::VAutoHidePanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("autohide-panel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("autohide-title"));
    m_pin = new QToolButton(this);
    m_pin->setObjectName(QStringLiteral("autohide-pin"));
    m_pin->setAutoRaise(true);
    m_pin->setIcon(VCommandIcons::Icon(kPinCommand));
    // A click on the pin leaves the keyboard focus where it was.
    m_pin->setFocusPolicy(Qt::NoFocus);
    connect(m_pin, &QToolButton::clicked, this, &VAutoHidePanel::pinClicked);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(4, 2, 2, 2);
    header->addWidget(m_title, 1);
    header->addWidget(m_pin);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(0);
    m_layout->addLayout(header);
    hide();
}

void VAutoHidePanel::SetContent(QWidget *content, const QString &title)
{
    m_title->setText(title);
    m_content = content;
    if (content) {
        content->setParent(this);
        m_layout->addWidget(content, 1);
        content->show();
    }
}

QWidget *VAutoHidePanel::TakeContent()
{
    QWidget *content = m_content;
    // This takes the widget out of the layout but leaves the panel as its parent. The caller must
    // give it a new parent, or it is deleted along with the panel.
    if (content)
        m_layout->removeWidget(content);
    m_content.clear();
    m_paneId = 0;
    return content;
}

void VAutoHidePanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        return;
    }
    QFrame::keyPressEvent(event);
}
