#pragma once

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

// Draws one picture into the given area; pictures are painted at run time
// so no image file has to travel with the program.
using HowToDraw = void (*)(QPainter& painter, const QRectF& area);

struct HowToPicture {
    QString objectName; // "BidPatternPicture"
    QString description; // shown under the picture and read by screen readers
    QSize size;
    HowToDraw draw = nullptr;
};

// What one instruction window says. In steps, a button caption written as
// [Print] is shown in bold so the technician finds it on the panel.
struct HowToContent {
    QString objectName; // "HowToBidAdjustForm"
    QString caption; // "How to Bi-D adjustment"
    QString summary; // one line: what the procedure is for
    QStringList steps; // numbered in the window
    QList<HowToPicture> pictures;
};

HowToContent HowToHdAngAdjustContent();
HowToContent HowToPFAdjustContent();
HowToContent HowToCLShiftAdjustContent();
HowToContent HowToBidAdjustContent();
HowToContent HowToPWAdjustContent();
HowToContent HowToCutPosAdjustContent();
HowToContent HowToPGAdjustContent();
HowToContent HowToCheckA4PatContent();
HowToContent HowToCleanContent();
HowToContent HowToLandMarginAdjustContent();
