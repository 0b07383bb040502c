/*
 * Decodes an image file with Qt, scaled to fit a box, and can store the result as PNG. Each
 * function builds on the one before it: VCreateThumbnail reads and returns a result code,
 * VGetFileThumbnail turns that into 1 or 0, and VSaveFileThumbnail writes the picture it gets.
 */
#include "VArchiviThumbnail.h"
#include "VSaveFile.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

long VCreateThumbnail(const QString &folder, const QString &fileName, unsigned long width, unsigned long height,
                      QImage *out)
{
    using namespace VArchiviThumbnail;
    if (!out || folder.size() >= MaxPath || fileName.size() >= MaxPath || width == 0 || height == 0)
        return E_INVALIDARG;
    QImageReader reader(QDir(folder).filePath(fileName));
    if (!reader.canRead())
        return E_FAIL;
    const QSize original = reader.size();
    // Scaling happens while reading and also enlarges: in a 200x200 box both a 400x300 and a 40x30
    // picture become 200x150. The cap keeps the conversion to int in range.
    if (original.isValid())
        reader.setScaledSize(original.scaled(int(qMin(width, 16384UL)), int(qMin(height, 16384UL)), Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return E_FAIL;
    *out = image.convertToFormat(QImage::Format_RGB32);
    return S_OK;
}

int VGetFileThumbnail(QImage &image, const QString &folder, const QString &fileName, long width, long height)
{
    // Tested before the casts, which would turn -1 into a huge width.
    if (width <= 0 || height <= 0)
        return 0;
    return VCreateThumbnail(folder, fileName, (unsigned long)width, (unsigned long)height, &image) == VArchiviThumbnail::S_OK ? 1 : 0;
}

int VSaveFileThumbnail(const QString &output, const QString &folder, const QString &fileName, long width, long height)
{
    QImage image;
    if (!VGetFileThumbnail(image, folder, fileName, width, height))
        return 0;
    return VSaveFile::Write(output, [&](QIODevice &device, QString &) { return image.save(&device, "PNG"); }) ? 1 : 0;
}
