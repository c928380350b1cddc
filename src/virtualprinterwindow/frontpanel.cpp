/*
 * Lets the user operate the virtual printer's switches, error states and inks, and shows what the
 * printer reports back. Each control's slot makes one call on the VirtualPrinter and then calls
 * Changed, which runs Refresh and then emits PrinterChanged. Refresh reads the printer and writes
 * the controls back under QSignalBlocker, so filling a control never calls a setter again. Ink
 * rows come from INKS in status-record order, so an ink's place in inkLevel_ and inkMarker_ is the
 * index the printer's ink calls take. A level and a marker word share one two-byte text word of
 * the record.
 */
#include "frontpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include "link/hexascii.h"
#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/virtualprinter.h"

namespace {

// One row of the ink list: the name is shown beside the swatch and used in accessible names, and
// the control part is used in object names.
struct InkRow {
    const char* name; // as Get Status names it
    const char* control; // middle of the control names
    // Passed to PageRenderer::InkColor for the swatch colour only; the ink's index comes from the
    // row's place in INKS, not from this byte.
    std::uint8_t colorByte;
};

// In the status record's order.
constexpr InkRow INKS[PrinterStatusRecord::INK_COUNT] = {
    {"Black", "Black", 0x00},
    {"Cyan", "Cyan", 0x02},
    {"Magenta", "Magenta", 0x01},
    {"Yellow", "Yellow", 0x04},
    {"Light Cyan", "LightCyan", 0x12},
    {"Light Magenta", "LightMagenta", 0x11},
    {"Gray", "Gray", 0x10},
};

// Builds the word InkTextWord reports for a two-letter marker, so Refresh can compare record words
// against MARKERS. Only the first two characters are read, so every marker needs at least two.
std::uint16_t MarkerWord(const char* marker)
{
    // First letter at the lower offset, as the record holds the word.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(marker[0])
                                      | (static_cast<std::uint8_t>(marker[1]) << 8));
}

// Sets the name used to find the widget and the name a screen reader announces. It returns the
// widget, so a control can be created and named in one expression.
template <class T> T* Named(T* widget, const char* objectName, const QString& accessibleName)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    return widget;
}

} // namespace

