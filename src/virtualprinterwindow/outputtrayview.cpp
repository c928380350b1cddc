/*
 * Shows the printer's output tray: a newest-first thumbnail list, one sheet drawn large in a
 * zoomable scroll area, and a loupe that renders a small part of it at a chosen resolution.
 * sheets_ keeps one entry per sheet oldest-first while the list shows them newest-first, so list
 * row r is sheets_[size - 1 - r]. Sheets are matched to the tray by number, against the tray's
 * Left and Added counts, and to late render results by a private id. Only the shown sheet keeps
 * its full picture. The loupe renders from the same shared page copy, one job at a time, and the
 * latest request wins.
 */
#include "outputtrayview.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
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
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinterwindow/loupeview.h"
#include "virtualprinterwindow/pagecanvas.h"
#include "virtualprinterwindow/renderqueue.h"
#include "virtualprinterwindow/sheetimage.h"

namespace {

// The stops the zoom buttons and the canvas's zoom steps move between, in percent.
constexpr std::array<int, 13> ZOOM_STEPS = {10, 15, 20, 25, 33, 50, 67, 75, 100, 150, 200, 300, 400};

template <class T> T* Named(T* widget, const char* objectName, const QString& accessibleName)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    return widget;
}

constexpr int PICTURE_DPI = PageRenderer::DEFAULT_DOTS_PER_INCH;

const char* const LOUPE_HINT = "Click or drag on the sheet to move the loupe.";

// A small picture of the sheet with a rim, so white paper shows on a white
// list; drawn with the picture, off the user interface thread.
QImage ThumbnailImage(const QImage& image)
{
    // A null picture gives a null thumbnail.
    if (image.isNull())
        return {};
    QImage small = image.scaledToWidth(OutputTrayView::THUMBNAIL_WIDTH, Qt::SmoothTransformation);
    QPainter painter(&small);
    painter.setPen(QColor(150, 150, 150));
    // The rectangle is one pixel short on the right and bottom, so its outline lies inside the
    // image.
    painter.drawRect(small.rect().adjusted(0, 0, -1, -1));
    painter.end();
    return small;
}

QIcon Thumbnail(const QImage& small)
{
    // The same picture when chosen: the list's highlight marks the choice, not a tint.
    QIcon icon;
    const QPixmap pixmap = QPixmap::fromImage(small);
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

// A sheet not drawn yet: its paper in grey, at the thumbnail's size.
QIcon Placeholder(PagePoint sheet)
{
    const int width = OutputTrayView::THUMBNAIL_WIDTH;
    // The height keeps the sheet's proportions: a sheet twice as long as wide gets twice the
    // thumbnail width. A sheet with no width gets a square, and the clamp keeps any image between
    // 1 and 4 widths tall.
    const int height =
        sheet.x > 0 ? static_cast<int>(std::lround(static_cast<double>(width) * sheet.y / sheet.x)) : width;
    QImage blank(width, std::clamp(height, 1, 4 * width), QImage::Format_RGB888);
    blank.fill(QColor(235, 235, 235));
    return Thumbnail(ThumbnailImage(blank));
}

double Inches(std::int64_t position)
{
    return static_cast<double>(position) / POSITION_UNITS_PER_INCH;
}

// Sheet position of a pixel of the sheet's picture.
std::int64_t FromPicture(double pixels)
{
    // Pixels are divided by PICTURE_DPI to get inches, then multiplied up to position units;
    // ToPicture is the inverse.
    return static_cast<std::int64_t>(std::lround(pixels * POSITION_UNITS_PER_INCH / PICTURE_DPI));
}

double ToPicture(std::int64_t position)
{
    return static_cast<double>(position) * PICTURE_DPI / POSITION_UNITS_PER_INCH;
}

} // namespace

