/*
 * Draws a bold captioned panel that behaves as a push button. QAbstractButton supplies pressing,
 * clicking and focus, and this code paints a raised or sunken frame, a hover tint and a focus
 * rectangle. The hover flag is set by enterEvent and leaveEvent and read only by paintEvent, and
 * each change asks for a repaint. The size hints keep the caption on one line when there is room,
 * and below that let it wrap word by word.
 */
#include "clickpanel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// Blank space on each side of the caption, counted twice in the hints: a caption 100 pixels wide
// asks for 124.
constexpr int MARGIN = 12;
// Floor for the height: a caption 14 pixels tall gives 14 + 24 = 38, which is raised to 44.
constexpr int MINIMUM_HEIGHT = 44;

} // namespace

ClickPanel::ClickPanel(const QString& caption, const QString& objectName, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(caption);
    setObjectName(objectName);
    setAccessibleName(caption);
    // StrongFocus lets both Tab and a click give the focus that the Enter and Space handling
    // needs.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The height stays at the hint and the width fills the row.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The font is set on the widget itself, so fontMetrics in both hints measures the caption as
    // it is drawn.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

QSize ClickPanel::sizeHint() const
{
    const QSize caption = fontMetrics().size(Qt::TextSingleLine, text());
    return {caption.width() + 2 * MARGIN, std::max(MINIMUM_HEIGHT, caption.height() + 2 * MARGIN)};
}

QSize ClickPanel::minimumSizeHint() const
{
    // Narrower than its caption, the caption wraps at the blanks.
    int widest = 0;
    // SkipEmptyParts ignores runs of blanks. A caption with no blank is one word, so its minimum
    // equals its full width; an empty caption gives 24.
    for (const QString& word : text().split(' ', Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    // The height stays that of the one-line hint, even when the caption wraps.
    return {widest + 2 * MARGIN, sizeHint().height()};
}

void ClickPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 2;
    frame.midLineWidth = 0;
    frame.frameShape = QFrame::Panel;
    // Sunk while held down, raised otherwise, as a panel that is pressed.
    frame.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    const QPalette& colors = palette();
    // The Midlight tint needs both hover and enabled, so a disabled panel never lights up under
    // the mouse.
    painter.fillRect(rect(),
                     hovered_ && isEnabled() ? colors.color(QPalette::Midlight) : colors.color(QPalette::Button));
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);

    // While pressed, the caption moves one pixel right and down to follow the sunken frame.
    const QRect inner = rect().adjusted(MARGIN, 0, -MARGIN, 0).translated(isDown() ? QPoint(1, 1) : QPoint());
    painter.setPen(colors.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Inset 5 pixels to sit inside the 2-pixel frame.
        focus.rect = rect().adjusted(5, 5, -5, -5);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void ClickPanel::keyPressEvent(QKeyEvent* event)
{
    // Space is the button's own key; Enter does the same on a panel.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Holding Enter clicks once. The key is consumed either way and never reaches the base
        // class.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ClickPanel::enterEvent(QEnterEvent* event)
{
    // The flag only changes the fill, so update() is enough; the base class still gets the event.
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ClickPanel::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
