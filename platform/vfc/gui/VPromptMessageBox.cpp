/*
 * Builds message boxes from a type's bits and turns the button clicked back into an answer code.
 * CreateBox stores the code on each button as a property, and AnswerOf reads it from the clicked
 * one. MessageBox waits for the answer and returns it, while Notify hands the box to VPromptNotice
 * and returns at once. Both take their window from boxParent.
 */
#include "VPromptMessageBox.h"

#include "VPromptNotice.h"
#include "VfcText_p.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr const char *kAnswer = "vAnswer";

// String ids of the button texts; IDOK and any unlisted answer take 300.
int textId(int answer)
{
    switch (answer) {
    case VPrompt::IDCANCEL: return 301;
    case VPrompt::IDABORT: return 302;
    case VPrompt::IDRETRY: return 303;
    case VPrompt::IDIGNORE: return 304;
    case VPrompt::IDYES: return 305;
    case VPrompt::IDNO: return 306;
    default: return 300;
    }
}

// Abort, Retry and Ignore fall to ActionRole, so the role alone cannot tell them apart; the answer
// property does.
QMessageBox::ButtonRole roleOf(int answer)
{
    switch (answer) {
    case VPrompt::IDCANCEL: return QMessageBox::RejectRole;
    case VPrompt::IDYES: return QMessageBox::YesRole;
    case VPrompt::IDNO: return QMessageBox::NoRole;
    case VPrompt::IDOK: return QMessageBox::AcceptRole;
    default: return QMessageBox::ActionRole;
    }
}

// Only the icon bits are compared, so the button and default bits in type do not disturb the
// match.
QMessageBox::Icon iconOf(unsigned type)
{
    switch (type & VPrompt::MB_ICONMASK) {
    case VPrompt::MB_ICONSTOP: return QMessageBox::Critical;
    case VPrompt::MB_ICONQUESTION: return QMessageBox::Question;
    case VPrompt::MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case VPrompt::MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

QString VPromptMessageBox::AnswerName(int answer)
{
    switch (answer) {
    case IDOK: return QStringLiteral("IDOK");
    case IDCANCEL: return QStringLiteral("IDCANCEL");
    case IDABORT: return QStringLiteral("IDABORT");
    case IDRETRY: return QStringLiteral("IDRETRY");
    case IDIGNORE: return QStringLiteral("IDIGNORE");
    case IDYES: return QStringLiteral("IDYES");
    case IDNO: return QStringLiteral("IDNO");
    default: return QString();
    }
}

// The caller owns the box when parent is null: MessageBox deletes its own, a notice's box deletes
// itself on close.
QMessageBox *VPromptMessageBox::CreateBox(const QString &text, unsigned type, QWidget *parent)
{
    auto *box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("VPromptMessageBox"));
    box->setWindowTitle(QGuiApplication::applicationDisplayName());
    box->setIcon(iconOf(type));
    box->setText(text);
    // Texts of the program are plain: a "<" in a name must not start markup.
    box->setTextFormat(Qt::PlainText);
    const int defaultAnswer = DefaultAnswer(type);
    for (int answer : ButtonsOf(type)) {
        QPushButton *button = box->addButton(VfcText(textId(answer)), roleOf(answer));
        button->setObjectName(AnswerName(answer));
        button->setProperty(kAnswer, answer);
        if (answer == defaultAnswer)
            box->setDefaultButton(button);
        // Escape means Cancel where there is one. A lone OK takes it too, since that box has no
        // other answer to give; an OK beside other buttons does not.
        if (answer == IDCANCEL || (answer == IDOK && ButtonsOf(type).size() == 1))
            box->setEscapeButton(button);
    }
    return box;
}

int VPromptMessageBox::AnswerOf(const QMessageBox &box, unsigned type)
{
    if (QAbstractButton *clicked = box.clickedButton()) {
        const QVariant answer = clicked->property(kAnswer);
        if (answer.isValid())
            return answer.toInt();
    }
    // Closed without a button: Cancel where the type offers it.
    const QList<int> buttons = ButtonsOf(type);
    // Without a Cancel button the type's default answer is returned, so the caller still gets one
    // of the offered codes.
    return buttons.contains(IDCANCEL) ? int(IDCANCEL) : DefaultAnswer(type);
}

namespace {

// Over the modal window that is open, even when it is not the active one (a
// window of a program started in the background often is not): without it
// as parent the box may open behind it, out of reach.
QWidget *boxParent()
{
    QWidget *parent = QApplication::activeModalWidget();
    return parent ? parent : VPromptNotice::Owner(QApplication::activeWindow());
}

} // namespace

int VPromptMessageBox::MessageBox(const QString &text, unsigned type, int)
{
    QMessageBox *box = CreateBox(text, type, boxParent());
    box->exec();
    // Read before the delete, because the clicked button and its property belong to the box.
    const int answer = AnswerOf(*box, type);
    delete box;
    return answer;
}

void VPromptMessageBox::Notify(const QString &text, unsigned icon, std::function<void()> answered)
{
    // The same text is not stacked twice: the new callback joins the notice already up, and the
    // new icon is ignored.
    if (VPromptNotice *up = VPromptNotice::Find(text)) {
        up->AlsoAnswers(std::move(answered));
        return;
    }
    // Only the icon bits of the argument are kept, so the box has a lone OK whatever else is
    // passed. It is created without a parent, since the window is tied to it by VPromptNotice.
    VPromptNotice::Show(CreateBox(text, MB_OK | (icon & MB_ICONMASK)), boxParent(), std::move(answered));
}