OutputTrayView::OutputTrayView(VirtualPrinter& printer, QWidget* parent)
    : QWidget(parent)
    , printer_(printer)
{
    setObjectName("OutputTrayPnl");
    setAccessibleName("Output tray");

    list_ = Named(new QListWidget(this), "TrayList", "Printed sheets, newest first");
    list_->setIconSize(QSize(THUMBNAIL_WIDTH, THUMBNAIL_WIDTH * 3 / 2));
    list_->setViewMode(QListView::IconMode);
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(false);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setSpacing(4);
    // A fixed width keeps the list from growing; the extra 32 leaves room for the icon frame and a
    // scroll bar.
    list_->setFixedWidth(THUMBNAIL_WIDTH + 32);

    canvas_ = new PageCanvas;
    scroll_ = Named(new QScrollArea(this), "PageScroll", "Printed sheet view");
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A scroll bar coming and going would change the width that fit width fits.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setWidget(canvas_);
    // Watching the viewport lets a resize fit the width again while fitting_ is set.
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
    zoomLabel_->setMinimumWidth(zoomLabel_->fontMetrics().horizontalAdvance("400 %") + 4);
    zoomSlider_->setMinimumWidth(60);
    fitWidth_ = Named(new QToolButton(this), "FitWidthBtn", "Fit width");
    fitWidth_->setText("Fit width");
    fitWidth_->setToolTip("Fit the sheet's width into the view");
    auto* actualSize = Named(new QToolButton(this), "ActualSizeBtn", "Actual size");
    actualSize->setText("1:1");
    actualSize->setToolTip("One picture pixel to a screen pixel: about true size");
    auto* empty = Named(new QPushButton("Empty tray", this), "EmptyTrayBtn", "Empty tray");

    loupeButton_ = Named(new QToolButton(this), "LoupeBtn", "Loupe");
    loupeButton_->setText("Loupe");
    loupeButton_->setCheckable(true);
    loupeButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    loupeButton_->setToolTip("Look at the dots: click or drag on the sheet to move the loupe");
    loupeResolution_ = Named(new QComboBox(this), "LoupeDpiCombo", "Loupe resolution");
    for (const int dpi : LOUPE_DOTS_PER_INCH)
        loupeResolution_->addItem(QString("%1 dpi").arg(dpi), dpi);
    // The last resolution in the list is chosen by default.
    loupeResolution_->setCurrentIndex(static_cast<int>(LOUPE_DOTS_PER_INCH.size()) - 1);
    loupeView_ = new LoupeView(LOUPE_PIXELS, this);
    // Watching the loupe view lets a resize redraw the loupe at its new size.
    loupeView_->installEventFilter(this);
    // Two short lines that never wrap: where the loupe looks, under its picture.
    loupeInfo_ = Named(new QLabel(this), "LoupeInfoLbl", "Loupe place");
    loupeInfo_->setWordWrap(false);
    loupeInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    loupeInfo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    loupeInfo_->setToolTip(LOUPE_HINT);
    loupePanel_ = new QWidget(this);
    loupePanel_->setObjectName("LoupePnl");
    loupePanel_->setToolTip(LOUPE_HINT);
    auto* loupeLayout = new QVBoxLayout(loupePanel_);
    loupeLayout->setContentsMargins(0, 0, 0, 0);
    loupeLayout->setSpacing(2);
    loupeLayout->addWidget(loupeView_, 0, Qt::AlignHCenter);
    loupeLayout->addWidget(loupeInfo_);
    loupeLayout->addStretch(1);
    loupePanel_->setVisible(false);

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
    sheets->addWidget(loupeButton_);
    sheets->addWidget(loupeResolution_);
    sheets->addWidget(empty);
    auto* browser = new QWidget(this);
    browser->setObjectName("SheetBrowserPnl");
    auto* browserLayout = new QHBoxLayout(browser);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->addLayout(sheets);
    browserLayout->addLayout(view, 1);

    // The loupe stands beside the sheets or below them, never inside the
    // sheet's column: there it would squeeze the sheet to a strip.
    splitter_ = Named(new QSplitter(Qt::Horizontal, this), "LoupeSplitter", "Sheets and loupe");
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(browser);
    splitter_->addWidget(loupePanel_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Turns a list row into a sheet index; -1, meaning no row, is ignored.
        if (row >= 0)
            Show(static_cast<int>(sheets_.size()) - 1 - row);
    });
    connect(zoomSlider_, &QSlider::valueChanged, this, [this](int percent) { SetZoom(percent); });
    // upper_bound finds the first stop above the zoom, and one before lower_bound gives the last
    // stop below it. At 60 %, in goes to 67 and out to 50; at 50 %, out goes to 33. Beyond 400 or
    // 10 nothing happens.
    const auto step = [this](int direction) {
        const auto next = direction > 0 ? std::upper_bound(ZOOM_STEPS.begin(), ZOOM_STEPS.end(), zoom_)
                                        : std::lower_bound(ZOOM_STEPS.begin(), ZOOM_STEPS.end(), zoom_);
        if (direction > 0 && next != ZOOM_STEPS.end())
            SetZoom(*next);
        else if (direction < 0 && next != ZOOM_STEPS.begin())
            SetZoom(*(next - 1));
    };
    connect(zoomIn, &QToolButton::clicked, this, [step] { step(1); });
    connect(zoomOut, &QToolButton::clicked, this, [step] { step(-1); });
    connect(canvas_, &PageCanvas::ZoomStep, this, step);
    connect(fitWidth_, &QToolButton::clicked, this, [this] { FitWidth(); });
    connect(actualSize, &QToolButton::clicked, this, [this] { SetZoom(100); });
    // Empties the printer's tray as well as this view, so Refresh finds nothing to add back.
    connect(empty, &QPushButton::clicked, this, [this] {
        printer_.Tray().Clear();
        ClearSheets();
    });
    connect(loupeButton_, &QToolButton::toggled, this, [this](bool on) { SetLoupe(on); });
    connect(loupeResolution_, &QComboBox::currentIndexChanged, this, [this] { UpdateLoupe(); });
    // Picked on the sheet, the place is in view already: the sheet stays put under the mouse.
    connect(canvas_, &PageCanvas::Picked, this, [this](QPointF at) {
        loupeCentre_ = {FromPicture(at.x()), FromPicture(at.y())};
        loupePlaced_ = true;
        UpdateLoupe();
    });
    // SetZoom clears fitting_, so fitting is switched on after it; the first picture drawn is then
    // fitted to the width.
    SetZoom(zoom_);
    fitting_ = true;
    Refresh();
}

