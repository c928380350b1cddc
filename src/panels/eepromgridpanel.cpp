/*
 * Shows the 256 EEPROM bytes in a 17 x 17 read-only table whose first row and first column hold
 * hex digit headings, so address a sits at row a/16+1, column a%16+1. A range read clears every
 * cell, then lets the records fill the cells one by one through a callback that repaints after
 * each byte. A write sends one byte and, through the operation's shown hook, copies the data
 * edit's text into that address's cell. Both actions first check for two-digit hex input and put
 * the focus back on the first edit when it is wrong. DefaultButtonFor ties Enter in each pair of
 * edits to that pair's OK button.
 */
#include "eepromgridpanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "procedures/programrecords.h"
#include "records/dataconversion.h"
#include "widgets/uppercaseedit.h"

namespace {

// 16 data rows and columns plus one heading row and one heading column.
constexpr int GRID_SIZE = 17;
constexpr int CELL_WIDTH = 21;
constexpr int CELL_HEIGHT = 15;
const char* const INPUT_WRONG = "The input value is wrong.";

// With only ItemIsEnabled set, heading cells can be neither selected nor edited.
QTableWidgetItem* HeadingItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(QColor(0xE4, 0xE4, 0xE4));
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    return item;
}

// For example, 10 gives "A".
QString HexDigit(int value)
{
    return QString::number(value, 16).toUpper();
}

// Both edits hold exactly two hex digits; the first wrong one stops.
bool ParseTwo(const QLineEdit* first, const QLineEdit* second, std::uint8_t& a, std::uint8_t& b)
{
    const std::string firstText = first->text().toStdString();
    const std::string secondText = second->text().toStdString();
    return firstText.size() == 2 && secondText.size() == 2 && TPDataConversion::ParseHexByte(firstText, a)
        && TPDataConversion::ParseHexByte(secondText, b);
}

} // namespace

EepromGridPanel::EepromGridPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    HideTitle();
    grid_ = new QTableWidget(GRID_SIZE, GRID_SIZE, this);
    grid_->setObjectName("EepromStrGrid");
    grid_->setAccessibleName("EEPROM data");
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // The table is display only: cells change only through SetCell.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A fixed-pitch font keeps every two-digit value the same width inside the narrow cells.
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSizeF(font().pointSizeF() * 0.9);
    grid_->setFont(mono);
    // Lowering the minimum section sizes lets the 21 by 15 pixel cells set below take effect.
    grid_->horizontalHeader()->setMinimumSectionSize(CELL_WIDTH);
    grid_->verticalHeader()->setMinimumSectionSize(CELL_HEIGHT);
    for (int i = 0; i < GRID_SIZE; ++i) {
        grid_->setColumnWidth(i, CELL_WIDTH);
        grid_->setRowHeight(i, CELL_HEIGHT);
    }
    grid_->setItem(0, 0, HeadingItem(QString()));
    // One loop fills both headings and a full row of cells. For example, address 0xA2 (162) goes
    // to row 162/16+1 = 11, headed "A", and column 162%16+1 = 3, headed "2".
    for (int digit = 0; digit < 16; ++digit) {
        grid_->setItem(0, digit + 1, HeadingItem(HexDigit(digit)));
        grid_->setItem(digit + 1, 0, HeadingItem(HexDigit(digit)));
        for (int low = 0; low < 16; ++low) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(Qt::ItemIsEnabled);
            grid_->setItem(digit + 1, low + 1, cell);
        }
    }
    // The table is fixed at 17*21+2 = 359 by 17*15+2 = 257 pixels. With the scroll bars off, the
    // whole table is always visible at this size.
    grid_->setFixedSize(GRID_SIZE * CELL_WIDTH + 2, GRID_SIZE * CELL_HEIGHT + 2);

    // "Low" written downwards beside the heading row: the columns are the low digit.
    auto* low = new QVBoxLayout;
    low->setSpacing(0);
    // The letters are stacked as separate labels named EepromLowLLbl, EepromLowoLbl and
    // EepromLowwLbl.
    for (const char* letter : {"L", "o", "w"}) {
        auto* caption = new QLabel(letter, this);
        caption->setObjectName(QString("EepromLow%1Lbl").arg(letter));
        QFont small = caption->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        caption->setFont(small);
        low->addWidget(caption);
    }
    low->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(grid_);
    top->addLayout(low);
    top->addStretch(1);

    beginEdit_ = new UpperCaseEdit("EepromCheckBeginEdit", "Read from", this);
    endEdit_ = new UpperCaseEdit("EepromCheckEndEdit", "Read to", this);
    addrEdit_ = new UpperCaseEdit("EepromInputAddrEdit", "Address", this);
    dataEdit_ = new UpperCaseEdit("EepromInputDataEdit", "Data", this);
    // A width of 30 pixels is sized for two hex characters.
    for (QLineEdit* edit : {beginEdit_, endEdit_, addrEdit_, dataEdit_})
        edit->setFixedWidth(30);

    auto* readGroup = new QGroupBox("Read", this);
    readGroup->setObjectName("EepromCheckGrp");
    auto* readOk = new QPushButton("OK", readGroup);
    // Both OK buttons are kept as members so DefaultButtonFor can return them.
    readOk_ = readOk;
    readOk->setObjectName("EepromCheckOKBtn");
    readOk->setAccessibleName("OK");
    readOk->setFixedWidth(44);
    auto* readRow = new QHBoxLayout(readGroup);
    readRow->setContentsMargins(6, 4, 6, 4);
    readRow->addWidget(beginEdit_);
    readRow->addWidget(new QLabel("~", readGroup));
    readRow->addWidget(endEdit_);
    readRow->addStretch(1);
    readRow->addWidget(readOk);

    auto* writeGroup = new QGroupBox("Write", this);
    writeGroup->setObjectName("EepromInputGrp");
    auto* writeOk = new QPushButton("OK", writeGroup);
    writeOk_ = writeOk;
    writeOk->setObjectName("EepromInputOKBtn");
    writeOk->setAccessibleName("OK");
    writeOk->setFixedWidth(44);
    auto* writeRow = new QHBoxLayout(writeGroup);
    writeRow->setContentsMargins(6, 4, 6, 4);
    writeRow->setSpacing(4);
    auto* address = new QLabel("Address", writeGroup);
    address->setBuddy(addrEdit_);
    auto* dataLabel = new QLabel("Data", writeGroup);
    dataLabel->setBuddy(dataEdit_);
    writeRow->addWidget(address);
    writeRow->addWidget(addrEdit_);
    writeRow->addWidget(dataLabel);
    writeRow->addWidget(dataEdit_);
    writeRow->addStretch(1);
    writeRow->addWidget(writeOk);

    auto* groups = new QHBoxLayout;
    groups->setSpacing(6);
    // Stretch factors 2 and 3 give the write group, which has more widgets, the larger share of
    // the width.
    groups->addWidget(readGroup, 2);
    groups->addWidget(writeGroup, 3);

    Content()->addLayout(top);
    Content()->addLayout(groups);

    connect(readOk, &QPushButton::clicked, this, [this] { EepromCheckOKBtnClick(); });
    connect(writeOk, &QPushButton::clicked, this, [this] { EepromInputOKBtnClick(); });
}

