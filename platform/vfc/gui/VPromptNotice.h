#pragma once
#include "vfc_gui_export.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QMessageBox;
class QWidget;

// A message box that nothing waits for (VPrompt::Notify): shown without
// modality, it belongs to each window opened after it while it is up (it
// stays above it, and a modal dialog among them does not block it), and
// back to the one before when that window goes. It is deleted once
// answered; a program that ends first takes it along unanswered. A text
// already up is not shown again: its answer answers both.
class VFC_GUI_EXPORT VPromptNotice : public QObject {
    Q_OBJECT
public:
    // Shows box (taken, without a parent of its own: deleted once answered)
    // over window, or on its own when there is none; `answered` runs at the
    // answer.
    static void Show(QMessageBox *box, QWidget *window, std::function<void()> answered);
    // The notice up with that text, or null.
    static VPromptNotice *Find(const QString &text);
    // Runs `answered` too at this notice's answer.
    void AlsoAnswers(std::function<void()> answered);
    // The window that is to own a window opened while `active` is the
    // active one: a notice owns none (a window of its own would stay above
    // it, where it is to go over each later window), the window it is over
    // does; any other window is itself.
    static QWidget *Owner(QWidget *active);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit VPromptNotice(QMessageBox *box);
    // Whether the box is to go over a window that has just been shown.
    bool Follows(const QWidget *window) const;
    // Goes over window once its showing is over.
    void GoOver(QWidget *window);
    // Makes the box belong to window (none: to no window) and puts it on top.
    void MoveOver(QWidget *window);
    void Leave(const QWidget *window);

    QMessageBox *m_box;
    QList<QPointer<QWidget>> m_over; // the windows it went over, newest last
    QList<QPointer<QWidget>> m_waiting; // shown, to go over once on the screen
    bool m_answered = false;
    QList<std::function<void()>> m_whenAnswered;
};
