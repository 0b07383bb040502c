#pragma once
#include "dedezov_gui_export.h"

#include <QString>

class QImage;

// Thumbnails of files (model pictures, previews): a picture of the file no
// larger than width x height, its proportions kept. Files Qt reads as images
// have one; other types have none. The result codes keep the shell's forms:
// 0 success, negative failures.
namespace VArchiviThumbnail {
constexpr long S_OK = 0;
constexpr long E_FAIL = long(int(0x80004005));
constexpr long E_INVALIDARG = long(int(0x80070057));
// Longest folder or file name the thumbnail reader takes.
constexpr int MaxPath = 1024;
} // namespace VArchiviThumbnail

// The thumbnail into out (untouched on failure); the result code.
DEDEZOV_GUI_EXPORT long VCreateThumbnail(const QString &folder, const QString &fileName, unsigned long width,
                                         unsigned long height, QImage *out);
// 1 with the thumbnail in image, 0 on failure.
DEDEZOV_GUI_EXPORT int VGetFileThumbnail(QImage &image, const QString &folder, const QString &fileName, long width,
                                         long height);
// Writes the thumbnail as a PNG file, whole or not at all; 1 only when the
// file was written.
DEDEZOV_GUI_EXPORT int VSaveFileThumbnail(const QString &output, const QString &folder, const QString &fileName,
                                          long width, long height);
