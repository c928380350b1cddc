/*
 * Mirrors the virtual printer's output tray as a newest-first thumbnail list beside a zoomable
 * view of one sheet. Refresh catches up by rendering every sheet added since it last looked.
 * SheetEjected uses the printer's own picture when it is exactly the next sheet and falls back to
 * Refresh otherwise. sheets_ runs in tray order while the list runs reversed, so row r stands for
 * index sheets_.size() - 1 - r; DropLeftSheets keeps both lists and shown_ in step when the tray
 * lets old sheets go. Every zoom change goes through ApplyZoom, and fitting_ decides whether width
 * changes re-fit the sheet.
 */
#include "outputtrayview.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/virtualprinter/pagecanvas.h"
#include "app/virtualprinter/sheetimage.h"
#include "printer/pagerenderer.h"
#include "printer/virtualprinter.h"

namespace {

// Stops for the zoom buttons and Ctrl-wheel, kept ascending for the binary searches in the step
// lambda; the slider and Fit width may land between them.
constexpr std::array<int, 13> kZoomSteps = {10, 15, 20, 25, 33, 50, 67, 75, 100, 150, 200, 300, 400};

// Returns the same pointer, so a widget can be made and named in one expression.
template <class T> T* Named(T* widget, const char* objectName, const QString& accessibleName)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// A small picture of the sheet with a rim, so white paper shows on a white list.
QIcon Thumbnail(const QImage& image)
{
    if (image.isNull())
        return {};
    // scaledToWidth keeps the aspect ratio; the -1 adjust keeps the rim inside the last pixel
    // column and row.
    QImage small = image.scaledToWidth(TOutputTrayView::THUMBNAIL_WIDTH, Qt::SmoothTransformation);
    QPainter painter(&small);
    painter.setPen(QColor(150, 150, 150));
    painter.drawRect(small.rect().adjusted(0, 0, -1, -1));
    painter.end();
    // The same picture when chosen: the list's highlight marks the choice, not a tint.
    QIcon icon;
    const QPixmap pixmap = QPixmap::fromImage(small);
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

} // namespace

TOutputTrayView::TOutputTrayView(VirtualPrinter& printer, QWidget* parent)
    : QWidget(parent)
    , printer_(printer)
{
    setObjectName("OutputTrayPnl");
    setAccessibleName("Output tray");

    list_ = Named(new QListWidget(this), "TrayList", "Printed sheets, newest first");
    // Leaves room for a thumbnail up to one and a half times as tall as it is wide.
    list_->setIconSize(QSize(THUMBNAIL_WIDTH, THUMBNAIL_WIDTH * 3 / 2));
    list_->setViewMode(QListView::IconMode);
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(false);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setSpacing(4);
    list_->setFixedWidth(THUMBNAIL_WIDTH + 32);

    // The canvas gets no parent here; setWidget makes the scroll area its owner.
    canvas_ = new TPageCanvas;
    scroll_ = Named(new QScrollArea(this), "PageScroll", "Printed sheet view");
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A scroll bar coming and going would change the width that fit width fits.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setWidget(canvas_);
    // The filter sees the viewport's resizes, which re-fit the width while fitting_ is set.
    scroll_->viewport()->installEventFilter(this);

    info_ = Named(new QLabel("The tray is empty.", this), "SheetInfoLbl", "Sheet shown");
    info_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    info_->setWordWrap(true);

    // Tool buttons keep the zoom row narrow.
    auto* zoomOut = Named(new QToolButton(this), "ZoomOutBtn", "Zoom out");
    zoomOut->setText(QString::fromUtf8("\u2212"));
    auto* zoomIn = Named(new QToolButton(this), "ZoomInBtn", "Zoom in");
    zoomIn->setText("+");
    zoomSlider_ = Named(new QSlider(Qt::Horizontal, this), "ZoomSlider", "Zoom");
    zoomSlider_->setRange(MIN_ZOOM, MAX_ZOOM);
    zoomSlider_->setValue(zoom_);
    zoomLabel_ = Named(new QLabel(this), "ZoomLbl", "Zoom percent");
    // Wide enough for the widest label, so the row does not shift as the percent changes.
    zoomLabel_->setMinimumWidth(zoomLabel_->fontMetrics().horizontalAdvance("400 %") + 4);
    zoomSlider_->setMinimumWidth(60);
    fitWidth_ = Named(new QToolButton(this), "FitWidthBtn", "Fit width");
    fitWidth_->setText("Fit width");
    fitWidth_->setToolTip("Fit the sheet's width into the view");
    auto* actualSize = Named(new QToolButton(this), "ActualSizeBtn", "Actual size");
    actualSize->setText("1:1");
    actualSize->setToolTip("One picture pixel to a screen pixel: about true size");
    auto* empty = Named(new QPushButton("Empty tray", this), "EmptyTrayBtn", "Empty tray");

    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(zoomOut);
    zoomRow->addWidget(zoomSlider_, 1);
    zoomRow->addWidget(zoomIn);
    zoomRow->addWidget(zoomLabel_);
    zoomRow->addWidget(fitWidth_);
    zoomRow->addWidget(actualSize);

    auto* view = new QVBoxLayout;
    view->addWidget(info_);
    view->addWidget(scroll_, 1);
    view->addLayout(zoomRow);
    auto* sheets = new QVBoxLayout;
    sheets->addWidget(list_, 1);
    sheets->addWidget(empty);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(sheets);
    layout->addLayout(view, 1);

    // Row 0 is the newest sheet, so the row is turned back into a tray index; a cleared list
    // reports -1, which is ignored.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            Show(static_cast<int>(sheets_.size()) - 1 - row);
    });
    connect(zoomSlider_, &QSlider::valueChanged, this, [this](int percent) { SetZoom(percent); });
    // upper_bound finds the first step above zoom_; lower_bound finds the first step not below it,
    // so the step before it is the largest one under zoom_. Example: at 60 % zoom in gives 67 and
    // zoom out gives 50; at 50 % zoom out gives 33; at 400 % in or 10 % out nothing happens.
    const auto step = [this](int direction) {
        const auto next = direction > 0 ? std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_)
                                        : std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_);
        if (direction > 0 && next != kZoomSteps.end())
            SetZoom(*next);
        else if (direction < 0 && next != kZoomSteps.begin())
            SetZoom(*(next - 1));
    };
    connect(zoomIn, &QToolButton::clicked, this, [step] { step(1); });
    connect(zoomOut, &QToolButton::clicked, this, [step] { step(-1); });
    // Ctrl-wheel on the canvas steps the same way, by the sign the canvas emits.
    connect(canvas_, &TPageCanvas::ZoomStep, this, step);
    connect(fitWidth_, &QToolButton::clicked, this, [this] { FitWidth(); });
    // SetZoom clears fitting_, so 1:1 stops following the view's width.
    connect(actualSize, &QToolButton::clicked, this, [this] { SetZoom(100); });
    connect(empty, &QPushButton::clicked, this, [this] {
        // The printer's tray is emptied first; ClearSheets then resets the count that the next
        // sheets are numbered from.
        printer_.Tray().Clear();
        ClearSheets();
    });
    // Sets the slider and label; fitting_ is then set again because SetZoom cleared it, so the
    // view starts fitted.
    SetZoom(zoom_);
    fitting_ = true;
    Refresh();
}

