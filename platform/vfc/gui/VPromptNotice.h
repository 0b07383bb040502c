#pragma once
#include "vfc_gui_export.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QMessageBox;
class QWidget;

// A message box that nothing waits for (VPrompt::Notify): shown without
// modality, it goes over each window opened after it while it is up, so
// that a modal dialog opened meanwhile neither hides nor blocks it, and back
// over the one before when that window goes. It is deleted once answered.
class VFC_GUI_EXPORT VPromptNotice : public QObject {
public:
    // Shows box (taken: deleted once answered) over parent, or on its own
    // when there is none.
    static void Show(QMessageBox *box, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit VPromptNotice(QMessageBox *box);
    // Whether the box is to go over a window that has just been shown.
    bool Follows(const QWidget *window) const;
    // Puts the box over window (none: on its own) and shows it again.
    void MoveOver(QWidget *window);
    void Leave(const QWidget *window);

    QMessageBox *m_box;
    QList<QPointer<QWidget>> m_over; // the windows it went over, newest last
    bool m_answered = false;
};
