/*
 * Listens to the printer and, for each ejected sheet, names the file at once, then renders and
 * saves a copy on RenderQueue. The finishing callback lowers the waiting count, records the error,
 * sets lastSaved_ for the newest sheet and emits PictureSaved. Path queries only answer for the
 * last sheet told, matched by address.
 */
#include "pagepicturewriter.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <memory>

#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinterwindow/renderqueue.h"
#include "virtualprinterwindow/sheetimage.h"

PagePictureWriter::PagePictureWriter(VirtualPrinter& printer, QString folder)
    : printer_(printer)
    , folder_(std::move(folder))
{
    printer_.AddPageObserver(*this);
}

PagePictureWriter::~PagePictureWriter()
{
    printer_.RemovePageObserver(*this);
}

QString PagePictureWriter::PlannedPathOf(const PrintedPage& page) const
{
    return &page == lastPage_ ? lastPath_ : QString();
}

QString PagePictureWriter::PathOf(const PrintedPage& page) const
{
    // lastSaved_ turns true only once the last sheet's picture was saved without error.
    return lastSaved_ ? PlannedPathOf(page) : QString();
}

bool PagePictureWriter::Save(const QImage& image, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (!image.save(&file, "PNG")) {
        // An encoding failure leaves no file error, so a message of its own is given.
        error =
            file.error() != QFileDevice::NoError ? file.errorString() : QString("The picture could not be encoded.");
        // Cancelling throws the temporary file away, leaving any file already at path untouched.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

void PagePictureWriter::PageEjected(const PrintedPage& page)
{
    lastPage_ = &page;
    lastSaved_ = false;
    if (waiting_ >= MAX_WAITING) {
        // Clearing the path makes PlannedPathOf return empty for this sheet.
        lastPath_.clear();
        lastError_ = QString("This sheet got no picture: %1 pictures were still waiting to be saved.").arg(waiting_);
        ++letGo_;
        return;
    }
    lastPath_ = NextPath();
    ++waiting_;
    // The worker draws from its own copy, so the tray may drop the sheet meanwhile.
    auto sheet = std::make_shared<const PrintedPage>(page);
    RenderQueue::Instance().Run<QString>(
        *this,
        [sheet, folder = folder_, path = lastPath_] {
            if (!QDir().mkpath(folder))
                return QString("Cannot make the folder %1.").arg(folder);
            const PageRenderer renderer;
            QString error;
            // The returned bool is not needed: an empty error means saved.
            Save(SheetImage(renderer.RenderOnPlaten(*sheet), renderer.DotsPerInch()), path, error);
            return error;
        },
        [this, path = lastPath_](QString&& error) {
            --waiting_;
            lastError_ = error;
            // A slower, older picture finishing later does not change lastSaved_ for the newest
            // sheet.
            if (path == lastPath_)
                lastSaved_ = error.isEmpty();
            emit PictureSaved(path, error);
        });
}

QString PagePictureWriter::NextPath()
{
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
    // Padded to four digits: number 7 gives page-0007.png, larger numbers simply grow longer.
    return QDir(folder_).filePath(QString("page-%1.png").arg(++lastNumber_, 4, 10, QChar('0')));
}