const QImage& TOutputTrayView::ShownImage() const
{
    return canvas_->Image();
}

void TOutputTrayView::Refresh()
{
    const OutputTray& tray = printer_.Tray();
    // Fewer sheets added than listed means the tray was emptied elsewhere, so the list starts
    // over.
    if (tray.Added() < added_)
        ClearSheets();
    DropLeftSheets();
    if (tray.Added() == added_)
        return;
    // Sheets that came and left again while nobody looked are not drawn.
    added_ = std::max(added_, tray.Left());
    const PageRenderer renderer;
    QImage newest;
    while (added_ < tray.Added()) {
        newest = SheetImage(renderer.Render(tray.Pages()[added_ - tray.Left()]));
        AddSheet(newest, {});
    }
    // The last rendered image is passed on, so Show does not render the newest sheet a second
    // time.
    Show(static_cast<int>(sheets_.size()) - 1, newest);
}

void TOutputTrayView::SheetEjected(const PrintedPage& page, const RgbImage& picture, const QString& picturePath)
{
    const OutputTray& tray = printer_.Tray();
    // The printer's picture is used only when page is the tray's last sheet and the one sheet not
    // yet listed; any other case is caught up by rendering from the tray.
    if (tray.Empty() || &tray.Last() != &page || added_ + 1 != tray.Added()) {
        Refresh();
        return;
    }
    DropLeftSheets();
    const QImage image = SheetImage(picture);
    AddSheet(image, picturePath);
    Show(static_cast<int>(sheets_.size()) - 1, image);
}

void TOutputTrayView::DropLeftSheets()
{
    const std::size_t left = printer_.Tray().Left();
    std::size_t leaving = 0;
    // sheets_ is oldest first, so the sheets numbered up to Left() form a leading run.
    while (leaving < sheets_.size() && sheets_[leaving].number <= left)
        ++leaving;
    if (leaving == 0)
        return;
    sheets_.erase(sheets_.begin(), sheets_.begin() + static_cast<std::ptrdiff_t>(leaving));
    {
        // The oldest sheets are at the bottom of the list.
        const QSignalBlocker blocker(list_);
        for (std::size_t i = 0; i < leaving; ++i)
            delete list_->takeItem(list_->count() - 1);
    }
    // shown_ indexes sheets_, so it moves down by the erased count; if the shown sheet itself
    // left, the canvas is cleared.
    shown_ -= static_cast<int>(leaving);
    if (shown_ < 0) {
        shown_ = -1;
        canvas_->SetImage({});
    }
    ShowInfo();
}

