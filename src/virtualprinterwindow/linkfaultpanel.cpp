/*
 * Lets the user pick a link call, a failure result and a detail number, and arms the FaultInjector
 * to fail either the next call of that kind or every one. Both combos carry their LinkOp or
 * ResultCode as int item data, which the Fail buttons cast back. The state label names what was
 * armed; Refresh puts back the no-faults text once the injector has none left.
 */
#include "linkfaultpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "link/faultinjector.h"
#include "link/linkop.h"
#include "link/resultcode.h"

namespace {

// Calls that return a ResultCode, the ones that can be made to fail.
constexpr LinkOp OPERATIONS[] = {
    LinkOp::D4ReadEeprom,       LinkOp::D4WriteEeprom, LinkOp::InquireStatus,   LinkOp::SendDataChannel,
    LinkOp::D4Negotiation,      LinkOp::D4Reset,       LinkOp::PortOpenByOsSw,  LinkOp::CheckDeviceIDByOsSw,
    LinkOp::GetModelNameByOsSw, LinkOp::D4Termination, LinkOp::PortCloseByOsSw, LinkOp::SetD4CommandRCode,
};

// The failure results the Result combo offers, in this order.
constexpr ResultCode CODES[] = {
    RC_NO_RESPONSE, RC_PORT_IO_ERROR, RC_LINK_ERROR, RC_D4_ERROR, RC_COMM_TIMEOUT, RC_DLL_MISSING,
};

} // namespace

LinkFaultPanel::LinkFaultPanel(FaultInjector& faults, QWidget* parent)
    : QGroupBox("Link faults", parent)
    , faults_(faults)
{
    setObjectName("LinkFaultPnl");
    setAccessibleName("Link faults");

    operation_ = new QComboBox(this);
    operation_->setObjectName("LinkFaultOperationCombo");
    operation_->setAccessibleName("Call");
    // The name views carry their length, so they are converted with an explicit size rather than
    // read up to a terminator.
    for (const LinkOp op : OPERATIONS)
        operation_->addItem(
            QString::fromLatin1(LinkOpNames::Name(op).data(), static_cast<int>(LinkOpNames::Name(op).size())),
            static_cast<int>(op));

    code_ = new QComboBox(this);
    code_->setObjectName("LinkFaultCodeCombo");
    code_->setAccessibleName("Result");
    for (const ResultCode code : CODES) {
        const std::string_view name = ResultCodeName(code);
        code_->addItem(QString::fromLatin1(name.data(), static_cast<int>(name.size())), static_cast<int>(code));
    }

    detail_ = new QSpinBox(this);
    detail_->setObjectName("LinkFaultDetailSpin");
    detail_->setAccessibleName("Detail");
    // The range is exactly that of std::int16_t, so the cast when arming never truncates.
    detail_->setRange(-32768, 32767);
    detail_->setToolTip("The detail the library then reports for this failure");
    // The detail a refused transfer carries, and a port error's.
    connect(code_, &QComboBox::currentIndexChanged, this, [this] {
        const auto code = static_cast<ResultCode>(code_->currentData().toInt());
        // Picking a result fills in a typical detail: RC_D4_ERROR gives 1, RC_PORT_IO_ERROR gives
        // -82, and any other gives 0. The user can still change it before arming.
        detail_->setValue(code == RC_D4_ERROR ? 1 : (code == RC_PORT_IO_ERROR ? -82 : 0));
    });

    auto* next = new QPushButton("Fail next call", this);
    next->setObjectName("LinkFaultNextBtn");
    next->setAccessibleName("Fail next call");
    auto* every = new QPushButton("Fail every call", this);
    every->setObjectName("LinkFaultEveryBtn");
    every->setAccessibleName("Fail every call");
    auto* clear = new QPushButton("Clear", this);
    clear->setObjectName("LinkFaultClearBtn");
    clear->setAccessibleName("Clear link faults");

    state_ = new QLabel("No link faults.", this);
    state_->setObjectName("LinkFaultStateLbl");
    state_->setAccessibleName("Link fault state");
    state_->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Call", this), 0, 0);
    grid->addWidget(operation_, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Result", this), 1, 0);
    grid->addWidget(code_, 1, 1);
    grid->addWidget(detail_, 1, 2);
    grid->addWidget(next, 2, 0, 1, 2);
    grid->addWidget(every, 2, 2);
    grid->addWidget(clear, 3, 0);
    grid->addWidget(state_, 3, 1, 1, 2);

    connect(next, &QPushButton::clicked, this, [this] { FailNextCall(); });
    connect(every, &QPushButton::clicked, this, [this] { FailEveryCall(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearFaults(); });
}

void LinkFaultPanel::FailNextCall()
{
    // A count of 1 makes only the very next call of the chosen kind fail.
    faults_.FailNthCallOf(static_cast<LinkOp>(operation_->currentData().toInt()), 1,
                          static_cast<ResultCode>(code_->currentData().toInt()),
                          static_cast<std::int16_t>(detail_->value()));
    Armed("The next");
}

void LinkFaultPanel::FailEveryCall()
{
    faults_.FailEveryCallOf(static_cast<LinkOp>(operation_->currentData().toInt()),
                            static_cast<ResultCode>(code_->currentData().toInt()),
                            static_cast<std::int16_t>(detail_->value()));
    Armed("Every");
}

void LinkFaultPanel::ClearFaults()
{
    faults_.Clear();
    state_->setText("No link faults.");
}

// Reads the combos' texts at the time of the click, so the message names what was just armed.
void LinkFaultPanel::Armed(const QString& what)
{
    state_->setText(QString("%1 %2 fails with %3.").arg(what, operation_->currentText(), code_->currentText()));
}

// Only resets the label: while any fault is still armed, the last armed message stays, even if an
// earlier next-call fault has already fired.
void LinkFaultPanel::Refresh()
{
    if (!faults_.HasFaults())
        state_->setText("No link faults.");
}
