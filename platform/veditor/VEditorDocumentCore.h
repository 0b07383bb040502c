#pragma once
#include "veditor_export.h"
#include "VEditorCore.h"
#include "VEditorDocument.h"

// An editing core without a window, over our document model: what a bulk
// change or a test uses where a view would stand. Positions count the
// model's characters (an embedded object takes its placeholder characters).
class VEDITOR_EXPORT VEditorDocumentCore : public VEditorCore {
public:
    VEditorDocumentCore() = default;

    VEditorDocument &GetDocument() { return m_doc; }
    const VEditorDocument &GetDocument() const { return m_doc; }

    bool IsReadOnly() const override { return m_readOnly; }
    void SetReadOnly(bool readOnly) override { m_readOnly = readOnly; }
    bool GetSelection(int &start, int &end) const override;
    int GetCursor() const override { return m_cursor; }
    void SetCursor(int position) override;
    void SetSelection(int start, int end) override;
    void SetSelectionAll() override;
    void InsertData(const QString &text) override;
    void Remove() override;
    void SetFontColor(VEditorColor color) override;
    void SetFontHilightColor(VEditorColor color) override;
    void SetParagraphBackgroundColor(VEditorColor color) override;
    void SetCellBackgroundColor(VEditorColor color) override;
    void SetFontInfo(const VEditorFontInfo &info) override;
    void SetParagraphInfo(const VEditorParagraphInfo &info) override;
    void SetModify(bool modified = true) override { m_modified = modified; }
    bool GetModify() const override { return m_modified; }
    QByteArray GetDataRTF() const override;
    void SetData(const QByteArray &buffer) override;
    QString GetDataText(int limit = -1, int flag = 1) const override;
    void Empty() override;
    QString GetPositionText() const override;

    // Model place of a position, and back.
    VEditorPosition ToPosition(int position) const;
    int FromPosition(VEditorPosition position) const;

private:
    int clamp(int position) const;
    // Paragraphs the selection touches, with the range inside each.
    template<typename F> void forSelection(F f);
    template<typename F> void forSelectedParagraphs(F f);

    VEditorDocument m_doc;
    int m_anchor = 0;
    int m_cursor = 0;
    bool m_readOnly = false;
    bool m_modified = false;
};
