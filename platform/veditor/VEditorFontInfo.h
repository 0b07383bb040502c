#pragma once
#include "veditor_export.h"
#include "VEditorCharFormat.h"
#include <QString>
#include <functional>

class QObject;
class VEditorCore;
class VEditorDocument;

// A font change: the attributes to set and a mask that says which of them
// apply, so that a change of size leaves faces and colours as they are.
class VEDITOR_EXPORT VEditorFontInfo {
public:
    enum Mask : unsigned {
        MaskFace = 1,    // font name
        MaskStyle = 2,   // bold, italic
        MaskSize = 4,    // size
        MaskEffects = 8, // underline, strike-through, raised and lowered
        MaskColor = 16,  // text colour
        MaskAll = 31
    };

    unsigned m_mask = 0;
    QString m_face = QStringLiteral("Arial");
    int m_size = 24; // half-points
    bool m_bold = false;
    bool m_italic = false;
    int m_underline = VEditorCharFormat::UnderlineNone;
    bool m_strike = false;
    int m_vertical = VEditorCharFormat::Baseline;
    VEditorColor m_color = VEditorColorAuto;

    // Takes the attributes of a format (the mask stays).
    void From(const VEditorCharFormat &format, const QString &face);
    // Sets the masked attributes on a format of document (a new face joins
    // its font table).
    void Apply(VEditorCharFormat &format, VEditorDocument &document) const;
    // Applies the change to the core's selection.
    void Set(VEditorCore &core) const;

    // The font dialog (installed by the widget library); true when confirmed.
    using Asker = std::function<bool(VEditorFontInfo &info, QObject *parent)>;
    static void SetAsker(Asker asker);
    bool Ask(QObject *parent = nullptr);

    bool operator==(const VEditorFontInfo &) const = default;
};