// Uses the same address-to-cell mapping as SetCell, so the address must lie in 0..255.
QString EepromGridPanel::CellText(int address) const
{
    return grid_->item(address / 16 + 1, address % 16 + 1)->text();
}

void EepromGridPanel::SetCell(int address, const QString& text)
{
    grid_->item(address / 16 + 1, address % 16 + 1)->setText(text);
}

// Covers all 256 addresses, 0x00 to 0xFF.
void EepromGridPanel::EmptyCells()
{
    for (int address = 0; address < 256; ++address)
        SetCell(address, QString());
}

void EepromGridPanel::EepromCheckOKBtnClick()
{
    std::uint8_t begin = 0;
    std::uint8_t end = 0;
    // Equal values read one byte. For example, "10" to "1F" reads the 16 bytes of row 2, while
    // "1F" to "10" is rejected.
    if (!ParseTwo(beginEdit_, endEdit_, begin, end) || end < begin) {
        context_.PutStatusMessage(MSG_ERROR, INPUT_WRONG);
        beginEdit_->setFocus();
        return;
    }
    // The table is cleared before reading, so afterwards only the requested range shows values,
    // even if the read stops partway.
    EmptyCells();
    RunItemOperation(context_,
                     {.busy = ItemOperation::Busy::Tolerant,
                      .busyText = "Reading now...",
                      .operation =
                          [&] {
                              return context_.Records().eeprom.ReadRange(
                                  begin, end, [this](std::uint8_t address, std::uint8_t value) {
                                      // Pads to two upper-case hex digits, so 10 is shown as "0A"
                                      // and 255 as "FF".
                                      SetCell(address, QString("%1").arg(value, 2, 16, QChar('0')).toUpper());
                                      // The table fills in while it is read.
                                      context_.Repaint();
                                  });
                          },
                      .done = ItemOperation::Done::Plain,
                      .doneText = "The EEPROM data read function has finished properly."});
}

void EepromGridPanel::EepromInputOKBtnClick()
{
    std::uint8_t address = 0;
    std::uint8_t value = 0;
    // For example, address "FF" and data "5A" write 0x5A at 255; one or three characters in either
    // edit is refused.
    if (!ParseTwo(addrEdit_, dataEdit_, address, value)) {
        context_.PutStatusMessage(MSG_ERROR, INPUT_WRONG);
        addrEdit_->setFocus();
        return;
    }
    RunItemOperation(context_,
                     {.busy = ItemOperation::Busy::Tolerant,
                      .busyText = "Writing now...",
                      .operation = [&] { return context_.Records().eeprom.EepromByteWrite(address, value); },
                      .shown = [&] { SetCell(address, dataEdit_->text()); },
                      .done = ItemOperation::Done::Plain,
                      .doneText = "The data has been written in EEPROM."});
}

QPushButton* EepromGridPanel::DefaultButtonFor(QWidget* focused) const
{
    if (focused == beginEdit_ || focused == endEdit_)
        return readOk_;
    if (focused == addrEdit_ || focused == dataEdit_)
        return writeOk_;
    // Any other widget, or nullptr, gets nullptr.
    return nullptr;
}
