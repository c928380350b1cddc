#pragma once

#include <array>

#include "items/itempanel.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class ItemContext;
class UpDown;
struct ItemEntry;

// "First dot position adjustment": where the first dot of a line lands,
// set in steps, shown as what remains of the left and right margins and
// as a distance in millimetres.
class LandMarginAdjustPanel final : public ItemPanel {
    Q_OBJECT

public:
    static constexpr int LIMIT = 72;
    static constexpr int STEP = 4;
    static constexpr float GAUGE_DIVISOR = 145.0F;
    static constexpr float FIRST_DOT_MM_PER_STEP = 0.0088194F;

    LandMarginAdjustPanel(const ItemEntry& entry, ItemContext& context);

    // Clamps the value to the range, shows it in the edit, the gauges and
    // the real-value panel.
    void SetFirstDotDisplay(int value);

    void LandMarginInputUpDownClick();
    void SteptoLeftBitBtnClick();
    void SteptoRightBitBtnClick();
    void GotoLeftEdgeBitBtnClick();
    void GotoRightEdgeBitBtnClick();
    void CenteringBitBtnClick();
    void LandMarginInputBtnClick();
    void LandMarginCheckBtnClick();
    void LandMarginPrintBtnClick();
    void LandMarginHowToAdjustBtnClick();

private:
    // Gauges and real value of v, the edit left as it is.
    void ShowMargins(float value);
    int EditValue() const;

    ItemContext& context_;
    QLineEdit* edit_;
    UpDown* upDown_;
    QProgressBar* leftGauge_;
    QProgressBar* rightGauge_;
    QLabel* realValue_;
};
