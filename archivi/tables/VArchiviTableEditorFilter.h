#pragma once
#include "VArchiviTableDBFilter.h"

#include "VCmdUI.h"
#include "VFilterItemHost.h"
#include "VMenuResource.h"

// A database tree filter whose top node has a menu of one command that
// opens the table's own window (Show), enabled unless the item is
// read-only. The menu and command ids and texts are the table's.
template <typename Table>
class VArchiviTableEditorFilter : public VArchiviTableDBFilter<Table> {
public:
    struct EditorMenu {
        unsigned menu;
        unsigned command;
        const char *popupIt, *popupEn;
        const char *commandIt, *commandEn;
    };
    explicit VArchiviTableEditorFilter(const EditorMenu &menu) : m_menu(menu) {}

    void OnCreate() override
    {
        VFilterDBTree::OnCreate();
        if (VFilterItemHost *view = this->GetView())
            view->SetItemCommand(this->GetRootItem(), m_menu.menu);
    }
    bool OnItemCommandLoadMenu(VMenuResource &menu, unsigned command) override
    {
        if (command != m_menu.menu)
            return VFilterDBTree::OnItemCommandLoadMenu(menu, command);
        menu = VMenuResource(int(m_menu.menu),
                             {VMenuItem::MakePopup(QString::fromUtf8(m_menu.popupIt), QString::fromUtf8(m_menu.popupEn),
                                                   {VMenuItem::MakeCommand(int(m_menu.command),
                                                                           QString::fromUtf8(m_menu.commandIt),
                                                                           QString::fromUtf8(m_menu.commandEn))})});
        return true;
    }
    int OnItemCommand(VFilterNode node, unsigned command) override
    {
        if (command != m_menu.command)
            return VFilterDBTree::OnItemCommand(node, command);
        if (!this->IsReadOnly())
            Show();
        return 1;
    }
    int OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update) override
    {
        if (command != m_menu.command)
            return VFilterDBTree::OnItemCommandUpdate(node, command, update);
        if (update)
            update->Enable(!this->IsReadOnly());
        return 1;
    }
    // Opens the table's window; then the tree reads the table again.
    virtual int Show() = 0;

private:
    EditorMenu m_menu;
};