// Builds the controls, lays them out, then connects them. Because the connections are live when
// the closing Refresh runs, Refresh has to block signals while it fills the controls from the
// printer's present state.
FrontPanel::FrontPanel(VirtualPrinter& printer, QWidget* parent)
    : QGroupBox("Printer", parent)
    , printer_(printer)
{
    setObjectName("FrontPanelPnl");
    setAccessibleName("Printer front panel");

    power_ = Named(new QCheckBox("Power on", this), "PowerCheckBox", "Power on");
    cable_ = Named(new QCheckBox("Cable connected", this), "CableCheckBox", "Cable connected");
    paper_ = Named(new QCheckBox("Paper loaded", this), "PaperCheckBox", "Paper loaded");
    rollPaper_ = Named(new QCheckBox("Roll paper (cut after each sheet)", this), "RollPaperCheckBox", "Roll paper");
    // Under the cover: it moves only while the carriage stands where the
    // head angular adjustment puts it.
    leverLeft_ = Named(new QPushButton("< Lever", this), "HeadAngleLeverLeftBtn", "Head angular lever one notch left");
    leverRight_ =
        Named(new QPushButton("Lever >", this), "HeadAngleLeverRightBtn", "Head angular lever one notch right");
    // Where the lever stands and what a notch each way does to the print,
    // as the scale and arrows beside a real lever show.
    leverNotch_ = Named(new QLabel(this), "HeadAngleLeverNotchLbl", "Head angular lever notch");
    leverNotch_->setWordWrap(true);
    beforeInkCharge_ =
        Named(new QCheckBox("Before initial ink charge", this), "BeforeInkChargeCheckBox", "Before initial ink charge");

    error_ = Named(new QComboBox(this), "ErrorCombo", "Printer error");
    // Long meanings must not widen the panel.
    error_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Twelve characters are enough to read the error code and the start of its meaning; the rest
    // is cut off rather than widening the panel.
    error_->setMinimumContentsLength(12);
    // Item data -1 means no error; every code in ERRORS is zero or more, so -1 can never be
    // mistaken for a real error.
    error_->addItem("No error", -1);
    for (const ErrorRow& row : ERRORS)
        error_->addItem(QString("%1  %2").arg(row.code).arg(row.text), row.code);
    clearError_ = Named(new QPushButton("Clear error", this), "ClearErrorBtn", "Clear error");

    busySeconds_ = Named(new QSpinBox(this), "BusySecondsEdit", "Busy seconds");
    // The busy time is always between one second and ten minutes.
    busySeconds_->setRange(1, 600);
    busySeconds_->setValue(DEFAULT_BUSY_SECONDS);
    busySeconds_->setSuffix(" s");
    busy_ = Named(new QPushButton("Busy for", this), "BusyBtn", "Busy for a while");
    rollPaperSwitch_ = Named(new QPushButton("Roll paper switch", this), "RollPaperSwitchBtn", "Roll paper switch");

    state_ = Named(new QLabel(this), "PrinterStateLbl", "Printer state");
    state_->setWordWrap(true);
    state_->setFrameShape(QFrame::StyledPanel);
    // Gives the label room for two wrapped lines plus its frame, so its height does not jump when
    // the text wraps.
    state_->setMinimumHeight(state_->fontMetrics().lineSpacing() * 2 + 8);
    carriageMoves_ = Named(new QLabel(this), "CarriageMovesLbl", "Carriage moves");
    carriagePlace_ = Named(new QLabel(this), "CarriagePlaceLbl", "Carriage");
    dataStream_ = Named(new QLabel(this), "DataStreamLbl", "Data stream");
    dataStream_->setWordWrap(true);

    auto* grid = new QGridLayout;
    // Column 0 holds captions, and column 1 takes any spare width.
    grid->setColumnStretch(1, 1);
    // Each ++row moves on to the next grid row; rows spanning both columns hold the single
    // checkboxes and labels.
    int row = 0;
    grid->addWidget(power_, row, 0, 1, 2);
    grid->addWidget(cable_, ++row, 0, 1, 2);
    grid->addWidget(paper_, ++row, 0, 1, 2);
    grid->addWidget(rollPaper_, ++row, 0, 1, 2);
    auto* errorLabel = new QLabel("Error", this);
    errorLabel->setBuddy(error_);
    grid->addWidget(errorLabel, ++row, 0);
    grid->addWidget(error_, row, 1);
    grid->addWidget(clearError_, ++row, 1);
    grid->addWidget(busy_, ++row, 0);
    grid->addWidget(busySeconds_, row, 1);
    grid->addWidget(beforeInkCharge_, ++row, 0, 1, 2);
    grid->addWidget(rollPaperSwitch_, ++row, 0, 1, 2);
    grid->addWidget(carriageMoves_, ++row, 0, 1, 2);
    grid->addWidget(carriagePlace_, ++row, 0, 1, 2);
    grid->addWidget(dataStream_, ++row, 0, 1, 2);
    auto* lever = new QHBoxLayout;
    lever->addWidget(leverLeft_);
    lever->addWidget(leverRight_);
    lever->addStretch(1);
    auto* leverLabel = new QLabel("Head angular lever", this);
    grid->addWidget(leverLabel, ++row, 0);
    grid->addLayout(lever, row, 1);
    grid->addWidget(leverNotch_, ++row, 0, 1, 2);
    auto* inkTitle = new QLabel("<b>Ink levels</b>", this);
    grid->addWidget(inkTitle, ++row, 0, 1, 2);
    // The ink rows start just below the title and take one grid row per ink.
    BuildInkRows(grid, ++row);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(state_);
    layout->addLayout(grid);
    layout->addStretch(1);

    connect(power_, &QCheckBox::toggled, this, [this](bool on) {
        printer_.SetPowerOn(on);
        Changed();
    });
    connect(cable_, &QCheckBox::toggled, this, [this](bool on) {
        printer_.SetCableConnected(on);
        Changed();
    });
    connect(paper_, &QCheckBox::toggled, this, [this](bool loaded) {
        printer_.SetPaperLoaded(loaded);
        Changed();
    });
    connect(rollPaper_, &QCheckBox::toggled, this, [this](bool roll) {
        printer_.SetRollPaper(roll);
        Changed();
    });
    connect(leverLeft_, &QPushButton::clicked, this, [this] { MoveLever(-1); });
    connect(leverRight_, &QPushButton::clicked, this, [this] { MoveLever(1); });
    // Index 0 holds -1 and returns the printer to ready. Any other item sets the error state with
    // its code: the "4  Paper jam" item sets error 4.
    connect(error_, &QComboBox::currentIndexChanged, this, [this] {
        const int code = error_->currentData().toInt();
        if (code < 0)
            printer_.SetState(PRINTER_STATE_READY);
        else
            printer_.SetState(PRINTER_STATE_ERROR, static_cast<std::uint8_t>(code));
        Changed();
    });
    connect(clearError_, &QPushButton::clicked, this, [this] {
        printer_.SetState(PRINTER_STATE_READY);
        Changed();
    });
    connect(busy_, &QPushButton::clicked, this, [this] {
        // The value is widened before it is turned into milliseconds: the longest setting, 600 s,
        // becomes 600000.
        printer_.ShowStateFor(PRINTER_STATE_BUSY, std::int64_t{busySeconds_->value()} * 1000);
        Changed();
    });
    connect(beforeInkCharge_, &QCheckBox::toggled, this, [this](bool before) {
        // Unchecking sets the printer ready, not whatever state it had before the box was checked.
        printer_.SetState(before ? PRINTER_STATE_BEFORE_INK_CHARGE : PRINTER_STATE_READY);
        Changed();
    });
    connect(rollPaperSwitch_, &QPushButton::clicked, this, [this] {
        printer_.PressRollPaperSwitch();
        Changed();
    });
    Refresh();
}

