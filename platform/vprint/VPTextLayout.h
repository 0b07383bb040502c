#pragma once
#include "vprint_export.h"
#include "VPBand.h"
#include "VPFont.h"
#include "VPMeasure.h"
#include <QHash>
#include <QList>

class VEditorDocument;
class VEditorParagraph;
struct VEditorParaFormat;
struct VEditorTableRow;
class VPMeasure;

// Breaks rich text into lines of a given width and places every piece of
// it: indents, first-line indent, spacing, alignment, tab stops, manual line
// breaks, highlights and paragraph backgrounds; tables row by row with their
// cell widths, backgrounds and borders. The result is a list of bands that
// a page flow stacks on pages. Embedded objects print nothing.
class VPRINT_EXPORT VPTextLayout {
public:
    explicit VPTextLayout(VPMeasure &measure);

    QList<VPBand> Layout(const VEditorDocument &document, double width);
    // Plain text, one paragraph per line, in one font.
    QList<VPBand> LayoutText(const QString &text, double width, const VPFont &font);

    // Default distance of tab stops, in twips.
    static constexpr double DefaultTab = 720;

private:
    struct Piece;
    struct Line;

    void layoutParagraph(const VEditorDocument &doc, const VEditorParagraph &p, double width, QList<VPBand> &out);
    VPBand layoutTableRow(const VEditorDocument &doc, const QList<const VEditorParagraph *> &paragraphs,
                          const VEditorTableRow &row, double width);
    void emitLine(Line &line, const VEditorParaFormat &format, const VPFont &markFont, double right, bool first,
                  bool last, double width, QList<VPBand> &out);
    double nextTab(const VEditorParaFormat &format, double x, int &kind) const;
    const VPFontMetrics &metrics(const VPFont &font);

    VPMeasure &m_measure;
    QHash<VPFont, VPFontMetrics> m_metrics;
    VPFont m_lastFont;
    const VPFontMetrics *m_pLastMetrics = nullptr;
};
