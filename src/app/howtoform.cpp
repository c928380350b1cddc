/*
 * Builds a non-modal help dialog that lists the content's steps as word-wrapped labels, numbered
 * from 1 and named Step1Lbl, Step2Lbl and so on. It also supplies the object names and captions of
 * the nine help windows.
 */
#include "howtoform.h"

#include <QLabel>
#include <QVBoxLayout>

THowToForm::THowToForm(const HowToContent& content, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(content.objectName);
    setWindowTitle(content.caption);
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    int number = 1;
    for (const QString& step : content.steps) {
        auto* label = new QLabel(QString("%1. %2").arg(number).arg(step), this);
        label->setObjectName(QString("Step%1Lbl").arg(number));
        label->setWordWrap(true);
        layout->addWidget(label);
        ++number;
    }
    // The stretch keeps the labels packed at the top when the dialog is taller than they need.
    layout->addStretch(1);
    resize(520, 360);
}

QList<HowToContent> THowToForm::AllContents()
{
    // These entries carry no steps, so a window built from one shows only its title.
    return {
        {"HowToHdAngAdjustForm", "How to the head angular adjustment", {}},
        {"HowToPFAdjustForm", "How to PF adjustment", {}},
        {"HowToCLShiftAdjustForm", "How to pixel shift adjustment", {}},
        {"HowToBidAdjustForm", "How to Bi-D adjustment", {}},
        {"HowToPWAdjustForm", "How to the PW adjustment", {}},
        {"HowToCutPosAdjustForm", "How to the cut position adjustment", {}},
        {"FormHowToPGAdjust", "How to PG adjustment", {}},
        {"HowToCheckA4PatForm", "How to check the A4 normal check pattern", {}},
        {"FormHowToClean", "How to Clean", {}},
    };
}
