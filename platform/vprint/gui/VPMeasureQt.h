#pragma once
#include "vprint_gui_export.h"
#include "VPMeasure.h"
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <memory>

// A measure over the real fonts. Fonts are sized in pixels of one twip, so
// that their metrics come out in twips whatever the device; the painter
// draws them in the same units.
class VPRINT_GUI_EXPORT VPMeasureQt : public VPMeasure {
public:
    VPMeasureQt();
    ~VPMeasureQt() override;

    double Width(const VPFont &font, QStringView text) override;
    VPFontMetrics Metrics(const VPFont &font) override;

    // The font of the layer as Qt draws it (an empty family is the default
    // sans serif of the system).
    static QFont ToQFont(const VPFont &font);

private:
    struct Face {
        std::shared_ptr<QFontMetricsF> metrics;
        QHash<QString, double> widths; // words measured so far
    };
    Face &faceOf(const VPFont &font);

    QHash<VPFont, Face> m_faces;
    // The face asked last: runs of text ask the same one over and over.
    VPFont m_lastFont;
    Face *m_pLast = nullptr;
};