// Adds a swatch label, a level spin box and a marker combo per ink, in INKS order. Each row stores
// its widgets at the ink's index and connects them with that index captured by value.
void FrontPanel::BuildInkRows(QGridLayout* grid, int firstRow)
{
    for (std::size_t ink = 0; ink < std::size(INKS); ++ink) {
        const InkRow& row = INKS[ink];
        const RgbColor color = PageRenderer::InkColor(row.colorByte);
        auto* label = new QLabel(QString("<span style='color:rgb(%1,%2,%3)'>&#9632;</span> %4")
                                     .arg(color.r)
                                     .arg(color.g)
                                     .arg(color.b)
                                     .arg(row.name),
                                 this);
        // Object names follow the control part, such as "InkLightCyanEdit" and
        // "InkLightCyanMarkerCombo".
        auto* level = Named(new QSpinBox(this), qPrintable(QString("Ink%1Edit").arg(row.control)),
                            QString("%1 ink level").arg(row.name));
        level->setRange(0, 100);
        level->setSuffix(" %");
        // Keeps the spin box at its natural width, so the marker combo sits right beside it.
        level->setMaximumWidth(level->sizeHint().width());
        auto* marker = Named(new QComboBox(this), qPrintable(QString("Ink%1MarkerCombo").arg(row.control)),
                             QString("%1 ink marker").arg(row.name));
        // Item 0 means the level is shown; MARKERS follow at items 1 to 4, so an item's index
        // minus one is its place in MARKERS.
        marker->addItem("level");
        for (const char* word : MARKERS)
            marker->addItem(word);
        label->setBuddy(level);
        inkLevel_[ink] = level;
        inkMarker_[ink] = marker;

        auto* cells = new QHBoxLayout;
        cells->addWidget(level);
        cells->addWidget(marker);
        cells->addStretch(1);
        grid->addWidget(label, firstRow + static_cast<int>(ink), 0);
        grid->addLayout(cells, firstRow + static_cast<int>(ink), 1);

        connect(level, &QSpinBox::valueChanged, this, [this, ink] { InkLevelChanged(ink); });
        connect(marker, &QComboBox::currentIndexChanged, this, [this, ink] { InkMarkerChanged(ink); });
    }
}

// Moving the lever is left to the printer. Refresh enables both lever buttons only while
// HeadAngleLeverReachable is true.
void FrontPanel::MoveLever(int notches)
{
    printer_.MoveHeadAngleLever(notches);
    Changed();
}

void FrontPanel::InkLevelChanged(std::size_t ink)
{
    printer_.SetInkLevel(ink, inkLevel_[ink]->value());
    Changed();
}

// Item 0, or -1 when nothing is chosen, writes the spin box's value back as a level, which
// replaces any marker word. Item 2 writes the word for MARKERS[1], "AN".
void FrontPanel::InkMarkerChanged(std::size_t ink)
{
    const int index = inkMarker_[ink]->currentIndex();
    if (index <= 0)
        printer_.SetInkLevel(ink, inkLevel_[ink]->value());
    else
        printer_.SetInkTextWord(ink, MarkerWord(MARKERS[static_cast<std::size_t>(index - 1)]));
    Changed();
}

// Refresh runs before the signal, so anything listening sees a panel that already matches the
// printer.
void FrontPanel::Changed()
{
    Refresh();
    emit PrinterChanged();
}

// An error code that is not in ERRORS still shows its number: error 2 gives "Error 2". A state
// outside the switch gives "State n".
QString FrontPanel::StateText(std::uint8_t state, std::uint8_t errorCode)
{
    switch (state) {
    case PRINTER_STATE_ERROR:
        for (const ErrorRow& row : ERRORS) {
            if (row.code == errorCode)
                return QString("Error %1: %2").arg(errorCode).arg(row.text);
        }
        return QString("Error %1").arg(errorCode);
    case PRINTER_STATE_BUSY:
        return "Busy";
    case PRINTER_STATE_PRINTING:
        return "Printing";
    case PRINTER_STATE_READY:
        return "Ready";
    case PRINTER_STATE_CLEANING:
        return "Cleaning";
    case PRINTER_STATE_BEFORE_INK_CHARGE:
        return "Before initial ink charge";
    default:
        return QString("State %1").arg(state);
    }
}