const QImage& OutputTrayView::ShownImage() const
{
    return canvas_->Image();
}

// Brings the view up to the tray's counts. A tray whose Added count is below ours has been reset,
// so everything is dropped and rebuilt.
void OutputTrayView::Refresh()
{
    const OutputTray& tray = printer_.Tray();
    if (tray.Added() < added_)
        ClearSheets();
    DropLeftSheets();
    if (tray.Added() == added_)
        return;
    // Sheets that came and left again while nobody looked are not drawn.
    added_ = std::max(added_, tray.Left());
    // If added_ is 2, Left is 5 and Added is 7, added_ becomes 5. Pages()[0] then becomes sheet 6,
    // which gets a thumbnail, and Pages()[1] becomes sheet 7, which is shown.
    while (added_ < tray.Added()) {
        AddSheet(tray.Pages()[added_ - tray.Left()], {});
        // Their thumbnails; the newest is drawn once shown.
        if (added_ < tray.Added())
            DrawPicture(sheets_.size() - 1);
    }
    Show(static_cast<int>(sheets_.size()) - 1);
}

// The quick path applies only when the page is the tray's newest and exactly one sheet past those
// already seen; otherwise a full Refresh catches up. The picture path is kept for PictureSaved.
void OutputTrayView::SheetEjected(const PrintedPage& page, const QString& picturePath)
{
    const OutputTray& tray = printer_.Tray();
    if (tray.Empty() || &tray.Last() != &page || added_ + 1 != tray.Added()) {
        Refresh();
        return;
    }
    DropLeftSheets();
    AddSheet(page, picturePath);
    // Shown, it is drawn from the copy the loupe looks at too.
    Show(static_cast<int>(sheets_.size()) - 1);
}

// Matches sheets by picture path and checks every sheet, since more than one may share a path. A
// saved sheet's tooltip shows the path; an unsaved one keeps its name.
void OutputTrayView::PictureSaved(const QString& path, bool saved)
{
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        Sheet& sheet = sheets_[i];
        if (sheet.picturePath != path)
            continue;
        sheet.saved = saved;
        QListWidgetItem* item = list_->item(static_cast<int>(sheets_.size() - 1 - i));
        if (item != nullptr)
            item->setToolTip(saved ? path : item->text());
        if (static_cast<int>(i) == shown_)
            ShowInfo();
    }
}

