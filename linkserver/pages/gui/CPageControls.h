#pragma once
#include "lumolink_gui_export.h"
#include <QHash>
#include <QObject>
#include <functional>

class QAbstractButton;
class QBoxLayout;
class QWidget;

// The buttons and check boxes of an assigned-items page, by control id:
// made with their texts and object names ("ctl<id>"), shown with the
// enabled and checked state the page's logic keeps, clicks forwarded.
class LUMOLINK_GUI_EXPORT CPageControls : public QObject {
    Q_OBJECT
public:
    using State = std::function<bool(int id)>;
    using Check = std::function<int(int id)>;

    CPageControls(State enabled, Check checked, QWidget *parent);

    // A push button, or a check box whose click hands its new state.
    QAbstractButton *AddButton(int id, int text, std::function<void()> clicked);
    QAbstractButton *AddCheck(int id, int text, std::function<void(int check)> clicked);
    QAbstractButton *Get(int id) const { return m_controls.value(id); }
    // Shows the logic's state again.
    void Refresh();

private:
    QWidget *m_parent;
    State m_enabled;
    Check m_checked;
    QHash<int, QAbstractButton *> m_controls;
};
