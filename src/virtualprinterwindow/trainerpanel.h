#pragma once

#include <QGroupBox>

#include <array>
#include <cstdint>
#include <functional>

#include "virtualprinter/printermechanism.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class VirtualPrinter;

// The trainer's controls of the virtual printer's mechanism: its true
// values, hidden from the trainee until shown, each settable, with what is
// still off (true value minus value in force) beside it; a fresh random
// printer, a perfect one (every true value 0) and one its values in force
// adjust perfectly already.
class TrainerPanel final : public QGroupBox {
    Q_OBJECT

public:
    using SeedSource = std::function<std::uint32_t()>;

    explicit TrainerPanel(VirtualPrinter& printer, QWidget* parent = nullptr);

    // Where "New printer" takes its seeds; a random one by default.
    void SetSeedSource(SeedSource seeds) { seeds_ = std::move(seeds); }
    // Shows the printer's values now; the residuals change as the
    // program writes the EEPROM.
    void Refresh();
    // The control names of each value: "Trainer" and the key in camel
    // case, "TrainerBidVsd1BlackEdit" and "TrainerBidVsd1BlackResidualLbl".
    static QString EditName(PrinterMechanism::Value value);
    static QString ResidualName(PrinterMechanism::Value value);

signals:
    // A control changed the printer.
    void PrinterChanged();

private:
    void Use(const PrinterMechanism& mechanism, const std::string& origin);
    void ValueEdited(PrinterMechanism::Value value);

    VirtualPrinter& printer_;
    SeedSource seeds_;
    QCheckBox* show_ = nullptr;
    QWidget* values_ = nullptr;
    std::array<QSpinBox*, PrinterMechanism::COUNT> edits_{};
    std::array<QLabel*, PrinterMechanism::COUNT> residuals_{};
};
