/*
 * Saves each sheet the virtual printer ejects as a numbered PNG in one folder, observing the
 * printer's pages from construction to destruction. PageEjected records the page first and then
 * either the saved path or the error. PathOf gives that path back only for the very same page
 * object, so a caller asking right after the ejection can find the file.
 */
#include "pagepicturewriter.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

#include "app/virtualprinter/sheetimage.h"
#include "printer/virtualprinter.h"

TPagePictureWriter::TPagePictureWriter(VirtualPrinter& printer, QString folder)
    : printer_(printer)
    , folder_(std::move(folder))
{
    printer_.AddPageObserver(*this);
}

TPagePictureWriter::~TPagePictureWriter()
{
    printer_.RemovePageObserver(*this);
}

QString TPagePictureWriter::PathOf(const PrintedPage& page) const
{
    return &page == lastPage_ ? lastPath_ : QString();
}

// QSaveFile writes to a temporary file and replaces path only on commit, so a failed save leaves
// no half-written picture behind.
bool TPagePictureWriter::Save(const QImage& image, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (!image.save(&file, "PNG")) {
        // An encoding failure with no device error gets its own message.
        error =
            file.error() != QFileDevice::NoError ? file.errorString() : QString("The picture could not be encoded.");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

void TPagePictureWriter::PageEjected(const PrintedPage& page, const RgbImage& picture, int dotsPerInch)
{
    lastPage_ = &page;
    // Cleared first, so a failure on this page never reports the path or error of the page before.
    lastPath_.clear();
    lastError_.clear();
    if (!QDir().mkpath(folder_)) {
        lastError_ = QString("Cannot make the folder %1.").arg(folder_);
        return;
    }
    const QString path = NextPath();
    if (Save(SheetImage(picture, dotsPerInch), path, lastError_))
        lastPath_ = path;
}

QString TPagePictureWriter::NextPath()
{
    // The folder is scanned once, on the first save; later numbers count on from lastNumber_.
    if (lastNumber_ < 0) {
        // Pictures of earlier runs stay; the new ones sort after them.
        static const QRegularExpression name(R"(^page-(\d{1,9})\.png$)");
        lastNumber_ = 0;
        for (const QString& entry : QDir(folder_).entryList(QDir::Files)) {
            const QRegularExpressionMatch match = name.match(entry);
            if (match.hasMatch())
                lastNumber_ = std::max(lastNumber_, match.captured(1).toInt());
        }
    }
    // Example: with page-0007.png already present, the next file is page-0008.png; past 9999 the
    // number simply grows wider. The \d{1,9} limit keeps toInt within int range.
    return QDir(folder_).filePath(QString("page-%1.png").arg(++lastNumber_, 4, 10, QChar('0')));
}