void TOutputTrayView::AddSheet(const QImage& image, const QString& picturePath)
{
    // The number follows the tray's running count, so it equals Added() once the list has caught
    // up.
    sheets_.push_back({picturePath, image.size(), ++added_});
    auto* item = new QListWidgetItem(Thumbnail(image), QString("Sheet %1").arg(added_));
    item->setToolTip(picturePath.isEmpty() ? item->text() : picturePath);
    const QSignalBlocker blocker(list_);
    // Signals are blocked, so the insert does not call Show; the caller picks the row itself.
    list_->insertItem(0, item);
}

void TOutputTrayView::Show(int index, QImage image)
{
    const std::vector<PrintedPage>& pages = printer_.Tray().Pages();
    // The index must fit both sheets_ and the tray's pages, because Render reads the page when no
    // image is given.
    if (index < 0 || index >= static_cast<int>(sheets_.size()) || index >= static_cast<int>(pages.size()))
        return;
    if (image.isNull())
        image = SheetImage(PageRenderer().Render(pages[static_cast<std::size_t>(index)]));
    // Worked out before shown_ is overwritten.
    const bool another = index != shown_;
    shown_ = index;
    canvas_->SetImage(std::move(image));
    // The fit is redone for the new image's width.
    if (fitting_)
        FitWidth();
    if (another) {
        // Another sheet is read from its top left corner.
        scroll_->horizontalScrollBar()->setValue(0);
        scroll_->verticalScrollBar()->setValue(0);
    }
    {
        const QSignalBlocker blocker(list_);
        // Blocked so selecting the row does not re-enter Show through currentRowChanged.
        list_->setCurrentRow(static_cast<int>(sheets_.size()) - 1 - index);
    }
    ShowInfo();
}

void TOutputTrayView::ShowInfo()
{
    if (shown_ < 0) {
        info_->setText("The tray is empty.");
        return;
    }
    const Sheet& sheet = sheets_[static_cast<std::size_t>(shown_)];
    // The pixel size divided by the renderer's default dots per inch gives inches, shown to one
    // decimal.
    const double dpi = PageRenderer::DEFAULT_DOTS_PER_INCH;
    QString text = QString("Sheet %1 of %2, %3 x %4 in")
                       .arg(sheet.number)
                       .arg(added_)
                       .arg(sheet.size.width() / dpi, 0, 'f', 1)
                       .arg(sheet.size.height() / dpi, 0, 'f', 1);
    if (!sheet.picturePath.isEmpty())
        text += QString(", saved as %1").arg(sheet.picturePath);
    info_->setText(text);
}

void TOutputTrayView::ClearSheets()
{
    // Numbering restarts from 1; the row handler ignores the -1 row that a cleared list reports.
    sheets_.clear();
    added_ = 0;
    shown_ = -1;
    list_->clear();
    canvas_->SetImage({});
    ShowInfo();
}

void TOutputTrayView::SetZoom(int percent)
{
    fitting_ = false;
    ApplyZoom(percent);
}

void TOutputTrayView::FitWidth()
{
    fitting_ = true;
    const QImage& image = canvas_->Image();
    // With no image, fitting_ stays set, so the next sheet shown is fitted.
    if (image.isNull())
        return;
    constexpr int margin = 8;
    const int room = scroll_->viewport()->width() - 2 * margin;
    // Example: a viewport 600 wide leaves 584, and a 1700-pixel sheet gives 584 * 100 / 1700 = 34
    // %, rounded down; max(1, ...) guards against a zero width.
    ApplyZoom(room * 100 / std::max(1, image.width()));
}

void TOutputTrayView::ApplyZoom(int percent)
{
    // Every path to a zoom ends here, so 10 to 400 holds for any caller.
    zoom_ = std::clamp(percent, MIN_ZOOM, MAX_ZOOM);
    // The point at the view's top left stays put: sheets are read from the top.
    QScrollBar* h = scroll_->horizontalScrollBar();
    QScrollBar* v = scroll_->verticalScrollBar();
    const double before = canvas_->Zoom();
    // Scroll values are in canvas pixels, so dividing by the old factor gives picture coordinates.
    // Example: h at 300 at 1.5 is picture x 200, which becomes 400 at 2.0.
    const QPointF corner(h->value() / before, v->value() / before);
    canvas_->SetZoom(zoom_ / 100.0);
    // Set after SetZoom resized the canvas, so the scroll range already fits the new size;
    // setValue clamps to that range.
    h->setValue(static_cast<int>(std::lround(corner.x() * canvas_->Zoom())));
    v->setValue(static_cast<int>(std::lround(corner.y() * canvas_->Zoom())));
    {
        // Blocked so the slider's valueChanged does not call SetZoom and clear fitting_ during a
        // fit.
        const QSignalBlocker blocker(zoomSlider_);
        zoomSlider_->setValue(zoom_);
    }
    zoomLabel_->setText(QString("%1 %").arg(zoom_));
}

bool TOutputTrayView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && fitting_)
        FitWidth();
    // The event is passed on, not consumed, so the viewport still lays out normally.
    return QWidget::eventFilter(watched, event);
}
