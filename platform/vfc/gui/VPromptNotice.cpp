#include "VPromptNotice.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {
// Marks a notice's box: notices up together never go over one another.
constexpr const char *kNotice = "vPromptNotice";
} // namespace

void VPromptNotice::Show(QMessageBox *box, QWidget *window, std::function<void()> answered)
{
    box->setProperty(kNotice, true);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    auto *notice = new VPromptNotice(box);
    notice->AlsoAnswers(std::move(answered));
    box->show();
    if (window && !window->property(kNotice).toBool()) {
        notice->m_over.append(window);
        notice->MoveOver(window);
    }
}

VPromptNotice::VPromptNotice(QMessageBox *box) : QObject(box), m_box(box)
{
    qApp->installEventFilter(this);
    connect(box, &QDialog::finished, this, [this] {
        m_answered = true;
        for (const auto &answered : std::as_const(m_whenAnswered))
            answered();
    });
}

VPromptNotice *VPromptNotice::Find(const QString &text)
{
    for (QWidget *w : QApplication::allWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box || !box->property(kNotice).toBool() || box->text() != text)
            continue;
        auto *notice = box->findChild<VPromptNotice *>(QString(), Qt::FindDirectChildrenOnly);
        if (notice && !notice->m_answered)
            return notice;
    }
    return nullptr;
}

QWidget *VPromptNotice::Owner(QWidget *active)
{
    if (!active || !active->window()->property(kNotice).toBool())
        return active;
    auto *notice = active->window()->findChild<VPromptNotice *>(QString(), Qt::FindDirectChildrenOnly);
    if (notice) {
        for (qsizetype i = notice->m_over.size() - 1; i >= 0; --i) {
            QWidget *over = notice->m_over.at(i);
            if (over && over->isVisible())
                return over;
        }
    }
    return QApplication::activeModalWidget();
}

void VPromptNotice::AlsoAnswers(std::function<void()> answered)
{
    if (answered)
        m_whenAnswered.append(std::move(answered));
}

bool VPromptNotice::Follows(const QWidget *window) const
{
    if (!window->isWindow() || window->property(kNotice).toBool() || m_box->isAncestorOf(window) || m_answered)
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

void VPromptNotice::GoOver(QWidget *window)
{
    QPointer<QWidget> later = window;
    // Once the window's own showing is over.
    QTimer::singleShot(0, this, [this, later] {
        if (later && later->isVisible() && !m_answered && !m_over.contains(later)) {
            m_over.append(later);
            MoveOver(later);
        }
    });
}

bool VPromptNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (Follows(window)) {
            // Under a window manager the window is its own once it is on
            // the screen: a box tied to a window it does not manage yet is
            // placed as one of no window's, under the window that has the
            // keyboard. Without one, at once.
            const QWindow *handle = window->windowHandle();
            if (handle && !handle->isExposed() && QGuiApplication::platformName() == QLatin1String("xcb"))
                m_waiting.append(window);
            else
                GoOver(window);
        }
    } else if (event->type() == QEvent::Expose && !m_waiting.isEmpty() && watched->isWindowType()) {
        const auto *handle = static_cast<QWindow *>(watched);
        for (qsizetype i = 0; i < m_waiting.size(); ++i) {
            QWidget *window = m_waiting.at(i);
            if (!window || window->windowHandle() != handle)
                continue;
            m_waiting.removeAt(i);
            GoOver(window);
            break;
        }
    } else if (event->type() == QEvent::WindowActivate && !m_answered && !m_over.isEmpty() && m_over.last() == watched) {
        // A window manager raises the window it activates. On a slow X
        // server that can come after the box went over the window, and the
        // box would stay under it: it goes back on top.
        m_box->raise();
    } else if (event->type() == QEvent::Hide && watched->isWidgetType() && m_over.contains(static_cast<QWidget *>(watched))) {
        // At once: the window may be deleted right after.
        Leave(static_cast<QWidget *>(watched));
    }
    return false;
}

void VPromptNotice::Leave(const QWidget *window)
{
    const bool over = !m_over.isEmpty() && m_over.last() == window;
    m_over.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window || !w->isVisible(); });
    if (over)
        MoveOver(m_over.isEmpty() ? nullptr : m_over.last().data());
}

void VPromptNotice::MoveOver(QWidget *window)
{
    // The window system's tie alone (the widget keeps no parent, so the box
    // outlives the window): a modal window does not block the windows that
    // belong to it, and a window manager keeps them above it. The box is
    // raised too where no window manager does so.
    QWindow *handle = m_box->windowHandle();
    QWindow *parent = window ? window->window()->windowHandle() : nullptr;
    if (handle && handle->transientParent() != parent) {
        handle->setTransientParent(parent);
        // The window system learns the tie when the box is mapped: one on
        // the screen is mapped again, at its place, or a window manager
        // keeps it under the window opened after it.
        // (X11 reads it at the map alone.) The window the user is in keeps
        // the keyboard.
        if (m_box->isVisible() && QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QPoint at = m_box->pos();
            const bool quiet = m_box->testAttribute(Qt::WA_ShowWithoutActivating);
            m_box->hide();
            m_box->move(at);
            m_box->setAttribute(Qt::WA_ShowWithoutActivating);
            m_box->show();
            m_box->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
        }
    }
    m_box->raise();
}
