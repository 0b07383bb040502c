#pragma once
#include "lumolink_gui_export.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QEvent;
class QWidget;

// The keys and clicks meant for a window (or a pane floating from it) held
// back while an event pass runs before its content is loaded, and posted
// again, in their order, when this object goes: the pass, which paints the
// window, must not act on them against content that is not there yet. The
// window system's input waits by itself (the pass leaves it out); this
// holds what was posted. A modal window's input goes through: a message
// box must be answerable.
class LUMOLINK_GUI_EXPORT CAssignDataInputHold : public QObject {
public:
    explicit CAssignDataInputHold(QWidget *window);
    ~CAssignDataInputHold() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool IsInput(const QEvent *event);
    bool IsInWindow(const QObject *object) const;

    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    QWidget *m_window;
    std::vector<Held> m_held;
};