// Sheets numbered up to the tray's Left count have left the tray. They are at the front of sheets_
// and at the bottom of the list, so both lose the same count. shown_ shifts down with them; if the
// shown sheet itself left, the canvas is emptied.
void OutputTrayView::DropLeftSheets()
{
    const std::size_t left = printer_.Tray().Left();
    std::size_t leaving = 0;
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
    shown_ -= static_cast<int>(leaving);
    if (shown_ < 0) {
        shown_ = -1;
        pictureShown_ = 0;
        canvas_->SetImage({});
        UpdateLoupe();
    }
    ShowInfo();
}

void OutputTrayView::AddSheet(const PrintedPage& page, const QString& picturePath)
{
    // number follows added_, so it is the sheet's tray number. The id comes from lastId_, which
    // ClearSheets never resets, so a picture still being drawn for a sheet that has gone cannot
    // match a new one.
    sheets_.push_back({picturePath, false, PageRenderer::SheetSize(page), ++added_, ++lastId_, false});
    auto* item = new QListWidgetItem(Placeholder(sheets_.back().size), QString("Sheet %1").arg(added_));
    item->setToolTip(item->text());
    const QSignalBlocker blocker(list_);
    list_->insertItem(0, item);
}

// Sheet number n sits at tray index n - 1 - Left: with Left 3, sheet 5 is Pages()[1]. A sheet that
// has left, or one the tray has not counted, gives null.
const PrintedPage* OutputTrayView::TrayPage(std::size_t index) const
{
    const OutputTray& tray = printer_.Tray();
    const std::size_t number = sheets_[index].number;
    if (number <= tray.Left() || number > tray.Added())
        return nullptr;
    return &tray.Pages()[number - 1 - tray.Left()];
}

// A copy is kept only for the shown sheet, so its picture and every loupe view share one copy;
// other sheets get a fresh copy each time.
std::shared_ptr<const PrintedPage> OutputTrayView::CopyOf(std::size_t index)
{
    const quint64 id = sheets_[index].id;
    if (copy_ != nullptr && copied_ == id)
        return copy_;
    const PrintedPage* page = TrayPage(index);
    if (page == nullptr)
        return nullptr;
    // Bands share their dots with the tray's sheet: the copy is cheap.
    auto copy = std::make_shared<const PrintedPage>(*page);
    if (static_cast<int>(index) == shown_) {
        copy_ = copy;
        copied_ = id;
    }
    return copy;
}

// Renders the sheet and its thumbnail on RenderQueue. The drawing flag stops a second job for the
// same sheet, and the result is matched by id, since indices shift as sheets leave.
void OutputTrayView::DrawPicture(std::size_t index)
{
    Sheet& sheet = sheets_[index];
    if (sheet.drawing)
        return;
    const std::shared_ptr<const PrintedPage> page = CopyOf(index);
    if (page == nullptr)
        return;
    sheet.drawing = true;
    RenderQueue::Instance().Run<Picture>(
        *this,
        [page] {
            Picture picture;
            picture.image = SheetImage(PageRenderer(PICTURE_DPI).Render(*page), PICTURE_DPI);
            picture.thumbnail = ThumbnailImage(picture.image);
            return picture;
        },
        [this, id = sheet.id](Picture&& picture) { PictureDrawn(id, std::move(picture)); });
}

