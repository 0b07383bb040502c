#pragma once
#include "vprint_gui_export.h"
#include "VPOutput.h"
#include <QPainter>
#include <QString>
#include <memory>

class QPdfWriter;
class VSaveFile;

// Writes the pages into a PDF file, whole or not at all: the file appears
// only when the last page is written and the file committed; a run that
// fails (a full disk included) leaves the old file, or none.
class VPRINT_GUI_EXPORT VPOutputPdf : public VPOutput {
public:
    explicit VPOutputPdf(const QString &path, const QString &title = QString());
    ~VPOutputPdf() override;

    bool Begin(const VPPageSetup &setup) override;
    bool Page(const VPPage &page) override;
    bool End() override;
    void Cancel() override;
    QString GetError() const override { return m_strError; }

private:
    QString m_strPath;
    QString m_strTitle;
    QString m_strError;
    std::unique_ptr<VSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    bool m_bFirst = true;
};
