#include "VPromptNotice.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

namespace {
// Marks a notice's box: notices up together never go over one another.
constexpr const char *kNotice = "vPromptNotice";
} // namespace

void VPromptNotice::Show(QMessageBox *box, QWidget *parent)
{
    box->setProperty(kNotice, true);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    auto *notice = new VPromptNotice(box);
    if (parent)
        notice->m_over.append(parent);
    box->show();
    box->raise();
    box->setAttribute(Qt::WA_ShowWithoutActivating);
}

VPromptNotice::VPromptNotice(QMessageBox *box) : QObject(box), m_box(box)
{
    qApp->installEventFilter(this);
    connect(box, &QDialog::finished, this, [this] { m_answered = true; });
}

bool VPromptNotice::Follows(const QWidget *window) const
{
    if (!window->isWindow() || window->property(kNotice).toBool() || m_box->isAncestorOf(window) || m_answered)
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

bool VPromptNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        QPointer<QWidget> window = static_cast<QWidget *>(watched);
        if (Follows(window)) {
            // Once the window's own showing is over.
            QTimer::singleShot(0, this, [this, window] {
                if (window && window->isVisible() && !m_answered && !m_over.contains(window)) {
                    m_over.append(window);
                    MoveOver(window);
                }
            });
        }
    } else if (event->type() == QEvent::Hide && watched->isWidgetType() && m_over.contains(static_cast<QWidget *>(watched))) {
        // At once: the window may be deleted right after, and the box with it.
        Leave(static_cast<QWidget *>(watched));
    }
    return false;
}

void VPromptNotice::Leave(const QWidget *window)
{
    m_over.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window || !w->isVisible(); });
    if (m_box->parentWidget() == window)
        MoveOver(m_over.isEmpty() ? nullptr : m_over.last().data());
}

void VPromptNotice::MoveOver(QWidget *window)
{
    m_box->setParent(window, m_box->windowFlags());
    if (m_answered)
        return;
    m_box->show();
    // The keyboard stays with the window the user works in (not every
    // platform honours WA_ShowWithoutActivating).
    if (window)
        window->activateWindow();
}
