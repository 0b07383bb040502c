#include "VProgressDialog.h"

#include "VfcText_p.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The bar counts in these steps whatever the range, so that ranges beyond
// an int show too.
constexpr int kBarSteps = 1000;
}

VProgressDialog::VProgressDialog(QWidget *parent, VProgressTiming::Clock clock)
    : QDialog(parent)
    , m_timing(VProgressTiming::DefaultDelay, std::move(clock))
{
    setObjectName(QStringLiteral("VProgressDialog"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(380);

    m_title = new QLabel(VfcText(310), this);
    m_title->setObjectName(QStringLiteral("title"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setTextFormat(Qt::PlainText);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->setRange(0, kBarSteps);
    m_bar->setValue(0);
    m_cancel = new QPushButton(VfcText(301), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &VProgressDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
}

VProgressDialog::~VProgressDialog() = default;

void VProgressDialog::SetTitle(const QString &title)
{
    m_title->setText(title);
    Tick();
}

void VProgressDialog::SetText(const QString &text)
{
    m_text->setText(text);
    Tick();
}

void VProgressDialog::SetRange(qint64 lower, qint64 upper)
{
    m_lower = lower;
    m_upper = qMax(lower, upper);
    m_pos = qBound(m_lower, m_pos, m_upper);
    UpdateBar();
    Tick();
}

void VProgressDialog::SetPos(qint64 pos)
{
    m_pos = qBound(m_lower, pos, m_upper);
    UpdateBar();
    Tick();
}

bool VProgressDialog::CheckCancel()
{
    Tick();
    return m_cancelled;
}

void VProgressDialog::reject()
{
    // The operation notices at its next step and ends itself; the dialog
    // stays until then so that nothing seems to happen behind it.
    m_cancelled = true;
    m_cancel->setEnabled(false);
    m_text->setText(VfcText(311));
}

void VProgressDialog::UpdateBar()
{
    const qint64 span = m_upper - m_lower;
    m_bar->setValue(span > 0 ? int((m_pos - m_lower) * kBarSteps / span) : 0);
}

void VProgressDialog::Tick()
{
    if (!isVisible()) {
        if (!m_timing.ShouldShow())
            return;
        // Over the window the user works in, since the dialog has no parent
        // that could go away while it lives.
        if (!parentWidget()) {
            if (QWidget *active = QApplication::activeWindow()) {
                adjustSize();
                move(active->geometry().center() - rect().center());
            }
        }
        show();
        raise();
        QApplication::processEvents();
        return;
    }
    if (m_timing.ShouldPump())
        QApplication::processEvents();
}
