#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "virtualprinter/printedpage.h"

class QComboBox;
class QLabel;
class QListWidget;
class QToolButton;
class QScrollArea;
class QSlider;
class QSplitter;
class LoupeView;
class PageCanvas;
class VirtualPrinter;

// The output tray: a thumbnail of every sheet, newest on top, and the
// chosen sheet large, zoomable from 10 % to 400 % of its picture (about
// true size at 100 %). It lists the sheets the printer's tray keeps: those
// that leave it to make room leave the list too.
//
// Pictures are drawn off the user interface thread (RenderQueue) from a
// copy of the sheet, and appear when ready: a sheet is listed at once, its
// thumbnail and picture follow.
//
// The loupe shows part of the chosen sheet at 360, 720 or 1440 dots to the
// inch, drawn from the printed dots, not enlarged from the picture: at
// 1440 every dot is a pixel of its own. While it is on, a click or drag on
// the sheet picks the place it looks at, outlined on the sheet. It stands
// beside the sheets, or below them in a tall window.
class OutputTrayView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int MIN_ZOOM = 10;
    static constexpr int MAX_ZOOM = 400;
    static constexpr int THUMBNAIL_WIDTH = 88;
    static constexpr std::array<int, 3> LOUPE_DOTS_PER_INCH = {360, 720, 1440};
    // The loupe's picture: at 1440 dots to the inch a third of an inch wide.
    static constexpr QSize LOUPE_PIXELS{480, 300};

    explicit OutputTrayView(VirtualPrinter& printer, QWidget* parent = nullptr);

    // Catches up with the tray: new sheets are added and the newest shown.
    void Refresh();
    // A sheet just ejected, and the file its picture goes to (empty when none).
    void SheetEjected(const PrintedPage& page, const QString& picturePath);
    // The file of a listed sheet was saved, or could not be.
    void PictureSaved(const QString& path, bool saved);

    // Tray index (oldest 0) of the sheet shown large; -1 for none.
    int ShownSheet() const { return shown_; }
    // The shown sheet's picture; null until drawn.
    const QImage& ShownImage() const;
    // Percent of the picture's size.
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    void FitWidth();
    QListWidget* List() const { return list_; }

    void SetLoupe(bool on);
    bool LoupeOn() const;
    // Below the sheets in a tall window, beside them in a wide one.
    void SetLoupeBelow(bool below);
    bool LoupeBelow() const;
    // Shares the tray's room out between the sheets and the loupe anew, as
    // when the loupe goes on: after the tray was given another size.
    void ShareWithLoupe();
    void SetLoupeResolution(int dotsPerInch);
    int LoupeResolution() const;
    // Centres the loupe on a place of the sheet, in 1/14400 inch.
    void LookAt(PagePoint centre);
    // The part of the sheet the loupe shows (its top left corner and size
    // in 1/14400 inch) and its picture, null until drawn: LOUPE_PIXELS at
    // the loupe's resolution, or what a smaller view on screen shows.
    PagePoint LoupeOrigin() const;
    PagePoint LoupeSize() const;
    const QImage& LoupeImage() const;

signals:
    void LoupeToggled(bool on);

private:
    struct Sheet {
        QString picturePath; // empty when none goes to a file
        bool saved = false;
        PagePoint size; // of the paper, 1/14400 inch
        std::size_t number = 0; // counted from 1 since the tray was last emptied
        quint64 id = 0; // never used again: a picture drawn finds its sheet by it
        bool drawing = false; // a picture of it is being drawn
    };
    // What the loupe shows or is to show.
    struct LoupeAsk {
        quint64 sheet = 0;
        PagePoint origin;
        PagePoint size;
        int dotsPerInch = 0;
        bool operator==(const LoupeAsk&) const = default;
    };
    struct Picture {
        QImage image;
        QImage thumbnail;
    };

    void AddSheet(const PrintedPage& page, const QString& picturePath);
    // Lets go of the sheets that have left the printer's tray.
    void DropLeftSheets();
    void Show(int index);
    // The tray's sheet behind a listed one; null when the tray lost it.
    const PrintedPage* TrayPage(std::size_t index) const;
    // A copy to draw from, kept while its sheet is shown.
    std::shared_ptr<const PrintedPage> CopyOf(std::size_t index);
    void DrawPicture(std::size_t index);
    void PictureDrawn(quint64 id, Picture&& picture);
    int IndexOf(quint64 id) const;
    void ApplyZoom(int percent);
    void ShowInfo();
    void ClearSheets();
    // The loupe follows the sheet shown, its place and its resolution.
    void UpdateLoupe();
    void DrawLoupe();
    void ShowLoupeInfo();
    // Fit width follows the view's width until another zoom is chosen; the
    // loupe looks at as much as its view shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

    VirtualPrinter& printer_;
    QListWidget* list_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageCanvas* canvas_ = nullptr;
    QSlider* zoomSlider_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QToolButton* fitWidth_ = nullptr;
    QLabel* info_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QToolButton* loupeButton_ = nullptr;
    QComboBox* loupeResolution_ = nullptr;
    QWidget* loupePanel_ = nullptr;
    LoupeView* loupeView_ = nullptr;
    QLabel* loupeInfo_ = nullptr;
    std::vector<Sheet> sheets_; // tray order, oldest first
    std::size_t added_ = 0; // the tray's count of sheets added, as far as listed
    quint64 lastId_ = 0;
    int shown_ = -1;
    quint64 pictureShown_ = 0; // the sheet whose picture the canvas holds
    quint64 copied_ = 0; // the sheet copy_ is of
    std::shared_ptr<const PrintedPage> copy_;
    int zoom_ = 100;
    bool fitting_ = true;
    PagePoint loupeCentre_;
    bool loupePlaced_ = false; // false: it looks at the middle of the view when turned on
    std::optional<LoupeAsk> loupeWanted_;
    std::optional<LoupeAsk> loupeShown_;
    bool loupeDrawing_ = false;
};
