/*
 * Settles which effect a drop has. The offered effects become a list of choices; with more than
 * one, a popup menu is run. Each action carries its effect as data, and that is how the pick gets
 * from the menu to the returned value.
 */
#include "VAskDropEffect.h"

#include "VClipboard.h"
#include "VDropEffectChoices.h"
#include "VfcText_p.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

QMenu *VCreateDropEffectMenu(int effects)
{
    auto *menu = new QMenu;
    menu->setObjectName(QStringLiteral("VAskDropEffect"));
    for (int effect : VDropEffectChoices(effects)) {
        const int text = effect == VClipboard::DROPEFFECT_COPY ? 320 : effect == VClipboard::DROPEFFECT_MOVE ? 321 : 322;
        QAction *action = menu->addAction(VfcText(text));
        action->setData(effect);
        action->setObjectName(QStringLiteral("effect%1").arg(effect));
    }
    menu->addSeparator();
    QAction *cancel = menu->addAction(VfcText(301));
    cancel->setData(VClipboard::DROPEFFECT_NONE);
    cancel->setObjectName(QStringLiteral("effect0"));
    return menu;
}

int VAskDropEffect(int effects, QPoint point)
{
    const QList<int> choices = VDropEffectChoices(effects);
    // No choice at all gives DROPEFFECT_NONE, a single one is returned without asking.
    if (choices.size() <= 1)
        return choices.value(0, VClipboard::DROPEFFECT_NONE);
    std::unique_ptr<QMenu> menu(VCreateDropEffectMenu(effects));
    if (point.x() < 0 || point.y() < 0)
        point = QCursor::pos();
    QAction *chosen = menu->exec(point);
    // exec() returns null when the menu is dismissed without a pick, which counts as cancel.
    return chosen ? chosen->data().toInt() : VClipboard::DROPEFFECT_NONE;
}
