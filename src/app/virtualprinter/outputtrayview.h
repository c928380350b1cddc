#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

class PrintedPage;
class QLabel;
class QListWidget;
class QToolButton;
class QScrollArea;
class QSlider;
class RgbImage;
class TPageCanvas;
class VirtualPrinter;

// The output tray: a thumbnail of every sheet, newest on top, and the
// chosen sheet large, zoomable from 10 % to 400 % of its picture (about
// true size at 100 %). It lists the sheets the printer's tray keeps: those
// that leave it to make room leave the list too.
class TOutputTrayView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int MIN_ZOOM = 10;
    static constexpr int MAX_ZOOM = 400;
    static constexpr int THUMBNAIL_WIDTH = 88;

    explicit TOutputTrayView(VirtualPrinter& printer, QWidget* parent = nullptr);

    // Catches up with the tray: new sheets are added and the newest shown.
    void Refresh();
    // A sheet just ejected, with the picture the printer made of it and the
    // file it was saved in (empty when none).
    void SheetEjected(const PrintedPage& page, const RgbImage& picture, const QString& picturePath);

    // Tray index (oldest 0) of the sheet shown large; -1 for none.
    int ShownSheet() const { return shown_; }
    const QImage& ShownImage() const;
    // Percent of the picture's size.
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    void FitWidth();
    QListWidget* List() const { return list_; }

private:
    struct Sheet {
        QString picturePath; // empty when none was saved
        QSize size;
        std::size_t number = 0; // counted from 1 since the tray was last emptied
    };

    void AddSheet(const QImage& image, const QString& picturePath);
    // Lets go of the sheets that have left the printer's tray.
    void DropLeftSheets();
    // A null image is rendered from the tray.
    void Show(int index, QImage image = {});
    void ApplyZoom(int percent);
    void ShowInfo();
    void ClearSheets();
    // Fit width follows the view's width until another zoom is chosen.
    bool eventFilter(QObject* watched, QEvent* event) override;

    VirtualPrinter& printer_;
    QListWidget* list_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    TPageCanvas* canvas_ = nullptr;
    QSlider* zoomSlider_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QToolButton* fitWidth_ = nullptr;
    QLabel* info_ = nullptr;
    std::vector<Sheet> sheets_; // tray order, oldest first
    std::size_t added_ = 0; // the tray's count of sheets added, as far as listed
    int shown_ = -1;
    int zoom_ = 100;
    bool fitting_ = true;
};
