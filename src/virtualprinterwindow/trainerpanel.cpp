/*
 * Builds a group box with three buttons and a hidden grid holding one spin box and one "off by"
 * label per mechanism value, each control named from its value's key. Each change, from a button
 * or an edit, goes through Use, which hands a whole mechanism to the printer with a note of where
 * it came from, redraws the grid and emits PrinterChanged. Refresh reads the printer's mechanism
 * and residuals back into the grid and must be called whenever something else changes the printer.
 */
#include "trainerpanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "virtualprinter/virtualprinter.h"

namespace {

using M = PrinterMechanism;

// "bid.vsd2d.black" -> "BidVsd2dBlack", "cr_drive_dispersion" -> "CrDriveDispersion".
QString CamelKey(std::string_view key)
{
    QString camel;
    // upper starts true, so the first character is capitalised; each '.' or '_' is dropped and
    // capitalises the next one, so "cr_drive" gives C, r, then D: "CrDrive". A run of separators
    // leaves a single capital, and digits pass through toUpper unchanged.
    bool upper = true;
    for (const char c : key) {
        if (c == '.' || c == '_') {
            upper = true;
            continue;
        }
        camel += upper ? QChar(c).toUpper() : QChar(c);
        upper = false;
    }
    return camel;
}

QString Caption(const M::Field& field)
{
    // The length is passed explicitly, so the caption need not end in a null.
    return QString::fromUtf8(field.caption.data(), static_cast<qsizetype>(field.caption.size()));
}

} // namespace

QString TrainerPanel::EditName(PrinterMechanism::Value value)
{
    // Built from the key alone, so the constructor and any caller looking a control up by name get
    // the same string.
    return "Trainer" + CamelKey(M::FieldOf(value).key) + "Edit";
}

QString TrainerPanel::ResidualName(PrinterMechanism::Value value)
{
    return "Trainer" + CamelKey(M::FieldOf(value).key) + "ResidualLbl";
}

// By default each press of "New printer" draws a seed from Qt's global generator; SetSeedSource
// can replace it to get the same printer each time.
TrainerPanel::TrainerPanel(VirtualPrinter& printer, QWidget* parent)
    : QGroupBox("Trainer", parent)
    , printer_(printer)
    , seeds_([] { return QRandomGenerator::global()->generate(); })
{
    setObjectName("TrainerPnl");
    setAccessibleName("Trainer");

    const auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAccessibleName(caption);
        b->setToolTip(hint);
        return b;
    };
    auto* fresh = button("TrainerNewPrinterBtn", "New printer", "A printer with fresh random true values");
    auto* perfect = button("TrainerPerfectPrinterBtn", "Perfect printer", "Every true value 0");
    auto* adjusted = button("TrainerAdjustedPrinterBtn", "As adjusted",
                            "True values set to the values in force: the printer prints straight as it stands");
    show_ = new QCheckBox("Show the true values", this);
    show_->setObjectName("TrainerShowValuesCheckBox");
    show_->setAccessibleName("Show the true values");

    values_ = new QWidget(this);
    values_->setObjectName("TrainerValuesPnl");
    values_->setAccessibleName("True values");
    auto* grid = new QGridLayout(values_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel("<b>True value</b>", values_), 0, 1);
    auto* offHeading = new QLabel("<b>Off by</b>", values_);
    offHeading->setToolTip("True value minus the value in force");
    grid->addWidget(offHeading, 0, 2);
    for (std::size_t i = 0; i < M::COUNT; ++i) {
        const auto value = static_cast<M::Value>(i);
        const M::Field& field = M::FieldOf(value);
        auto* label = new QLabel(Caption(field), values_);
        auto* edit = new QSpinBox(values_);
        edit->setObjectName(EditName(value));
        edit->setAccessibleName(Caption(field));
        // The field's own limits bound the edit, so no value outside them can be entered.
        edit->setRange(field.minimum, field.maximum);
        // A value is taken when it is complete, not at every key.
        edit->setKeyboardTracking(false);
        label->setBuddy(edit);
        auto* residual = new QLabel(values_);
        residual->setObjectName(ResidualName(value));
        residual->setAccessibleName(Caption(field) + " off by");
        residual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edits_[i] = edit;
        residuals_[i] = residual;
        // Row 0 holds the headings, so value i sits in row i + 1.
        const int row = static_cast<int>(i) + 1;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(residual, row, 2);
        // With keyboard tracking off, this fires on Enter, on leaving the edit or on an arrow
        // step, not on each key.
        connect(edit, &QSpinBox::valueChanged, this, [this, value] { ValueEdited(value); });
    }
    // The check box starts unchecked, so the grid stays hidden until it is ticked.
    values_->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fresh);
    buttons->addWidget(perfect);
    buttons->addWidget(adjusted);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(show_);
    layout->addWidget(values_);

    connect(show_, &QCheckBox::toggled, values_, &QWidget::setVisible);
    connect(fresh, &QPushButton::clicked, this, [this] {
        // The seed is drawn first so the origin note can record it, letting the same printer be
        // drawn again.
        const std::uint32_t seed = seeds_();
        Use(M::Drawn(seed, printer_.InForce()), "Drawn from seed " + std::to_string(seed) + " by the trainer.");
    });
    connect(perfect, &QPushButton::clicked, this,
            [this] { Use(M::Perfect(), "Made perfect by the trainer: every value 0."); });
    connect(adjusted, &QPushButton::clicked, this, [this] {
        // Starts from a default mechanism and copies each value in force into it by index; the
        // carriage drive entry written by the loop is then replaced with the printer's current
        // one.
        M matching;
        const M::Values inForce = printer_.InForce();
        for (std::size_t i = 0; i < M::COUNT; ++i)
            matching.Set(static_cast<M::Value>(i), inForce[i]);
        // Nothing is in force for the carriage drive: it stays as it is.
        matching.Set(M::CR_DRIVE_DISPERSION, printer_.Mechanism().Get(M::CR_DRIVE_DISPERSION));
        Use(matching, "Set by the trainer to the values in force.");
    });
    Refresh();
}

void TrainerPanel::Use(const PrinterMechanism& mechanism, const std::string& origin)
{
    // The printer is set first, so Refresh shows what it now holds, and only then is the window
    // told, which redraws the front panel and file notes.
    printer_.SetMechanism(mechanism, origin);
    Refresh();
    emit PrinterChanged();
}

void TrainerPanel::ValueEdited(PrinterMechanism::Value value)
{
    // A copy of the current mechanism, so only the edited value changes.
    M mechanism = printer_.Mechanism();
    mechanism.Set(value, edits_[value]->value());
    Use(mechanism, "Values set by the trainer.");
}

void TrainerPanel::Refresh()
{
    const M& mechanism = printer_.Mechanism();
    const M::Values residuals = printer_.Residuals();
    for (std::size_t i = 0; i < M::COUNT; ++i) {
        // Showing a value must not set it again.
        if (!edits_[i]->hasFocus()) {
            const QSignalBlocker blocker(edits_[i]);
            edits_[i]->setValue(mechanism.All()[i]);
        }
        // The measurement reports the dispersion itself: nothing is off.
        residuals_[i]->setText(i == M::CR_DRIVE_DISPERSION ? QString("-") : QString::number(residuals[i]));
    }
}
