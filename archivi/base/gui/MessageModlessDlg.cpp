/*
 * Shows a single read-only message window that does not block the caller. The show and hide
 * functions share s_window: one creates the window if there is none, the other destroys it.
 */
#include "MessageModlessDlg.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// QPointer becomes null by itself when the window is destroyed, so nothing has to reset it.
QPointer<MessageModlessDlg> s_window;
}

MessageModlessDlg::MessageModlessDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageModlessDlg"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setModal(false);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->viewport()->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    resize(360, 110);
}

void MessageModlessDlg::SetText(const QString &text)
{
    // Longer text is cut to its first MaxText characters.
    m_text->setPlainText(text.left(MaxText));
}

QString MessageModlessDlg::GetText() const
{
    return m_text->toPlainText();
}

MessageModlessDlg *MessageModlessDlg::Current()
{
    return s_window;
}

void VMessageModlessShow(const QString &text)
{
    // While a window exists, a further call leaves its text as it is.
    if (s_window)
        return;
    s_window = new MessageModlessDlg;
    s_window->SetText(text);
    s_window->show();
    // The window shows at once, though the work that follows keeps the
    // interface busy.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int VMessageModlessHide(int)
{
    if (!s_window)
        return 0;
    s_window->hide();
    // The window has no parent to delete it, so it is deleted here.
    delete s_window;
    return 1;
}