// A positive notch gets an explicit sign: 2 reads "+2", while 0 reads "0" and -1 reads "-1".
QString FrontPanel::LeverText(int notch)
{
    return QString("Lever at notch %1 of %2 to +%3. A notch right (>) turns the head so the lower end of each "
                   "nozzle row goes right and Light Magenta up against Gray; a notch left (<) the other way.")
        .arg(notch > 0 ? QString("+%1").arg(notch) : QString::number(notch))
        .arg(VirtualPrinter::LEVER_LOWEST)
        .arg(VirtualPrinter::LEVER_HIGHEST);
}

// Names only the counts above zero, with plurals: 1 error and 3 cut-offs give "Data stream: 1
// protocol error, 3 commands cut off by a new channel".
QString FrontPanel::DataStreamText() const
{
    const std::size_t errors = printer_.ProtocolErrorCount();
    const std::size_t cut = printer_.InterruptionCount();
    if (errors == 0 && cut == 0)
        return "Data stream: no faults";
    QStringList parts;
    if (errors > 0)
        parts << QString("%1 protocol error%2").arg(errors).arg(errors == 1 ? "" : "s");
    if (cut > 0)
        parts << QString("%1 command%2 cut off by a new channel").arg(cut).arg(cut == 1 ? "" : "s");
    return "Data stream: " + parts.join(", ");
}

void FrontPanel::Refresh()
{
    // Showing the printer must not act on it again.
    const std::uint8_t state = printer_.State();
    // One status snapshot serves every ink row below.
    const PrinterStatusRecord status = printer_.Status();
    {
        const QSignalBlocker b1(power_), b2(cable_), b3(paper_), b4(error_), b5(beforeInkCharge_), b6(rollPaper_);
        power_->setChecked(printer_.PowerOn());
        cable_->setChecked(printer_.CableConnected());
        paper_->setChecked(printer_.PaperLoaded());
        rollPaper_->setChecked(printer_.RollPaper());
        // findData returns -1 for a code missing from ERRORS; std::max turns that into index 0,
        // the "No error" item.
        error_->setCurrentIndex(state == PRINTER_STATE_ERROR ? std::max(0, error_->findData(int{printer_.ErrorCode()}))
                                                             : 0);
        beforeInkCharge_->setChecked(state == PRINTER_STATE_BEFORE_INK_CHARGE);
    }
    // Clearing is offered only while the printer is in its error state.
    clearError_->setEnabled(state == PRINTER_STATE_ERROR);

    QString text = QString("State %1: %2").arg(state).arg(StateText(state, printer_.ErrorCode()));
    // Power off is reported in place of a pulled cable, since only one of the two is added.
    if (!printer_.PowerOn())
        text += " - switched off";
    else if (!printer_.CableConnected())
        text += " - cable pulled";
    if (printer_.InExchangeSequence())
        text += " - waiting for the roll paper switch";
    state_->setText(text);
    // While the printer waits for the switch, the button is drawn as the default, which marks it
    // out.
    rollPaperSwitch_->setDefault(printer_.InExchangeSequence());
    carriageMoves_->setText(QString("Carriage moves: %1").arg(printer_.CarriageMoves()));
    carriagePlace_->setText(QString("Carriage: %1").arg(QString::fromStdString(printer_.CarriagePlace())));
    dataStream_->setText(DataStreamText());
    leverLeft_->setEnabled(printer_.HeadAngleLeverReachable());
    leverRight_->setEnabled(printer_.HeadAngleLeverReachable());
    leverNotch_->setText(LeverText(printer_.HeadAngleLever()));

    // An ink whose word matches a marker shows that marker and locks its spin box. Otherwise the
    // word is read as two capital hex digits. If it does not read, the spin box keeps its last
    // value.
    for (std::size_t ink = 0; ink < inkLevel_.size(); ++ink) {
        const QSignalBlocker b1(inkLevel_[ink]), b2(inkMarker_[ink]);
        const std::uint16_t word = status.InkTextWord(ink);
        int marker = 0;
        for (std::size_t m = 0; m < MARKERS.size(); ++m) {
            if (word == MarkerWord(MARKERS[m]))
                marker = static_cast<int>(m) + 1;
        }
        inkMarker_[ink]->setCurrentIndex(marker);
        const auto level = HexAscii::PairValue(static_cast<char>(word >> 8), static_cast<char>(word & 0xFF),
                                               HexAscii::Letters::CapitalsOnly);
        if (marker == 0 && level)
            inkLevel_[ink]->setValue(*level);
        inkLevel_[ink]->setEnabled(marker == 0);
    }
}
