#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterTreeData.h"
#include "VTextSearch.h"

class VDataSource;

// A filter whose top node carries a tree of choices, each a node whose item
// data is an id: check boxes (checking a node checks its subtree), or radio
// buttons for exactly one choice in the whole tree. A row passes when its id
// is chosen. Optional: a search field on the top node, dragging a choice
// under a clipboard format.
class DEDEZOV_EXPORT VFilterTree : public VFilterItem {
public:
    VFilterTree();
    ~VFilterTree() override;

    VFilterTreeData *GetFilterData() { return static_cast<VFilterTreeData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterTreeData *data) { SetFilterDataInternal(data); }

    int Select(int &match, qint32 id) { return GetFilterData()->Select(match, id); }
    int Select(int &match, VdbLongColumn &column) { return GetFilterData()->Select(match, column); }
    bool Get(qint32 id) { return GetFilterData()->Get(id); }

    // Set-up before the pane shows the item.
    void SetRadioButton(bool radio) { m_bRadioButton = radio; }
    bool IsRadioButton() const { return m_bRadioButton; }
    void SetEditText(bool searchField) { m_bEditText = searchField; }
    bool IsEditText() const { return m_bEditText; }
    void SetClipFormat(unsigned format) { m_nClipFormat = quint16(format); }
    // Registers the name as a clipboard format and uses it.
    void SetClipFormat(const QString &name);
    unsigned GetClipFormat() const { return m_nClipFormat; }

    // A choice node: a radio button in radio mode, else a check box.
    VFilterNode InsertItem(const QString &text, VFilterNode parent, int check, qint32 data, int image,
                           VFilterNode after = VFilterItemHost::NodeLast);

    QObject *CreateControl() override;
    void GetTooltip(QString &buffer) override;
    // Check mode as the base; in radio mode the choice stays.
    void OnFilterReset() override;
    void OnCreate() override;
    int OnButtonPress(VFilterNode node) override;
    void OnBeginDrag(VFilterNode node) override;
    // The search field: the first choice whose label holds every word.
    int OnEditChanged(VFilterNode node) override;
    int OnButtonChanged(VFilterNode node) override;
    int OnItemCommand(VFilterNode node, unsigned command) override;
    int OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update) override;
    // Colours the chosen nodes and their ancestors red; in radio mode with
    // nothing chosen the first choice is taken.
    void SetTreeItemColor() override;
    // Copies the chosen ids into the check boxes or the radio choice.
    void LoadData() override;

    // Whether a choice may enter the set; kinds refuse ids that must not.
    virtual int OnCheckSelect(VFilterNode node, qint32 id);
    // Writes the drag data of one choice: int32 count 1, int32 id.
    virtual void SerializeItem(VDataSource &source, qint32 id);
    // Shows the chosen label in the search field.
    virtual void LoadEditText();
    // The first choice, depth-first in pre-order, whose label holds every
    // word of the text; 0 when none.
    virtual VFilterNode FindEditText(const QString &text);

    // The only marked node after the last colouring, 0 when none or several.
    VFilterNode GetChosenNode() const { return m_hChosen; }
    VFilterNode GetSearchNode() const { return m_hSearch; }

protected:
    VFilterItemData *NewFilterData() override;

private:
    VFilterNode m_hChosen = 0;
    VFilterNode m_hSearch = 0;
    bool m_bEditText = false;
    quint16 m_nClipFormat = 0;
    bool m_bRadioButton = false;
};
