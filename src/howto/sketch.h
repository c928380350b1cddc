#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// Drawing pieces shared by the instruction pictures, so that paper, marks
// and highlights look the same in every window.
namespace Sketch {

inline const QColor BACKGROUND{246, 247, 249};
inline const QColor FRAME{196, 201, 209};
inline const QColor PAPER_EDGE{150, 150, 150};
inline const QColor TEXT{40, 44, 52};
inline const QColor MUTED{110, 116, 126};
inline const QColor BLACK{28, 28, 30};
inline const QColor GRAY{140, 140, 140};
inline const QColor CYAN{0, 156, 222};
inline const QColor DARK_CYAN{0, 84, 140};
inline const QColor MAGENTA{214, 0, 120};
inline const QColor LIGHT_MAGENTA{242, 146, 200};
inline const QColor PICK{236, 104, 0}; // the mark to choose
inline const QColor GOOD{36, 150, 70};
inline const QColor BAD{206, 40, 40};
inline const QColor METAL{168, 174, 184};

// A printed sheet: white with a thin edge and a soft shadow.
void Sheet(QPainter& p, const QRectF& r);
// The ring around the mark the technician should pick.
void Pick(QPainter& p, const QRectF& r);
void Text(QPainter& p, const QRectF& r, const QString& text, double pixelSize, int flags = Qt::AlignCenter,
          const QColor& color = TEXT, bool bold = false);
void Arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color = TEXT, double width = 1.6);
void Tick(QPainter& p, const QPointF& center, double size);
void Cross(QPainter& p, const QPointF& center, double size);
// A carriage shaft seen from above: a polished metal rod from left to right.
void Shaft(QPainter& p, double left, double right, double y, double thickness);
// An orange tag with a short text, e.g. "Black = 10".
void Tag(QPainter& p, const QPointF& topLeft, const QString& text);
// A magnifier frame: a light box with a title above.
void ZoomBox(QPainter& p, const QRectF& r, const QString& title);
// A PF block: its upper patch, and the lower patch printed after the feed;
// where they meet, joint < 0 draws a dark overlap line, joint > 0 a white
// gap, 0 no line; sized in pixels.
void PfBlock(QPainter& p, const QRectF& r, double joint);
// The top edge of a PW pattern, magnified: 17 dashes for -16 to 16 step
// down across the paper edge; those before firstOnPaper miss the paper.
// The scale shows every labelEvery-th value; the first printed dash is
// circled.
void PwTopEdge(QPainter& p, const QRectF& r, int firstOnPaper, int labelEvery);

} // namespace Sketch