int OutputTrayView::IndexOf(quint64 id) const
{
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        if (sheets_[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

// The thumbnail goes to whichever row the sheet holds now. The full picture is kept only if the
// sheet is still shown, which keeps a single picture in memory.
void OutputTrayView::PictureDrawn(quint64 id, Picture&& picture)
{
    // The sheet may have left the tray, or the tray was emptied, meanwhile.
    const int index = IndexOf(id);
    if (index < 0)
        return;
    sheets_[static_cast<std::size_t>(index)].drawing = false;
    QListWidgetItem* item = list_->item(static_cast<int>(sheets_.size()) - 1 - index);
    if (item != nullptr && !picture.thumbnail.isNull())
        item->setIcon(Thumbnail(picture.thumbnail));
    if (index != shown_)
        return;
    pictureShown_ = id;
    canvas_->SetImage(std::move(picture.image));
    if (fitting_)
        FitWidth();
    ShowInfo();
    UpdateLoupe();
}

// A sheet whose picture is not on the canvas is drawn again, and the canvas stays empty until
// then. The list row is set under a blocker, so currentRowChanged does not call Show again.
void OutputTrayView::Show(int index)
{
    if (index < 0 || index >= static_cast<int>(sheets_.size()))
        return;
    const bool another = index != shown_;
    shown_ = index;
    const Sheet& sheet = sheets_[static_cast<std::size_t>(index)];
    if (pictureShown_ != sheet.id) {
        // Only one sheet's picture is kept: another is drawn again.
        pictureShown_ = 0;
        canvas_->SetImage({});
        DrawPicture(static_cast<std::size_t>(index));
    }
    if (fitting_)
        FitWidth();
    if (another) {
        // Another sheet is read from its top left corner.
        scroll_->horizontalScrollBar()->setValue(0);
        scroll_->verticalScrollBar()->setValue(0);
    }
    {
        const QSignalBlocker blocker(list_);
        list_->setCurrentRow(static_cast<int>(sheets_.size()) - 1 - index);
    }
    ShowInfo();
    UpdateLoupe();
}

void OutputTrayView::ShowInfo()
{
    if (shown_ < 0) {
        info_->setText("The tray is empty.");
        info_->setToolTip({});
        return;
    }
    const Sheet& sheet = sheets_[static_cast<std::size_t>(shown_)];
    QString text = QString("Sheet %1 of %2, %3 x %4 in")
                       .arg(sheet.number)
                       .arg(added_)
                       .arg(Inches(sheet.size.x), 0, 'f', 1)
                       .arg(Inches(sheet.size.y), 0, 'f', 1);
    // The folder is named below the panel: the file's name keeps this one line.
    if (sheet.saved)
        text += QString(", saved as %1").arg(QFileInfo(sheet.picturePath).fileName());
    // An empty canvas means the picture is still being drawn.
    if (canvas_->Image().isNull())
        text += QString::fromUtf8(" (drawing\u2026)");
    info_->setText(text);
    info_->setToolTip(sheet.saved ? sheet.picturePath : QString());
}

// Resets every count and cache back to an empty tray; lastId_ keeps counting.
void OutputTrayView::ClearSheets()
{
    sheets_.clear();
    added_ = 0;
    shown_ = -1;
    pictureShown_ = 0;
    copy_.reset();
    copied_ = 0;
    list_->clear();
    canvas_->SetImage({});
    ShowInfo();
    UpdateLoupe();
}

// Any chosen zoom ends fit-width mode.
void OutputTrayView::SetZoom(int percent)
{
    fitting_ = false;
    ApplyZoom(percent);
}

void OutputTrayView::FitWidth()
{
    // Set even with no picture yet, so the picture is fitted when it arrives.
    fitting_ = true;
    const QImage& image = canvas_->Image();
    if (image.isNull())
        return;
    constexpr int margin = 8;
    const int room = scroll_->viewport()->width() - 2 * margin;
    // With a viewport 816 pixels wide the room is 800, and a picture 1600 pixels wide gives 50 %.
    ApplyZoom(room * 100 / std::max(1, image.width()));
}

void OutputTrayView::ApplyZoom(int percent)
{
    // The top-left point stays put: at zoom 0.5, scroll value 200 is picture x 400, which becomes
    // scroll value 400 at zoom 1.0.
    zoom_ = std::clamp(percent, MIN_ZOOM, MAX_ZOOM);
    // The point at the view's top left stays put: sheets are read from the top.
    QScrollBar* h = scroll_->horizontalScrollBar();
    QScrollBar* v = scroll_->verticalScrollBar();
    const double before = canvas_->Zoom();
    const QPointF corner(h->value() / before, v->value() / before);
    canvas_->SetZoom(zoom_ / 100.0);
    h->setValue(static_cast<int>(std::lround(corner.x() * canvas_->Zoom())));
    v->setValue(static_cast<int>(std::lround(corner.y() * canvas_->Zoom())));
    {
        const QSignalBlocker blocker(zoomSlider_);
        zoomSlider_->setValue(zoom_);
    }
    zoomLabel_->setText(QString("%1 %").arg(zoom_));
}

// When first switched on, the loupe is placed at the middle of the visible part of the sheet,
// turned into picture pixels and then position units. The button is set under a blocker, so a call
// from outside does not come back through toggled, and LoupeToggled fires only when visibility
// really changes.
void OutputTrayView::SetLoupe(bool on)
{
    if (on && !loupePlaced_) {
        // First at the middle of what the view shows of the sheet.
        const QPointF middle(scroll_->horizontalScrollBar()->value() + scroll_->viewport()->width() / 2.0,
                             scroll_->verticalScrollBar()->value() + scroll_->viewport()->height() / 2.0);
        const QPointF at = middle / canvas_->Zoom();
        loupeCentre_ = {FromPicture(at.x()), FromPicture(at.y())};
    }
    {
        const QSignalBlocker blocker(loupeButton_);
        loupeButton_->setChecked(on);
    }
    const bool changed = loupePanel_->isVisibleTo(this) != on;
    loupePanel_->setVisible(on);
    canvas_->SetPicking(on);
    ShareWithLoupe();
    UpdateLoupe();
    if (changed)
        emit LoupeToggled(on);
}

void OutputTrayView::SetLoupeBelow(bool below)
{
    splitter_->setOrientation(below ? Qt::Vertical : Qt::Horizontal);
    ShareWithLoupe();
}

void OutputTrayView::ShareWithLoupe()
{
    // The loupe takes no more than its picture and its place need: below
    // the sheets up to half the height, beside them up to two fifths of the
    // width. The sheets keep the rest, and what the window gains later.
    if (!loupePanel_->isVisibleTo(this))
        return;
    const QSize most = loupePanel_->sizeHint();
    if (LoupeBelow()) {
        const int total = splitter_->height() - splitter_->handleWidth();
        const int loupe = std::min(most.height(), total / 2);
        // Below the sheets, a splitter 800 high with a 6-pixel handle leaves a total of 794, and
        // the loupe gets at most 397 of it.
        splitter_->setSizes({total - loupe, loupe});
    } else {
        const int total = splitter_->width() - splitter_->handleWidth();
        const int loupe = std::min(most.width(), total * 2 / 5);
        splitter_->setSizes({total - loupe, loupe});
    }
}

bool OutputTrayView::LoupeBelow() const
{
    return splitter_->orientation() == Qt::Vertical;
}

bool OutputTrayView::LoupeOn() const
{
    return loupeButton_->isChecked();
}

void OutputTrayView::SetLoupeResolution(int dotsPerInch)
{
    // A resolution not in the list is ignored. A match changes the combo, whose signal redraws the
    // loupe.
    const int index = loupeResolution_->findData(dotsPerInch);
    if (index >= 0)
        loupeResolution_->setCurrentIndex(index);
}

int OutputTrayView::LoupeResolution() const
{
    return loupeResolution_->currentData().toInt();
}

void OutputTrayView::LookAt(PagePoint centre)
{
    loupeCentre_ = centre;
    loupePlaced_ = true;
    UpdateLoupe();
    // The place looked at comes into view on the sheet.
    const QRectF mark = canvas_->Mark();
    if (!mark.isEmpty()) {
        const QPointF middle = mark.center() * canvas_->Zoom();
        scroll_->ensureVisible(static_cast<int>(middle.x()), static_cast<int>(middle.y()),
                               static_cast<int>(mark.width() * canvas_->Zoom()) / 2 + 50,
                               static_cast<int>(mark.height() * canvas_->Zoom()) / 2 + 50);
    }
}

PagePoint OutputTrayView::LoupeOrigin() const
{
    // With no request pending, both the origin and the size are zero.
    return loupeWanted_ ? loupeWanted_->origin : PagePoint{};
}

PagePoint OutputTrayView::LoupeSize() const
{
    return loupeWanted_ ? loupeWanted_->size : PagePoint{};
}

const QImage& OutputTrayView::LoupeImage() const
{
    return loupeView_->Image();
}

// Switching the loupe off keeps its last picture; only an empty tray clears it. The request covers
// what the view can show, at most LOUPE_PIXELS: 300 pixels at 1440 dpi is 300/1440 inch.
void OutputTrayView::UpdateLoupe()
{
    if (!LoupeOn() || shown_ < 0) {
        loupeWanted_.reset();
        canvas_->SetMark({});
        if (shown_ < 0) {
            loupeShown_.reset();
            loupeView_->SetImage({});
        }
        ShowLoupeInfo();
        return;
    }
    const Sheet& sheet = sheets_[static_cast<std::size_t>(shown_)];
    LoupeAsk ask;
    ask.sheet = sheet.id;
    ask.dotsPerInch = LoupeResolution();
    // It looks at what it can show: where its view is smaller than its
    // picture, a part cut from the picture's middle would miss the paper's
    // edge the loupe stops at.
    const QSize pixels = loupeView_->isVisible() ? loupeView_->size().boundedTo(LOUPE_PIXELS) : LOUPE_PIXELS;
    ask.size = {std::int64_t{std::max(pixels.width(), 1)} * POSITION_UNITS_PER_INCH / ask.dotsPerInch,
                std::int64_t{std::max(pixels.height(), 1)} * POSITION_UNITS_PER_INCH / ask.dotsPerInch};
    // Kept on the paper: at its edge the loupe stops, the place picked off its middle.
    const auto corner = [](std::int64_t centre, std::int64_t size, std::int64_t paper) {
        // The corner is kept inside the paper: with centre 100, size 400 and paper 1000 it gives
        // 0. A paper smaller than the size also gives 0.
        return std::clamp(centre - size / 2, std::int64_t{0}, std::max(std::int64_t{0}, paper - size));
    };
    ask.origin = {corner(loupeCentre_.x, ask.size.x, sheet.size.x), corner(loupeCentre_.y, ask.size.y, sheet.size.y)};
    loupeWanted_ = ask;
    canvas_->SetMark(
        QRectF(ToPicture(ask.origin.x), ToPicture(ask.origin.y), ToPicture(ask.size.x), ToPicture(ask.size.y)));
    DrawLoupe();
    ShowLoupeInfo();
}

void OutputTrayView::DrawLoupe()
{
    // One loupe picture at a time: a drag asks for many, the last one counts.
    if (loupeDrawing_ || !loupeWanted_ || loupeWanted_ == loupeShown_)
        return;
    // A copy of the request, because loupeWanted_ may change before the render finishes.
    const LoupeAsk ask = *loupeWanted_;
    const int index = IndexOf(ask.sheet);
    const std::shared_ptr<const PrintedPage> page = index >= 0 ? CopyOf(static_cast<std::size_t>(index)) : nullptr;
    if (page == nullptr)
        return;
    loupeDrawing_ = true;
    RenderQueue::Instance().Run<QImage>(
        *this,
        [page, ask] {
            const PageRenderer renderer(ask.dotsPerInch);
            return SheetImage(renderer.RenderRegion(*page, ask.origin, ask.size), ask.dotsPerInch);
        },
        [this, ask](QImage&& image) {
            // Asking again after each result picks up the latest request made while rendering;
            // when nothing new was asked, DrawLoupe returns at once.
            loupeDrawing_ = false;
            // A picture of another sheet is of no use; of another place, better than none meanwhile.
            if (loupeWanted_ && loupeWanted_->sheet == ask.sheet) {
                loupeShown_ = ask;
                loupeView_->SetImage(std::move(image));
            }
            DrawLoupe();
            ShowLoupeInfo();
        });
}

void OutputTrayView::ShowLoupeInfo()
{
    if (!loupeWanted_) {
        loupeInfo_->clear();
        loupeView_->SetWaitText({});
        return;
    }
    const LoupeAsk& ask = *loupeWanted_;
    QString text = QString("%1 dots to the inch, %2 x %3 in\nfrom %4 in right, %5 in down")
                       .arg(ask.dotsPerInch)
                       .arg(Inches(ask.size.x), 0, 'f', 2)
                       .arg(Inches(ask.size.y), 0, 'f', 2)
                       .arg(Inches(ask.origin.x), 0, 'f', 2)
                       .arg(Inches(ask.origin.y), 0, 'f', 2);
    // The line shows "drawing…" until the picture shown matches the request.
    if (loupeShown_ != loupeWanted_)
        text += QString::fromUtf8(", drawing\u2026");
    loupeInfo_->setText(text);
    loupeView_->SetWaitText(QString::fromUtf8("Drawing\u2026"));
}

// Only watches events and never consumes one: a viewport resize refits the width, and a loupe
// resize redraws the loupe.
bool OutputTrayView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && fitting_)
        FitWidth();
    if (watched == loupeView_ && event->type() == QEvent::Resize)
        UpdateLoupe();
    return QWidget::eventFilter(watched, event);
}
