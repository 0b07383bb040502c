#pragma once
#include "veditor_export.h"
#include "VEditorParaFormat.h"
#include <functional>

class QObject;
class VEditorCore;

// A paragraph change: the attributes to set and a mask that says which apply.
class VEDITOR_EXPORT VEditorParagraphInfo {
public:
    enum Mask : unsigned {
        MaskAlignment = 1,
        MaskIndents = 2,    // indents, spacing before and after, line spacing
        MaskBackground = 4, // paragraph background colour
        MaskAll = 7
    };

    unsigned m_mask = 0;
    int m_alignment = VEditorParaFormat::Left;
    int m_leftIndent = 0;
    int m_rightIndent = 0;
    int m_firstIndent = 0;
    int m_spaceBefore = 0;
    int m_spaceAfter = 0;
    int m_lineSpacing = 0;
    bool m_lineMultiple = false;
    VEditorColor m_background = VEditorColorAuto;

    void From(const VEditorParaFormat &format);
    void Apply(VEditorParaFormat &format) const;
    void Set(VEditorCore &core) const;

    // The paragraph dialog (installed by the widget library).
    using Asker = std::function<bool(VEditorParagraphInfo &info, QObject *parent)>;
    static void SetAsker(Asker asker);
    bool Ask(QObject *parent = nullptr);

    bool operator==(const VEditorParagraphInfo &) const = default;
};
