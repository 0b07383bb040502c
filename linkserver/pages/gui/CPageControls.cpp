/*
 * Ties buttons and check boxes to page logic that lives elsewhere: a click runs the handler, then
 * Refresh reads the enabled and checked state of every control back through the two callbacks.
 */
#include "CPageControls.h"
#include "PagesTesti_p.h"

#include <QCheckBox>
#include <QPushButton>

CPageControls::CPageControls(State enabled, Check checked, QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_enabled(std::move(enabled))
    , m_checked(std::move(checked))
{
}

QAbstractButton *CPageControls::AddButton(int id, int text, std::function<void()> clicked)
{
    auto *button = new QPushButton(PagesTesti::Testo(text), m_parent);
    button->setObjectName(QStringLiteral("ctl%1").arg(id));
    connect(button, &QPushButton::clicked, this, [this, clicked] {
        clicked();
        Refresh();
    });
    m_controls.insert(id, button);
    return button;
}

QAbstractButton *CPageControls::AddCheck(int id, int text, std::function<void(int)> clicked)
{
    auto *box = new QCheckBox(PagesTesti::Testo(text), m_parent);
    box->setObjectName(QStringLiteral("ctl%1").arg(id));
    // clicked, unlike toggled, is not emitted by setChecked, so Refresh cannot set off the handler
    // again.
    connect(box, &QCheckBox::clicked, this, [this, clicked](bool checked) {
        clicked(checked ? 1 : 0);
        // The box has already flipped itself; if the logic kept its old state, this puts the box
        // back.
        Refresh();
    });
    m_controls.insert(id, box);
    return box;
}

void CPageControls::Refresh()
{
    for (auto it = m_controls.constBegin(); it != m_controls.constEnd(); ++it) {
        it.value()->setEnabled(m_enabled(it.key()));
        if (it.value()->isCheckable())
            it.value()->setChecked(m_checked(it.key()) != 0);
    }
}
