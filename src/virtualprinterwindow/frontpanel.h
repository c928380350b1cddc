#pragma once

#include <QGroupBox>

#include <array>

#include "link/printerstatusrecord.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class VirtualPrinter;

// The virtual printer's front panel and insides: power switch, cable,
// paper (cut sheets or roll paper), errors, busy and ink-charge states,
// the roll-paper switch, the head angular adjustment lever and the ink
// levels. Every control acts on the printer at once; Refresh shows
// what the printer reports now.
class FrontPanel final : public QGroupBox {
    Q_OBJECT

public:
    struct ErrorRow {
        int code;
        const char* text;
    };
    // Printer error numbers as the status record reports them.
    static constexpr std::array<ErrorRow, 13> ERRORS = {{
        {0, "Fatal error"},
        {1, "Communication error"},
        {3, "Release lever position"},
        {4, "Paper jam"},
        {5, "Ink out"},
        {6, "Paper out"},
        {7, "Paper gap"},
        {16, "Maintenance error"},
        {17, "Tear off mode"},
        {18, "Double feed"},
        {28, "Cutter position"},
        {29, "Cutter jam"},
        {30, "Incompatible ink cartridges"},
    }};
    // Words an ink can report instead of its level, in the record's byte order.
    static constexpr std::array<const char*, 4> MARKERS = {"IC", "AN", "ER", "EW"};
    static constexpr int DEFAULT_BUSY_SECONDS = 10;

    explicit FrontPanel(VirtualPrinter& printer, QWidget* parent = nullptr);

    void Refresh();
    // What the state line says, as the technician reads it.
    static QString StateText(std::uint8_t state, std::uint8_t errorCode);
    // How many protocol errors and cut-off commands the printer has met.
    QString DataStreamText() const;
    // The lever's notch and which way it turns the head.
    static QString LeverText(int notch);

signals:
    // A control changed the printer.
    void PrinterChanged();

private:
    void BuildInkRows(class QGridLayout* grid, int firstRow);
    void MoveLever(int notches);
    void Changed();
    void InkLevelChanged(std::size_t ink);
    void InkMarkerChanged(std::size_t ink);

    VirtualPrinter& printer_;
    QCheckBox* power_ = nullptr;
    QCheckBox* cable_ = nullptr;
    QCheckBox* paper_ = nullptr;
    QCheckBox* rollPaper_ = nullptr;
    QPushButton* leverLeft_ = nullptr;
    QPushButton* leverRight_ = nullptr;
    QLabel* leverNotch_ = nullptr;
    QComboBox* error_ = nullptr;
    QPushButton* clearError_ = nullptr;
    QSpinBox* busySeconds_ = nullptr;
    QPushButton* busy_ = nullptr;
    QCheckBox* beforeInkCharge_ = nullptr;
    QPushButton* rollPaperSwitch_ = nullptr;
    QLabel* state_ = nullptr;
    QLabel* carriageMoves_ = nullptr;
    QLabel* carriagePlace_ = nullptr;
    QLabel* dataStream_ = nullptr;
    std::array<QSpinBox*, PrinterStatusRecord::INK_COUNT> inkLevel_{};
    std::array<QComboBox*, PrinterStatusRecord::INK_COUNT> inkMarker_{};
};
