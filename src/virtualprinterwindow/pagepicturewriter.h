#pragma once

#include <QObject>
#include <QString>

#include "virtualprinter/pageobserver.h"

class QImage;
class VirtualPrinter;

// Saves a picture of every sheet the virtual printer ejects as a PNG file,
// page-0001.png, page-0002.png ..., in one folder (made when needed),
// numbered on from the pictures already there. Each file is written to a
// temporary file and renamed, so nobody sees half a picture. A picture
// that cannot be saved is lost; the sheet stays in the tray.
//
// The file is named when the sheet comes out; the picture is drawn and
// saved off the user interface thread (RenderQueue), on a copy of the
// sheet, and is written even when the writer goes meanwhile.
//
// At most MAX_WAITING copies wait to be drawn, as the tray is bounded: a
// sheet ejected while that many wait gets no picture, and is counted.
//
// It listens to the printer from construction to destruction. Windows that
// show where a sheet was saved are built after it, so it is told first.
class PagePictureWriter final : public QObject, private PageObserver {
    Q_OBJECT

public:
    PagePictureWriter(VirtualPrinter& printer, QString folder);
    ~PagePictureWriter() override;
    PagePictureWriter(const PagePictureWriter&) = delete;
    PagePictureWriter& operator=(const PagePictureWriter&) = delete;

    static constexpr int MAX_WAITING = 8;

    const QString& Folder() const { return folder_; }
    // Sheets that got no picture because too many were waiting.
    std::size_t PicturesLetGo() const { return letGo_; }
    // The file this sheet's picture goes to; empty unless it is the last
    // sheet told.
    QString PlannedPathOf(const PrintedPage& page) const;
    // The file of this sheet's picture; empty unless it is the last sheet
    // told and its picture was saved.
    QString PathOf(const PrintedPage& page) const;
    // Why the last picture saved could not be; empty when it was.
    const QString& LastError() const { return lastError_; }

    // Writes image as PNG to path atomically; false with the reason in error.
    static bool Save(const QImage& image, const QString& path, QString& error);

signals:
    // A picture was saved at path, or not: then error says why.
    void PictureSaved(const QString& path, const QString& error);

private:
    void PageEjected(const PrintedPage& page) override;
    QString NextPath();

    VirtualPrinter& printer_;
    QString folder_;
    int lastNumber_ = -1; // -1: the folder was not looked at yet
    const PrintedPage* lastPage_ = nullptr;
    QString lastPath_;
    bool lastSaved_ = false;
    QString lastError_;
    int waiting_ = 0;
    std::size_t letGo_ = 0;
};
