#pragma once
#include "dedezov_gui_export.h"
#include "VEditorMarkup.h"
#include "VEditorView.h"

// The suite's rich-text editor view: the editor widget with the markup of
// the suite (VEditorMarkup): key pairs around the selection, print
// commands, document data dropped from windows of the same archive, and
// the context-menu entries its properties allow. Hosts make it through
// the editor runtime (it is the default view class once the library's
// widgets are loaded) and set its properties by name.
class DEDEZOV_GUI_EXPORT VEditor : public VEditorView {
    Q_OBJECT
public:
    explicit VEditor(QWidget *parent = nullptr);

    // The factory hosts register as the runtime class of their editing.
    static VEditorView *CreateObject(QWidget *parent);

    VEditorMarkup &GetMarkup() { return m_markup; }

    int SetEditorProperty(const QString &name, const QVariant &value) override;
    int GetEditorProperty(const QString &name, int &out) const override;
    bool OnCmdMsg(int id, VCmdUI *update) override;
    bool ContextLoadOptionMenu(VMenuResource &menu) override;

    // The plain text the view shows for a stored rich text: the standard
    // language, the short description, no keys, cut to limit.
    static QString RenderViewText(const QByteArray &rtf, int limit, int flag);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool offersDocumentData(const QMimeData *source) const;

    VEditorMarkup m_markup;
};
